// The foresight of a layout the search laid (Busca_Grade.h): each rendering it is read at,
// painted as the pixel model says and judged by both readers' rules; and the toss-ups, where a
// renderer could paint an edge on either side of a line, that the search keeps its edges off.

#include "designer/print/Busca_Grade.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace vestrel {

namespace grade {

// Whether an edge at x (in grid steps) lies where a renderer could paint it on either side, at the
// grid's resolution or a multiple of it up to four times: where pixel centres are sampled, within
// Folga_Empate of the middle between two pixel lines (its rounding is a toss-up there); where every
// touched pixel is painted, the edge of a bar (`borda`) within Folga_Empate_Toque of a pixel line
// (Empate_Toque).
bool Busca::Empate(double x, Borda borda) const {
    for (int m = 1; m <= 4; m *= 2)
        for (int j = 0; j < (centros_ ? 2 : 1); ++j) {
            // The grid's own lines, and where the page may be turned, their second place.
            const double y = (x - (j == 0 ? 0.0 : linhaCentros_)) * m;
            if (std::abs(y - std::floor(y) - 0.5) < Folga_Empate)
                return true;
        }
    return Empate_Toque(x, borda);
}

bool Busca::Empate_Toque(double x, Borda borda) const {
    if (borda == Borda::Livre)
        return false;
    for (int m = 1; m <= 4; m *= 2)
        for (int j = 0; j < lugaresToque_; ++j) {
            const double toque = (x - (linhasToque_[j] - std::floor(linhasToque_[j] * m) / m)) * m;
            if (std::abs(toque - std::round(toque)) < Folga_Empate_Toque)
                return true;
        }
    return false;
}

// The offset t of an edge whose own place is W, or, where that lies on a toss-up (Empate), the
// nearest one inside its range `g` that does not and that every renderer still paints on the same
// pixel (the layout as searched and foreseen, only clear of the toss-up). Where none does: t itself
// on a toss-up of a renderer that samples pixel centres; on one of a renderer that paints every
// touched pixel, the nearest offset clear of every toss-up even though that renderer then paints
// the pixel beside the line otherwise (the foresight judges the layout so), as the search's own
// Janela does at the resolution it minds, else t.
double Busca::Longe_De_Empates(double W, double t, Intervalo g, Borda borda) const {
    if (!Empate(W + t, borda))
        return t;
    // The pixel lines each renderer puts the edge on, at each resolution, as the foresight counts
    // them: rounded to the nearest where pixel centres are sampled (either way at a half), and where
    // every touched pixel is painted, as the pixel model says (down at the start of a bar and up at
    // its end, from its coordinate rounded as that renderer rounds it), at the grid's resolution,
    // twice and four times it (k = 0, 1, 2), at each place of its lines; those of the edge's own
    // place counted once.
    const double* linhas = linhasToque_;
    const int lugares = lugaresToque_;
    Modelo_Pixels toque[3][2];
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < lugares; ++j)
            toque[k][j] = {Tipo_Renderizador::Tocados, 1 << k,
                           linhas[j] - std::floor(linhas[j] * (1 << k)) / (1 << k)};
    auto pixels = [&](double x, int k) {
        const int m = 1 << k;
        std::array<long, 6> p{static_cast<long>(std::floor(x * m + 0.5)),
                              static_cast<long>(std::ceil(x * m - 0.5)),
                              0L,
                              0L,
                              0L,
                              0L};
        if (borda != Borda::Livre)
            for (int j = 0; j < lugares; ++j)
                p[2 + j] = toque[k][j].Pixel(x, borda == Borda::Inicio);
        if (centros_) {
            // Where the page may be turned, pixel centres sampled at the second place of their lines.
            const double y = (x - linhaCentros_) * m;
            p[4] = static_cast<long>(std::floor(y + 0.5));
            p[5] = static_cast<long>(std::ceil(y - 0.5));
        }
        return p;
    };
    const std::array<long, 6> aqui[3] = {pixels(W + t, 0), pixels(W + t, 1), pixels(W + t, 2)};
    auto mesmos = [&](double x) {
        for (int k = 0; k < 3; ++k)
            if (pixels(x, k) != aqui[k])
                return false;
        return true;
    };
    constexpr double Passo = 0.0025;
    for (const bool soMesmos : {true, false}) {
        if (!soMesmos && (Empate(W + t, Borda::Livre) || !Empate_Toque(W + t, borda)))
            break;
        for (int j = 1; j <= 80; ++j)
            for (const double d : {-j * Passo, j * Passo})
                if (t + d >= g.De && t + d <= g.Ate && !Empate(W + t + d, borda) &&
                    (!soMesmos || mesmos(W + t + d)))
                    return t + d;
    }
    return t;
}

// The renderings Leitura_Prevista foresees (both kinds of renderer at the grid's multiples, and at
// its own resolution where it is read, Passos_Leitura_Na_Grade), each painted as the pixel model
// says and each character judged by both readers' rules. An edge of a bar on a toss-up of a
// renderer that paints every touched pixel (Modelo_Pixels::Pixel_No_Empate: a layout whose edge has
// no room to move off it, Longe_De_Empates) is judged on both of its lines.
int Busca::Falhas_De_Leitura(const QList<double>& bordas, int multiplos, int* avulsas) const {
    double menor = std::numeric_limits<double>::infinity();
    for (const Elemento_Grade& e : elementos_)
        menor = std::min(menor, e.Largura);
    int falhas = 0;
    std::vector<int> larguras(static_cast<size_t>(n_));
    // For each edge, how many pixels the other line it may render on lies from the model's (0: none).
    std::vector<int> desvios(static_cast<size_t>(n_) + 1);
    const double* linhas = linhasToque_;
    const int lugares = lugaresToque_;
    for (int m = 1; m <= std::max(1, multiplos); m *= 2)
        for (int r = 0; r <= lugares + (centros_ ? 1 : 0); ++r) {
            // pdftoppm, then Ghostscript at each place of its lines, then where the page may be
            // turned pdftoppm at the second place of its lines.
            const bool toca = r > 0 && r <= lugares;
            const Tipo_Renderizador tipo = toca ? Tipo_Renderizador::Tocados : Tipo_Renderizador::Centros;
            if (m == 1 && menor < Passos_Leitura_Na_Grade)
                continue;
            // The renderer's pixel lines lie at whole numbers of its pixels from `linha`.
            const double origem = r == 0 ? 0.0 : toca ? linhas[r - 1] : linhaCentros_;
            const double linha = origem - std::floor(origem * m) / m;
            const Modelo_Pixels modelo{tipo, m, linha};
            modelo.Larguras(elementos_.constData(), bordas.constData(), n_, larguras.data());
            bool empates = false;
            for (qsizetype k = 0; k <= n_; ++k) {
                const bool inicioBarra = k < n_ && elementos_[k].Barra;
                const double x = bordas[k];
                desvios[static_cast<size_t>(k)] =
                    toca && Borda_De(k) != Borda::Livre
                        ? modelo.Pixel_No_Empate(x, inicioBarra) - modelo.Pixel(x, inicioBarra)
                        : 0;
                empates = empates || desvios[static_cast<size_t>(k)] != 0;
            }
            // Whether `le` reads the elements from `de` to `ate` on every line their edges' toss-ups
            // allow (the widths as rendered so, in `larguras`, while it is asked).
            auto sempre = [&](qsizetype de, qsizetype ate, auto le) {
                if (!empates)
                    return le();
                qsizetype incertas[12];
                int n = 0;
                for (qsizetype k = de; k <= ate + 1 && n < 12; ++k)
                    if (desvios[static_cast<size_t>(k)] != 0)
                        incertas[n++] = k;
                auto muda = [&](unsigned combinacao, int sinal) {
                    for (int j = 0; j < n; ++j)
                        if (combinacao >> j & 1u) {
                            const qsizetype k = incertas[j];
                            const int d = sinal * desvios[static_cast<size_t>(k)];
                            if (k > 0)
                                larguras[static_cast<size_t>(k - 1)] += d;
                            if (k < n_)
                                larguras[static_cast<size_t>(k)] -= d;
                        }
                };
                bool lido = true;
                for (unsigned c = 0; c < (1u << n) && lido; ++c) {
                    muda(c, 1);
                    lido = le();
                    muda(c, -1);
                }
                return lido;
            };
            for (qsizetype i = 0; i < n_; ++i) {
                const Regra_Zbar* regra = regra_[static_cast<size_t>(i)];
                if (!regra)
                    continue;
                const qsizetype de = inicioCaractere_[static_cast<size_t>(i)];
                const int n = static_cast<int>(i + 1 - de);
                const auto d = static_cast<size_t>(de);
                falhas += sempre(de, i,
                                 [&] {
                                     return Caractere_Lido_Guardado(*regra, larguras.data() + de,
                                                                    largos_.get() + d, barras_.get() + d, n);
                                 })
                              ? 0
                              : 1;
            }
            for (const Avulso& a : avulsos_) {
                const bool lido = sempre(std::min(a.De, a.Elemento), std::max(a.Ate, a.Elemento), [&] {
                    long soma = 0;
                    for (qsizetype j = a.De; j <= a.Ate; ++j)
                        soma += larguras[static_cast<size_t>(j)];
                    return Avulso_Lido(*a.Regra, larguras[static_cast<size_t>(a.Elemento)], soma);
                });
                if (!lido) {
                    ++falhas;
                    if (avulsas)
                        ++*avulsas;
                }
            }
        }
    return falhas;
}

}  // namespace grade

int Leitura_Prevista(const QList<Elemento_Grade>& elementos, const QList<double>& bordas,
                     const Limites_Grade& limites, int multiplos) {
    grade::Busca busca(elementos, 0, limites);
    if (!busca.Valida() || bordas.size() != elementos.size() + 1)
        return 0;
    return busca.Falhas_De_Leitura(bordas, multiplos);
}

}  // namespace vestrel
