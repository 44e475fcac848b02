#pragma once
// Barcode text preparation: the characters a symbology can carry, the fixed length of the
// code and the optional check digit (GS1 modulo 10, Luhn, modulo 11).

#include <QString>
#include <cstdint>

namespace vestrel {

// The digits of the text, in order ("A1-2 3" gives "123").
QString Somente_Digitos(const QString& texto);
// The characters Code 39 can carry, in upper case: A-Z, 0-9, space and # $ % + - / . * @.
QString Texto_Codigo39(const QString& texto);
// Brings the text to the length of the model: zeros in front when shorter, the rightmost
// characters when longer.
QString Ajusta_Digitos(const QString& texto, const QString& modelo);
QString Ajusta_Digitos(const QString& texto, int tamanho);

// Check digits over the characters of the text, weighted from the rightmost one. A digit counts
// its value, any other character 0. Every digit of the text takes part (no number conversion).
int16_t Digito_Verificador_GS1(const QString& texto);    // weights 3,1,3,1...
int16_t Digito_Verificador_Luhn(const QString& texto);   // weights 2,1,2,1..., product digits added
int16_t Digito_Verificador_Mod11(const QString& texto);  // weights 2..8 repeated; 10 and 11 give 0

// True when the text is not empty, reads as a number (decimal comma or point) and is not 0.
bool Numero_Valido(const QString& texto);

// The text a barcode of the given type encodes:
//  1. filtered: digits only for Interleaved 2 of 5 (Funcao 25), Code 39 characters for 39;
//  2. fitted to Digitos characters (Digitos 0 or less leaves the length free);
//  3. with a check digit (Tipo_Digito 1 GS1, 2 Luhn, 3 modulo 11) the data is fitted to
//     Digitos - 1 characters and the digit, computed over exactly that data, is appended, so the
//     printed digit always verifies against the printed data.
QString Prepara_Texto_Barras(const QString& texto, int16_t Funcao, int16_t Digitos, int16_t Tipo_Digito);

}  // namespace vestrel
