// The print quality's stretch mode on a picture of lines one pixel thin shrunk to a third: 1
// keeps every black line on white, 2 every white line on black, 3 drops some lines, 4 greys
// them; for the background, IMAGEM and photos, on the designer's screen, in the card picture,
// on the preview pages, on a paged device and in the PDF file.

#include "core/Configuracao.h"
#include "core/Pessoa.h"
#include "designer/print/Cartao_Renderizado.h"
#include "designer/print/Motor_Impressao.h"
#include "designer/print/Paginas_Previa.h"
#include "designer/print/Saida_Paginada.h"
#include "designer/print/Saida_Pdf.h"
#include "designer/render/Desenho_Tela.h"
#include "designer/render/Estica_Imagem.h"
#include "designer/render/Renderizador_Cartao.h"
#include "support/FakeServicos.h"
#include "test_desenho_apoio.h"
#include "test_impressao_apoio.h"

#include <gtest/gtest.h>
#include <QPdfWriter>
#include <QTest>
#include <algorithm>

using namespace vestrel;

namespace {

constexpr QRgb Preto = 0xFF000000;
constexpr QRgb Branco = 0xFFFFFFFF;

// Lines one pixel thin, one every seven pixels (so they fall on every place of a pixel shrunk
// from three): upright in the top half, across in the bottom half.
QImage Linhas(QSize tamanho, QRgb linha, QRgb fundo) {
    QImage img(tamanho, QImage::Format_RGB32);
    const int meio = tamanho.height() / 2;
    for (int y = 0; y < tamanho.height(); ++y)
        for (int x = 0; x < tamanho.width(); ++x)
            img.setPixel(x, y, (y < meio ? x % 7 == 1 : (y - meio) % 7 == 1) ? linha : fundo);
    return img;
}

int Mediana(QList<int> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// How each line of Linhas(origem, linha, ...) came out in its stretched picture `img`, upright
// lines first, then "|", then the lines across: L its colour, F the background's, C a grey between.
// A line is read where the target pixel that gathers it lies, along the middle of its half.
QString Leitura(const QImage& img, QSize origem, QRgb linha) {
    const int cor = qGray(linha);
    auto classe = [cor](int v) {
        if (std::abs(v - cor) <= 60)
            return QLatin1Char('L');
        if (std::abs(v - (255 - cor)) <= 60)
            return QLatin1Char('F');
        return QLatin1Char('C');
    };
    const QSize d = img.size();
    QString r;
    for (int x = 1; x < origem.width(); x += 7) {
        const int c = int(qint64(x) * d.width() / origem.width());
        QList<int> v;
        for (int y = d.height() / 8; y < 3 * d.height() / 8; ++y)
            v << qGray(img.pixel(c, y));
        r += classe(Mediana(v));
    }
    r += QLatin1Char('|');
    const int meio = origem.height() / 2;
    for (int y = meio + 1; y < origem.height(); y += 7) {
        const int l = int(qint64(y) * d.height() / origem.height());
        QList<int> v;
        for (int x = d.width() / 4; x < 3 * d.width() / 4; ++x)
            v << qGray(img.pixel(x, l));
        r += classe(Mediana(v));
    }
    return r;
}

// What a mode makes of lines of `linha` on the opposite colour.
void Confere_Modo(int16_t modo, QRgb linha, const QString& leitura) {
    SCOPED_TRACE(QStringLiteral("modo %1, linhas %2: %3")
                     .arg(modo)
                     .arg(linha == Preto ? QStringLiteral("pretas") : QStringLiteral("brancas"))
                     .arg(leitura)
                     .toStdString());
    const QStringList partes = leitura.split(QLatin1Char('|'));
    ASSERT_EQ(partes.size(), 2);
    for (const QString& p : partes) {
        ASSERT_FALSE(p.isEmpty());
        const bool mantem = (modo == 1 && linha == Preto) || (modo == 2 && linha == Branco);
        switch (modo) {
            case 1:
            case 2:
                // The colour the mode keeps keeps every line; the other colour loses them all.
                EXPECT_EQ(p, QString(p.size(), mantem ? QLatin1Char('L') : QLatin1Char('F')));
                break;
            case 3:
                // One pixel of three: some lines stay whole, the others are gone.
                EXPECT_TRUE(p.contains(QLatin1Char('L')));
                EXPECT_TRUE(p.contains(QLatin1Char('F')));
                EXPECT_FALSE(p.contains(QLatin1Char('C')));
                break;
            default:
                // Averaged: every line a grey.
                EXPECT_EQ(p, QString(p.size(), QLatin1Char('C')));
        }
    }
}

constexpr int16_t Modos[] = {1, 2, 3, 4};
constexpr QRgb Cores_Linha[] = {Preto, Branco};

// A card of 42 x 42 pixels at scale 1: the background, an IMAGEM over the whole card and a photo
// over the whole card, each a picture of 126 x 126.
TEST(QualidadeImpressao, CartaoReduzFundoImagemEFotoNoModo) {
    teste::FakeServicos svc;
    QTemporaryDir dir;
    const QSize origem(126, 126);
    Objeto_Cartao imagem;
    imagem.Tipo = Tipo_Objeto::IMAGEM;
    imagem.Sequencia = 1;
    imagem.Largura = imagem.Altura = 42;
    Objeto_Cartao foto = imagem;
    foto.Tipo = Tipo_Objeto::FOTO;
    foto.Foto_Num = 1;
    for (const QRgb linha : Cores_Linha) {
        const QImage linhas = Linhas(origem, linha, ~linha | 0xFF000000);
        // A lossless picture under the photo's name: the reader goes by its content.
        ASSERT_TRUE(linhas.save(Caminho_Foto(dir.path(), 1, 1), "PNG"));
        imagem.Imagem = linhas;
        for (const int16_t modo : Modos) {
            Renderizador_Cartao r;
            r.Modo_Impressao = modo;
            r.Pasta_Fotos = dir.path();
            Registro_Mapa pessoa;
            pessoa.Define(QStringLiteral("numero"), 1);

            Cartao lado;
            lado.Fundo = linhas;
            lado.Total_Objetos = 0;
            QImage comFundo = Renderizador_Cartao::Nova_Imagem_Cartao(42, 42);
            r.Desenha_Lado(comFundo, lado, false, false, pessoa);
            // A second card takes the background kept from the first.
            QImage segundo = Renderizador_Cartao::Nova_Imagem_Cartao(42, 42);
            r.Desenha_Lado(segundo, lado, false, false, pessoa);
            EXPECT_EQ(segundo, comFundo);
            QImage comImagem = Renderizador_Cartao::Nova_Imagem_Cartao(42, 42);
            r.Desenha_Objeto(comImagem, imagem, pessoa);
            QImage comFoto = Renderizador_Cartao::Nova_Imagem_Cartao(42, 42);
            r.Desenha_Objeto(comFoto, foto, pessoa);

            for (const QImage* c : {&comFundo, &comImagem, &comFoto})
                Confere_Modo(modo, linha, Leitura(*c, origem, linha));
        }
    }
}

// The designer's boxes of an IMAGEM and of the test photo, stretched for the screen.
TEST(QualidadeImpressao, CaixasNaTelaReduzemNoModo) {
    const QSize origem(126, 126);
    Objeto_Cartao imagem;
    imagem.Tipo = Tipo_Objeto::IMAGEM;
    imagem.Largura = imagem.Altura = 42;
    Objeto_Cartao foto = imagem;
    foto.Tipo = Tipo_Objeto::FOTO;
    Buffer_Texto buffer;
    for (const QRgb linha : Cores_Linha) {
        imagem.Imagem = Linhas(origem, linha, ~linha | 0xFF000000);
        for (const int16_t modo : Modos) {
            Contexto_Tela contexto;
            contexto.Modo_Impressao = modo;
            contexto.Foto_Teste = imagem.Imagem;
            Confere_Modo(modo, linha, Leitura(Imagem_Objeto_Tela(imagem, contexto, buffer), origem, linha));
            Confere_Modo(modo, linha, Leitura(Imagem_Objeto_Tela(foto, contexto, buffer), origem, linha));
        }
    }
}

// A picture with transparent parts keeps them; in modes 1 and 2 a target pixel takes the colour
// of the pixels it gathers that show, as opaque as the most opaque of them.
TEST(QualidadeImpressao, TransparenciaNaoDaCor) {
    QImage img(6, 3, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    img.setPixel(0, 2, qRgba(40, 80, 120, 255));  // one pixel of the first half shows
    for (const int16_t modo : {int16_t(1), int16_t(2)}) {
        SCOPED_TRACE(modo);
        const QImage r = Estica_Imagem(img, QSize(2, 1), modo).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(r.size(), QSize(2, 1));
        EXPECT_EQ(r.pixel(0, 0), qRgba(40, 80, 120, 255));
        EXPECT_EQ(qAlpha(r.pixel(1, 0)), 0);
    }
}

// The preview pages shrink each card onto the page in the run's mode.
TEST(QualidadeImpressao, PaginaDaPreviaReduzOCartaoNoModo) {
    const QSize origem(126, 126);
    for (const QRgb linha : Cores_Linha)
        for (const int16_t modo : Modos) {
            // 1200 page pixels over 120 mm: 10 pixels a millimetre, the card 42 x 42 pixels.
            Paginas_Previa paginas(QSizeF(120, 170), modo);
            paginas.Nova_Folha(1);
            paginas.Desenha_Cartao(Linhas(origem, linha, ~linha | 0xFF000000), QRectF(1, 1, 4.2, 4.2));
            const QImage pagina = paginas.Pagina(1).convertToFormat(QImage::Format_RGB32);
            Confere_Modo(modo, linha, Leitura(pagina.copy(10, 10, 42, 42), origem, linha));
        }
}

// A paged device of fewer pixels than the card picture (a printer at a low resolution, here a
// PDF writer at 254 dpi) gets the card gathered to its pixels in modes 1 and 2; the device
// stretches it itself in the others.
TEST(QualidadeImpressao, DispositivoDeBaixaResolucaoRecebeOCartaoReduzido) {
    QTemporaryDir dir;
    const QSize origem(126, 126);
    for (const QRgb linha : Cores_Linha)
        for (const int16_t modo : {int16_t(1), int16_t(2)}) {
            const QString pdf = dir.filePath(QStringLiteral("baixa%1.pdf").arg(modo));
            {
                QPdfWriter escritor(pdf);
                escritor.setPageLayout(QPageLayout(QPageSize(QSizeF(4.2, 4.2), QPageSize::Millimeter),
                                                   QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
                escritor.setResolution(254);  // 10 pixels a millimetre
                Saida_Paginada saida(escritor, modo);
                saida.Prepara(false, false);
                saida.Nova_Folha(1);
                saida.Desenha_Cartao(Linhas(origem, linha, ~linha | 0xFF000000), QRectF(0, 0, 4.2, 4.2));
                saida.Encerra();
            }
            // Each pixel of the device read at the centre of its 4 x 4 block at 1016 dpi.
            const QImage grande = teste::Renderiza_Pagina(pdf, 1, 1016, dir.path());
            ASSERT_GE(grande.width(), 168);
            QImage lida(42, 42, QImage::Format_RGB32);
            for (int y = 0; y < 42; ++y)
                for (int x = 0; x < 42; ++x)
                    lida.setPixel(x, y, grande.pixel(4 * x + 2, 4 * y + 2));
            Confere_Modo(modo, linha, Leitura(lida, origem, linha));
        }
}

// A PDF run of a card of 50.8 x 25.4 mm (192 x 96 design pixels; the card picture, twice the
// screen's resolution, 384 x 192) on a page of its size, whose background, IMAGEM or photo is a
// picture of 1152 x 576, read back at four times the picture's resolution, one value a pixel.
TEST(QualidadeImpressao, PdfLevaOCartaoReduzidoNoModo) {
    teste::FakeServicos svc;
    QTemporaryDir dir;
    Modelo_Papel modelo;
    modelo.Linhas = modelo.Colunas = 1;
    modelo.Largura = 50.8f;
    modelo.Altura = 25.4f;
    const QString arquivoModelo = teste::Grava_Modelo(dir.path(), modelo);
    const QSize origem(1152, 576);
    const QSize cartaoPixels(Pixels_Tela(2 * 50.8), Pixels_Tela(2 * 25.4));
    ASSERT_EQ(cartaoPixels, QSize(384, 192));
    enum class Onde { Fundo, Imagem, Foto };
    for (const QRgb linha : Cores_Linha) {
        const QImage linhas = Linhas(origem, linha, ~linha | 0xFF000000);
        ASSERT_TRUE(linhas.save(Caminho_Foto(dir.path(), 1, 1), "PNG"));
        for (const Onde onde : {Onde::Fundo, Onde::Imagem, Onde::Foto})
            for (const int16_t modo : Modos) {
                SCOPED_TRACE(int(onde));
                Cartao cartao;
                cartao.Lado = QStringLiteral("F");
                cartao.Modelo_Papel = arquivoModelo;
                cartao.Largura_Cartao = 50.8f;
                cartao.Altura_Cartao = 25.4f;
                Objeto_Cartao obj;
                obj.Tipo = onde == Onde::Foto ? Tipo_Objeto::FOTO : Tipo_Objeto::IMAGEM;
                obj.Foto_Num = 1;
                obj.Largura = 192;
                obj.Altura = 96;
                obj.Imagem = linhas;
                if (onde == Onde::Fundo)
                    cartao.Fundo = linhas;
                else
                    cartao.Acrescenta_Objeto(obj);

                const QString pdf = dir.filePath(QStringLiteral("cartao.pdf"));
                {
                    Saida_Pdf saida(pdf, QPageLayout(QPageSize(QSizeF(50.8, 25.4), QPageSize::Millimeter),
                                                     QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                                     QPageLayout::Millimeter));
                    Renderizador_Cartao renderizador;
                    renderizador.Modo_Impressao = modo;
                    renderizador.Pasta_Fotos = dir.path();
                    Cartao_Renderizado fonte(cartao, renderizador);
                    Motor_Impressao motor;
                    Parametros_Impressao par;
                    par.Modelo_Papel = cartao.Modelo_Papel;
                    teste::Pessoas_Teste pessoas({1});
                    const Resultado_Impressao r = motor.Imprimir_Cartao(fonte, pessoas, par, saida);
                    ASSERT_TRUE(r.Feita()) << r.Mensagem_Erro().toStdString();
                    saida.Encerra();
                }
                QTemporaryDir render;
                const QString base = render.filePath(QStringLiteral("p"));
                teste::Roda(QStringLiteral("pdftoppm"),
                            {QStringLiteral("-scale-to-x"), QStringLiteral("1536"),
                             QStringLiteral("-scale-to-y"), QStringLiteral("768"),
                             QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, base});
                const QImage grande =
                    QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
                ASSERT_EQ(grande.size(), QSize(1536, 768));
                QImage lida(cartaoPixels, QImage::Format_RGB32);
                for (int y = 0; y < lida.height(); ++y)
                    for (int x = 0; x < lida.width(); ++x)
                        lida.setPixel(x, y, grande.pixel(4 * x + 2, 4 * y + 2));
                Confere_Modo(modo, linha, Leitura(lida, origem, linha));
            }
    }
}

// The designer's background, fitted on the surface of the shown window in the quality the
// designer loaded with.
class QualidadeTela : public teste::DesenhoTeste {};

TEST_F(QualidadeTela, FundoNaSuperficieReduzNoModo) {
    for (const int16_t modo : Modos) {
        Config().tipo_impressao = modo;
        Abre_Janela();
        J().show();
        J().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&J()));
        svc_.caminhos.enqueue(Caminho(QStringLiteral("tela%1.vcb").arg(modo)));
        svc_.textos.enqueue(QStringLiteral("85x54"));
        J().Novo_Cartao();
        const QSize superficie = J().Superficie()->size();
        ASSERT_EQ(superficie.height() % 2, 0);
        const QSize origem = superficie * 3;
        for (const QRgb linha : Cores_Linha) {
            J().Cartao_Atual().Fundo = Linhas(origem, linha, ~linha | 0xFF000000);
            J().Ajusta_Imagem_Fundo();
            ASSERT_EQ(J().Superficie()->Fundo().size(), superficie);
            Confere_Modo(modo, linha, Leitura(J().Superficie()->Fundo(), origem, linha));
        }
        janela_.reset();
    }
}

}  // namespace
