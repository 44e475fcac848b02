#include "designer/print/Modelo_Pixels.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vestrel {

namespace {

// Ghostscript keeps a page's coordinates in fixed point, a 256th of a pixel.
constexpr double Fracoes_Pixel_Tocados = 256;

// zbarimg refuses a character where an element has q (Regra_Leitura_Barras) below this.
constexpr int Zbar_Legivel_De = 3;

// zbarimg measures each edge to a fraction of a pixel, where it finds a step in the line it
// smooths, so a rendered element is not always read at its whole width: a narrow element that would
// be wide were it this many twentieths of a pixel wider it may take for wide. Of 4,942 Code 39 codes
// of one character drawn with sharp edges at random widths that the rule reads, those with a narrow
// bar of 4 pixels in a character of 34 (wide from 4.007 pixels, as Ghostscript renders a 0.25/0.6 mm
// "$" turned down a card at 300 dpi) failed in 283 of 736, with the other elements and the gaps a
// pixel wider or narrower; the other 4,206 all read, their narrow elements 0.125 pixel or more short
// of wide and their wide ones from 0.049 pixel past it. An Interleaved 2 of 5 narrow element of 10
// pixels in a pair of 101 (wide from 10.09) read.
constexpr int Zbar_Folga_Estreito_Vigesimos = 1;

// Whether zbarimg takes an element of e = Unidades * width + 1 in a character s pixels wide for
// narrow, by the margin above.
bool Zbar_Estreito(const Regra_Leitura_Barras& regra, long e, long s) {
    return 20 * e + long(regra.Unidades) * Zbar_Folga_Estreito_Vigesimos < 20L * regra.Largo_De * s;
}

// The verdicts of Caractere_Na_Busca and Caractere_Lido_Guardado already reached, by what they
// depend on (Guardado below): the widths and the edges outside their bars (`larguras`), how many
// elements and bits a width, which elements are wide and which are bars (`forma`), the rule and
// the multiple (`regra`). Open addressing, emptied when it holds Maximo entries.
class Vereditos {
public:
    static constexpr int Desconhecido = -1;
    int Procura(uint64_t larguras, uint32_t forma, uint32_t regra) const {
        for (size_t i = Posicao(larguras, forma, regra);; i = (i + 1) & (tabela_.size() - 1)) {
            const Entrada& en = tabela_[i];
            if (!en.Usada)
                return Desconhecido;
            if (en.Larguras == larguras && en.Forma == forma && en.Regra == regra)
                return en.Veredito;
        }
    }
    void Guarda(uint64_t larguras, uint32_t forma, uint32_t regra, int veredito) {
        if (usadas_ >= Maximo) {
            std::fill(tabela_.begin(), tabela_.end(), Entrada{});
            usadas_ = 0;
        } else if ((usadas_ + 1) * 2 > tabela_.size()) {
            std::vector<Entrada> velha(tabela_.size() * 2);
            velha.swap(tabela_);
            usadas_ = 0;
            for (const Entrada& en : velha)
                if (en.Usada)
                    Guarda(en.Larguras, en.Forma, en.Regra, en.Veredito);
        }
        size_t i = Posicao(larguras, forma, regra);
        while (tabela_[i].Usada)
            i = (i + 1) & (tabela_.size() - 1);
        tabela_[i] = {larguras, forma, regra, static_cast<uint8_t>(veredito), true};
        ++usadas_;
    }

private:
    static constexpr size_t Maximo = size_t(1) << 15;
    struct Entrada {
        uint64_t Larguras = 0;
        uint32_t Forma = 0, Regra = 0;
        uint8_t Veredito = 0;
        bool Usada = false;
    };
    size_t Posicao(uint64_t larguras, uint32_t forma, uint32_t regra) const {
        const uint64_t h = (larguras ^ (uint64_t(forma) << 32 | regra)) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(h >> 40) & (tabela_.size() - 1);
    }
    std::vector<Entrada> tabela_ = std::vector<Entrada>(1024);
    size_t usadas_ = 0;
};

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
            (largos[j] ? e < regra.Largo_De * s : !Zbar_Estreito(regra, e, s)))
            return false;
    }
    return true;
}

// ZXingReader splits, within a character and for bars and spaces apart, narrow from wide at
// t = max((m + M) / 2, 3 m / 2) in whole pixels (m the narrowest, M the widest of that kind):
// narrow up to t, wide above it, the character refused when one is wider than 2 t.
bool Zxing_Lido(const int* larguras, const bool* largos, const bool* barras, int n, bool soComLargos) {
    int m[2] = {INT_MAX, INT_MAX}, M[2] = {0, 0};  // spaces, bars
    bool comLargo[2] = {false, false};
    for (int j = 0; j < n; ++j) {
        m[barras[j]] = std::min(m[barras[j]], larguras[j]);
        M[barras[j]] = std::max(M[barras[j]], larguras[j]);
        comLargo[barras[j]] = comLargo[barras[j]] || largos[j];
    }
    for (const int k : {0, 1}) {
        if (M[k] == 0 || (soComLargos && !comLargo[k]))
            continue;
        // It refuses the character where a kind's widest is above four times its narrowest and
        // a pixel, or above three times the other kind's widest, or its narrowest above twice the
        // other's narrowest and a pixel (a Code 39 "%" of narrow bars 2 pixels and wide spaces 7).
        if (!soComLargos && M[1 - k] > 0 &&
            (M[k] > 4 * (m[k] + 1) || M[k] > 3 * M[1 - k] || m[k] > 2 * (m[1 - k] + 1)))
            return false;
        const int t = std::max((m[k] + M[k]) / 2, m[k] * 3 / 2);
        for (int j = 0; j < n; ++j)
            if (barras[j] == (k == 1) && (largos[j] ? larguras[j] <= t : larguras[j] > t))
                return false;
        if (M[k] > 2 * t)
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

namespace {

// How many pixels off `p`, the line the pixel model puts it on, the other line an edge of a bar at
// x (in the renderer's pixels from its lines) may render on where every touched pixel is painted:
// within Folga_Empate_Toque of line L, the start of a bar paints from L or from L - 1, the end of
// one up to L or to L + 1 (-1, 1); 0 clear of every line.
int Desvio_Empate(double x, int p, bool inicioBarra) {
    // The line the edge is near: p itself, or the one after it (a start rounded down to p) or
    // before it (an end rounded up to p).
    if (std::abs(x - p) < Folga_Empate_Toque)
        return inicioBarra ? -1 : 1;
    const int vizinha = inicioBarra ? p + 1 : p - 1;
    return std::abs(x - vizinha) < Folga_Empate_Toque ? vizinha - p : 0;
}

}  // namespace

bool Modelo_Pixels::Larguras(const Elemento_Grade* elementos, const double* bordas, qsizetype n,
                             int* larguras, int* desvios) const {
    bool empates = false;
    int antes = 0;
    for (qsizetype k = 0; k <= n; ++k) {
        const bool inicioBarra = k < n && elementos[k].Barra;
        const int p = Pixel(bordas[k], inicioBarra);
        if (k > 0)
            larguras[k - 1] = p - antes;
        antes = p;
        if (desvios) {
            desvios[k] =
                Tipo == Tipo_Renderizador::Tocados && (inicioBarra || (k > 0 && elementos[k - 1].Barra))
                    ? Desvio_Empate((bordas[k] - Linha) * Multiplo, p, inicioBarra)
                    : 0;
            empates = empates || desvios[k] != 0;
        }
    }
    return empates;
}

bool Caractere_Lido(const Regra_Leitura_Barras& regra, const int* larguras, const bool* largos,
                    const bool* barras, int n) {
    return Zbar_Lido(regra, larguras, largos, n) && Zxing_Lido(larguras, largos, barras, n);
}

namespace {

// A verdict on a whole character of n elements, from the thread's table where it holds one (the
// key: n elements at most 10, each of `larguras` under 2^bits, and with `foras` (n + 1 edges) 5
// bits a width; the rule's numbers and `qual` under 256), else `julga`'s (kept then).
template <typename Julga>
int Guardado(const Regra_Leitura_Barras& regra, int qual, const int* larguras, int bits, const int* foras,
             const bool* largos, const bool* barras, int n, Julga julga) {
    const int numeros[] = {regra.Unidades, regra.Largo_De, regra.Recusado_De, qual};
    bool cabe = n <= 10;
    for (const int v : numeros)
        cabe = cabe && v >= 0 && v < 256;
    uint64_t chave = 0;
    uint32_t forma = static_cast<uint32_t>(n) << 24 | static_cast<uint32_t>(bits) << 28;
    for (int j = 0; j < n && cabe; ++j) {
        cabe = larguras[j] >= 0 && larguras[j] < (1 << bits);
        chave |= uint64_t(larguras[j]) << (bits * j);
        if (foras)
            chave |= uint64_t(foras[j] != 0) << (50 + j);
        forma |= (largos[j] ? 1u : 0u) << j | (barras[j] ? 1u : 0u) << (12 + j);
    }
    if (!cabe)
        return julga();
    if (foras)
        chave |= uint64_t(foras[n] != 0) << (50 + n);
    const uint32_t chaveRegra = static_cast<uint32_t>(numeros[0]) | static_cast<uint32_t>(numeros[1]) << 8 |
                                static_cast<uint32_t>(numeros[2]) << 16 |
                                static_cast<uint32_t>(numeros[3]) << 24;
    thread_local Vereditos vereditos;
    int veredito = vereditos.Procura(chave, forma, chaveRegra);
    if (veredito == Vereditos::Desconhecido) {
        veredito = julga();
        vereditos.Guarda(chave, forma, chaveRegra, veredito);
    }
    return veredito;
}

}  // namespace

int Caractere_Na_Busca(const Regra_Leitura_Barras& regra, int multiplo, bool apartadas, const int* linhas,
                       const int* foras, const bool* largos, const bool* barras, int n) {
    return Guardado(regra, multiplo | (apartadas ? 4 : 0), linhas, 5, foras, largos, barras, n, [&] {
        int tocados[11];
        for (int j = 0; j < n; ++j)
            tocados[j] = Largura_Tocada(multiplo, linhas[j], barras[j], foras[j] + foras[j + 1]);
        return (Zbar_Lido(regra, linhas, largos, n) ? 0 : Mal_Lido_Zbar) |
               ((multiplo != 1 || apartadas) && !Zxing_Lido(linhas, largos, barras, n, true) ? Mal_Lido_Zxing
                                                                                             : 0) |
               (multiplo > 0 && !Caractere_Lido(regra, tocados, largos, barras, n) ? Mal_Lido_Tocados : 0);
    });
}

bool Caractere_Lido_Guardado(const Regra_Leitura_Barras& regra, const int* larguras, const bool* largos,
                             const bool* barras, int n) {
    return Guardado(regra, 0, larguras, 6, nullptr, largos, barras, n,
                    [&] { return Caractere_Lido(regra, larguras, largos, barras, n) ? 1 : 0; }) != 0;
}

bool Avulso_Lido(const Regra_Leitura_Barras& regra, int largura, long soma) {
    const long e = long(regra.Unidades) * largura + 1;
    return e >= Zbar_Legivel_De * soma && Zbar_Estreito(regra, e, soma);
}

}  // namespace vestrel
