#include "designer/print/Grade_Barras.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace vestrel {

namespace {

// How far an edge may lie from the grid line it is meant to render on: inside the half step at
// which a renderer that samples pixel centres would round it to the next line. Edges within the
// inner distance render on the same line at twice and four times the resolution too; the others
// cost a little.
constexpr double Folga_Externa = 0.45;
constexpr double Folga_Interna = 0.12;
constexpr double Custo_Folga_Externa = 0.3;
// For renderers that paint every pixel an element touches: how far from its line an edge lies at
// least (well above the rounding of the page's coordinates), so that it falls clearly on one side
// of it; where an edge inside its bar goes when it may; the cost of an edge outside its bar
// (that renderer paints one pixel more of the bar there); and, in what that renderer paints, the
// cost of each grid step an element renders away from its own width and the most it may (in
// its pixels: a narrow element painted half as wide again no longer reads as narrow; a wide one
// may be let wider by Pixels_A_Mais_Largo).
constexpr double Margem_Toque = 0.03;
constexpr double Alvo_Toque = 0.08;
constexpr double Custo_Borda_Fora = 0.2;
constexpr double Custo_Largura_Toque = 0.3;
constexpr double Desvio_Toque = 1.2;
// A character in which the narrow and wide elements of one kind could be mistaken for each other.
constexpr double Custo_Caractere_Ambiguo = 20;
// Where renderers that paint every touched pixel are minded, the same for each element on the
// wrong side of the threshold between narrow and wide where pixel centres are sampled.
constexpr double Custo_Largura_Ambigua = 5;

struct Intervalo {
    double De = 0, Ate = -1;
    bool Vazio() const { return Ate < De - 1e-12; }
};

Intervalo Comum(Intervalo a, Intervalo b) {
    return {std::max(a.De, b.De), std::min(a.Ate, b.Ate)};
}

// The rendered widths of one kind (bars or spaces) in a character: the bits of the narrow and
// of the wide ones, bit k for a width of base + k pixels. False when a reader that splits narrow
// from wide at the middle of the narrowest and widest (at least one and a half narrow) would take
// a wide one for narrow or the other way round.
bool Separaveis(int baseEstreito, unsigned bitsEstreitos, int baseLargo, unsigned bitsLargos) {
    if (bitsEstreitos == 0 || bitsLargos == 0)
        return true;
    auto menor = [](int base, unsigned bits) { return base + std::countr_zero(bits); };
    auto maior = [](int base, unsigned bits) { return base + 31 - std::countl_zero(bits); };
    const int m = menor(baseEstreito, bitsEstreitos);
    const int maiorEstreito = maior(baseEstreito, bitsEstreitos);
    const int menorLargo = menor(baseLargo, bitsLargos);
    const int M = maior(baseLargo, bitsLargos);
    const int limiar = std::max((m + M) / 2, m * 3 / 2);
    return maiorEstreito <= limiar && menorLargo > limiar && M <= 2 * limiar;
}

struct No {
    uint32_t Chave = 0;
    double Custo = 0;
    Intervalo Alcance;  // where the edge may lie, as its distance from its own place
    int R = 0;          // the grid line it renders on
    int Anterior = -1;
};

// The nodes of every layer, one after the other, and the current layer's nodes by key, for
// merging paths that reach the same state (one table for all layers, cleared slot by slot).
class Camadas {
public:
    std::vector<No> Nos;
    std::vector<size_t> Inicio;  // where each layer's nodes start in Nos
    void Nova() {
        for (const size_t i : usados_)
            tabela_[i] = -1;
        usados_.clear();
        Inicio.push_back(Nos.size());
    }
    size_t Tamanho(size_t camada) const {
        return (camada + 1 < Inicio.size() ? Inicio[camada + 1] : Nos.size()) - Inicio[camada];
    }
    const No& Em(size_t camada, size_t k) const { return Nos[Inicio[camada] + k]; }
    void Oferece(const No& no) {
        size_t i = (no.Chave * 2654435761u) & (tabela_.size() - 1);
        const size_t base = Inicio.back();
        while (tabela_[i] >= 0 && Nos[base + static_cast<size_t>(tabela_[i])].Chave != no.Chave)
            i = (i + 1) & (tabela_.size() - 1);
        if (tabela_[i] < 0) {
            if (usados_.size() * 2 >= tabela_.size())
                return;  // full: a state this far off is not worth keeping
            tabela_[i] = static_cast<int>(Nos.size() - base);
            usados_.push_back(i);
            Nos.push_back(no);
            return;
        }
        No& velho = Nos[base + static_cast<size_t>(tabela_[i])];
        const double largura = no.Alcance.Ate - no.Alcance.De;
        const double larguraVelha = velho.Alcance.Ate - velho.Alcance.De;
        if (no.Custo < velho.Custo - 1e-9 ||
            (std::abs(no.Custo - velho.Custo) <= 1e-9 && largura > larguraVelha))
            velho = no;
    }

private:
    std::vector<int> tabela_ = std::vector<int>(1024, -1);
    std::vector<size_t> usados_;
};

// The state of a path at an edge: the grid line it renders on (near the edge's own place), and
// in the character so far the rendered widths of each kind (bars, spaces), 4 bits for the narrow
// ones and 4 for the wide ones; whether the edge lies within the inner distance of its line, and
// whether it lies outside its bar.
uint32_t Chave(int r, int pisoBase, unsigned bitsBarras, unsigned bitsEspacos, bool interna, bool fora) {
    const int desvio = std::clamp(r - pisoBase + 4, 0, 15);
    return static_cast<uint32_t>(desvio) | bitsBarras << 4 | bitsEspacos << 12 | (interna ? 1u << 20 : 0u) |
           (fora ? 1u << 21 : 0u);
}

// What an edge is to the bars: the start of a bar, the end of one, or neither (the ends of a code
// that begins or ends with a space).
enum class Borda { Inicio, Fim, Livre };

// Where an edge rendered on line R (at distance D from its own place) may lie, as its distance
// from its own place, within `folga` of the line: on either side of it, or, where renderers that
// paint every touched pixel are minded (at `multiplo` times the grid's resolution, their line of R
// `desvio` steps off it), inside its bar or (`fora`) outside it, clear of their lines.
Intervalo Janela(double D, double folga, Borda borda, int multiplo, double desvio, bool fora) {
    const Intervalo perto{D - folga, D + folga};
    if (multiplo == 0 || borda == Borda::Livre)
        return perto;
    const bool depois = (borda == Borda::Inicio) != fora;  // after their line along the code
    const double linha = D + desvio, pixel = 1.0 / multiplo;
    return Comum(perto, depois ? Intervalo{linha + Margem_Toque, linha + pixel - Margem_Toque}
                               : Intervalo{linha - pixel + Margem_Toque, linha - Margem_Toque});
}

// How a reader that judges each element of a character by its share of the character's width
// splits narrow from wide: an element e of a character s wide is wide from Unidades * e + 1 >=
// Limiar * s, and too wide to read from Unidades * e + 1 >= Maximo * s. Code 39 has nine
// elements a character, three of them wide; Interleaved 2 of 5 ten a pair of digits, four wide.
struct Partilha {
    int Elementos = 0, Largos = 0;
    int Unidades = 0, Limiar = 0, Maximo = 0;
};
constexpr Partilha Partilhas[] = {{9, 3, 144, 17, 41}, {10, 4, 90, 8, 18}};

// Whether the widths of a character (narrow or wide each) read as such by that rule.
bool Partilha_Lida(const Partilha& p, const int* larguras, const bool* largos, int n) {
    long s = 0;
    for (int j = 0; j < n; ++j)
        s += larguras[j];
    for (int j = 0; j < n; ++j) {
        const long e = long(p.Unidades) * larguras[j] + 1;
        if (larguras[j] < 1 || e >= p.Maximo * s || (largos[j] ? e < p.Limiar * s : e >= p.Limiar * s))
            return false;
    }
    return true;
}

}  // namespace

QList<double> Bordas_Na_Grade(const QList<Elemento_Grade>& elementos, double inicio,
                              const Limites_Grade& limites) {
    const qsizetype n = elementos.size();
    if (n == 0)
        return {};
    const double tol = limites.Tolerancia;
    const double L = limites.Deriva;
    const int multiplo = std::max(0, limites.Multiplo_Toque);
    const bool toque = multiplo > 0;
    // The touching renderer's line of each grid line R: R + desvio, the nearest of its lines.
    const double desvio =
        toque ? limites.Linha_Toque - std::round(limites.Linha_Toque * multiplo) / multiplo : 0.0;
    std::vector<double> W(static_cast<size_t>(n) + 1);
    W[0] = inicio;
    for (qsizetype i = 0; i < n; ++i) {
        if (!(elementos[i].Largura > 0))
            return {};
        W[static_cast<size_t>(i) + 1] = W[static_cast<size_t>(i)] + elementos[i].Largura;
    }
    auto borda = [&](qsizetype k) {
        if (k < n && elementos[k].Barra)
            return Borda::Inicio;
        if (k > 0 && elementos[k - 1].Barra)
            return Borda::Fim;
        return Borda::Livre;
    };
    // For each kind (0 spaces, 1 bars) and class (0 narrow, 1 wide): the width of a rendered bit
    // 0 (one pixel less than the narrowest of the class, rounded down).
    int base[2][2] = {{0, 0}, {0, 0}};
    // Where every pixel touched is painted, at `multiplo` times the grid's resolution: every
    // narrow element of either kind renders at most `limiar` pixels wide, every wide one more;
    // where pixel centres are sampled, at the grid's resolution, `limiarGrade` (a narrow element
    // wider, or a wide one narrower, costs).
    int limiar = 0, limiarGrade = 0;
    {
        double menor[2][2], maior[2][2];
        for (int t = 0; t < 2; ++t)
            for (int c = 0; c < 2; ++c) {
                menor[t][c] = std::numeric_limits<double>::infinity();
                maior[t][c] = 0;
            }
        for (const Elemento_Grade& e : elementos)
            if (!e.Intervalo) {
                menor[e.Barra][e.Largo] = std::min(menor[e.Barra][e.Largo], e.Largura);
                maior[e.Barra][e.Largo] = std::max(maior[e.Barra][e.Largo], e.Largura);
            }
        for (int t = 0; t < 2; ++t)
            for (int c = 0; c < 2; ++c)
                base[t][c] = std::isfinite(menor[t][c]) ? static_cast<int>(std::floor(menor[t][c])) - 1 : 0;
        const double estreito = std::max(maior[0][0], maior[1][0]);
        const double largo = std::min(menor[0][1], menor[1][1]);
        const bool ambos = std::isfinite(largo);
        limiar = ambos ? static_cast<int>(std::floor(multiplo * (estreito + largo) / 2)) : 1 << 20;
        limiarGrade = ambos ? static_cast<int>(std::floor((estreito + largo) / 2)) : 1 << 20;
    }
    // For each element, the first element of its character (the gap before a Code 39 character
    // left out) and the rule of readers that judge elements by their share of a whole character.
    std::vector<qsizetype> inicioCaractere(static_cast<size_t>(n));
    std::vector<const Partilha*> partilha(static_cast<size_t>(n), nullptr);
    for (qsizetype i = 0, de = 0; i < n; ++i) {
        if (i == 0 || elementos[i].Caractere != elementos[i - 1].Caractere)
            de = i;
        if (elementos[i].Intervalo && de == i)
            de = i + 1;
        inicioCaractere[static_cast<size_t>(i)] = de;
        if (i + 1 == n || elementos[i + 1].Caractere != elementos[i].Caractere) {
            qsizetype largos = 0;
            for (qsizetype j = de; j <= i; ++j)
                largos += elementos[j].Largo ? 1 : 0;
            for (const Partilha& p : Partilhas)
                if (i + 1 - de == p.Elementos && largos == p.Largos)
                    partilha[static_cast<size_t>(i)] = &p;
        }
    }

    // Where pixel centres are sampled, the rendered widths are weighed character by character
    // (the widths of each class in a character carried along the path), except where renderers
    // that paint every touched pixel see them apart at the grid's own resolution: there both
    // kinds of renderer mostly paint the same pixels, and each element is weighed alone.
    const bool porCaractere = multiplo != 1;
    // How far a rendered width may lie from the element's own: each edge lies within a fold of
    // its line, and the width within the tolerance.
    const double alcanceLargura = tol + 2 * Folga_Externa;

    Camadas camadas;
    camadas.Nos.reserve(static_cast<size_t>(n) * 48);
    // Where edge k may lie, as its distance from its own place: within the drift and the room.
    auto deriva = [&](size_t k) {
        return Comum({-L, L}, {std::min(limites.De, W[k]) - W[k], std::max(limites.Ate, W[k]) - W[k]});
    };
    {
        Camadas& c = camadas;
        c.Nova();
        const Borda b0 = borda(0);
        for (int R = static_cast<int>(std::floor(W[0])) - 1; R <= static_cast<int>(std::ceil(W[0])) + 1;
             ++R) {
            const double D = R - W[0];
            for (const bool fora : {false, true}) {
                if (fora && (!toque || b0 == Borda::Livre))
                    continue;
                const Intervalo g = Comum(Janela(D, Folga_Externa, b0, multiplo, desvio, fora), deriva(0));
                if (!g.Vazio())
                    c.Oferece({Chave(R, static_cast<int>(std::floor(W[0])), 0, 0, false, fora),
                               fora ? Custo_Borda_Fora : 0, g, R, -1});
            }
        }
    }
    for (qsizetype i = 0; i < n; ++i) {
        const Elemento_Grade& e = elementos[i];
        const double w = e.Largura;
        const int baixo = std::max(1, static_cast<int>(std::floor(toque ? w - alcanceLargura : w)));
        const int alto = static_cast<int>(std::ceil(toque ? w + alcanceLargura : w));
        const bool fimCaractere = i + 1 == n || elementos[i + 1].Caractere != e.Caractere;
        const double Wn = W[static_cast<size_t>(i) + 1];
        const int pisoBase = static_cast<int>(std::floor(Wn));
        const Borda bn = borda(i + 1);
        // Whether the width this element renders where every touched pixel is painted counts: not
        // for the gap before a character nor for a space at the code's ends (white on white).
        const bool contaToque = toque && !e.Intervalo && borda(i) != Borda::Livre && bn != Borda::Livre;
        const int baseElemento = base[e.Barra][e.Largo];
        camadas.Nova();
        const size_t atuais = camadas.Tamanho(static_cast<size_t>(i));
        for (size_t k = 0; k < atuais; ++k) {
            const No no = camadas.Em(static_cast<size_t>(i), k);
            const unsigned bitsBarras = (no.Chave >> 4) & 255u;
            const unsigned bitsEspacos = (no.Chave >> 12) & 255u;
            const int foraAnterior = (no.Chave >> 21) & 1u;
            const Intervalo alcancavel{no.Alcance.De - tol, no.Alcance.Ate + tol};
            // At the end of a whole character: the lines of its edges so far and which lie outside
            // their bars, back along the path.
            const Partilha* regra = partilha[static_cast<size_t>(i)];
            const qsizetype de = inicioCaractere[static_cast<size_t>(i)];
            int linhas[12], foras[12];
            if (regra) {
                const No* p = &no;
                for (qsizetype j = i; j >= de; --j) {
                    linhas[j - de] = p->R;
                    foras[j - de] = static_cast<int>((p->Chave >> 21) & 1u);
                    if (j > de)
                        p = &camadas.Em(static_cast<size_t>(j) - 1, static_cast<size_t>(p->Anterior));
                }
            }
            for (int r = baixo; r <= alto; ++r) {
                const int R = no.R + r;
                const double D = R - Wn;
                for (const bool fora : {false, true}) {
                    if (fora && (!toque || bn == Borda::Livre))
                        continue;
                    double custoToque = 0;
                    if (contaToque) {
                        // Each edge outside its bar adds a pixel to the bar and takes one from
                        // the space beside it.
                        const int foras = foraAnterior + (fora ? 1 : 0);
                        const int pintado = multiplo * r + (e.Barra ? foras : -foras);
                        const double alem = pintado - multiplo * w;
                        const double maisLargo = e.Largo ? limites.Pixels_A_Mais_Largo : 0;
                        if (pintado < 1 || (e.Largo ? pintado <= limiar : pintado > limiar) ||
                            alem < -Desvio_Toque || alem > Desvio_Toque + maisLargo)
                            continue;
                        custoToque = std::abs(alem) / multiplo * Custo_Largura_Toque;
                    }
                    if (regra) {
                        // The character as both kinds of renderer paint it, judged by shares.
                        const int m = static_cast<int>(i + 1 - de);
                        linhas[m] = R;
                        foras[m] = fora ? 1 : 0;
                        int centros[12], tocados[12];
                        bool largos[12];
                        for (int j = 0; j < m; ++j) {
                            const Elemento_Grade& ej = elementos[de + j];
                            centros[j] = linhas[j + 1] - linhas[j];
                            tocados[j] =
                                multiplo * centros[j] + (ej.Barra ? 1 : -1) * (foras[j] + foras[j + 1]);
                            largos[j] = ej.Largo;
                        }
                        if (!Partilha_Lida(*regra, centros, largos, m))
                            custoToque += Custo_Caractere_Ambiguo;
                        if (toque && !Partilha_Lida(*regra, tocados, largos, m))
                            custoToque += Custo_Caractere_Ambiguo;
                    }
                    for (const bool interna : {true, false}) {
                        const double folga = interna ? Folga_Interna : Folga_Externa;
                        const Intervalo g =
                            Comum(Comum(alcancavel, Janela(D, folga, bn, multiplo, desvio, fora)),
                                  deriva(static_cast<size_t>(i) + 1));
                        if (g.Vazio())
                            continue;
                        double custo = no.Custo + std::abs(r - w) * 0.1 + custoToque +
                                       (interna ? 0 : Custo_Folga_Externa) + (fora ? Custo_Borda_Fora : 0);
                        unsigned bb = bitsBarras, be = bitsEspacos;
                        if (!porCaractere) {
                            // Each element on its side of the threshold: no state to carry.
                            if (!e.Intervalo && (e.Largo ? r <= limiarGrade : r > limiarGrade))
                                custo += Custo_Largura_Ambigua;
                        } else if (!e.Intervalo) {
                            const unsigned bit = 1u
                                                 << (std::clamp(r - baseElemento, 0, 3) + (e.Largo ? 4 : 0));
                            (e.Barra ? bb : be) |= bit;
                        }
                        if (fimCaractere && porCaractere) {
                            for (int tipo = 0; tipo < 2; ++tipo) {
                                const unsigned bits = tipo ? bb : be;
                                if (!Separaveis(base[tipo][0], bits & 15u, base[tipo][1], bits >> 4))
                                    custo += Custo_Caractere_Ambiguo;
                            }
                            bb = be = 0;
                        }
                        camadas.Oferece(
                            {Chave(R, pisoBase, bb, be, interna, fora), custo, g, R, static_cast<int>(k)});
                    }
                }
            }
        }
        if (camadas.Tamanho(static_cast<size_t>(i) + 1) == 0)
            return {};
    }

    // The cheapest end, then back along its path.
    const size_t ultima = static_cast<size_t>(n);
    size_t melhor = 0;
    for (size_t k = 1; k < camadas.Tamanho(ultima); ++k) {
        const No& a = camadas.Em(ultima, k);
        const No& m = camadas.Em(ultima, melhor);
        if (a.Custo < m.Custo - 1e-9 ||
            (std::abs(a.Custo - m.Custo) <= 1e-9 &&
             std::abs(a.Alcance.De + a.Alcance.Ate) < std::abs(m.Alcance.De + m.Alcance.Ate)))
            melhor = k;
    }
    std::vector<const No*> caminho(static_cast<size_t>(n) + 1);
    int indice = static_cast<int>(melhor);
    for (qsizetype k = n; k >= 0; --k) {
        caminho[static_cast<size_t>(k)] = &camadas.Em(static_cast<size_t>(k), static_cast<size_t>(indice));
        indice = caminho[static_cast<size_t>(k)]->Anterior;
    }
    // Each edge as near its target by its grid line (on the line, or a little to its side) as its
    // reachable positions and the next edge allow.
    QList<double> bordas(n + 1);
    double t = 0;
    for (qsizetype k = n; k >= 0; --k) {
        const No& no = *caminho[static_cast<size_t>(k)];
        Intervalo g = no.Alcance;
        if (k < n)
            g = Comum(g, {t - tol, t + tol});
        const Borda b = borda(k);
        const bool depois = (b == Borda::Inicio) != (((no.Chave >> 21) & 1u) != 0);
        // On the line, clear of the touching renderer's line by Alvo_Toque on its side.
        const double alvo = !toque || b == Borda::Livre ? 0
                            : depois                    ? std::max(0.0, desvio + Alvo_Toque)
                                                        : std::min(0.0, desvio - Alvo_Toque);
        const double D = no.R - W[static_cast<size_t>(k)] + alvo;
        t = std::clamp(D, g.De, std::max(g.De, g.Ate));
        bordas[k] = W[static_cast<size_t>(k)] + t;
    }
    return bordas;
}

}  // namespace vestrel
