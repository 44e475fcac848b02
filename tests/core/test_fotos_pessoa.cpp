// A photo from a file or a webcam frame, and deleting one: what ends up in the photo file.

#include "core/Fotos_Pessoa.h"
#include "core/Pessoa.h"
#include "support/Arquivos_Teste.h"
#include "support/FakeCaptura.h"
#include "support/LimiteArquivo.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

namespace vestrel {
namespace {

using teste::Bytes;
using teste::Codifica;
using teste::Formato;
using teste::Gif_Teste;

// Where the first pixel of a cut came from (see Quadro_Teste).
QPoint Origem_Lida(const QImage& corte) {
    const QColor c = corte.pixelColor(0, 0);
    return QPoint(c.red() + 256 * (c.blue() - 100), c.green());
}

class FotosTeste : public ::testing::Test {
protected:
    QTemporaryDir pasta_;
    QString Caminho(const QString& nome) const { return pasta_.filePath(nome); }
    void Escreve(const QString& caminho, const QByteArray& dados) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dados);
    }
};

TEST(Fotos, OrigemDoCorteDaWebCam) {
    struct Caso {
        QSize quadro, corte;
        QPoint origem;
    } casos[] = {
        {{320, 240}, {137, 161}, {93, 41}},  // the defaults: 2 pixels right of and below the centre
        {{640, 480}, {137, 161}, {253, 161}},
        {{320, 240}, {320, 240}, {2, 2}},
        {{100, 100}, {137, 161}, {-16, -28}},  // a frame smaller than the cut: halving towards zero
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Origem_Corte_WebCam(c.quadro, c.corte), c.origem)
            << c.quadro.width() << "x" << c.quadro.height();
}

TEST_F(FotosTeste, QuadroDaWebCamCortadoOuInteiro) {
    const QImage quadro = teste::Quadro_Teste();
    const QString foto = Caminho(Arquivo_Foto(7, 3));
    const QString bmp = Caminho("capt_temp.bmp");

    // The centre cut, as JPEG, from (93, 41) of the frame.
    Resultado_Foto r = Foto_da_WebCam(quadro, bmp, foto, false, QSize(137, 161));
    ASSERT_EQ(r.estado, Resultado_Foto::Estado::Gravada) << r.erro.toStdString();
    EXPECT_EQ(r.imagem.size(), QSize(137, 161));
    EXPECT_EQ(Origem_Lida(r.imagem), QPoint(93, 41));
    EXPECT_EQ(r.imagem.pixelColor(136, 160), quadro.pixelColor(93 + 136, 41 + 160));
    EXPECT_EQ(Formato(foto), "jpeg");
    EXPECT_EQ(QImage(foto).size(), QSize(137, 161));
    EXPECT_EQ(QImage(bmp), quadro.convertToFormat(QImage(bmp).format()));  // the work file: the whole frame

    // The whole frame replaces it, as the BMP bytes of the work file.
    r = Foto_da_WebCam(quadro, bmp, foto, true, QSize(137, 161));
    ASSERT_EQ(r.estado, Resultado_Foto::Estado::Gravada);
    EXPECT_EQ(r.imagem.size(), QSize(320, 240));
    EXPECT_EQ(Bytes(foto), Bytes(bmp));
    EXPECT_TRUE(Bytes(foto).startsWith("BM"));
    EXPECT_EQ(QDir(pasta_.path()).entryList(QDir::Files).size(), 2);  // no work files left
}

TEST_F(FotosTeste, FotoDeArquivoCopiaOsBytesOuRecorta) {
    const QString foto = Caminho(Arquivo_Foto(7, 1));
    const QImage origem = teste::Quadro_Teste(200, 150);
    for (const char* formato : {"GIF", "BMP", "JPEG"}) {
        SCOPED_TRACE(formato);
        const QString escolhido =
            Caminho(QStringLiteral("origem.%1").arg(QString::fromLatin1(formato).toLower()));
        const QByteArray bytes = QByteArray(formato) == "GIF" ? Gif_Teste : Codifica(origem, formato);
        Escreve(escolhido, bytes);
        // 0 and any value other than exactly 1 copy the file.
        for (int autocortar : {0, 2}) {
            const Resultado_Foto r = Foto_de_Arquivo(escolhido, foto, {autocortar, 10, 20, 50, 60});
            ASSERT_EQ(r.estado, Resultado_Foto::Estado::Gravada) << r.erro.toStdString();
            EXPECT_EQ(Bytes(foto), bytes);
            EXPECT_EQ(r.imagem.size(), QImage::fromData(bytes).size());
        }
    }
    // Autocrop: the rectangle of the settings, stored as JPEG.
    const QString bmp = Caminho("origem.bmp");
    const Resultado_Foto r = Foto_de_Arquivo(bmp, foto, {1, 10, 20, 50, 60});
    ASSERT_EQ(r.estado, Resultado_Foto::Estado::Gravada) << r.erro.toStdString();
    EXPECT_EQ(r.imagem.size(), QSize(50, 60));
    EXPECT_EQ(Origem_Lida(r.imagem), QPoint(10, 20));
    EXPECT_EQ(Formato(foto), "jpeg");
    EXPECT_EQ(QImage(foto).size(), QSize(50, 60));
}

TEST_F(FotosTeste, FalhasGuardamAFotoAntiga) {
    const QString foto = Caminho(Arquivo_Foto(7, 1));
    const QByteArray antiga = Codifica(teste::Quadro_Teste(40, 30), "BMP");
    Escreve(foto, antiga);

    // The photo's own file chosen: nothing happens.
    EXPECT_EQ(Foto_de_Arquivo(foto, foto, {}).estado, Resultado_Foto::Estado::Mesmo_Arquivo);
    // A file that is no picture.
    const QString texto = Caminho("nao_e_foto.txt");
    Escreve(texto, "isto não é uma imagem");
    Resultado_Foto r = Foto_de_Arquivo(texto, foto, {});
    EXPECT_EQ(r.estado, Resultado_Foto::Estado::Falhou);
    EXPECT_FALSE(r.erro.isEmpty());
    // Autocrop with an empty rectangle (the settings' defaults).
    const QString grande = Caminho("grande.bmp");
    Escreve(grande, Codifica(teste::Quadro_Teste(), "BMP"));
    EXPECT_EQ(Foto_de_Arquivo(grande, foto, {1, 0, 0, 0, 0}).estado, Resultado_Foto::Estado::Falhou);
    // A full disk in the middle of the write, from a file and from the webcam, both modes.
    {
        teste::Limite_Arquivo limite(1000);
        EXPECT_EQ(Foto_de_Arquivo(grande, foto, {}).estado, Resultado_Foto::Estado::Falhou);
        for (bool inteiro : {true, false}) {
            r = Foto_da_WebCam(teste::Quadro_Teste(), Caminho("capt_temp.bmp"), foto, inteiro,
                               QSize(137, 161));
            EXPECT_EQ(r.estado, Resultado_Foto::Estado::Falhou);
        }
    }
    EXPECT_EQ(Bytes(foto), antiga);
    EXPECT_EQ(QDir(pasta_.path()).entryList({"*.jpg*"}, QDir::Files), QStringList{Arquivo_Foto(7, 1)});
}

TEST_F(FotosTeste, ExcluiFoto) {
    const QString foto = Caminho(Arquivo_Foto(7, 2));
    QString erro = "x";
    EXPECT_FALSE(Exclui_Foto(foto, &erro));  // no such file: nothing, no error
    EXPECT_TRUE(erro.isEmpty());
    Escreve(foto, "dados");
    EXPECT_TRUE(Exclui_Foto(foto, &erro));
    EXPECT_FALSE(QFile::exists(foto));
}

}  // namespace
}  // namespace vestrel
