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

// The capital of a letter as the register keeps it: its one-character upper case when
// Windows-1252 holds it ("ç" gives "Ç", "ÿ" gives "Ÿ"); otherwise the character itself, so "ß"
// (whose capital is "SS") and "µ" (whose capital is the Greek "Μ") stay as they are. The one rule
// for names turned to capitals, as typed in the main window and as imported.
QChar Maiuscula_Win1252(QChar c);
// The same for every character of a text (its length never changes).
QString Maiusculas_Win1252(QString texto);

}  // namespace vestrel
