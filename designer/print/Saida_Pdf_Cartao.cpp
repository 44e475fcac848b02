#include "designer/print/Saida_Pdf_Cartao.h"

#include <QBuffer>
#include <QImageWriter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace vestrel {

namespace {

// A number for a content stream: whole numbers plainly, others with three decimals.
QByteArray Num(double v) {
    if (v == static_cast<double>(static_cast<long long>(v)))
        return QByteArray::number(static_cast<long long>(v));
    QByteArray s = QByteArray::number(v, 'f', 3);
    while (s.endsWith('0'))
        s.chop(1);
    if (s.endsWith('.'))
        s.chop(1);
    return s;
}

QByteArray Cor_Pdf(uint32_t cor) {
    auto canal = [](uint32_t c) { return Num(std::round(c / 255.0 * 1000.0) / 1000.0); };
    return canal(cor & 0xFF) + ' ' + canal((cor >> 8) & 0xFF) + ' ' + canal((cor >> 16) & 0xFF) + " rg\n";
}

}  // namespace

QByteArray Flate(const QByteArray& dados) {
    // qCompress gives a zlib stream after a four-byte length; Flate reads the zlib stream.
    // Level 4: the cards' pictures are mostly long even runs, which the faster levels store
    // poorly, at about the same speed.
    return qCompress(dados, 4).mid(4);
}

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

Diferenca_Cartao Diferenca_Da_Referencia(const QImage& cartao, const QImage& referencia,
                                         const QList<Foto_Camada>& fotos) {
    const int W = cartao.width();
    const int H = cartao.height();
    Diferenca_Cartao d;
    if (W <= 0 || H <= 0 || cartao.format() != QImage::Format_RGB32)
        return d;
    const bool comparavel = referencia.size() == cartao.size() && referencia.format() == QImage::Format_RGB32;
    auto linhaCartao = [&](int y) { return reinterpret_cast<const QRgb*>(cartao.constScanLine(y)); };
    // A row of the reference with the photos that cross it laid over it.
    thread_local std::vector<QRgb> comFotos;
    auto linhaReferencia = [&](int y) -> const QRgb* {
        if (!comparavel)
            return nullptr;
        const auto* linha = reinterpret_cast<const QRgb*>(referencia.constScanLine(y));
        bool copiada = false;
        for (const Foto_Camada& f : fotos) {
            const QRect v = f.Alvo.intersected(cartao.rect());
            if (y < v.top() || y > v.bottom() || f.Imagem.size() != f.Alvo.size() ||
                f.Imagem.format() != QImage::Format_RGB32)
                continue;
            if (!copiada) {
                comFotos.assign(linha, linha + W);
                copiada = true;
            }
            const auto* origem = reinterpret_cast<const QRgb*>(f.Imagem.constScanLine(y - f.Alvo.top()));
            memcpy(comFotos.data() + v.left(), origem + (v.left() - f.Alvo.left()),
                   static_cast<size_t>(v.width()) * 4);
        }
        return copiada ? comFotos.data() : linha;
    };
    auto difere = [](const QRgb* a, const QRgb* b, int x) { return !b || ((a[x] ^ b[x]) & 0xFFFFFFu) != 0; };

    // The first and last differing pixel of each row, and the box round them with its ring.
    thread_local std::vector<int> inicio, fim;
    inicio.assign(H, -1);
    fim.assign(H, -1);
    int x0 = W, x1 = -1, y0 = H, y1 = -1;
    for (int y = 0; y < H; ++y) {
        const QRgb* a = linhaCartao(y);
        const QRgb* b = linhaReferencia(y);
        if (b && memcmp(a, b, static_cast<size_t>(W) * 4) == 0)
            continue;
        int i = 0;
        while (i < W && !difere(a, b, i))
            ++i;
        if (i == W)
            continue;  // only the unused alpha byte differs
        int f = W - 1;
        while (f > i && !difere(a, b, f))
            --f;
        inicio[y] = i;
        fim[y] = f;
        x0 = std::min(x0, i);
        x1 = std::max(x1, f);
        y0 = std::min(y0, y);
        y1 = y;
    }
    if (x1 < 0)
        return d;
    d.Vazia = false;
    d.Retangulo = QRect(QPoint(std::max(0, x0 - Borda_Mascara), std::max(0, y0 - Borda_Mascara)),
                        QPoint(std::min(W - 1, x1 + Borda_Mascara), std::min(H - 1, y1 + Borda_Mascara)));
    const QRect& r = d.Retangulo;
    const int w = r.width();
    const int h = r.height();

    // Shown pixels of the box, and the same widened along each row by one and by two pixels.
    thread_local std::vector<uint8_t> mostra, largo1, largo2;
    mostra.assign(static_cast<size_t>(w) * h, 0);
    largo1.assign(static_cast<size_t>(w) * h, 0);
    largo2.assign(static_cast<size_t>(w) * h, 0);
    for (int y = r.top(); y <= r.bottom(); ++y) {
        if (inicio[y] < 0)
            continue;
        const QRgb* a = linhaCartao(y);
        const QRgb* b = linhaReferencia(y);
        const size_t linha = static_cast<size_t>(y - r.top()) * w;
        uint8_t* m = mostra.data() + linha - r.left();
        uint8_t* l1 = largo1.data() + linha - r.left();
        uint8_t* l2 = largo2.data() + linha - r.left();
        for (int x = inicio[y]; x <= fim[y]; ++x)
            m[x] = difere(a, b, x) ? 1 : 0;
        for (int x = inicio[y]; x <= fim[y]; ++x) {
            if (!m[x])
                continue;
            for (int k = std::max(r.left(), x - 2); k <= std::min(r.right(), x + 2); ++k) {
                l2[k] = 1;
                if (k >= x - 1 && k <= x + 1)
                    l1[k] = 1;
            }
        }
    }
    // True when a widened row within `alcance` rows of row j has column x.
    auto perto = [&](const std::vector<uint8_t>& largo, int j, int x, int alcance) {
        for (int k = std::max(0, j - alcance); k <= std::min(h - 1, j + alcance); ++k)
            if (largo[static_cast<size_t>(k) * w + x])
                return true;
        return false;
    };

    const qsizetype porLinhaMascara = (w + 7) / 8;
    d.Rgb = QByteArray(static_cast<qsizetype>(w) * 3 * h, Qt::Uninitialized);
    d.Mascara = QByteArray(porLinhaMascara * h, '\0');
    for (int j = 0; j < h; ++j) {
        const int y = r.top() + j;
        const QRgb* a = linhaCartao(y) + r.left();
        const QRgb* b = comparavel ? linhaReferencia(y) + r.left() : a;
        const uint8_t* m = mostra.data() + static_cast<size_t>(j) * w;
        char* o = d.Rgb.data() + static_cast<qsizetype>(w) * 3 * j;
        char* masc = d.Mascara.data() + porLinhaMascara * j;
        for (int x = 0; x < w; ++x) {
            QRgb c = 0;
            if (m[x]) {
                c = a[x];
            } else if (perto(largo2, j, x, 2)) {
                // The reference's own colour round what differs: a reader that smooths the
                // picture as it scales it blends these in.
                c = b[x];
            }
            // Shown: what differs and the first ring (equal to what lies under it), so that the
            // smoothing of each shown pixel ends on pixels of the reference.
            if (m[x] || perto(largo1, j, x, 1))
                masc[x >> 3] = static_cast<char>(masc[x >> 3] | (0x80 >> (x & 7)));
            o[3 * x] = static_cast<char>(qRed(c));
            o[3 * x + 1] = static_cast<char>(qGreen(c));
            o[3 * x + 2] = static_cast<char>(qBlue(c));
        }
    }
    return d;
}

Objeto_Pdf Imagem_Sem_Perda(int numero, const QImage& imagem, const QRect& parte) {
    const QRect r = parte.intersected(imagem.rect());
    const QByteArray dados = Flate(Bytes_Rgb(imagem, r));
    return {numero,
            "<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(r.width()) + " /Height " +
                QByteArray::number(r.height()) +
                " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode /Length " +
                QByteArray::number(dados.size()) + " >>",
            dados};
}

Objeto_Pdf Imagem_Jpeg(int numero, const QImage& imagem, int qualidade) {
    QByteArray dados;
    QBuffer buffer(&dados);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter escritor(&buffer, "jpeg");
    escritor.setQuality(qualidade);
    const QImage rgb = imagem.convertToFormat(QImage::Format_RGB32);
    if (!escritor.write(rgb))
        return Imagem_Sem_Perda(numero, rgb, rgb.rect());
    return {numero,
            "<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(rgb.width()) + " /Height " +
                QByteArray::number(rgb.height()) +
                " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode /Length " +
                QByteArray::number(dados.size()) + " >>",
            dados};
}

QList<Objeto_Pdf> Codifica_Cartao(int numeroForma, const QImage& cartao, const QImage& referencia, int fundo,
                                  const Camadas_Lado& camadas, const Posicao_Cartao_Pagina& posicao,
                                  std::atomic<int>& proximo) {
    const int W = cartao.width();
    const int H = cartao.height();
    QList<Objeto_Pdf> objetos;
    QByteArray recursos;
    // Drawn in card-picture pixels with y growing downwards.
    QByteArray conteudo = "1 0 0 -1 0 " + Num(H) + " cm\n";
    // An image over a rectangle of the card (the image's first row at the top).
    auto coloca = [&](const QByteArray& nome, const QRectF& r) {
        conteudo += "q " + Num(r.width()) + " 0 0 " + Num(-r.height()) + " " + Num(r.x()) + " " +
                    Num(r.y() + r.height()) + " cm /" + nome + " Do Q\n";
    };

    if (fundo > 0) {
        recursos += "/F " + QByteArray::number(fundo) + " 0 R ";
        coloca("F", QRectF(0, 0, W, H));
    }

    // The photos over the background (the comparison below lays them over the reference too, so
    // that only what was drawn over them is stored again).
    int n = 0;
    for (const Foto_Camada& foto : camadas.Fotos) {
        if (foto.Alvo.intersected(cartao.rect()).isEmpty() || foto.Imagem.size() != foto.Alvo.size())
            continue;
        const int numero = proximo++;
        objetos.append(Imagem_Jpeg(numero, foto.Imagem, 85));
        const QByteArray nome = "P" + QByteArray::number(++n);
        recursos += "/" + nome + " " + QByteArray::number(numero) + " 0 R ";
        coloca(nome, foto.Alvo);
    }

    // What differs from the background and the photos, losslessly, under a mask.
    const Diferenca_Cartao diferenca = Diferenca_Da_Referencia(cartao, referencia, camadas.Fotos);
    if (!diferenca.Vazia) {
        const int imagem = proximo++;
        const int mascara = proximo++;
        const QByteArray rgb = Flate(diferenca.Rgb);
        const QByteArray bits = Flate(diferenca.Mascara);
        const QRect& r = diferenca.Retangulo;
        objetos.append({imagem,
                        "<< /Type /XObject /Subtype /Image /Width " + Num(r.width()) + " /Height " + Num(r.height()) +
                            " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode /Mask " +
                            QByteArray::number(mascara) + " 0 R /Length " + QByteArray::number(rgb.size()) + " >>",
                        rgb});
        objetos.append({mascara,
                        "<< /Type /XObject /Subtype /Image /Width " + Num(r.width()) + " /Height " +
                            Num(r.height()) + " /ImageMask true /Decode [1 0] /BitsPerComponent 1 /Filter /FlateDecode /Length " +
                            QByteArray::number(bits.size()) + " >>",
                        bits});
        recursos += "/C " + QByteArray::number(imagem) + " 0 R ";
        coloca("C", QRectF(r));
    }

    // The bars on top, laid out on the page's grid (Passo_Grade_Pdf): each element a whole
    // number of grid steps, every narrow element of a code as wide as every other, and the wide
    // ones two to three times as wide, so that a reader rendering at 150, 300 or 600 dpi sees
    // even modules.
    const double passo = Passo_Grade_Pdf;
    auto gradeX = [&](double x) { return (posicao.X + x * posicao.Escala_X) / passo; };
    auto gradeY = [&](double y) { return (posicao.Y + y * posicao.Escala_Y) / passo; };
    auto cartaoX = [&](double u) { return (u * passo - posicao.X) / posicao.Escala_X; };
    auto cartaoY = [&](double u) { return (u * passo - posicao.Y) / posicao.Escala_Y; };
    bool primeiraCor = true;
    uint32_t cor = 0;
    for (const Barras_Vetoriais& b : camadas.Barras) {
        if (b.Elementos.isEmpty())
            continue;
        const bool horizontal = b.Orientacao == 0;
        const int sentido = b.Orientacao == 1 ? -1 : 1;  // "Sobe" runs upwards
        const double escala = horizontal ? posicao.Escala_X : posicao.Escala_Y;
        // Across the code: from the origin over the bars' height.
        const double atravesInicio =
            horizontal ? std::round(gradeY(b.Origem.y())) : std::round(gradeX(b.Origem.x()));
        const double atravesFim = horizontal ? std::round(gradeY(b.Origem.y() + b.Altura))
                                             : std::round(gradeX(b.Origem.x() + b.Altura));
        // Along the code, in grid steps from the page's edge.
        auto grade = [&](double v) { return horizontal ? gradeX(v) : gradeY(v); };
        const double origem = horizontal ? b.Origem.x() : b.Origem.y();
        const double limite = grade(origem + sentido * b.Comprimento);
        double u = std::round(grade(origem + sentido * b.Elementos.first().X));
        double estreito = b.Elementos.first().Largura;
        for (const Elemento_Barras& e : b.Elementos)
            estreito = std::min(estreito, e.Largura);
        const double passosEstreito = std::max(1.0, std::round(estreito * escala / passo));
        for (const Elemento_Barras& e : b.Elementos) {
            double passos = std::max(1.0, std::round(e.Largura * escala / passo));
            if (e.Largura > 1.5 * estreito)
                passos = std::clamp(passos, 2 * passosEstreito, 3 * passosEstreito);
            double de = u;
            double ate = u + sentido * passos;
            u = ate;
            if (!e.Barra)
                continue;
            if (sentido > 0)
                ate = std::min(ate, limite);
            else
                ate = std::max(ate, limite);
            if ((ate - de) * sentido <= 0)
                continue;
            if (de > ate)
                std::swap(de, ate);
            const QRectF r = horizontal ? QRectF(QPointF(cartaoX(de), cartaoY(atravesInicio)),
                                                 QPointF(cartaoX(ate), cartaoY(atravesFim)))
                                        : QRectF(QPointF(cartaoX(atravesInicio), cartaoY(de)),
                                                 QPointF(cartaoX(atravesFim), cartaoY(ate)));
            if (primeiraCor || e.Cor != cor) {
                conteudo += Cor_Pdf(e.Cor);
                cor = e.Cor;
                primeiraCor = false;
            }
            conteudo += Num(r.x()) + " " + Num(r.y()) + " " + Num(r.width()) + " " + Num(r.height()) + " re f\n";
        }
    }

    const QByteArray fluxo = Flate(conteudo);
    objetos.append({numeroForma,
                    "<< /Type /XObject /Subtype /Form /BBox [0 0 " + Num(W) + " " + Num(H) +
                        "] /Resources << /XObject << " + recursos + ">> >> /Filter /FlateDecode /Length " +
                        QByteArray::number(fluxo.size()) + " >>",
                    fluxo});
    return objetos;
}

}  // namespace vestrel
