#pragma once
// What the layout search of Grade_Barras.h (Grade_Barras.cpp) is built from: where an edge may lie,
// what a layout costs, and the states of the search and their layers. Nothing else uses it.

#include "designer/print/Grade_Barras.h"
#include "designer/print/Modelo_Pixels.h"

#include <QList>
#include <cstdint>
#include <vector>

namespace vestrel::grade {

// How the readers tell narrow from wide, and how each kind of renderer paints an element, are
// one model (Modelo_Pixels.h), asked both by the search below and by its foresight.
using Regra_Zbar = Regra_Leitura_Barras;

// ---------------------------------------------------------------------------------------------
// Where an edge may lie. Distances in grid steps.

// How far an edge may lie from the grid line it is meant to render on is Limites_Grade::Folga.
// Edges within the inner distance render on the same line at twice and four times the
// resolution too.
inline constexpr double Folga_Interna = 0.12;
// For renderers that paint every pixel an element touches: how far from their line an edge lies
// at least (well above the rounding of the page's coordinates), so that it falls clearly on one
// side of it, and where an edge goes on its side when it may.
inline constexpr double Margem_Toque = 0.03;
inline constexpr double Alvo_Toque = 0.08;
// The most, in their pixels, that an element may render away from its own width there: a narrow
// element painted half as wide again no longer reads as narrow (a wide one may be let farther by
// Limites_Grade::Pixels_Desvio_Largo, either way).
inline constexpr double Desvio_Toque = 1.2;
// How near, in the renderer's pixels, an edge may come to the middle between two pixel lines of a
// renderer that samples pixel centres, where it could paint it on either side (a file rewritten by
// Ghostscript's pdfwrite moves edges by about a thousandth of a point, a hundredth of a pixel at
// 600 dpi).
inline constexpr double Folga_Empate = 0.04;
// How near the edge of a bar may come to a pixel line of a renderer that paints every touched
// pixel, at a multiple of the grid's resolution the search does not mind (where it does,
// Margem_Toque keeps it farther): Folga_Empate_Toque (Modelo_Pixels.h).

struct Intervalo {
    double De = 0, Ate = -1;
    bool Vazio() const { return Ate < De - 1e-12; }
};

inline Intervalo Comum(Intervalo a, Intervalo b) {
    return {std::max(a.De, b.De), std::min(a.Ate, b.Ate)};
}

// What an edge is to the bars: the start of a bar, the end of one, or neither (the ends of a code
// that begins or ends with a space).
enum class Borda { Inicio, Fim, Livre };

// Where an edge rendered on line R (at distance D from its own place) may lie, as its distance
// from its own place, within `folga` of the line: on either side of it, or, where renderers that
// paint every touched pixel are minded (at `multiplo` times the grid's resolution, their line of R
// `desvio` steps off it), inside its bar or (`fora`) outside it, clear of their lines.
inline Intervalo Janela(double D, double folga, Borda borda, int multiplo, double desvio, bool fora) {
    const Intervalo perto{D - folga, D + folga};
    if (multiplo == 0 || borda == Borda::Livre)
        return perto;
    const bool depois = (borda == Borda::Inicio) != fora;  // after their line along the code
    const double linha = D + desvio, pixel = 1.0 / multiplo;
    return Comum(perto, depois ? Intervalo{linha + Margem_Toque, linha + pixel - Margem_Toque}
                               : Intervalo{linha - pixel + Margem_Toque, linha - Margem_Toque});
}

// ---------------------------------------------------------------------------------------------
// What a layout costs, in the search below: the sum over its edges of these terms. A code that a
// reader would misread costs more than any choice of lines within a character can save; inside
// that, widths kept near their own come first, then edges that render alike at every resolution
// and for both kinds of renderer.

// Each grid step an element renders away from its own width where pixel centres are sampled.
inline constexpr double Custo_Largura_Grade = 0.1;
// An edge outside the inner distance of its line (it may render on another line at twice or four
// times the resolution).
inline constexpr double Custo_Folga_Externa = 0.3;
// Where renderers that paint every touched pixel are minded: an edge outside its bar (that
// renderer paints one pixel more of the bar there), and each grid step an element renders away
// from its own width in what that renderer paints.
inline constexpr double Custo_Borda_Fora = 0.2;
// Where an edge may lie between the two places of a renderer's lines (Limites_Grade::Lados_Desiguais):
// an edge that does (the elements beside it render a pixel apart from one place to the other).
inline constexpr double Custo_Lados_Desiguais = 0.2;
inline constexpr double Custo_Largura_Toque = 0.3;
// A character that one of the readers would misread; where each element is weighed alone, an
// element on the wrong side of the threshold between narrow and wide.
inline constexpr double Custo_Caractere_Ambiguo = 20;
inline constexpr double Custo_Largura_Ambigua = 5;

// ---------------------------------------------------------------------------------------------
// The search: a layer of states for each edge, from the first to the last; a state is the grid
// line the edge renders on and what the character so far needs to be judged at its end.

// A state, packed into a key for merging the paths that reach it: the grid line the edge
// renders on (as its offset from the line below the edge's own place), and, in the character so
// far, the rendered widths of each kind (bars, spaces) as bits, bit k for a width of a base + k
// steps, 4 for the narrow ones and 4 for the wide ones (paths that render a character's classes
// differently are kept apart until the character is judged at its end); whether the edge lies
// within the inner distance of its line; whether it lies outside its bar, and where the touching
// renderer's lines have a second place, whether it lies outside its bar there; and where the
// sampling renderer's lines have a second place, whether it lies on the other side of the middle
// between two of them (Busca::meio_).
struct Estado {
    int R = 0;
    unsigned Barras = 0, Espacos = 0;
    bool Interna = false, Fora = false, Fora_Virada = false, Lado = false;
};

inline uint32_t Chave(const Estado& e, int pisoBase) {
    const int desvio = std::clamp(e.R - pisoBase + 4, 0, 15);
    return static_cast<uint32_t>(desvio) | e.Barras << 4 | e.Espacos << 12 | (e.Interna ? 1u << 20 : 0u) |
           (e.Fora ? 1u << 21 : 0u) | (e.Fora_Virada ? 1u << 22 : 0u) | (e.Lado ? 1u << 23 : 0u);
}
inline unsigned Bits_Barras(uint32_t chave) {
    return (chave >> 4) & 255u;
}
inline unsigned Bits_Espacos(uint32_t chave) {
    return (chave >> 12) & 255u;
}
inline bool Fora(uint32_t chave) {
    return ((chave >> 21) & 1u) != 0;
}
inline bool Fora_Virada(uint32_t chave) {
    return ((chave >> 22) & 1u) != 0;
}
inline bool Lado(uint32_t chave) {
    return ((chave >> 23) & 1u) != 0;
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
            tabela_[i].Indice = -1;
        usados_.clear();
        Inicio.push_back(Nos.size());
    }
    size_t Tamanho(size_t camada) const {
        return (camada + 1 < Inicio.size() ? Inicio[camada + 1] : Nos.size()) - Inicio[camada];
    }
    const No& Em(size_t camada, size_t k) const { return Nos[Inicio[camada] + k]; }
    // Keeps the node unless the layer holds a cheaper one of the same state (or one as cheap
    // whose edge may lie in a wider range).
    void Oferece(const No& no) {
        // The product's top bits (its low ones mix only the key's low bits).
        size_t i = static_cast<uint32_t>(no.Chave * 2654435761u) >> Deslocamento;
        while (tabela_[i].Indice >= 0 && tabela_[i].Chave != no.Chave)
            i = (i + 1) & (tabela_.size() - 1);
        const size_t base = Inicio.back();
        if (tabela_[i].Indice < 0) {
            if (usados_.size() * 2 >= tabela_.size())
                return;  // full: a state this far off is not worth keeping
            tabela_[i] = {no.Chave, static_cast<int>(Nos.size() - base)};
            usados_.push_back(i);
            Nos.push_back(no);
            return;
        }
        No& velho = Nos[base + static_cast<size_t>(tabela_[i].Indice)];
        const double largura = no.Alcance.Ate - no.Alcance.De;
        const double larguraVelha = velho.Alcance.Ate - velho.Alcance.De;
        if (no.Custo < velho.Custo - 1e-9 ||
            (std::abs(no.Custo - velho.Custo) <= 1e-9 && largura > larguraVelha))
            velho = no;
    }

private:
    // The layer's node of each state kept (Indice -1: none), its key beside it.
    struct Lugar {
        uint32_t Chave = 0;
        int Indice = -1;
    };
    static constexpr int Deslocamento = 22;  // 32 bits less those of the table's size
    std::vector<Lugar> tabela_ = std::vector<Lugar>(size_t(1) << (32 - Deslocamento));
    std::vector<size_t> usados_;
};

// What a step of a path costs: the path's cost with the next edge within the inner distance of
// its line or not (Custo[1], Custo[0]), and the widths of the character so far.
struct Custo_Passo_Caminho {
    double Custo[2] = {0, 0};
    unsigned Barras = 0, Espacos = 0;
};

// The edges of the character being closed by a step, back to its first: the grid line of each
// and whether it lies outside its bar, at the touching renderer's first place and at its second
// (the step's own edge last).
struct Caractere_Aberto {
    int Linhas[12];
    int Foras[12];
    int Foras_Virada[12];
    int Lados[12];
    int Bordas = 0;
};

}  // namespace vestrel::grade
