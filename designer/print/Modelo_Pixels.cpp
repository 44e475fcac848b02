#include "designer/print/Modelo_Pixels.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace vestrel {

namespace {

// Ghostscript keeps a page's coordinates in fixed point, a 256th of a pixel.
constexpr double Fracoes_Pixel_Tocados = 256;

// zbarimg refuses a character where an element has q (Regra_Leitura_Barras) below this.
constexpr int Zbar_Legivel_De = 3;

// Whether zbarimg reads each of the n widths of a character (narrow or wide each) as such. A
// Code 39 character of 0.3/0.6 mm elements has s = 3.6 mm: a narrow bar has q = 12, a wide one
// q = 24; a narrow space painted 1 pixel in a pair of digits 33 pixels wide has q = 2 (refused).
}  // namespace

bool Zbar_Lido(const Regra_Leitura_Barras& regra, const int* larguras, const bool* largos, int n) {
    long s = 0;
    for (int j = 0; j < n; ++j)
        s += larguras[j];
    for (int j = 0; j < n; ++j) {
        const long e = long(regra.Unidades) * larguras[j] + 1;  // q >= k is e >= k s
        if (larguras[j] < 1 || e < Zbar_Legivel_De * s || e >= regra.Recusado_De * s ||
            (largos[j] ? e < regra.Largo_De * s : e >= regra.Largo_De * s))
            return false;
    }
    return true;
}

// ZXingReader splits, within a character and for bars and spaces apart, narrow from wide at
// t = max((m + M) / 2, 3 m / 2) in whole pixels (m the narrowest, M the widest of that kind):
// narrow up to t, wide above it, the character refused when one is wider than 2 t.
bool Zxing_Lido(const int* larguras, const bool* largos, const bool* barras, int n, bool soComLargos) {
    for (const bool barra : {false, true}) {
        int m = INT_MAX, M = 0;
        bool comLargo = false;
        for (int j = 0; j < n; ++j)
            if (barras[j] == barra) {
                m = std::min(m, larguras[j]);
                M = std::max(M, larguras[j]);
                comLargo = comLargo || largos[j];
            }
        if (M == 0 || (soComLargos && !comLargo))
            continue;
        const int t = std::max((m + M) / 2, m * 3 / 2);
        for (int j = 0; j < n; ++j)
            if (barras[j] == barra && (largos[j] ? larguras[j] <= t : larguras[j] > t))
                return false;
        if (M > 2 * t)
            return false;
    }
    return true;
}

int Modelo_Pixels::Pixel(double borda, bool inicioBarra) const {
    const double x = (borda - Linha) * Multiplo;
    if (Tipo == Tipo_Renderizador::Centros)
        return static_cast<int>(std::floor(x + 0.5));
    const double q = std::round(x * Fracoes_Pixel_Tocados) / Fracoes_Pixel_Tocados;
    return static_cast<int>(inicioBarra ? std::floor(q) : std::ceil(q));
}

void Modelo_Pixels::Larguras(const Elemento_Grade* elementos, const double* bordas, qsizetype n,
                             int* larguras) const {
    int antes = Pixel(bordas[0], n > 0 && elementos[0].Barra);
    for (qsizetype i = 0; i < n; ++i) {
        const int depois = Pixel(bordas[i + 1], i + 1 < n && elementos[i + 1].Barra);
        larguras[i] = depois - antes;
        antes = depois;
    }
}

bool Caractere_Lido(const Regra_Leitura_Barras& regra, const int* larguras, const bool* largos,
                    const bool* barras, int n) {
    return Zbar_Lido(regra, larguras, largos, n) && Zxing_Lido(larguras, largos, barras, n);
}

bool Avulso_Lido(const Regra_Leitura_Barras& regra, int largura, long soma) {
    const long e = long(regra.Unidades) * largura + 1;
    return e >= Zbar_Legivel_De * soma && e < regra.Largo_De * soma;
}

}  // namespace vestrel
