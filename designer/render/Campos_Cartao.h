#pragma once
// How a CAMPO object finds its database column: the designer's field list (positions 0 to 39)
// and the field catalogue of the open database (core/Tabela_Campos.h).

#include "core/Tabela_Campos.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vestrel {

// Positions of the field list with a meaning of their own.
inline constexpr int Primeiro_Campo_Livre = 25;  // 25..36: campo1..campo12
inline constexpr int Ultimo_Campo_Livre = 36;
inline constexpr int Campo_LRNC = 37;  // street type, street, house number, complement
inline constexpr int Campo_CE = 38;    // city and state
inline constexpr int Campo_CEC = 39;   // city, state and postal code
// A free-field label holding this marker prints the person's first name.
inline const QString Marca_Primeiro_Nome = QStringLiteral("kl-Primeiro-@1");

// The database column of a field-list position: for 25 to 36 the column of catalogue entry
// position + 1 (campo1 to campo12), otherwise the list's entry itself ("" outside the list).
QString NomeCampo(int campo_numero, const QStringList& listaCampos, const Catalogo_Campos& catalogo);

// The entry of a list that Seleciona_Combo selects for a value: mode 2 the first entry equal to
// the value (a number matches an entry that reads as the same number), mode 1 the first entry
// with the same first character, mode above 10 the first entry whose first mode - 10 characters
// are the value's. -1 when none matches (the selection is cleared).
int Indice_Seleciona_Combo(const QStringList& entradas, const QVariant& valor, int modo);

}  // namespace vestrel
