#pragma once
// The programs' language: Brazilian Portuguese number and date conventions and Qt's own
// Portuguese texts, so the dialogs Qt draws (file, colour, font, print, the standard buttons)
// speak Portuguese.

class QCoreApplication;

namespace vestrel {

// Sets the default locale to Portuguese (Brazil) and installs Qt's translation "qtbase_pt_BR"
// from Qt's translations folder into `app`, with the few texts of Qt's dialogs it lacks (the
// translators live as long as `app`). In a program with widgets, the file dialogs Qt draws also
// write sizes and dates as that locale does (Qt writes them in the system's). False when Qt's
// translation is not installed; most texts of Qt's dialogs then stay as Qt ships them.
bool Define_Portugues(QCoreApplication& app);

}  // namespace vestrel
