#pragma once
// Windows-1252 text, the encoding of card files, paper models, positions files,
// separated text files and the pages written for the browser.

#include <QByteArray>
#include <QString>

namespace vestrel {

// Encodes to Windows-1252. A character the code page cannot hold makes *ok false and
// the result empty: text is refused, never silently mangled.
QByteArray ParaWin1252(const QString& texto, bool* ok = nullptr);
// Decodes Windows-1252 (the five unassigned bytes map to the C1 controls, as Windows does).
QString DeWin1252(const QByteArray& bytes);
// True when every character of the text has a Windows-1252 byte.
bool CabeEmWin1252(const QString& texto);

}  // namespace vestrel
