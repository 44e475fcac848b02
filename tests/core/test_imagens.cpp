// Picture procedures: JPEG save, crop, fit, gradient, 3-D border, colour channels, printer.

#include "core/Arquivo_Imagem.h"
#include "core/Imagens.h"
#include "core/ui/Borda3D.h"
#include "support/Arquivos_Teste.h"
#include "support/FakeServicos.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

using namespace vestrel;

namespace {

QImage Quadriculado(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QPainter p(&img);
    p.fillRect(0, 0, w / 2, h / 2, Qt::red);
    return img;
}

}  // namespace

TEST(GravaJpeg, WritesJpegAndRefusesAnExistingTarget) {
    QTemporaryDir pasta;
    const QString alvo = pasta.filePath("00001P01.jpg");
    const QImage foto = Quadriculado(60, 40);
    QString erro;
    ASSERT_TRUE(Grava_Jpeg(foto, alvo, &erro)) << erro.toStdString();
    EXPECT_EQ(teste::Formato(alvo), "jpeg");
    const QImage lida = Le_Arquivo_Imagem(alvo).imagem;
    EXPECT_EQ(lida.size(), foto.size());
    EXPECT_LT(qAbs(qRed(lida.pixel(5, 5)) - 255), 40);  // still red where it was red
    // Nothing but the JPEG is left in the folder.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{"00001P01.jpg"});

    // An existing file is kept as it was.
    const QByteArray antes = [&] {
        QFile f(alvo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    EXPECT_FALSE(Grava_Jpeg(Quadriculado(10, 10), alvo, &erro));
    EXPECT_FALSE(erro.isEmpty());
    QFile f(alvo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 1);

    // Asked to, it replaces the file only with a complete new one.
    ASSERT_TRUE(Grava_Jpeg(Quadriculado(10, 10), alvo, &erro, true));
    EXPECT_EQ(Le_Arquivo_Imagem(alvo).imagem.size(), QSize(10, 10));
}

TEST(GravaJpeg, FailuresAreReported) {
    QTemporaryDir pasta;
    QString erro;
    EXPECT_FALSE(Grava_Jpeg(QImage(), pasta.filePath("a.jpg"), &erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_FALSE(Grava_Jpeg(Quadriculado(4, 4), pasta.filePath("nao/existe/a.jpg"), &erro));
    EXPECT_FALSE(QFile::exists(pasta.filePath("a.jpg")));
}

TEST(CortaFoto, TakesTheRectangleAndItsSize) {
    const QImage foto = Quadriculado(100, 80);  // red top-left 50 x 40
    const QImage corte = Corta_Foto(foto, 40, 30, 20, 20);
    ASSERT_EQ(corte.size(), QSize(20, 20));
    EXPECT_EQ(QColor(corte.pixel(0, 0)), QColor(Qt::red));     // (40,30) of the source
    EXPECT_EQ(QColor(corte.pixel(15, 15)), QColor(Qt::blue));  // (55,45)
    // Beyond the source: the background.
    const QImage fora = Corta_Foto(foto, 90, 70, 20, 20, Qt::green);
    EXPECT_EQ(QColor(fora.pixel(15, 15)), QColor(Qt::green));
    EXPECT_TRUE(Corta_Foto(foto, 0, 0, 0, 10).isNull());
}

TEST(EncaixaImagem, BoxShrinksToKeepProportions) {
    struct {
        QSize alvo, fonte;
        bool prop;
        QSize esperado;
    } casos[] = {
        {{137, 161}, {400, 300}, true, {137, 103}},  // 102.75 -> 103: loses height
        {{137, 161}, {300, 400}, true, {121, 161}},  // h 183 too high: w 120.75 -> 121
        {{137, 161}, {137, 161}, true, {137, 161}},
        {{100, 100}, {200, 1}, true, {100, 1}},       // never below one pixel
        {{137, 161}, {400, 300}, false, {137, 161}},  // stretched: the box keeps its size
        {{137, 161}, {300, 400}, false, {137, 161}},
        {{10, 10}, {4, 2}, true, {10, 5}},
        {{10, 10}, {8, 3}, true, {10, 4}},  // 3.75 -> 4
        {{10, 20}, {2, 5}, true, {8, 20}},  // h 25 too high: w = 8
    };
    for (const auto& c : casos) {
        QSize alvo = c.alvo;
        const QImage r = Encaixa_Imagem(Quadriculado(c.fonte.width(), c.fonte.height()), alvo, c.prop);
        EXPECT_EQ(alvo, c.esperado) << c.fonte.width() << "x" << c.fonte.height();
        EXPECT_EQ(r.size(), c.esperado);
    }
    // Drawn from the top-left: the red quarter of the source is the red quarter of the box.
    QSize alvo(137, 161);
    const QImage r = Encaixa_Imagem(Quadriculado(400, 300), alvo, true);
    EXPECT_EQ(QColor(r.pixel(10, 10)).red(), 255);
    EXPECT_EQ(QColor(r.pixel(130, 100)).blue(), 255);
    // An empty source leaves the box alone.
    QSize intacto(137, 161);
    EXPECT_TRUE(Encaixa_Imagem(QImage(), intacto, true).isNull());
    EXPECT_EQ(intacto, QSize(137, 161));
}

TEST(Degrade, LinesStepFromTheFirstColourToTheSecond) {
    QImage img(8, 4, QImage::Format_RGB32);
    img.fill(Qt::black);
    Degrade(img, "H", 0, 0, 0, 40, 80, 200);                // N = 4 rows, steps 10, 20, 50
    EXPECT_EQ(QColor(img.pixel(3, 0)), QColor(Qt::black));  // row 0 untouched
    EXPECT_EQ(QColor(img.pixel(0, 1)), QColor(10, 20, 50));
    EXPECT_EQ(QColor(img.pixel(7, 3)), QColor(30, 60, 150));

    QImage v(4, 8, QImage::Format_RGB32);
    v.fill(Qt::black);
    Degrade(v, "h", 0, 0, 0, 40, 0, 0);  // lower case: vertical lines over N = 4 columns
    EXPECT_EQ(QColor(v.pixel(0, 5)), QColor(Qt::black));
    EXPECT_EQ(QColor(v.pixel(1, 7)), QColor(10, 0, 0));
    EXPECT_EQ(QColor(v.pixel(3, 0)), QColor(30, 0, 0));

    // Halves go to the even neighbour: 1 step of 2.5 -> 2, then 5, 7.5 -> 8.
    QImage m(1, 4, QImage::Format_RGB32);
    m.fill(Qt::black);
    Degrade(m, "H", 0, 0, 0, 10, 0, 0);
    EXPECT_EQ(QColor(m.pixel(0, 1)).red(), 2);
    EXPECT_EQ(QColor(m.pixel(0, 2)).red(), 5);
    EXPECT_EQ(QColor(m.pixel(0, 3)).red(), 8);

    // A palette picture is painted all the same.
    QImage indexada = QImage(2, 4, QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8);
    Degrade(indexada, "H", 0, 0, 0, 40, 80, 200);
    EXPECT_EQ(QColor(indexada.pixel(1, 2)), QColor(20, 40, 100));
}

TEST(Borda3D, EtchedLinesAndWhitePenAfterwards) {
    QImage img(110, 60, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);  // a smoothing painter still gets crisp lines
    Borda_3D(1, 1, 99, 49, p, 0xC0C0C0);
    EXPECT_TRUE(p.testRenderHint(QPainter::Antialiasing));
    EXPECT_EQ(p.pen().color(), QColor(Qt::white));
    p.end();
    const QColor cinza(0xC0, 0xC0, 0xC0), branco(Qt::white);
    EXPECT_EQ(QColor(img.pixel(50, 1)), cinza);   // top edge
    EXPECT_EQ(QColor(img.pixel(50, 49)), cinza);  // bottom edge
    EXPECT_EQ(QColor(img.pixel(1, 25)), cinza);   // left edge
    EXPECT_EQ(QColor(img.pixel(99, 25)), cinza);  // right edge
    EXPECT_EQ(QColor(img.pixel(50, 0)), branco);
    EXPECT_EQ(QColor(img.pixel(50, 48)), branco);
    EXPECT_EQ(QColor(img.pixel(0, 25)), branco);
    EXPECT_EQ(QColor(img.pixel(98, 25)), branco);
    EXPECT_EQ(QColor(img.pixel(50, 25)), QColor(Qt::black));  // inside untouched
    // Lines stop short of their end points: the coloured edges run whole under the white
    // lines' ends, and the far corners stay unpainted.
    EXPECT_EQ(QColor(img.pixel(99, 48)), cinza);
    EXPECT_EQ(QColor(img.pixel(98, 49)), cinza);
    EXPECT_EQ(QColor(img.pixel(98, 0)), branco);
    EXPECT_EQ(QColor(img.pixel(0, 48)), branco);
    for (const QPoint canto : {QPoint(99, 49), QPoint(99, 0), QPoint(0, 49), QPoint(0, 0)})
        EXPECT_EQ(QColor(img.pixel(canto)), QColor(Qt::black)) << canto.x() << "," << canto.y();
}

TEST(SeparaRGB, ChannelsOfTheColour) {
    struct {
        uint32_t cor;
        int r, g, b;
    } casos[] = {{0x244800, 0, 72, 36}, {0xFFFFFF, 255, 255, 255}, {0x92A480, 128, 164, 146}, {0, 0, 0, 0}};
    for (const auto& c : casos) {
        int16_t r = -1, g = -1, b = -1;
        Separa_RGB(r, g, b, c.cor);
        EXPECT_EQ(r, c.r);
        EXPECT_EQ(g, c.g);
        EXPECT_EQ(b, c.b);
    }
}
