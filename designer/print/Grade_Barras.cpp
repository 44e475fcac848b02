// The layout search of Grade_Barras.h (its types in Busca_Grade.h): a layer of states for each
// edge, from the first to the last, and the cheapest layout back along them.

#include "designer/print/Busca_Grade.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vestrel {

namespace grade {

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

}  // namespace grade

QList<double> Bordas_Na_Grade(const QList<Elemento_Grade>& elementos, double inicio,
                              const Limites_Grade& limites, int multiplos, Falhas_Previstas& falhas) {
    falhas = {};
    grade::Busca busca(elementos, inicio, limites);
    if (!busca.Valida() || !busca.Percorre())
        return {};
    QList<double> bordas = busca.Bordas();
    falhas.Caracteres = busca.Falhas_De_Leitura(bordas, multiplos, &falhas.Avulsas);
    return bordas;
}

}  // namespace vestrel
