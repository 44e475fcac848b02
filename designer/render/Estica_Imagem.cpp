#include "designer/render/Estica_Imagem.h"

#include "designer/render/ModoImpressao.h"

#include <algorithm>
#include <cstring>

namespace vestrel {

namespace {

bool Junta_Pixels(int16_t modo) {
    return modo == 1 || modo == 2 || modo == 4;
}

// Along an axis of `origem` source pixels brought to `destino` pixels: shrinking, target pixel i
// gathers the source pixels from Inicio(i) up to Inicio(i + 1), so that every source pixel falls
// into exactly one; growing, it repeats the source pixel under its centre, Centro(i).
qsizetype Inicio(qsizetype i, qsizetype origem, qsizetype destino) {
    return i * origem / destino;
}

qsizetype Centro(qsizetype i, qsizetype origem, qsizetype destino) {
    return std::min(origem - 1, (2 * i + 1) * origem / (2 * destino));
}

// Byte by byte (each byte a colour channel), the smaller or the larger of the two.
template <bool Menor>
void Junta_Bytes(uchar* destino, const uchar* origem, qsizetype n) {
    for (qsizetype k = 0; k < n; ++k)
        destino[k] = Menor ? std::min(destino[k], origem[k]) : std::max(destino[k], origem[k]);
}

// The picture's rows brought to `altura`, each target row gathering its source rows.
template <bool Menor>
QImage Passa_Vertical(const QImage& origem, int altura) {
    const int H = origem.height();
    if (H == altura)
        return origem;
    QImage destino(origem.width(), altura, origem.format());
    if (destino.isNull())
        return {};
    const qsizetype bytes = qsizetype(origem.width()) * 4;
    for (int j = 0; j < altura; ++j) {
        uchar* linha = destino.scanLine(j);
        if (H < altura) {
            std::memcpy(linha, origem.constScanLine(int(Centro(j, H, altura))), bytes);
            continue;
        }
        const int de = int(Inicio(j, H, altura));
        const int ate = int(Inicio(j + 1, H, altura));
        std::memcpy(linha, origem.constScanLine(de), bytes);
        for (int r = de + 1; r < ate; ++r)
            Junta_Bytes<Menor>(linha, origem.constScanLine(r), bytes);
    }
    return destino;
}

// The picture's columns brought to `largura`, each target column gathering its source columns.
template <bool Menor>
QImage Passa_Horizontal(const QImage& origem, int largura) {
    const int W = origem.width();
    if (W == largura)
        return origem;
    QImage destino(largura, origem.height(), origem.format());
    if (destino.isNull())
        return {};
    for (int y = 0; y < origem.height(); ++y) {
        const uchar* linha = origem.constScanLine(y);
        uchar* saida = destino.scanLine(y);
        for (int i = 0; i < largura; ++i) {
            uchar* p = saida + 4 * qsizetype(i);
            if (W < largura) {
                std::memcpy(p, linha + 4 * Centro(i, W, largura), 4);
                continue;
            }
            const qsizetype de = Inicio(i, W, largura);
            const qsizetype ate = Inicio(i + 1, W, largura);
            std::memcpy(p, linha + 4 * de, 4);
            for (qsizetype c = de + 1; c < ate; ++c)
                Junta_Bytes<Menor>(p, linha + 4 * c, 4);
        }
    }
    return destino;
}

template <bool Menor>
QImage Junta(const QImage& imagem, QSize tamanho) {
    const bool transparente = imagem.hasAlphaChannel();
    QImage origem = imagem.convertToFormat(transparente ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (origem.isNull())
        return {};
    if (transparente) {
        // A fully transparent pixel gives no colour: it takes the colour that never wins. The
        // opacity gathers the most opaque pixel: for the smaller of the bytes it is kept turned.
        for (int y = 0; y < origem.height(); ++y) {
            QRgb* linha = reinterpret_cast<QRgb*>(origem.scanLine(y));
            for (int x = 0; x < origem.width(); ++x) {
                const int a = qAlpha(linha[x]);
                const QRgb cor = a == 0 ? (Menor ? 0xFFFFFFu : 0u) : (linha[x] & 0xFFFFFFu);
                linha[x] = (QRgb(Menor ? 255 - a : a) << 24) | cor;
            }
        }
    }
    QImage r =
        tamanho.height() <= origem.height()
            ? Passa_Horizontal<Menor>(Passa_Vertical<Menor>(origem, tamanho.height()), tamanho.width())
            : Passa_Vertical<Menor>(Passa_Horizontal<Menor>(origem, tamanho.width()), tamanho.height());
    if (r.isNull())
        return {};
    if (transparente && Menor) {
        for (int y = 0; y < r.height(); ++y) {
            QRgb* linha = reinterpret_cast<QRgb*>(r.scanLine(y));
            for (int x = 0; x < r.width(); ++x)
                linha[x] = (QRgb(255 - qAlpha(linha[x])) << 24) | (linha[x] & 0xFFFFFFu);
        }
    }
    r.setDotsPerMeterX(imagem.dotsPerMeterX());
    r.setDotsPerMeterY(imagem.dotsPerMeterY());
    return r;
}

}  // namespace

bool Estica_Juntando(QSize de, QSize para, int16_t modo) {
    return Junta_Pixels(modo) && !para.isEmpty() &&
           (para.width() < de.width() || para.height() < de.height());
}

QImage Estica_Imagem(const QImage& imagem, QSize tamanho, int16_t modo) {
    if (imagem.isNull() || tamanho.isEmpty())
        return {};
    if (modo != 1 && modo != 2) {
        // Halftone: a smooth stretch of a picture averages, shrinking, the pixels of each target
        // pixel. Colour on colour takes one of them.
        return imagem.scaled(tamanho, Qt::IgnoreAspectRatio, Transformacao_Impressao(modo));
    }
    if (!Estica_Juntando(imagem.size(), tamanho, modo))
        return imagem.scaled(tamanho, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return modo == 1 ? Junta<true>(imagem, tamanho) : Junta<false>(imagem, tamanho);
}

}  // namespace vestrel
