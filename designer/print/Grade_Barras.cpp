#include "designer/print/Grade_Barras.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace vestrel {

namespace {

// How far an edge may lie from the grid line it is meant to render on: well inside the half
// step at which a renderer would round it to the next line. Edges within the inner distance
// render on the same line at twice and four times the resolution too; the others cost a little.
constexpr double Folga_Externa = 0.4;
constexpr double Folga_Interna = 0.2;
constexpr double Custo_Folga_Externa = 0.3;
// A character in which the narrow and wide elements of one kind could be mistaken for each other.
constexpr double Custo_Caractere_Ambiguo = 20;

struct Intervalo {
    double De = 0, Ate = -1;
    bool Vazio() const { return Ate < De - 1e-12; }
};

Intervalo Comum(Intervalo a, Intervalo b) {
    return {std::max(a.De, b.De), std::min(a.Ate, b.Ate)};
}

// The rendered widths of one kind (bars or spaces) in a character, as bits: 1 a narrow one
// rounded down, 2 a narrow one rounded up, 4 a wide one rounded down, 8 a wide one rounded up.
// False when a reader that splits narrow from wide at the middle of the narrowest and widest
// (at least one and a half narrow) would take a wide one for narrow or the other way round.
bool Separaveis(int estreitoBaixo, int estreitoAlto, int largoBaixo, int largoAlto, unsigned bits) {
    int estreitos[2], largos[2], ne = 0, nl = 0;
    if (bits & 1u)
        estreitos[ne++] = estreitoBaixo;
    if (bits & 2u)
        estreitos[ne++] = estreitoAlto;
    if (bits & 4u)
        largos[nl++] = largoBaixo;
    if (bits & 8u)
        largos[nl++] = largoAlto;
    if (ne == 0 || nl == 0)
        return true;
    const int m = *std::min_element(estreitos, estreitos + ne);
    const int maiorEstreito = *std::max_element(estreitos, estreitos + ne);
    const int menorLargo = *std::min_element(largos, largos + nl);
    const int M = *std::max_element(largos, largos + nl);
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

uint32_t Chave(int r, int pisoBase, unsigned bitsBarras, unsigned bitsEspacos, bool interna) {
    const int desvio = std::clamp(r - pisoBase + 4, 0, 15);
    return static_cast<uint32_t>(desvio) | bitsBarras << 4 | bitsEspacos << 8 | (interna ? 1u << 12 : 0u);
}

}  // namespace

QList<double> Bordas_Na_Grade(const QList<Elemento_Grade>& elementos, double inicio,
                              const Limites_Grade& limites) {
    const qsizetype n = elementos.size();
    if (n == 0)
        return {};
    const double tol = limites.Tolerancia;
    const double L = limites.Deriva;
    std::vector<double> W(static_cast<size_t>(n) + 1);
    W[0] = inicio;
    for (qsizetype i = 0; i < n; ++i) {
        if (!(elementos[i].Largura > 0))
            return {};
        W[static_cast<size_t>(i) + 1] = W[static_cast<size_t>(i)] + elementos[i].Largura;
    }
    // The narrowest narrow and the widest wide element of each kind, rounded down and up.
    double estreito[2] = {0, 0}, largo[2] = {0, 0};
    for (const Elemento_Grade& e : elementos) {
        if (e.Intervalo)
            continue;
        double& v = e.Largo ? largo[e.Barra] : estreito[e.Barra];
        v = e.Largo ? std::max(v, e.Largura) : (v == 0 ? e.Largura : std::min(v, e.Largura));
    }

    Camadas camadas;
    camadas.Nos.reserve(static_cast<size_t>(n) * 48);
    // Where edge k may lie, as its distance from its own place: within the drift and the room.
    auto deriva = [&](size_t k) {
        return Comum({-L, L}, {std::min(limites.De, W[k]) - W[k], std::max(limites.Ate, W[k]) - W[k]});
    };
    {
        Camadas& c = camadas;
        c.Nova();
        for (int R = static_cast<int>(std::floor(W[0])) - 1; R <= static_cast<int>(std::ceil(W[0])) + 1;
             ++R) {
            const double D = R - W[0];
            const Intervalo g = Comum({D - Folga_Externa, D + Folga_Externa}, deriva(0));
            if (!g.Vazio())
                c.Oferece({Chave(R, static_cast<int>(std::floor(W[0])), 0, 0, false), 0, g, R, -1});
        }
    }
    for (qsizetype i = 0; i < n; ++i) {
        const Elemento_Grade& e = elementos[i];
        const double w = e.Largura;
        const int baixo = static_cast<int>(std::floor(w));
        const int alto = static_cast<int>(std::ceil(w));
        const bool fimCaractere = i + 1 == n || elementos[i + 1].Caractere != e.Caractere;
        const double Wn = W[static_cast<size_t>(i) + 1];
        const int pisoBase = static_cast<int>(std::floor(Wn));
        camadas.Nova();
        const size_t atuais = camadas.Tamanho(static_cast<size_t>(i));
        for (size_t k = 0; k < atuais; ++k) {
            const No no = camadas.Em(static_cast<size_t>(i), k);
            const unsigned bitsBarras = (no.Chave >> 4) & 15u;
            const unsigned bitsEspacos = (no.Chave >> 8) & 15u;
            const Intervalo alcancavel{no.Alcance.De - tol, no.Alcance.Ate + tol};
            for (int r = std::max(1, baixo); r <= alto; ++r) {
                const int R = no.R + r;
                const double D = R - Wn;
                for (const bool interna : {true, false}) {
                    const double folga = interna ? Folga_Interna : Folga_Externa;
                    const Intervalo g =
                        Comum(Comum(alcancavel, {D - folga, D + folga}), deriva(static_cast<size_t>(i) + 1));
                    if (g.Vazio())
                        continue;
                    double custo = no.Custo + std::abs(r - w) * 0.1 + (interna ? 0 : Custo_Folga_Externa);
                    unsigned bb = bitsBarras, be = bitsEspacos;
                    if (!e.Intervalo) {
                        const unsigned bit = (e.Largo ? 4u : 1u) << (r <= baixo ? 0 : 1);
                        (e.Barra ? bb : be) |= bit;
                    }
                    if (fimCaractere) {
                        for (int tipo = 0; tipo < 2; ++tipo) {
                            if (estreito[tipo] <= 0 || largo[tipo] <= 0)
                                continue;
                            if (!Separaveis(static_cast<int>(std::floor(estreito[tipo])),
                                            static_cast<int>(std::ceil(estreito[tipo])),
                                            static_cast<int>(std::floor(largo[tipo])),
                                            static_cast<int>(std::ceil(largo[tipo])), tipo ? bb : be))
                                custo += Custo_Caractere_Ambiguo;
                        }
                        bb = be = 0;
                    }
                    camadas.Oferece({Chave(R, pisoBase, bb, be, interna), custo, g, R, static_cast<int>(k)});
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
    // Each edge as near its grid line as its reachable positions and the next edge allow.
    QList<double> bordas(n + 1);
    double t = 0;
    for (qsizetype k = n; k >= 0; --k) {
        const No& no = *caminho[static_cast<size_t>(k)];
        Intervalo g = no.Alcance;
        if (k < n)
            g = Comum(g, {t - tol, t + tol});
        const double D = no.R - W[static_cast<size_t>(k)];
        t = std::clamp(D, g.De, std::max(g.De, g.Ate));
        bordas[k] = W[static_cast<size_t>(k)] + t;
    }
    return bordas;
}

}  // namespace vestrel
