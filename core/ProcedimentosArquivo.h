#pragma once
// Text files written for the browser and for reports: Windows-1252 with CR LF line ends,
// reached by a file number as the pages and listings write them bit by bit.

#include <QString>
#include <QStringList>

namespace vestrel {

// Opens a text file for writing, created or emptied. An empty path means Pasta_Dados
// followed by "temp.txt", and the caller's `caminho` then holds that full path.
// Returns the file number (above 0), or 0 when the file cannot be opened (`erro` says why).
int Abre_Texto(QString& caminho, QString* erro = nullptr);

// Writes text to an open file, without / with a CR LF line end. False when the number is
// not open, a character has no Windows-1252 form (nothing of that text is written) or the
// disk refuses it.
bool Escreve_Texto(int numero, const QString& texto, QString* erro = nullptr);
bool Escreve_Linha(int numero, const QString& linha = {}, QString* erro = nullptr);

// Closes the file (an empty path means the same default as Abre_Texto) and, when `abrir`
// is set, has it opened with its associated program. False when the number was not open or
// some write to it failed; the shell's answer is not reported.
bool Fecha_Texto(QString& caminho, int numero, bool abrir);

// Reads a Windows-1252 text file into lines (CR LF or LF alone); false with `erro` when it
// cannot be read.
bool Le_Texto(const QString& caminho, QStringList& linhas, QString* erro = nullptr);

}  // namespace vestrel
