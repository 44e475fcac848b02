#include "designer/render/BufferTexto.h"

#include "core/Numeros.h"
#include "designer/model/Vistas_Objeto.h"
#include "designer/render/DesenhoBarras.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace vestrel {

namespace {

constexpr int Pontos_Por_Metro = 3780;  // 96 pixels per inch

QPen Caneta(uint32_t cor, int largura, Qt::PenCapStyle ponta = Qt::SquareCap) {
    QPen p(CorParaQColor(cor));
    p.setWidth(std::max(largura, 1));
    p.setCapStyle(ponta);
    p.setJoinStyle(Qt::MiterJoin);
    return p;
}

// A rectangle given by its bounds with the right and bottom bounds exclusive (the rounded
// rectangle rule of the card drawing), as the outline Qt strokes.
QRect Retangulo_Exclusivo(int esquerda, int topo, int direita, int base) {
    return QRect(esquerda, topo, direita - 1 - esquerda, base - 1 - topo);
}

void Desenha_Retangulo(QPainter& p, const QRect& r, int canto) {
    if (canto <= 0)
        p.drawRect(r);
    else
        p.drawRoundedRect(r, canto / 2.0, canto / 2.0, Qt::AbsoluteSize);
}

// Where a buffer pixel (i, j) lands: tx = X + Xi * i + Xj * j, ty = Y + Yi * i + Yj * j, each
// step -1, 0 or 1 (a straight copy or a quarter turn).
struct Mapa_Pixels {
    int X, Xi, Xj;
    int Y, Yi, Yj;
};

// The columns i for which c + s * i lies in [0, n) (s is -1, 0 or 1), within [de, ate].
void Restringe(int c, int s, int n, int& de, int& ate) {
    if (s == 0) {
        if (c < 0 || c >= n)
            ate = de - 1;
    } else if (s > 0) {
        de = std::max(de, -c);
        ate = std::min(ate, n - 1 - c);
    } else {
        de = std::max(de, c - n + 1);
        ate = std::min(ate, c);
    }
}

// Pixel copy of the buffer with a mapping (i, j) -> target, the pump after every column whose
// number is a multiple of 50. Rows inside a block of columns keep the reads sequential. Pixels
// that land outside the target are left out; in a transparent copy, so are the white ones.
void Copia_Pixels(const QImage& origem, QImage& destino, bool transparente, const Bomba_Eventos& bomba,
                  const Mapa_Pixels& mapa) {
    const int W = origem.width();
    const int H = origem.height();
    const int dw = destino.width();
    const int dh = destino.height();
    const qsizetype bpl = destino.bytesPerLine();
    const uchar* const origemBase = origem.constBits();
    const qsizetype origemBpl = origem.bytesPerLine();
    // Along a row of the buffer the target moves by one pixel (a straight copy) or one row.
    const qsizetype passo = mapa.Xi + mapa.Yi * (bpl / static_cast<qsizetype>(sizeof(QRgb)));
    const bool direta = mapa.Xi == 1 && mapa.Yi == 0 && !transparente;
    int inicio = 0;
    while (inicio < W) {
        // Blocks end on the columns after which the events run: 0, 50, 100... Without a pump a
        // straight copy takes every column at once.
        const int fim = !bomba && mapa.Yi == 0 ? W - 1
                        : inicio == 0          ? 0
                                               : std::min(W - 1, ((inicio + 49) / 50) * 50);
        // Raw rows, taken again after every pump (a handler may have shared the picture meanwhile).
        uchar* const base = destino.bits();
        for (int j = 0; j < H; ++j) {
            const int cx = mapa.X + mapa.Xj * j;
            const int cy = mapa.Y + mapa.Yj * j;
            int de = inicio, ate = fim;
            Restringe(cx, mapa.Xi, dw, de, ate);
            Restringe(cy, mapa.Yi, dh, de, ate);
            if (de > ate)
                continue;
            const QRgb* linha = reinterpret_cast<const QRgb*>(origemBase + j * origemBpl);
            QRgb* alvo = reinterpret_cast<QRgb*>(base + static_cast<qsizetype>(cy + mapa.Yi * de) * bpl) +
                         (cx + mapa.Xi * de);
            if (direta) {
                memcpy(alvo, linha + de, static_cast<size_t>(ate - de + 1) * sizeof(QRgb));
                continue;
            }
            for (int i = de; i <= ate; ++i, alvo += passo) {
                const QRgb c = linha[i];
                if (transparente && (c & 0xFFFFFFu) == 0xFFFFFFu)
                    continue;
                *alvo = c;
            }
        }
        if (fim % 50 == 0 && bomba)
            bomba();
        inicio = fim + 1;
    }
}

void Garante_32bits(QImage& img) {
    if (img.format() != QImage::Format_RGB32 && img.format() != QImage::Format_ARGB32 &&
        img.format() != QImage::Format_ARGB32_Premultiplied)
        img.convertTo(QImage::Format_RGB32);
}

}  // namespace

QImage Imagem_Branca(int largura, int altura) {
    QImage img(std::max(largura, 1), std::max(altura, 1), QImage::Format_RGB32);
    img.setDotsPerMeterX(Pontos_Por_Metro);
    img.setDotsPerMeterY(Pontos_Por_Metro);
    img.fill(CorParaQColor(Buffer_Texto::Cor_Fundo));
    return img;
}

Buffer_Texto::Buffer_Texto() : imagem_(Imagem_Branca(1, 1)) {}

void Buffer_Texto::Limpa() {
    imagem_.fill(CorParaQColor(Cor_Fundo));
    Pos_X = 0;
    Pos_Y = 0;
}

namespace {

// A picture as Imagem_Branca makes them (of any content: it is cleared before use).
bool Como_Branca(const QImage& img) {
    return img.format() == QImage::Format_RGB32 && img.dotsPerMeterX() == Pontos_Por_Metro &&
           img.dotsPerMeterY() == Pontos_Por_Metro && img.devicePixelRatio() == 1.0 &&
           img.textKeys().isEmpty();
}

constexpr qsizetype Imagens_Guardadas = 8;

}  // namespace

void Buffer_Texto::Dimensiona(int largura, int altura) {
    largura = std::max(largura, 1);
    altura = std::max(altura, 1);
    if (imagem_.width() != largura || imagem_.height() != altura) {
        // The objects of a card take turns at their own sizes: the pictures of the last few sizes
        // are kept instead of made again for every object of every card.
        QList<QImage>& imagens = guardados_.Imagens;
        QImage guardada;
        for (qsizetype i = 0; i < imagens.size(); ++i)
            if (imagens[i].width() == largura && imagens[i].height() == altura) {
                guardada = imagens.takeAt(i);
                break;
            }
        if (Como_Branca(imagem_)) {
            if (imagens.size() >= Imagens_Guardadas)
                imagens.removeFirst();
            imagens.append(std::move(imagem_));
        }
        imagem_ = Como_Branca(guardada) ? std::move(guardada) : Imagem_Branca(largura, altura);
    }
    Limpa();
}

QFont Buffer_Texto::Fonte() const {
    QFont f(Nome_Fonte);
    f.setPointSize(std::max(Tamanho_Fonte, 1));
    f.setBold(Negrito);
    f.setItalic(Italico);
    return f;
}

const QFontMetricsF& Buffer_Texto::Metricas() const {
    Guardados& g = guardados_;
    const int dpi = imagem_.logicalDpiY();
    if (!g.Metricas || g.Nome != Nome_Fonte || g.Tamanho != Tamanho_Fonte || g.Negrito != Negrito ||
        g.Italico != Italico || g.Dpi != dpi) {
        g.Metricas.reset();
        g.Fonte = Fonte();
        g.Metricas.emplace(*g.Fonte, &imagem_);
        g.Nome = Nome_Fonte;
        g.Tamanho = Tamanho_Fonte;
        g.Negrito = Negrito;
        g.Italico = Italico;
        g.Dpi = dpi;
    }
    return *g.Metricas;
}

double Buffer_Texto::Largura_Texto(const QString& texto) const {
    return Metricas().horizontalAdvance(texto);
}

double Buffer_Texto::Altura_Texto(const QString&) const {
    // The height of a text line in the font, whatever its letters.
    return Metricas().height();
}

void Buffer_Texto::Escreve(const QString& texto) {
    const QFontMetricsF& m = Metricas();
    const QFont f = *guardados_.Fonte;
    const double largura = m.horizontalAdvance(texto);
    QPainter p(&imagem_);
    if (!Texto_Transparente)
        p.fillRect(QRectF(Pos_X, Pos_Y, largura, m.height()), CorParaQColor(Cor_Fundo));
    p.setFont(f);
    p.setPen(CorParaQColor(Cor_Texto));
    p.drawText(QPointF(Pos_X, Pos_Y + m.ascent()), texto);
    Pos_X += largura;
}

void Buffer_Texto::Prepara_picVertical2(const QString& FontName, int FontSize, int FontBold, int FontItalic,
                                        int /*FontTransparent*/, uint32_t ForeColor) {
    if (!FontName.trimmed().isEmpty())
        Nome_Fonte = FontName.trimmed();
    if (FontSize > 0)
        Tamanho_Fonte = FontSize;
    Negrito = FontBold != 0;
    Italico = FontItalic != 0;
    Texto_Transparente = false;
    Cor_Texto = ForeColor;
}

void Buffer_Texto::Prepara_picVertical(const Buffer_Texto& outro) {
    Nome_Fonte = outro.Nome_Fonte;
    Tamanho_Fonte = outro.Tamanho_Fonte;
    Negrito = outro.Negrito;
    Italico = outro.Italico;
    Texto_Transparente = outro.Texto_Transparente;
    Cor_Texto = outro.Cor_Texto;
}

void Inicializa_picVertical(Buffer_Texto& buffer, int larguraCaixa, int alturaCaixa, int16_t Orientacao) {
    if (Orientacao == Orientacao_Texto::Horizontal)
        buffer.Dimensiona(larguraCaixa, alturaCaixa);
    else
        buffer.Dimensiona(alturaCaixa, larguraCaixa);
}

void Inicializa_picVertical2(Buffer_Texto& buffer, const Objeto_Cartao& obj, double Escala_X,
                             double Escala_Y) {
    const Caixa_Objeto caixa = Le_Caixa(obj);
    Inicializa_picVertical(buffer, static_cast<int>(Arredonda(caixa.Largura * Escala_X)),
                           static_cast<int>(Arredonda(caixa.Altura * Escala_Y)),
                           Le_Aparencia(obj).Orientacao);
}

void Moldura_Objeto(Buffer_Texto& buffer, const Objeto_Cartao& obj, double Escala_X) {
    const Moldura_Objeto_Vista moldura = Le_Aparencia(obj).Moldura;
    if (moldura.Tipo == Moldura::Sem_Moldura)
        return;
    const int direita = buffer.Largura() - 1;
    int topo = 0;
    if (obj.Tipo == Tipo_Objeto::CAMPO) {
        // The frame starts a quarter of the title's height down.
        const Fonte_Objeto titulo = Le_Fonte_Texto(obj);
        if (!titulo.Nome.trimmed().isEmpty())
            buffer.Nome_Fonte = titulo.Nome.trimmed();
        const long long tamanho = Arredonda(titulo.Tamanho * Escala_X);
        if (tamanho > 0)
            buffer.Tamanho_Fonte = static_cast<int>(tamanho);
        topo = static_cast<int>(Arredonda(buffer.Altura_Texto(QStringLiteral("H")) / 4.0));
    }
    const int base = buffer.Altura() - 1;
    buffer.Cor_Texto = moldura.Cor;
    buffer.Largura_Caneta = std::max<int>(moldura.Espessura, 1);
    const int esquerda = moldura.Espessura - 1;

    QPainter p(&buffer.Imagem());
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    switch (moldura.Tipo) {
        case Moldura::Retangular:
        case Moldura::Arredondada1:
        case Moldura::Arredondada2:
        case Moldura::Arredondada3: {
            // The corner's share of the height: none for the plain rectangle.
            const double k = moldura.Tipo == Moldura::Retangular     ? 0.0
                             : moldura.Tipo == Moldura::Arredondada1 ? 0.21
                             : moldura.Tipo == Moldura::Arredondada2 ? 0.42
                                                                     : 0.84;
            const int canto = static_cast<int>(Arredonda(k * base));
            p.setPen(Caneta(buffer.Cor_Texto, buffer.Largura_Caneta));
            Desenha_Retangulo(p, Retangulo_Exclusivo(esquerda, topo, direita, base), canto);
            break;
        }
        case Moldura::Cantos_Inclinados: {
            // Eight lines, each without its end point (the flat cap leaves it out).
            const int t = static_cast<int>(Arredonda(0.2 * base));
            p.setPen(Caneta(buffer.Cor_Texto, buffer.Largura_Caneta, Qt::FlatCap));
            const QLine linhas[] = {
                {0, topo + t + 1, 0, base - t - 1},                  // left
                {direita, topo + t + 1, direita, base - t - 1},      // right
                {t + 1, base, direita - t, base},                    // bottom
                {t + 1, topo, direita - t, topo},                    // top
                {0, topo + t + 1, t + 1, topo},                      // top-left corner
                {0, base - t - 1, t + 1, base},                      // bottom-left corner
                {direita, topo + t + 1, direita - t - 1, topo},      // top-right corner
                {direita, base - t - 1, direita - t - 2, base + 1},  // bottom-right corner
            };
            for (const QLine& l : linhas)
                p.drawLine(l);
            break;
        }
        default:
            break;
    }
}

void Vertical_Horizontal(const Buffer_Texto& buffer, QImage& caixa, int16_t Orientacao,
                         const Bomba_Eventos& bomba) {
    const QImage& origem = buffer.Imagem();
    if (Orientacao == Orientacao_Texto::Horizontal) {
        QPainter p(&caixa);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, origem);
        return;
    }
    Garante_32bits(caixa);
    const int W = origem.width();
    const int H = origem.height();
    if (Orientacao == Orientacao_Texto::Desce)
        Copia_Pixels(origem, caixa, false, bomba, Mapa_Pixels{H - 1, 0, -1, 0, 1, 0});
    else
        Copia_Pixels(origem, caixa, false, bomba, Mapa_Pixels{0, 0, 1, W - 1, -1, 0});
}

void Vertical_Horizontal2(const Buffer_Texto& buffer, QImage& destino, const Objeto_Cartao& obj, double Xp,
                          double Yp, const Bomba_Eventos& bomba) {
    const Aparencia_Texto aparencia = Le_Aparencia(obj);
    if (aparencia.Orientacao < Orientacao_Texto::Horizontal || aparencia.Orientacao > Orientacao_Texto::Desce)
        return;
    Garante_32bits(destino);
    const QImage& origem = buffer.Imagem();
    const int a = static_cast<int>(std::floor(Xp));
    const int b = static_cast<int>(std::floor(Yp));
    const int W = origem.width();
    const int H = origem.height();
    const bool transparente = aparencia.Fundo_Transparente;
    switch (aparencia.Orientacao) {
        case Orientacao_Texto::Horizontal:
            Copia_Pixels(origem, destino, transparente, bomba, Mapa_Pixels{a, 1, 0, b, 0, 1});
            break;
        case Orientacao_Texto::Sobe:
            Copia_Pixels(origem, destino, transparente, bomba, Mapa_Pixels{a, 0, 1, b + W - 1, -1, 0});
            break;
        default:
            Copia_Pixels(origem, destino, transparente, bomba, Mapa_Pixels{a + H - 1, 0, -1, b, 1, 0});
            break;
    }
}

void Completa_Caixa2(const Buffer_Texto& buffer, QImage& destino, const Objeto_Cartao& obj, double Xp,
                     double Yp, double Escala_X, double Escala_Y) {
    const Aparencia_Texto aparencia = Le_Aparencia(obj);
    if (aparencia.Orientacao < Orientacao_Texto::Horizontal || aparencia.Orientacao > Orientacao_Texto::Desce)
        return;
    if (aparencia.Fundo_Transparente)
        return;  // the blank is white, which a transparent box does not copy
    // Where the buffer lies on the card (turned, its width runs down the card).
    const bool deitado = aparencia.Orientacao == Orientacao_Texto::Horizontal;
    const int a = static_cast<int>(std::floor(Xp));
    const int b = static_cast<int>(std::floor(Yp));
    const int w = deitado ? buffer.Largura() : buffer.Altura();
    const int h = deitado ? buffer.Altura() : buffer.Largura();
    // The last whole pixels of the box: those that end before its edge.
    const Caixa_Objeto caixa = Le_Caixa(obj);
    const int fimX = static_cast<int>(std::floor(Xp + caixa.Largura * Escala_X));
    const int fimY = static_cast<int>(std::floor(Yp + caixa.Altura * Escala_Y));
    if (fimX > a + w)
        Preenche_Retangulo(destino, a + w, b, fimX, std::max(b + h, fimY), Buffer_Texto::Cor_Fundo);
    if (fimY > b + h)
        Preenche_Retangulo(destino, a, b + h, a + w, fimY, Buffer_Texto::Cor_Fundo);
}

void Desenha_Moldura(QImage& destino, const Objeto_Cartao& obj, double Xo, double Yo, double Escala_X,
                     double Escala_Y) {
    const Vista_Forma forma = Le_Forma(obj);
    // The outline's size is quantised to whole millimetres of the scaled design.
    const double wmm = static_cast<double>(Arredonda(Pixels_Para_Mm(forma.Caixa.Largura - 1) * Escala_X));
    const double hmm = static_cast<double>(Arredonda(Pixels_Para_Mm(forma.Caixa.Altura - 1) * Escala_Y));
    const double w = static_cast<double>(Arredonda(Mm_Para_Pixels(wmm)));
    const double h = static_cast<double>(Arredonda(Mm_Para_Pixels(hmm)));
    int canto = 0;
    switch (forma.Tipo_Moldura) {
        case 2:
            canto = static_cast<int>(Arredonda(0.2 * h));
            break;
        case 3:
            canto = 10;
            break;
        case 4:
            canto = 20;
            break;
        case 5:
            canto = 30;
            break;
        default:
            break;
    }
    const int direita = static_cast<int>(Arredonda(w + Xo));
    const int base = static_cast<int>(Arredonda(h + Yo));
    QPainter p(&destino);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Caneta(forma.Cor, forma.Espessura));
    p.setBrush(Qt::NoBrush);
    Desenha_Retangulo(p,
                      Retangulo_Exclusivo(static_cast<int>(Arredonda(Xo)),
                                          static_cast<int>(Arredonda(Yo + 1)), direita - 1, base),
                      canto);
}

}  // namespace vestrel
