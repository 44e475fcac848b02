#pragma once
// Rules of the designer's object panel that do not need a window: the test number of a barcode
// field, the orientation swap, thickness steps and the whole numbers typed into the panel's boxes.

#include <QString>
#include <cstdint>

namespace vestrel {

// The test number drawn for a barcode field after its digit count changes: a number gets
// leading zeros up to `digitos` (the whole number nearest a decimal one), any other text stays
// as it is; then, with `digitos` above 0, only the rightmost `digitos` characters are kept.
// "12345" with 6 gives "012345"; "012345" with 4 gives "2345".
QString Formata_Numero_Teste(const QString& texto, int digitos);

// True when a change of orientation turns a box on its side (horizontal to either vertical, or
// back), so its width and height swap; between the two verticals the box keeps its size.
bool Troca_Largura_Altura(int16_t de, int16_t para);

// One step of a thickness arrow: up adds 1 (up to the 16-bit limit), down takes 1 away only
// above 1, so a thickness never goes below 1.
int16_t Passo_Espessura(int valor, bool subir);

// The whole number of a box that takes digits only: 0 when empty, clamped to [minimo, maximo],
// and the digits it begins with when something else was pasted in.
long long Inteiro_da_Caixa(const QString& texto, long long minimo, long long maximo);

// A font size in points as objects keep it: the nearest whole point, a half to the even one
// (10.5 gives 10, 11.5 gives 12), within the 16-bit slot.
int16_t Tamanho_Fonte_Inteiro(double pontos);

}  // namespace vestrel
