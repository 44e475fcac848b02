// The layout search of Grade_Barras.h (what it is built from in Busca_Grade.h): a layer of states
// for each edge, from the first to the last, and the cheapest layout back along them; the toss-ups,
// where a renderer could paint an edge on either side of a line, that it keeps its edges off; and
// the foresight that judges a layout, each rendering it is read at painted as the pixel model says
// and judged by both readers' rules. All in one file, the search's names its own alone, so that the
// compiler sees the whole search at once (with the search's class shared between two files,
// laying a code cost 8 % more).

#include "designer/print/Busca_Grade.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>

namespace vestrel {

namespace {

using namespace grade;

class Busca {
public:
    Busca(const QList<Elemento_Grade>& elementos, double inicio, const Limites_Grade& limites);
    bool Valida() const { return valida_; }
    bool Percorre();
    QList<double> Bordas() const;  // those of the cheapest layout
    // `avulsas`, where given, receives how many of them are of elements outside every whole
    // character.
    int Falhas_De_Leitura(const QList<double>& bordas, int multiplos, int* avulsas = nullptr) const;

private:
    void Mede_Larguras();
    void Marca_Caracteres();
    Intervalo Deriva(size_t k) const;
    Borda Borda_De(qsizetype k) const;
    // Janela at the touching renderer's lines, and where the page may be turned at the second
    // places of either kind's lines too (Janela_Virada).
    // `foraVirada`: whether the edge lies outside its bar at the second place; `lado`, whether it
    // lies on the other side of the middle between two of the sampling renderer's lines there.
    Intervalo Janela_Toque(double D, double folga, Borda borda, bool fora, bool foraVirada, bool lado) const {
        return virada_ || centros_ ? Janela_Virada(D, folga, borda, fora, foraVirada, lado)
                                   : Janela(D, folga, borda, multiplo_, desvio_, fora);
    }
    Intervalo Janela_Virada(double D, double folga, Borda borda, bool fora, bool foraVirada, bool lado) const;
    // How many lines the sampling renderer's second place renders an edge off its own (by R) on the
    // other side of the middle.
    int Desvio_Lado(bool lado) const { return lado ? (meioDepois_ ? -1 : 1) : 0; }
    // The sides of an edge the search tries, in order, each as bits: 1 outside its bar, 2 outside
    // it at the touching renderer's second place, 4 on the other side of the sampling renderer's
    // middle (`comFora`: whether the first two may be tried).
    struct Lugares {
        int F[16];
        int N = 0;
        const int* begin() const { return F; }
        const int* end() const { return F + N; }
    };
    Lugares Lugares_Da_Borda(bool comFora) const {
        Lugares l;
        for (int lado = 0; lado <= (lados_ ? 1 : 0); ++lado)
            for (int f = 0; f <= (comFora ? 3 : 0); ++f)
                if (desiguais_ || f == 0 || f == 3)
                    l.F[l.N++] = f | lado << 2;
        return l;
    }
    void Primeira_Camada();
    bool Estende(qsizetype i);
    Caractere_Aberto Caractere_Ate(qsizetype i, const No& no) const;
    bool Empate(double x, Borda borda) const;
    bool Empate_Toque(double x, Borda borda) const;
    double Longe_De_Empates(double W, double t, Intervalo g, Borda borda) const;
    bool Custo_Passo(qsizetype i, const No& no, int r, bool fora, bool foraVirada, bool lado,
                     Caractere_Aberto& caractere, Custo_Passo_Caminho& passo) const;

    const QList<Elemento_Grade>& elementos_;
    const Limites_Grade& limites_;
    qsizetype n_ = 0;
    bool valida_ = true;
    double tol_ = 0;
    int multiplo_ = 0;
    bool toque_ = false;
    // The touching renderer's line of each grid line R: R + desvio_, the nearest of its lines;
    // where the page may be turned (virada_), also R + desvioVirada_.
    double desvio_ = 0;
    bool virada_ = false;
    double desvioVirada_ = 0;
    // Whether an edge may lie outside its bar at one place of those lines and inside it at the
    // other (limites.Lados_Desiguais).
    bool desiguais_ = false;
    // Where the page may be turned, the second place of the lines of a renderer that samples pixel
    // centres (centros_: limites.Linha_Centros_Virada, in grid steps), the middle between two of
    // those lines as its offset from R (within half a step), and whether the edges keep after it
    // (else before it): the side on which the window of the touching renderer's lines (at both their
    // places where the page may be turned) leaves them the most room.
    bool centros_ = false;
    double linhaCentros_ = 0;
    double meio_ = 0;
    bool meioDepois_ = true;
    // Whether an edge may lie on the other side of that middle too (limites.Lados_Desiguais), the
    // elements beside it rendered a pixel wider or narrower there than from the grid's own lines.
    bool lados_ = false;
    // Where the lines of a renderer that paints every touched pixel lie, in grid steps, whatever
    // the resolution minded: limites.Linha_Toque, and where the page may be turned the second
    // place (lugaresToque_ of them).
    double linhasToque_[2] = {0, 0};
    int lugaresToque_ = 1;
    std::vector<double> W_;  // each edge's own place
    // For each kind (0 spaces, 1 bars) and class (0 narrow, 1 wide): the width of a rendered bit
    // 0 (one pixel less than the narrowest of the class, rounded down).
    int base_[2][2] = {{0, 0}, {0, 0}};
    // Where every pixel touched is painted, at `multiplo_` times the grid's resolution: every
    // narrow element of either kind renders at most `limiar_` pixels wide, every wide one more;
    // where pixel centres are sampled, at the grid's resolution, `limiarGrade_` (a narrow element
    // wider, or a wide one narrower, costs).
    int limiar_ = 0, limiarGrade_ = 0;
    // For each element, the first element of its character (the gap before a Code 39 character
    // left out), and at the last of a whole character zbarimg's rule for it.
    std::vector<qsizetype> inicioCaractere_;
    std::vector<const Regra_Zbar*> regra_;
    std::vector<char> fimCaractere_;  // the last element of its character
    // The narrow elements between two bars outside every whole character (the start and stop of
    // Interleaved 2 of 5), each with the whole character next to it (its first and last element)
    // and that character's rule: zbarimg reads them as narrow by their share of that character.
    struct Avulso {
        qsizetype Elemento, De, Ate;
        const Regra_Zbar* Regra;
    };
    std::vector<Avulso> avulsos_;
    // Whether what renderers that paint every touched pixel make of the element's width counts:
    // not for the gap before a character nor for a space at the code's ends (white on white).
    std::vector<char> contaToque_;
    // Each element's Largo and Barra, as the readers' rules take them.
    std::unique_ptr<bool[]> largos_, barras_;
    // Where pixel centres are sampled, the rendered widths are weighed character by character
    // (the widths of each class in a character carried along the path), except where renderers
    // that paint every touched pixel see them apart at the grid's own resolution: there both
    // kinds of renderer mostly paint the same pixels, and each element is weighed alone. Not so
    // where their lines lie so far off the grid's (`apartadas_`, a code turned up or down a page
    // whose height leaves half a step over a whole number of them) that no edge within the fold
    // of its line may lie inside its bar at both ends: every edge pdftoppm renders on its nearest
    // line lies then inside one of Ghostscript's pixels, which paints every bar a pixel wider and
    // every space a pixel narrower than pdftoppm (narrow spaces of 0.25 mm, 3 pixels at 300 dpi
    // in pdftoppm, 2 in Ghostscript), and a layout read in one is misread in the other unless
    // both readers judge each character in both. Lines nearer leave room inside the bars.
    bool apartadas_ = false;
    bool porCaractere_ = true;
    Camadas camadas_;
    std::vector<Intervalo> janelas_;  // of the layer being reached (Estende)
};

Busca::Busca(const QList<Elemento_Grade>& elementos, double inicio, const Limites_Grade& limites)
    : elementos_(elementos), limites_(limites), n_(elementos.size()) {
    tol_ = limites.Tolerancia;
    multiplo_ = std::max(0, limites.Multiplo_Toque);
    toque_ = multiplo_ > 0;
    desvio_ = toque_ ? limites.Linha_Toque - std::round(limites.Linha_Toque * multiplo_) / multiplo_ : 0.0;
    virada_ = toque_ && std::isfinite(limites.Linha_Toque_Virada);
    desiguais_ = virada_ && limites.Lados_Desiguais;
    linhasToque_[0] = limites.Linha_Toque;
    if (std::isfinite(limites.Linha_Toque_Virada)) {
        linhasToque_[1] = limites.Linha_Toque_Virada;
        lugaresToque_ = 2;
    }
    desvioVirada_ =
        virada_ ? limites.Linha_Toque_Virada - std::round(limites.Linha_Toque_Virada * multiplo_) / multiplo_
                : 0.0;
    centros_ = std::isfinite(limites.Linha_Centros_Virada);
    linhaCentros_ = centros_ ? limites.Linha_Centros_Virada : 0.0;
    if (toque_ && centros_ && multiplo_ == 1) {
        const double desvioCentros = linhaCentros_ - std::round(linhaCentros_);
        meio_ = desvioCentros + 0.5 - std::round(desvioCentros + 0.5);
        // The room the touching renderer's window leaves on each side of the middle, over the
        // edges' kinds.
        double depois = 0, antes = 0;
        for (const Borda b : {Borda::Inicio, Borda::Fim})
            for (const bool fora : {false, true}) {
                const Intervalo toque = Janela(0, limites.Folga, b, 1, desvio_, fora);
                const Intervalo j =
                    virada_ ? Comum(toque, Janela(0, limites.Folga, b, 1, desvioVirada_, fora)) : toque;
                if (j.Vazio())
                    continue;
                depois += std::max(0.0, j.Ate - std::max(j.De, meio_));
                antes += std::max(0.0, std::min(j.Ate, meio_) - j.De);
            }
        meioDepois_ = depois >= antes;
        lados_ = limites.Lados_Desiguais;
    }
    apartadas_ = multiplo_ == 1 && std::abs(desvio_) > limites.Folga - Margem_Toque;
    porCaractere_ = multiplo_ != 1 || apartadas_;
    W_.resize(static_cast<size_t>(n_) + 1);
    W_[0] = inicio;
    for (qsizetype i = 0; i < n_; ++i) {
        if (!(elementos[i].Largura > 0))
            valida_ = false;
        W_[static_cast<size_t>(i) + 1] = W_[static_cast<size_t>(i)] + elementos[i].Largura;
    }
    if (n_ == 0)
        valida_ = false;
    if (!valida_)
        return;
    Mede_Larguras();
    Marca_Caracteres();
}

void Busca::Mede_Larguras() {
    double menor[2][2], maior[2][2];
    for (int t = 0; t < 2; ++t)
        for (int c = 0; c < 2; ++c) {
            menor[t][c] = std::numeric_limits<double>::infinity();
            maior[t][c] = 0;
        }
    for (const Elemento_Grade& e : elementos_)
        if (!e.Intervalo) {
            menor[e.Barra][e.Largo] = std::min(menor[e.Barra][e.Largo], e.Largura);
            maior[e.Barra][e.Largo] = std::max(maior[e.Barra][e.Largo], e.Largura);
        }
    for (int t = 0; t < 2; ++t)
        for (int c = 0; c < 2; ++c)
            base_[t][c] = std::isfinite(menor[t][c]) ? static_cast<int>(std::floor(menor[t][c])) - 1 : 0;
    const double estreito = std::max(maior[0][0], maior[1][0]);
    const double largo = std::min(menor[0][1], menor[1][1]);
    const bool ambos = std::isfinite(largo);
    limiar_ = ambos ? static_cast<int>(std::floor(multiplo_ * (estreito + largo) / 2)) : 1 << 20;
    limiarGrade_ = ambos ? static_cast<int>(std::floor((estreito + largo) / 2)) : 1 << 20;
}

void Busca::Marca_Caracteres() {
    inicioCaractere_.assign(static_cast<size_t>(n_), 0);
    regra_.assign(static_cast<size_t>(n_), nullptr);
    fimCaractere_.assign(static_cast<size_t>(n_), 0);
    contaToque_.assign(static_cast<size_t>(n_), 0);
    largos_ = std::make_unique<bool[]>(static_cast<size_t>(n_));
    barras_ = std::make_unique<bool[]>(static_cast<size_t>(n_));
    for (qsizetype i = 0; i < n_; ++i) {
        largos_[static_cast<size_t>(i)] = elementos_[i].Largo;
        barras_[static_cast<size_t>(i)] = elementos_[i].Barra;
    }
    for (qsizetype i = 0; i < n_; ++i) {
        fimCaractere_[static_cast<size_t>(i)] =
            i + 1 == n_ || elementos_[i + 1].Caractere != elementos_[i].Caractere;
        contaToque_[static_cast<size_t>(i)] = toque_ && !elementos_[i].Intervalo &&
                                              Borda_De(i) != Borda::Livre && Borda_De(i + 1) != Borda::Livre;
    }
    for (qsizetype i = 0, de = 0; i < n_; ++i) {
        if (i == 0 || elementos_[i].Caractere != elementos_[i - 1].Caractere)
            de = i;
        if (elementos_[i].Intervalo && de == i)
            de = i + 1;
        inicioCaractere_[static_cast<size_t>(i)] = de;
        if (i + 1 == n_ || elementos_[i + 1].Caractere != elementos_[i].Caractere) {
            qsizetype largos = 0;
            for (qsizetype j = de; j <= i; ++j)
                largos += elementos_[j].Largo ? 1 : 0;
            const Regra_Zbar* r = limites_.Regra;
            if (r && i + 1 - de == r->Elementos && largos == r->Largos)
                regra_[static_cast<size_t>(i)] = r;
        }
    }
    // The elements outside every whole character, judged against the nearest whole one.
    std::vector<char> inteiro(static_cast<size_t>(n_), 0);
    for (qsizetype i = 0; i < n_; ++i)
        if (regra_[static_cast<size_t>(i)])
            for (qsizetype j = inicioCaractere_[static_cast<size_t>(i)]; j <= i; ++j)
                inteiro[static_cast<size_t>(j)] = 1;
    for (qsizetype i = 0; i < n_; ++i) {
        const Elemento_Grade& e = elementos_[i];
        if (inteiro[static_cast<size_t>(i)] || e.Intervalo || e.Largo || Borda_De(i) == Borda::Livre ||
            Borda_De(i + 1) == Borda::Livre)
            continue;
        qsizetype antes = -1, depois = -1;  // the last element of the nearest whole character each way
        for (qsizetype j = i - 1; j >= 0 && antes < 0; --j)
            if (regra_[static_cast<size_t>(j)])
                antes = j;
        for (qsizetype j = i + 1; j < n_ && depois < 0; ++j)
            if (regra_[static_cast<size_t>(j)])
                depois = j;
        const qsizetype fim = depois >= 0 && (antes < 0 || depois - i < i - antes) ? depois : antes;
        if (fim >= 0)
            avulsos_.push_back(
                {i, inicioCaractere_[static_cast<size_t>(fim)], fim, regra_[static_cast<size_t>(fim)]});
    }
}

// Where edge k may lie, as its distance from its own place: within the drift and the room.
Intervalo Busca::Deriva(size_t k) const {
    return Comum({-limites_.Deriva, limites_.Deriva},
                 {std::min(limites_.De, W_[k]) - W_[k], std::max(limites_.Ate, W_[k]) - W_[k]});
}

Borda Busca::Borda_De(qsizetype k) const {
    if (k < n_ && elementos_[k].Barra)
        return Borda::Inicio;
    if (k > 0 && elementos_[k - 1].Barra)
        return Borda::Fim;
    return Borda::Livre;
}

// Where the touching renderer's lines have a second place, the edge on the same side of both places,
// clear of both, so that it renders on the same pixel line (counted from each) in either; and where
// the sampling renderer's lines have a second place (limites.Linha_Centros_Virada), the edge keeps
// on the side of the middle between two of those lines (`meio_`) on which every edge the window lets
// through lies, Folga_Empate clear of it, so that such a renderer paints every element as wide from
// there as from the grid's own lines.
Intervalo Busca::Janela_Virada(double D, double folga, Borda borda, bool fora, bool foraVirada,
                               bool lado) const {
    const Intervalo toque = Janela(D, folga, borda, multiplo_, desvio_, fora);
    const Intervalo ambas =
        virada_ ? Comum(toque, Janela(D, folga, borda, multiplo_, desvioVirada_, foraVirada)) : toque;
    if (multiplo_ != 1 || !centros_)
        return ambas;
    return Comum(ambas, meioDepois_ != lado
                            ? Intervalo{D + meio_ + Folga_Empate, D + meio_ + 1 - Folga_Empate}
                            : Intervalo{D + meio_ - 1 + Folga_Empate, D + meio_ - Folga_Empate});
}

// The first edge on one of the lines round its own place, inside or outside its bar.
void Busca::Primeira_Camada() {
    camadas_.Nova();
    const Borda b0 = Borda_De(0);
    const int pisoBase = static_cast<int>(std::floor(W_[0]));
    for (int R = pisoBase - 1; R <= static_cast<int>(std::ceil(W_[0])) + 1; ++R) {
        const double D = R - W_[0];
        for (const int f : Lugares_Da_Borda(toque_ && b0 != Borda::Livre)) {
            const bool fora = (f & 1) != 0, foraVirada = (f & 2) != 0, lado = (f & 4) != 0;
            const Intervalo g = Comum(Janela_Toque(D, limites_.Folga, b0, fora, foraVirada, lado), Deriva(0));
            if (!g.Vazio())
                camadas_.Oferece(
                    {Chave({R, 0, 0, false, fora, foraVirada, lado}, pisoBase),
                     (fora ? Custo_Borda_Fora : 0) + (foraVirada != fora || lado ? Custo_Lados_Desiguais : 0),
                     g, R, -1});
        }
    }
}

Caractere_Aberto Busca::Caractere_Ate(qsizetype i, const No& no) const {
    Caractere_Aberto c;
    const qsizetype de = inicioCaractere_[static_cast<size_t>(i)];
    const No* p = &no;
    for (qsizetype j = i; j >= de; --j) {
        c.Linhas[j - de] = p->R;
        c.Foras[j - de] = Fora(p->Chave) ? 1 : 0;
        if (desiguais_)
            c.Foras_Virada[j - de] = Fora_Virada(p->Chave) ? 1 : 0;
        if (lados_)
            c.Lados[j - de] = Lado(p->Chave) ? 1 : 0;
        if (j > de)
            p = &camadas_.Em(static_cast<size_t>(j) - 1, static_cast<size_t>(p->Anterior));
    }
    c.Bordas = static_cast<int>(i + 1 - de);
    return c;
}

// The cost of the path that reaches edge i + 1 from `no` (at edge i) with element i rendered `r`
// grid steps wide and the new edge outside its bar or not (`fora`), into `passo`; false where
// renderers that paint every touched pixel would render element i too far from its width or on
// the wrong side of the threshold between narrow and wide.
bool Busca::Custo_Passo(qsizetype i, const No& no, int r, bool fora, bool foraVirada, bool lado,
                        Caractere_Aberto& caractere, Custo_Passo_Caminho& passo) const {
    const Elemento_Grade& e = elementos_[i];
    const double w = e.Largura;
    double custoToque = 0;

    if (contaToque_[static_cast<size_t>(i)]) {
        // Each edge outside its bar adds a pixel to the bar and takes one from the space beside it;
        // at each place of the touching renderer's lines where its edges may lie on either side.
        const int foras[2] = {(Fora(no.Chave) ? 1 : 0) + (fora ? 1 : 0),
                              (Fora_Virada(no.Chave) ? 1 : 0) + (foraVirada ? 1 : 0)};
        for (int lugar = 0; lugar < (desiguais_ ? 2 : 1); ++lugar) {
            const int pintado = Largura_Tocada(multiplo_, r, e.Barra, foras[lugar]);
            const double alem = pintado - multiplo_ * w;
            const double largo = e.Largo ? limites_.Pixels_Desvio_Largo : 0;
            const double menosEstreito = e.Largo ? 0 : limites_.Pixels_A_Menos_Estreito;
            if (pintado < 1 || (e.Largo ? pintado <= limiar_ : pintado > limiar_) ||
                alem < -Desvio_Toque - largo - menosEstreito || alem > Desvio_Toque + largo)
                return false;
            custoToque = std::max(custoToque, std::abs(alem) / multiplo_ * Custo_Largura_Toque);
        }
    }
    // Where the sampling renderer's second place may render the element otherwise, as it does there.
    const int rVirada = r + Desvio_Lado(lado) - Desvio_Lado(Lado(no.Chave));
    double ambiguidade[5];  // what misread characters and elements add, in order
    int ambiguidades = 0;
    if (const Regra_Zbar* regra = regra_[static_cast<size_t>(i)]) {
        // A whole character ends: as both kinds of renderer paint it (the grid lines of its edges
        // where pixel centres are sampled, and which of them lie outside their bars), judged by the
        // readers' rules of the pixel model.
        const qsizetype de = inicioCaractere_[static_cast<size_t>(i)];
        const int m = caractere.Bordas;
        caractere.Linhas[m] = no.R + r;
        caractere.Foras[m] = fora ? 1 : 0;
        caractere.Foras_Virada[m] = foraVirada ? 1 : 0;
        caractere.Lados[m] = lado ? 1 : 0;
        int centros[12];
        for (int j = 0; j < m; ++j)
            centros[j] = caractere.Linhas[j + 1] - caractere.Linhas[j];
        const auto d = static_cast<size_t>(de);
        int veredito = Caractere_Na_Busca(*regra, multiplo_, apartadas_, centros, caractere.Foras,
                                          largos_.get() + d, barras_.get() + d, m);
        // Where its edges lie on other sides at the second place, as painted from there too.
        if (desiguais_ && !std::equal(caractere.Foras, caractere.Foras + m + 1, caractere.Foras_Virada))
            veredito |= Caractere_Na_Busca(*regra, multiplo_, apartadas_, centros, caractere.Foras_Virada,
                                           largos_.get() + d, barras_.get() + d, m);
        // Where its edges lie on both sides of the middle between the sampling renderer's second
        // lines, as that renderer paints it from there (the touching renderer's verdicts above).
        if (lados_ && !std::all_of(caractere.Lados, caractere.Lados + m + 1,
                                   [&](int l) { return l == caractere.Lados[0]; })) {
            int virados[12];
            for (int j = 0; j < m; ++j)
                virados[j] = centros[j] + Desvio_Lado(caractere.Lados[j + 1] != 0) -
                             Desvio_Lado(caractere.Lados[j] != 0);
            veredito |= Caractere_Na_Busca(*regra, multiplo_, apartadas_, virados, caractere.Foras,
                                           largos_.get() + d, barras_.get() + d, m) &
                        (Mal_Lido_Zbar | Mal_Lido_Zxing);
        }
        for (const int v : {Mal_Lido_Zbar, Mal_Lido_Zxing, Mal_Lido_Tocados})
            if (veredito & v)
                ambiguidade[ambiguidades++] = Custo_Caractere_Ambiguo;
    }
    // The widths of each class in the character so far, carried in the state so that paths that
    // render a character differently are kept apart until it is judged.
    unsigned& bitsBarras = passo.Barras;
    unsigned& bitsEspacos = passo.Espacos;
    bitsBarras = Bits_Barras(no.Chave);
    bitsEspacos = Bits_Espacos(no.Chave);
    if (!e.Intervalo && !porCaractere_) {
        if (e.Largo ? r <= limiarGrade_ : r > limiarGrade_) {
            ambiguidade[ambiguidades++] = Custo_Largura_Ambigua;
        }
        if (rVirada != r && (e.Largo ? rVirada <= limiarGrade_ : rVirada > limiarGrade_))
            ambiguidade[ambiguidades++] = Custo_Largura_Ambigua;
    } else if (!e.Intervalo) {
        const int base = base_[e.Barra][e.Largo];
        (e.Barra ? bitsBarras : bitsEspacos) |= 1u << (std::clamp(r - base, 0, 3) + (e.Largo ? 4 : 0));
    }
    if (fimCaractere_[static_cast<size_t>(i)] && porCaractere_)
        bitsBarras = bitsEspacos = 0;
    for (const bool interna : {false, true}) {
        double& custo = passo.Custo[interna];
        custo = no.Custo + std::abs(r - w) * Custo_Largura_Grade + custoToque +
                (interna ? 0 : Custo_Folga_Externa) + (fora ? Custo_Borda_Fora : 0) +
                (foraVirada != fora || lado ? Custo_Lados_Desiguais : 0);
        for (int a = 0; a < ambiguidades; ++a)
            custo += ambiguidade[a];
    }
    return true;
}

// Every state of edge i + 1 reachable from those of edge i: each element rendered as its width
// rounded down or up (or a little farther where renderers that paint every touched pixel are
// minded), each edge inside or outside its bar, near its line or less so. False when none is.
bool Busca::Estende(qsizetype i) {
    const Elemento_Grade& e = elementos_[i];
    const double w = e.Largura;
    // How far a rendered width may lie from the element's own: each edge lies within a fold of
    // its line, and the width within the tolerance.
    const double alcanceLargura = tol_ + 2 * limites_.Folga;
    const int baixo = std::max(1, static_cast<int>(std::floor(toque_ ? w - alcanceLargura : w)));
    const int alto = static_cast<int>(std::ceil(toque_ ? w + alcanceLargura : w));
    const size_t k1 = static_cast<size_t>(i) + 1;
    const double Wn = W_[k1];
    const int pisoBase = static_cast<int>(std::floor(Wn));
    const Borda bn = Borda_De(i + 1);
    const Intervalo deriva = Deriva(k1);
    const double folgas[2] = {limites_.Folga, std::min(Folga_Interna, limites_.Folga)};  // outer, inner
    const size_t atuais = camadas_.Tamanho(static_cast<size_t>(i));
    // Where the edge may lie on each line it can render on, inside or outside its bar, within
    // the inner distance of the line or farther, before the path's own reach: one table for the
    // layer, lines from `primeira`.
    int primeira = std::numeric_limits<int>::max(), ultima = std::numeric_limits<int>::min();
    for (size_t k = 0; k < atuais; ++k) {
        primeira = std::min(primeira, camadas_.Em(static_cast<size_t>(i), k).R + baixo);
        ultima = std::max(ultima, camadas_.Em(static_cast<size_t>(i), k).R + alto);
    }
    // Outside its bar only where renderers that paint every touched pixel are minded and the edge
    // bounds a bar.
    const bool comFora = toque_ && bn != Borda::Livre;
    // The windows of each line, side by side in the order of `lugares`, each within the inner
    // distance and farther.
    const Lugares lugares = Lugares_Da_Borda(comFora);
    const int porLinha = 2 * lugares.N;
    janelas_.resize(ultima >= primeira
                        ? static_cast<size_t>(porLinha) * (static_cast<size_t>(ultima - primeira) + 1)
                        : 0);
    for (int R = primeira, j = 0; R <= ultima; ++R)
        for (const int f : lugares)
            for (const bool interna : {false, true})
                janelas_[static_cast<size_t>(j++)] =
                    Comum(Janela_Toque(R - Wn, folgas[interna], bn, (f & 1) != 0, (f & 2) != 0, (f & 4) != 0),
                          deriva);
    camadas_.Nova();
    for (size_t k = 0; k < atuais; ++k) {
        const No no = camadas_.Em(static_cast<size_t>(i), k);
        const Intervalo alcancavel{no.Alcance.De - tol_, no.Alcance.Ate + tol_};
        Caractere_Aberto caractere;
        if (regra_[static_cast<size_t>(i)])
            caractere = Caractere_Ate(i, no);
        for (int r = baixo; r <= alto; ++r) {
            const int R = no.R + r;
            for (int l = 0; l < lugares.N; ++l) {
                const int f = lugares.F[l];
                const bool fora = (f & 1) != 0, foraVirada = (f & 2) != 0, lado = (f & 4) != 0;
                // Where the edge may lie within the inner distance of its line, and farther.
                const Intervalo* janela = &janelas_[static_cast<size_t>(porLinha * (R - primeira) + 2 * l)];
                Intervalo g[2];
                for (const bool interna : {true, false})
                    g[interna] = Comum(alcancavel, janela[interna]);
                Custo_Passo_Caminho passo;
                if ((g[1].Vazio() && g[0].Vazio()) ||
                    !Custo_Passo(i, no, r, fora, foraVirada, lado, caractere, passo))
                    continue;
                for (const bool interna : {true, false})
                    if (!g[interna].Vazio())
                        camadas_.Oferece(
                            {Chave({R, passo.Barras, passo.Espacos, interna, fora, foraVirada, lado},
                                   pisoBase),
                             passo.Custo[interna], g[interna], R, static_cast<int>(k)});
            }
        }
    }
    return camadas_.Tamanho(k1) > 0;
}

bool Busca::Percorre() {
    camadas_.Nos.reserve(static_cast<size_t>(n_) * 48);
    Primeira_Camada();
    for (qsizetype i = 0; i < n_; ++i)
        if (!Estende(i))
            return false;
    return true;
}

// The cheapest path to the last edge, then back along it: each edge as near its line (on the
// line, or clear of the touching renderer's line by Alvo_Toque on its side) as its reachable
// positions and the next edge allow.
QList<double> Busca::Bordas() const {
    const size_t ultima = static_cast<size_t>(n_);
    size_t melhor = 0;
    for (size_t k = 1; k < camadas_.Tamanho(ultima); ++k) {
        const No& a = camadas_.Em(ultima, k);
        const No& m = camadas_.Em(ultima, melhor);
        if (a.Custo < m.Custo - 1e-9 ||
            (std::abs(a.Custo - m.Custo) <= 1e-9 &&
             std::abs(a.Alcance.De + a.Alcance.Ate) < std::abs(m.Alcance.De + m.Alcance.Ate)))
            melhor = k;
    }

    std::vector<const No*> caminho(static_cast<size_t>(n_) + 1);
    int indice = static_cast<int>(melhor);
    for (qsizetype k = n_; k >= 0; --k) {
        caminho[static_cast<size_t>(k)] = &camadas_.Em(static_cast<size_t>(k), static_cast<size_t>(indice));
        indice = caminho[static_cast<size_t>(k)]->Anterior;
    }
    QList<double> bordas(n_ + 1);
    double t = 0;
    for (qsizetype k = n_; k >= 0; --k) {
        const No& no = *caminho[static_cast<size_t>(k)];
        Intervalo g = no.Alcance;
        if (k < n_)
            g = Comum(g, {t - tol_, t + tol_});
        const Borda b = Borda_De(k);
        const bool depois = (b == Borda::Inicio) != Fora(no.Chave);
        const double linhaDepois = virada_ ? std::max(desvio_, desvioVirada_) : desvio_;
        const double linhaAntes = virada_ ? std::min(desvio_, desvioVirada_) : desvio_;
        const double alvo = !toque_ || b == Borda::Livre ? 0
                            : depois                     ? std::max(0.0, linhaDepois + Alvo_Toque)
                                                         : std::min(0.0, linhaAntes - Alvo_Toque);
        // An edge on other sides of the two places of those lines lies between them: in the middle
        // of its range.
        const double D = Fora(no.Chave) != Fora_Virada(no.Chave) || Lado(no.Chave)
                             ? (g.De + g.Ate) / 2
                             : no.R - W_[static_cast<size_t>(k)] + alvo;
        t = Longe_De_Empates(W_[static_cast<size_t>(k)], std::clamp(D, g.De, std::max(g.De, g.Ate)), g, b);
        bordas[k] = W_[static_cast<size_t>(k)] + t;
    }
    return bordas;
}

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
// renderer that paints every touched pixel (Modelo_Pixels::Larguras: a layout whose edge has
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
            const bool empates = modelo.Larguras(elementos_.constData(), bordas.constData(), n_,
                                                 larguras.data(), toca ? desvios.data() : nullptr);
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

}  // namespace

QList<double> Bordas_Na_Grade(const QList<Elemento_Grade>& elementos, double inicio,
                              const Limites_Grade& limites, int multiplos, Falhas_Previstas& falhas) {
    falhas = {};
    Busca busca(elementos, inicio, limites);
    if (!busca.Valida() || !busca.Percorre())
        return {};
    QList<double> bordas = busca.Bordas();
    falhas.Caracteres = busca.Falhas_De_Leitura(bordas, multiplos, &falhas.Avulsas);
    return bordas;
}

int Leitura_Prevista(const QList<Elemento_Grade>& elementos, const QList<double>& bordas,
                     const Limites_Grade& limites, int multiplos) {
    Busca busca(elementos, 0, limites);
    if (!busca.Valida() || bordas.size() != elementos.size() + 1)
        return 0;
    return busca.Falhas_De_Leitura(bordas, multiplos);
}

}  // namespace vestrel
