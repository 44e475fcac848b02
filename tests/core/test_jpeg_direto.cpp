// The direct JPEG decoder against the toolkit's picture reader: a plain file decoded straight
// into its pixels gives the reader's picture to the bit, and every other file is left to the
// reader, so that the one picture reader reads every JPEG as it did.

#include "core/Arquivo_Imagem.h"
#include "core/Jpeg_Direto.h"
#include "support/Arquivos_Teste.h"
#include "support/Imagens_Ruins.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <cstring>

namespace vestrel {
namespace {

using namespace teste;

// A picture whose neighbouring pixels differ (a gradient, a disc and a seeded scatter), so that
// the transform's rounding, the chroma upsampling at every edge and the colour conversion all
// matter; its size is no multiple of the 16-pixel blocks.
QImage Foto_Teste(int largura, int altura) {
    QImage foto(largura, altura, QImage::Format_RGB32);
    uint32_t semente = 12345;
    for (int y = 0; y < altura; ++y)
        for (int x = 0; x < largura; ++x) {
            semente = semente * 1103515245u + 12345u;
            const int ruido = int(semente >> 27);
            foto.setPixel(
                x, y, qRgb((x * 255 / largura + ruido) & 255, (y * 255 / altura) ^ ruido, (x + y) * 3 & 255));
        }
    QPainter p(&foto);
    p.setBrush(QColor(250, 220, 190));
    p.drawEllipse(largura / 4, altura / 5, largura / 2, altura / 2);
    return foto;
}

QByteArray Jpeg(const QImage& imagem, int qualidade, bool progressivo = false,
                const QString& comentario = {}) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter escritor(&buffer, "jpeg");
    escritor.setQuality(qualidade);
    escritor.setProgressiveScanWrite(progressivo);
    if (!comentario.isEmpty())
        escritor.setText(QStringLiteral("Description"), comentario);
    EXPECT_TRUE(escritor.write(imagem));
    return bytes;
}

// The toolkit's reader as the picture reader called it before the direct decoder.
QImage Pelo_Leitor(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader leitor(&buffer);
    leitor.setDecideFormatFromContent(true);
    leitor.setAutoTransform(true);
    return leitor.read();
}

// The same picture to the bit: format, size, density, texts and every byte of every row (the
// filler byte of 32-bit pixels included).
void Espera_Igual(const QImage& obtida, const QImage& esperada) {
    ASSERT_EQ(obtida.isNull(), esperada.isNull());
    if (esperada.isNull())
        return;
    ASSERT_EQ(obtida.format(), esperada.format());
    ASSERT_EQ(obtida.size(), esperada.size());
    EXPECT_EQ(obtida.dotsPerMeterX(), esperada.dotsPerMeterX());
    EXPECT_EQ(obtida.dotsPerMeterY(), esperada.dotsPerMeterY());
    EXPECT_EQ(obtida.textKeys(), esperada.textKeys());
    EXPECT_EQ(obtida.colorSpace(), esperada.colorSpace());
    const qsizetype linha = qsizetype(esperada.width()) * esperada.depth() / 8;
    int diferentes = 0;
    for (int y = 0; y < esperada.height(); ++y)
        diferentes += std::memcmp(obtida.constScanLine(y), esperada.constScanLine(y), size_t(linha)) != 0;
    EXPECT_EQ(diferentes, 0) << "linhas diferentes";
}

TEST(JpegDireto, MesmaImagemQueOLeitorOuDeixaParaEle) {
    const QImage foto = Foto_Teste(237, 314);
    QImage densidade = foto;
    densidade.setDotsPerMeterX(11811);  // 300 dpi
    densidade.setDotsPerMeterY(11811);
    QByteArray cortado = Jpeg(foto, 85);
    cortado.truncate(cortado.size() * 2 / 3);
    // Whole to the segment walk, cut short to the decoder, which warns and makes up the rest.
    const QByteArray cortadoComFim = cortado + QByteArray("\xFF\xD9", 2);
    QByteArray estragado = Jpeg(foto, 85);
    for (qsizetype i = estragado.size() / 2; i < estragado.size() / 2 + 40; ++i)
        estragado[i] = char(0xFF);  // marks where compressed data should be
    struct Caso {
        const char* nome;
        QByteArray bytes;
        bool direto;            // decoded here rather than by the reader
        bool recusado = false;  // refused by the picture reader as cut short
    };
    const QList<Caso> casos = {
        {"cor 4:2:0", Jpeg(foto, 85), true},
        {"cor 4:4:4", Jpeg(foto, 95), true},
        {"cor pequena, qualidade baixa", Jpeg(Foto_Teste(9, 7), 30), true},
        {"cinza", Jpeg(foto.convertToFormat(QImage::Format_Grayscale8), 85), true},
        {"densidade em pontos por polegada", Jpeg(densidade, 85), true},
        {"progressivo", Jpeg(foto, 85, true), false},
        {"com comentário", Jpeg(foto, 85, false, QStringLiteral("foto do crachá")), false},
        {"orientação EXIF 6", Jpeg_Orientado(6), false},
        {"orientação EXIF 1", Jpeg_Orientado(1), false},
        {"cortado", cortado, false, true},
        {"cortado, com a marca do fim", cortadoComFim, false},
        {"dados estragados", estragado, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::optional<QImage> direta = Decodifica_Jpeg_Direto(c.bytes, qint64(1) << 30);
        EXPECT_EQ(direta.has_value(), c.direto);
        const QImage esperada = Pelo_Leitor(c.bytes);
        if (direta)
            Espera_Igual(*direta, esperada);
        // The picture reader gives what the toolkit's reader gives, by whichever road; a picture
        // cut short stays refused.
        Espera_Igual(Decodifica_Imagem(c.bytes), c.recusado ? QImage() : esperada);
    }
    // A plain file past the bound it is given goes to the reader, which applies the caller's.
    EXPECT_FALSE(Decodifica_Jpeg_Direto(Jpeg(foto, 85), qint64(foto.width()) * foto.height() * 4 - 1));
    EXPECT_FALSE(Decodifica_Jpeg_Direto(Gif_Teste, qint64(1) << 30));
}

// The toolkit's writer with Huffman tables made for the picture, as the PDF writer called it.
QByteArray Pelo_Escritor(const QImage& imagem, int qualidade) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter escritor(&buffer, "jpeg");
    escritor.setQuality(qualidade);
    escritor.setOptimizedWrite(true);
    EXPECT_TRUE(escritor.write(imagem));
    return bytes;
}

// The file written from the 32-bit rows as they lie is the writer's, byte for byte: header,
// density (the default, dots per inch and per centimetre), tables and scan; pictures the writer
// would store more of (a text) are left to it.
TEST(JpegDireto, GravaOMesmoArquivoQueOEscritor) {
    QImage porPolegada = Foto_Teste(150, 200);
    porPolegada.setDotsPerMeterX(11811);
    porPolegada.setDotsPerMeterY(11811);
    QImage porCm = Foto_Teste(31, 17);
    porCm.setDotsPerMeterX(4000);
    porCm.setDotsPerMeterY(6000);
    struct Caso {
        const char* nome;
        QImage imagem;
        int qualidade;
    };
    const QList<Caso> casos = {
        {"foto do cartão", Foto_Teste(150, 200), 80}, {"pontos por polegada", porPolegada, 80},
        {"pontos por centímetro", porCm, 60},         {"um pixel", Foto_Teste(1, 1), 80},
        {"qualidade alta", Foto_Teste(64, 48), 90},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QByteArray direto = Codifica_Jpeg_Direto(c.imagem, c.qualidade);
        ASSERT_FALSE(direto.isEmpty());
        EXPECT_EQ(direto, Pelo_Escritor(c.imagem, c.qualidade));
    }
    QImage comTexto = Foto_Teste(20, 20);
    comTexto.setText(QStringLiteral("Description"), QStringLiteral("crachá"));
    EXPECT_TRUE(Codifica_Jpeg_Direto(comTexto, 80).isEmpty());
    EXPECT_TRUE(Codifica_Jpeg_Direto(comTexto.convertToFormat(QImage::Format_RGB888), 80).isEmpty());
}

// Seeded byte changes in a plain file's tables, frame and scan: whatever the direct decoder
// takes comes out as the reader's picture, and what it refuses the reader judges.
TEST(JpegDireto, BytesMudadosDaoOQueOLeitorDa) {
    const QByteArray original = Jpeg(Foto_Teste(40, 30), 75);
    uint32_t semente = 2024;
    auto proximo = [&semente] {
        semente = semente * 1664525u + 1013904223u;
        return semente >> 8;
    };
    int tomados = 0;
    for (int caso = 0; caso < 1000; ++caso) {
        QByteArray bytes = original;
        const int mudancas = 1 + int(proximo() % 3);
        for (int m = 0; m < mudancas; ++m)
            bytes[qsizetype(proximo() % uint32_t(bytes.size()))] = char(proximo());
        SCOPED_TRACE(caso);
        if (const std::optional<QImage> direta = Decodifica_Jpeg_Direto(bytes, qint64(1) << 30)) {
            ++tomados;
            Espera_Igual(*direta, Pelo_Leitor(bytes));
        }
        if (HasFailure())
            return;
    }
    // About half the changed files decode without a warning and are taken here.
    EXPECT_GT(tomados, 100);
}

}  // namespace
}  // namespace vestrel
