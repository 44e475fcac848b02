#pragma once
// The programs' language: Brazilian Portuguese number conventions and Qt's own Portuguese texts,
// so the dialogs Qt draws (file, colour, font, print, the standard buttons) speak Portuguese.

class QCoreApplication;

namespace vestrel {

// Sets the default locale to Portuguese (Brazil) and installs Qt's translation "qtbase_pt_BR"
// from Qt's translations folder into `app` (the translator lives as long as `app`). False when
// that translation is not installed; the texts of Qt's dialogs then stay as Qt ships them.
bool Define_Portugues(QCoreApplication& app);

}  // namespace vestrel
