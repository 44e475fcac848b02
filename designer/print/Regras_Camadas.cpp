#include "designer/print/Regras_Camadas.h"

#include "designer/print/Grade_Barras.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vestrel {

namespace {

// Whether any of 16 pixels differs in its colour (not in its unused alpha byte).
constexpr int Pixels_Bloco = 16;
#if defined(__SSE2__)
inline bool Bloco_Difere(const QRgb* a, const QRgb* b) {
    auto x = [&](int k) {
        return _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + k)),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + k)));
    };
    const __m128i d = _mm_and_si128(_mm_or_si128(_mm_or_si128(x(0), x(4)), _mm_or_si128(x(8), x(12))),
                                    _mm_set1_epi32(0x00FFFFFF));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(d, _mm_setzero_si128())) != 0xFFFF;
}
#else
inline uint64_t Par(const QRgb* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline bool Bloco_Difere(const QRgb* a, const QRgb* b) {
    uint64_t d = 0;
    for (int k = 0; k < Pixels_Bloco; k += 2)
        d |= Par(a + k) ^ Par(b + k);
    return (d & 0x00FFFFFF00FFFFFFull) != 0;
}
#endif
inline bool Pixel_Difere(const QRgb* a, const QRgb* b, int x) {
    return ((a[x] ^ b[x]) & 0xFFFFFFu) != 0;
}

// The first (from the left) and the last pixel of a[0, n) whose colour differs from b's, or -1:
// blocks of 16 pixels whose colours are all equal are passed over at once, the block that differs
// (and the few pixels the blocks leave at the end) looked at pixel by pixel.
int Primeira_Diferenca(const QRgb* a, const QRgb* b, int n) {
    int x = 0;
    while (x + Pixels_Bloco <= n && !Bloco_Difere(a + x, b + x))
        x += Pixels_Bloco;
    for (; x < n; ++x)
        if (Pixel_Difere(a, b, x))
            return x;
    return -1;
}
int Ultima_Diferenca(const QRgb* a, const QRgb* b, int n) {
    int x = n;
    while (x >= Pixels_Bloco && !Bloco_Difere(a + x - Pixels_Bloco, b + x - Pixels_Bloco))
        x -= Pixels_Bloco;
    for (--x; x >= 0; --x)
        if (Pixel_Difere(a, b, x))
            return x;
    return -1;
}

}  // namespace

QByteArray Bytes_Rgb(const QImage& imagem, const QRect& parte) {
    const QImage rgb32 = imagem.format() == QImage::Format_RGB32 || imagem.format() == QImage::Format_ARGB32
                             ? imagem
                             : imagem.convertToFormat(QImage::Format_RGB32);
    const QRect r = parte.intersected(rgb32.rect());
    QByteArray bytes(static_cast<qsizetype>(r.width()) * 3 * r.height(), Qt::Uninitialized);
    char* d = bytes.data();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto* linha = reinterpret_cast<const QRgb*>(rgb32.constScanLine(y)) + r.left();
        for (int x = 0; x < r.width(); ++x) {
            *d++ = static_cast<char>(qRed(linha[x]));
            *d++ = static_cast<char>(qGreen(linha[x]));
            *d++ = static_cast<char>(qBlue(linha[x]));
        }
    }
    return bytes;
}

QList<QRect> Caixas_Das_Faixas(const std::vector<int>& inicio, const std::vector<int>& fim, int largura) {
    const int H = static_cast<int>(std::min(inicio.size(), fim.size()));
    QList<QRect> caixas;
    for (int y = 0; y < H;) {
        if (inicio[y] < 0) {
            ++y;
            continue;
        }
        int x0 = inicio[y], x1 = fim[y], ultima = y;
        for (int k = y + 1; k < H && k <= ultima + 2 * Borda_Diferenca + 1; ++k)
            if (inicio[k] >= 0) {
                x0 = std::min(x0, inicio[k]);
                x1 = std::max(x1, fim[k]);
                ultima = k;
            }
        caixas.append(QRect(
            QPoint(std::max(0, x0 - Borda_Diferenca), std::max(0, y - Borda_Diferenca)),
            QPoint(std::min(largura - 1, x1 + Borda_Diferenca), std::min(H - 1, ultima + Borda_Diferenca))));
        y = ultima + 1;
    }
    return caixas;
}

QList<Diferenca_Cartao> Diferencas_Da_Referencia(const QImage& cartao, const QImage& referencia,
                                                 const QList<Foto_Camada>& fotos, const QRegion* variavel) {
    const int W = cartao.width();
    const int H = cartao.height();
    QList<Diferenca_Cartao> faixas;
    if (W <= 0 || H <= 0 || cartao.format() != QImage::Format_RGB32)
        return faixas;
    // No reference: a row of the page's white. One of another size or format: every row differs.
    thread_local std::vector<QRgb> branca;
    const bool emBranco = referencia.isNull();
    if (emBranco)
        branca.assign(W, 0xFFFFFFFFu);
    const bool comparavel =
        emBranco || (referencia.size() == cartao.size() && referencia.format() == QImage::Format_RGB32);
    auto linhaCartao = [&](int y) { return reinterpret_cast<const QRgb*>(cartao.constScanLine(y)); };
    auto linhaBase = [&](int y) -> const QRgb* {
        if (!comparavel)
            return nullptr;
        return emBranco ? branca.data() : reinterpret_cast<const QRgb*>(referencia.constScanLine(y));
    };
    // The photos laid over the reference: each row is compared piece by piece, the reference
    // where no photo crosses it and a photo's own row where one does (the later over the earlier).
    struct Pedaco {
        int De, Ate;       // columns [De, Ate)
        const QRgb* Base;  // the pixels compared there: column x is Base[x - Desloca]
        int Desloca;
    };
    thread_local std::vector<Pedaco> pedacos, novos;
    auto monta = [&](int y, const QRgb* base) {
        pedacos.clear();
        pedacos.push_back({0, W, base, 0});
        if (!base)
            return;
        for (const Foto_Camada& f : fotos) {
            const QRect v = f.Alvo.intersected(cartao.rect());
            if (y < v.top() || y > v.bottom() || f.Imagem.size() != f.Alvo.size() ||
                f.Imagem.format() != QImage::Format_RGB32)
                continue;
            const int de = v.left(), ate = v.right() + 1;
            const auto* foto = reinterpret_cast<const QRgb*>(f.Imagem.constScanLine(y - f.Alvo.top()));
            // The pieces outside [de, ate) kept (cut at its ends), the photo's piece in its place.
            novos.clear();
            for (const Pedaco& p : pedacos) {
                if (p.Ate <= de || p.De >= ate) {
                    novos.push_back(p);
                    continue;
                }
                if (p.De < de)
                    novos.push_back({p.De, de, p.Base, p.Desloca});
                if (p.Ate > ate)
                    novos.push_back({ate, p.Ate, p.Base, p.Desloca});
            }
            novos.push_back({de, ate, foto, f.Alvo.left()});
            std::sort(novos.begin(), novos.end(),
                      [](const Pedaco& a, const Pedaco& b) { return a.De < b.De; });
            pedacos.swap(novos);
        }
    };
    // The rectangles of `variavel` on each row, [first, last) of its list: a region keeps them
    // in bands of rows of the same rectangles, each band's left to right.
    thread_local std::vector<std::pair<int, int>> faixaDaLinha;
    const QRect* retangulos = variavel ? variavel->begin() : nullptr;
    if (variavel) {
        faixaDaLinha.assign(H, {0, 0});
        const int n = static_cast<int>(variavel->end() - variavel->begin());
        for (int i = 0; i < n;) {
            int j = i;
            while (j < n && retangulos[j].top() == retangulos[i].top())
                ++j;
            for (int y = std::max(0, retangulos[i].top()); y <= std::min(H - 1, retangulos[i].bottom()); ++y)
                faixaDaLinha[y] = {i, j};
            i = j;
        }
    }
    // The row's pieces cut to its rectangles of `variavel`.
    auto recorta = [&](int y) {
        novos.clear();
        for (const Pedaco& p : pedacos)
            for (int k = faixaDaLinha[y].first; k < faixaDaLinha[y].second; ++k) {
                const int a = std::max(p.De, retangulos[k].left());
                const int b = std::min(p.Ate, retangulos[k].right() + 1);
                if (a < b)
                    novos.push_back({a, b, p.Base, p.Desloca});
            }
        pedacos.swap(novos);
    };

    // The first and last differing pixel of each row.
    thread_local std::vector<int> inicio, fim;
    inicio.assign(H, -1);
    fim.assign(H, -1);
    for (int y = 0; y < H; ++y) {
        const QRgb* a = linhaCartao(y);
        const QRgb* base = linhaBase(y);
        if (!base) {
            inicio[y] = 0;
            fim[y] = W - 1;
            continue;
        }
        if (variavel && faixaDaLinha[y].first == faixaDaLinha[y].second)
            continue;
        monta(y, base);
        if (variavel)
            recorta(y);
        // The first differing pixel from the left, then the last from the right: rows that do not
        // differ (or only in the unused alpha byte) are passed over in the first scan.
        int i = -1;
        for (auto p = pedacos.begin(); p != pedacos.end() && i < 0; ++p) {
            const int k = Primeira_Diferenca(a + p->De, p->Base + (p->De - p->Desloca), p->Ate - p->De);
            if (k >= 0)
                i = p->De + k;
        }
        if (i < 0)
            continue;
        int f = -1;
        for (auto p = pedacos.rbegin(); p != pedacos.rend() && f < 0; ++p) {
            const int k = Ultima_Diferenca(a + p->De, p->Base + (p->De - p->Desloca), p->Ate - p->De);
            if (k >= 0)
                f = p->De + k;
        }
        inicio[y] = i;
        fim[y] = f;
    }

    const QList<QRect> caixas = Caixas_Das_Faixas(inicio, fim, W);
    for (const QRect& r : std::as_const(caixas))
        faixas.append({r, Bytes_Rgb(cartao, r)});
    return faixas;
}

QList<Elemento_Barras> Barras_Na_Pagina(const Barras_Vetoriais& b, const Posicao_Cartao_Pagina& posicao) {
    QList<Elemento_Barras> elementos = b.Elementos;
    if (elementos.isEmpty())
        return elementos;
    const bool horizontal = b.Orientacao == 0;
    const int sentido = b.Orientacao == 1 ? -1 : 1;                          // "Sobe" runs upwards
    const double escala = horizontal ? posicao.Escala_X : posicao.Escala_Y;  // points per pixel
    const double canto = horizontal ? posicao.X : posicao.Y;
    const double origem = horizontal ? b.Origem.x() : b.Origem.y();
    // The spaces between two bars as one (a Code 39 wide space is two narrow ones); for each,
    // its first element.
    QList<Elemento_Grade> gradeBuffer;
    QList<qsizetype> primeiro;
    for (qsizetype i = 0; i < elementos.size(); ++i) {
        const Elemento_Barras& e = elementos[i];
        if (!e.Barra && !gradeBuffer.isEmpty() && !gradeBuffer.last().Barra) {
            gradeBuffer.last().Largura += e.Largura;
            continue;
        }
        gradeBuffer.append({e.Largura, e.Barra, false, false, 0});
        primeiro.append(i);
    }
    double estreito[2] = {0, 0};
    for (const Elemento_Grade& g : std::as_const(gradeBuffer))
        if (g.Largura > 0 && (estreito[g.Barra] == 0 || g.Largura < estreito[g.Barra]))
            estreito[g.Barra] = g.Largura;
    // Characters, as the kind's entry in the kinds' table lays them; a kind without one is drawn
    // at its own widths.
    const Tipo_Codigo_Barras* tipo = Tipo_Codigo_Barras_De(b.Tipo);
    if (!tipo)
        return elementos;
    for (qsizetype i = 0; i < gradeBuffer.size(); ++i) {
        Elemento_Grade& g = gradeBuffer[i];
        g.Largo = g.Largura > 1.5 * estreito[g.Barra];
        g.Caractere = tipo->Estrutura.Caractere(i);
        g.Intervalo = tipo->Estrutura.E_Intervalo(i);
    }
    // The coarsest grid (150, 300 or 600 dpi on a PDF page) on which the narrowest element takes
    // at least Passos_Minimos_Barras steps; none for finer codes, drawn then at their own widths.
    const double menor = *std::min_element(std::begin(estreito), std::end(estreito),
                                           [](double a, double c) { return a > 0 && (c <= 0 || a < c); });
    const double maisFino = posicao.Passo_Grade / (1 << std::clamp(posicao.Metades_Grade, 0, 8));
    double grossa = posicao.Passo_Grade;
    while (grossa > maisFino * (1 + 1e-9) && menor * escala / grossa < Passos_Minimos_Barras)
        grossa /= 2;
    // The code laid on the grid of `passo` points (its elements' places and widths into
    // `dispostos`, which keeps `elementos` where no layout is made): whether that layout is
    // foreseen to read.
    auto dispoe = [&](const double passo, QList<Elemento_Barras>& dispostos) -> bool {
        dispostos = elementos;
        const double porPixel = escala / passo;  // grid steps per buffer pixel
        if (!(menor * porPixel >= Passos_Minimos_Barras))
            return false;
        QList<Elemento_Grade> grade = gradeBuffer;
        for (Elemento_Grade& g : grade)
            g.Largura *= porPixel;
        // Along the code in grid steps from the page's edge (turned for "Sobe"), a = a0 + x * porPixel.
        const double a0 = sentido * (canto + origem * escala) / passo;
        const double pontosPorMm = 72.0 / 25.4;
        const double inicio = a0 + elementos.first().X * porPixel;
        // The room: the buffer, from its x = 0 to its end, where the card picture cuts the code, and
        // inside it the code's own bars, from where its first bar starts to where its last one ends.
        // No bar moves out past them, into the white the card leaves before and after the code: a
        // reader wants a quiet zone there (zbarimg half a Code 39 character at both ends), and the
        // drift, which differs from text to text, would make it a pixel or two narrower for some
        // texts and not for others.
        double primeiraBarra = std::numeric_limits<double>::quiet_NaN(), fimUltimaBarra = primeiraBarra;
        double lugar = inicio;
        for (const Elemento_Grade& g : std::as_const(grade)) {
            if (g.Barra && std::isnan(primeiraBarra))
                primeiraBarra = lugar;
            lugar += g.Largura;
            if (g.Barra)
                fimUltimaBarra = lugar;
        }
        Limites_Grade limites{Tolerancia_Barras_Mm * pontosPorMm / passo,
                              Deriva_Barras_Mm * pontosPorMm / passo, a0, a0 + b.Comprimento * porPixel};
        if (!std::isnan(primeiraBarra)) {
            limites.De = std::max(limites.De, primeiraBarra);
            limites.Ate = std::min(limites.Ate, fimUltimaBarra);
        }
        limites.Regra = &tipo->Estrutura.Zbar;
        // Renderers that paint every pixel a bar touches (Ghostscript) count their rows from the
        // page's bottom, those that sample pixels (pdftoppm) from its top: along a turned code their
        // lines lie apart by what the page's height leaves over a whole number of steps.
        limites.Linha_Toque = horizontal ? 0.0 : sentido * posicao.Altura_Pagina / passo;
        // A printer's queue puts a landscape page on portrait paper turned a quarter turn
        // counter-clockwise (a CUPS queue's PDF filter does so by default), or clockwise where its PPD
        // says the other landscape: both kinds of renderer count the paper's columns from its left
        // edge, a renderer that samples pixels its rows from the paper's top and one that paints every
        // touched pixel from its bottom (Limites_Grade::Linha_Toque_Virada). Along a turned code, the
        // page's top becomes the paper's left edge turned counter-clockwise, so the touching renderer's
        // lines lie on the grid's own; its bottom turned clockwise, so the sampling renderer's lie where
        // the touching one's lie on the page. Along a code that lies along the page, the page's right
        // edge becomes the paper's top turned counter-clockwise and the paper's bottom turned clockwise,
        // so the sampling renderer's lines turned counter-clockwise, and the touching one's turned
        // clockwise, lie where the page's width leaves them over a whole number of steps (a sixth of a
        // step off the grid's on an A4 sheet at 150 dpi). The edges are laid for every place where a layout
        // allows it, else for the counter-clockwise turn.
        if (posicao.Altura_Pagina > 0 && posicao.Largura_Pagina > posicao.Altura_Pagina) {
            if (horizontal) {
                limites.Linha_Toque_Virada = limites.Linha_Centros_Virada = posicao.Largura_Pagina / passo;
                limites.Toque_Na_Virada_Padrao = false;
            } else {
                limites.Linha_Toque_Virada = 0;
                limites.Linha_Centros_Virada = limites.Linha_Toque;
            }
            limites.Tolerancia_Virada = Tolerancia_Virada_Barras_Mm * pontosPorMm / passo;
        }
        // Laid so that renderers that paint every pixel a bar touches see the narrow and wide
        // elements apart at the grid's resolution, or else at twice it; where the widths leave no
        // such layout, only for renderers that sample pixel centres. At the grid's resolution that
        // takes narrow elements of two steps at least: a narrower space between two bars, its edges
        // clear of the grid lines, renders one pixel at most there.
        // There such a renderer paints a narrow bar of 2.66 steps (0.45 mm at 150 dpi) 3 pixels wide
        // and the narrow space after it 2 (more would read as wide, and a space of less than 3 steps
        // leaves no more untouched), so a run of narrow elements falls behind its place by a third of
        // a pixel a bar: where the drift cannot take that up, the edges may move a little farther and
        // the wide bars, which still read as wide, render a pixel wider to catch up. A narrow bar of
        // 2.36 steps (0.4 mm) it paints 3 pixels too, and the narrow space after it 2 at most, so such
        // a run runs ahead of its place: there the wide spaces render a pixel narrower (still wide) to
        // take it back, where else the narrow spaces would come out 1 pixel wide.
        bool lido = false;
        const QList<double> bordas =
            Bordas_Do_Codigo(grade, inicio, limites, Deriva_Folgada_Barras_Mm * pontosPorMm / passo,
                             static_cast<int>(std::lround(passo / maisFino)), &lido);
        if (bordas.size() != grade.size() + 1)
            return false;
        for (qsizetype i = 0; i < grade.size(); ++i) {
            Elemento_Barras& e = dispostos[primeiro[i]];
            e.X = (bordas[i] - a0) / porPixel;
            e.Largura = (bordas[i + 1] - bordas[i]) / porPixel;
        }
        return lido;
    };
    QList<Elemento_Barras> dispostos;
    bool lido = dispoe(grossa, dispostos);
    // A code whose narrow elements are too fine to be read at the grid's own resolution (0.3 mm at
    // 150 dpi) is laid there for the resolutions it is read at, twice and four times it, where each
    // edge renders on a line of the grid or half a step off it: where the search, which knows only
    // the grid's lines, leaves no layout foreseen to read there (a Code 39 or Interleaved 2 of 5 of
    // 0.3/0.6 mm whose wide space renders 6 pixels at 300 dpi beside a narrow one of 4, which
    // ZXingReader takes for narrow), the finer grid's lines are laid for instead, where that gives
    // one.
    for (double fino = grossa / 2;
         !lido && fino > maisFino * (1 - 1e-9) && menor * escala / (2 * fino) < Passos_Leitura_Na_Grade;
         fino /= 2) {
        QList<Elemento_Barras> naFina;
        if (dispoe(fino, naFina)) {
            dispostos = std::move(naFina);
            lido = true;
        }
    }
    return dispostos;
}

QList<Barra_Pagina> Barras_Da_Pagina(const Barras_Vetoriais& b, const Posicao_Cartao_Pagina& posicao) {
    QList<Barra_Pagina> caixas;
    if (b.Elementos.isEmpty())
        return caixas;
    // Across the code, only the bars' ends lie on the grid (its coarsest lines), inside their height.
    const double passo = posicao.Passo_Grade;
    auto gradeX = [&](double x) { return (posicao.X + x * posicao.Escala_X) / passo; };
    auto gradeY = [&](double y) { return (posicao.Y + y * posicao.Escala_Y) / passo; };
    auto cartaoX = [&](double u) { return (u * passo - posicao.X) / posicao.Escala_X; };
    auto cartaoY = [&](double u) { return (u * passo - posicao.Y) / posicao.Escala_Y; };
    constexpr double Folga = 1e-6;
    const bool horizontal = b.Orientacao == 0;
    const int sentido = b.Orientacao == 1 ? -1 : 1;  // "Sobe" runs upwards
    const double atraves = horizontal ? b.Origem.y() : b.Origem.x();
    auto grade = [&](double v) { return horizontal ? gradeY(v) : gradeX(v); };
    auto paraCartao = [&](double u) { return horizontal ? cartaoY(u) : cartaoX(u); };
    double atravesInicio = std::ceil(grade(atraves) - Folga);
    double atravesFim = std::floor(grade(atraves + b.Altura) + Folga);
    if (atravesFim > atravesInicio) {
        atravesInicio = paraCartao(atravesInicio);
        atravesFim = paraCartao(atravesFim);
    } else {
        atravesInicio = atraves;
        atravesFim = atraves + b.Altura;
    }
    // Along the code, from the buffer's x = 0.
    const double origem = horizontal ? b.Origem.x() : b.Origem.y();
    for (const Elemento_Barras& e : Barras_Na_Pagina(b, posicao)) {
        if (!e.Barra)
            continue;
        const double de = std::max(e.X, 0.0);
        const double ate = std::min(e.X + e.Largura, b.Comprimento);
        if (ate <= de)
            continue;
        const double p0 = origem + sentido * de, p1 = origem + sentido * ate;
        const QRectF r =
            horizontal
                ? QRectF(QPointF(std::min(p0, p1), atravesInicio), QPointF(std::max(p0, p1), atravesFim))
                : QRectF(QPointF(atravesInicio, std::min(p0, p1)), QPointF(atravesFim, std::max(p0, p1)));
        caixas.append({r, e.Cor});
    }
    return caixas;
}

}  // namespace vestrel
