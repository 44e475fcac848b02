#pragma once
// Small stateless text procedures shared by both programs: path parts, accent removal,
// e-mail checks and the key filter of numeric boxes. None shows a message.

#include <QString>

namespace vestrel {

// Folder of a path: the text before its last "/", or the whole path when it has none.
// A file directly in the root gives "/"; a result ending with ":" gets a "/" appended.
QString Pasta_do_Arquivo(const QString& caminho);

// File name without folder and extension: the text after the last "/", cut before its
// first dot ("minha.base.dbk" gives "minha").
QString Nome_Arquivo(const QString& caminho);

// Replaces accented vowels and cedillas by their plain letters and the apostrophe by the
// acute accent "´" (case-sensitive; ñ, Ñ and ý stay). Used for the column nome_sem_acento
// and for the typed search text alike.
QString Tira_Acentos(const QString& texto);

// Everything after the first "@"; empty when there is none.
QString Dominio_Email(const QString& email);

// Splits `Nome <endereco>` or `"Nome" <endereco>`: texto becomes the address between the
// angle brackets and nome the display name (blanks kept; empty without one). A text without
// "<" stays unchanged.
void Separa_Nome_Email(QString& texto, QString& nome);

// Shape check of an address (the blanks around it taken off and lowered first).
bool Email_Valido(const QString& email);
// Checks the address as passed: one "@", sensible first and last characters and a known
// top-level domain.
bool Email_Dominio_Valido(const QString& email);
// Whether the top-level domain (with or without its leading dot) is in the built-in list.
// A plain substring search: "go", "ed" and "or" pass through "gov", "edu" and "org".
bool Dominio_Valido(const QString& dominio);

// Key filter of numeric boxes: digits, backspace (8) and one comma pass (no comma when
// somenteInteiros); a refused key has its code set to 0.
void Filtra_Tecla_Numero(const QString& textoAtual, int& tecla, bool somenteInteiros);

}  // namespace vestrel
