// Card files and paper models the user names, through the shown windows: a path that is no file
// to read there (a FIFO, a symlink to one, a symlink to /dev/zero, a folder, a file past its
// kind's size bound) is refused at once with the window's message; and a card file made
// elsewhere, whose picture blocks are a phone's JPEGs with an EXIF orientation, is shown and
// printed upright.

#include "core/Arquivo_Guardado.h"
#include "designer/editor/Superficie_Desenho.h"
#include "designer/model/Modelo_Papel.h"
#include "designer/ui/frmModelos.h"
#include "support/Imagens_Ruins.h"
#include "test_cartao_apoio.h"
#include "test_desenho_apoio.h"
#include "test_impressao_apoio.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <functional>

using namespace vestrel;
using namespace vestrel::teste;

namespace {

class LeituraGuardadaDesenho : public DesenhoTeste {
protected:
    void SetUp() override {
        DesenhoTeste::SetUp();
        Abre_Janela();
        J().show();
        J().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&J()));
    }
    // The designer's open key, clicked by the user, the dialog answering `caminho`.
    void Abre_Cartao_Pela_Tecla(const QString& caminho) {
        QAction* acao = J().Botao_Arquivo(QStringLiteral("ABRIR"));
        ASSERT_NE(acao, nullptr);
        QWidget* botao = Filho<QToolBar>(J(), "tlbArquivo")->widgetForAction(acao);
        ASSERT_NE(botao, nullptr);
        svc_.caminhos.enqueue(caminho);
        QTest::mouseClick(botao, Qt::LeftButton);
    }
};

// A card file named in the designer's Open dialog, and a paper model named in the paper-model
// window's: the window answers at once with its message for a file it cannot read, and shows
// nothing of it.
TEST_F(LeituraGuardadaDesenho, CartaoOuModeloQueNaoEArquivoNaoPrendeAJanela) {
    const QString exemplo = Caminho(QStringLiteral("exemplo.vcb"));
    Grava_Exemplo(Cartao_Exemplo(), exemplo);
    const QString pastaCartoes = Caminho(QStringLiteral("ruins_cartao"));
    const QString pastaModelos = Caminho(QStringLiteral("ruins_modelo"));
    ASSERT_TRUE(QDir().mkpath(pastaCartoes) && QDir().mkpath(pastaModelos));
    const Caminhos_Ruins cartoes(pastaCartoes, Maior_Arquivo_Cartao, QStringLiteral(".vcb"));
    const Caminhos_Ruins modelos(pastaModelos, Maior_Arquivo_Modelo, QStringLiteral(".vpm"));
    ASSERT_TRUE(cartoes.ok && modelos.ok);
    const auto motivo = [](const Caminhos_Ruins& r, const QString& c) {
        return Motivo_Falha_Arquivo(c == r.grande ? Falha_Arquivo::Grande_Demais
                                                  : Falha_Arquivo::Nao_E_Arquivo);
    };

    for (const auto& [caso, caminho] : cartoes.Casos()) {
        SCOPED_TRACE("cartão / " + caso.toStdString());
        Abre_Cartao_Pela_Tecla(exemplo);
        ASSERT_EQ(J().Cartao_Atual().Total_Objetos, 9);
        svc_.mensagens.clear();
        Guarda_Fifo guarda(cartoes.fifo);
        Abre_Cartao_Pela_Tecla(caminho);
        EXPECT_FALSE(guarda.Preso());
        EXPECT_EQ(svc_.UltimaMensagem(), QStringLiteral("Não foi possível abrir o cartão \"%1\".\n%2")
                                             .arg(caminho, motivo(cartoes, caminho)));
        EXPECT_EQ(J().Cartao_Atual().Total_Objetos, 0);
        EXPECT_TRUE(J().Cartao_Atual().Fundo.isNull());
    }

    const QString a4 = Grava_Modelo(dir_.path(), Modelo_Crachas(), QStringLiteral("a4.vpm"));
    frmModelos modelo;
    modelo.show();
    modelo.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&modelo));
    for (const auto& [caso, caminho] : modelos.Casos()) {
        SCOPED_TRACE("modelo / " + caso.toStdString());
        svc_.caminhos.enqueue(a4);
        QTest::mouseClick(modelo.cmdAbrir, Qt::LeftButton);
        ASSERT_EQ(modelo.txtLinhas->text(), QStringLiteral("5"));
        svc_.mensagens.clear();
        Guarda_Fifo guarda(modelos.fifo);
        svc_.caminhos.enqueue(caminho);
        QTest::mouseClick(modelo.cmdAbrir, Qt::LeftButton);
        EXPECT_FALSE(guarda.Preso());
        EXPECT_EQ(svc_.UltimaMensagem(),
                  QStringLiteral("O arquivo \"%1\" não é um modelo de papel válido ou está danificado.")
                      .arg(caminho));
        EXPECT_TRUE(modelo.txtLinhas->text().isEmpty());
        EXPECT_EQ(modelo.Caminho_Modelo(), a4);
    }
}

// The picture blocks of a card file are read as picture files are: a phone's JPEG with EXIF
// orientation 6 (its pixels lying on their side) as background and in an IMAGEM object comes
// upright in the designer's card, on its surface and on the printed sheet.
TEST_F(LeituraGuardadaDesenho, BlocoJpegOrientadoAbreEImprimeEmPe) {
    const Modelo_Papel crachas = Modelo_Crachas();
    const QString arquivo = Caminho(QStringLiteral("celular.vcb"));
    {
        // The card as the designer writes it (BMP blocks), its blocks then made the phone's JPEG.
        Cartao c;
        c.Lado = QStringLiteral("F");
        c.Largura_Cartao = 85;
        c.Altura_Cartao = 54;
        c.Modelo_Papel = trabalho_.Curto(Grava_Modelo(dir_.path(), crachas));
        Objeto_Cartao imagem;
        imagem.Tipo = Tipo_Objeto::IMAGEM;
        imagem.X = 130, imagem.Y = 20, imagem.Largura = 60, imagem.Altura = 80;
        imagem.Imagem = QImage(2, 2, QImage::Format_RGB32);
        imagem.Imagem.fill(Qt::black);
        c.Acrescenta_Objeto(imagem);
        QByteArray bmp;
        ASSERT_TRUE(Monta_dados_Cartao(c, bmp));
        const QByteArray jpeg = Jpeg_Orientado(6);
        const QByteArray bloco = QByteArray::number(jpeg.size()).rightJustified(10, '0') + jpeg + '\0';
        // Header (19), no background (10), flags, count, model, one record, picture count.
        const qsizetype meio = 3 + 5 + 100 + 494 + 5;
        ASSERT_EQ(bmp.mid(19, 10), QByteArray("0000000000"));
        ASSERT_TRUE(Gravar_Arquivo(arquivo, bmp.left(19) + bloco + bmp.mid(29, meio) + bloco));
    }

    Abre_Cartao_Pela_Tecla(arquivo);
    EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
    const Cartao& aberto = J().Cartao_Atual();
    ASSERT_EQ(aberto.Total_Objetos, 1);
    EXPECT_EQ(aberto.Fundo.size(), QSize(30, 40));
    EXPECT_EQ(Canto_Vermelho(aberto.Fundo), 0);
    EXPECT_EQ(aberto.Objetos[1].Imagem.size(), QSize(30, 40));
    EXPECT_EQ(Canto_Vermelho(J().Superficie()->Imagem_Objeto(1)), 0);

    // Printed from the file, as the print-options window prints it.
    Cartao impresso;
    QString lado;
    ASSERT_TRUE(Le_dados_Cartao(arquivo, lado, false, impresso));
    const QString pdf = Caminho(QStringLiteral("celular.pdf"));
    const Resultado_Impressao r = Imprime_Pdf_A4(impresso, {1}, dir_.path(), pdf);
    ASSERT_TRUE(r.Feita()) << r.Mensagem_Erro().toStdString();
    constexpr int dpi = 100;
    ASSERT_TRUE(QDir().mkpath(Caminho(QStringLiteral("render"))));
    const QImage pagina = Renderiza_Pagina(pdf, 1, dpi, Caminho(QStringLiteral("render")));
    ASSERT_FALSE(pagina.isNull());
    const double mmPorDesenho = 85.0 / Pixels_Tela(85);
    const auto px = [&](double mm) { return qRound(mm * dpi / 25.4); };
    const QPointF canto = Posicao_Celula(crachas, {1, 1}, false);
    // The whole card (the object's box lies clear of the points looked at) and the object's box.
    EXPECT_EQ(Canto_Vermelho(pagina.copy(px(canto.x()), px(canto.y()), px(85), px(54))), 0);
    EXPECT_EQ(
        Canto_Vermelho(pagina.copy(px(canto.x() + 130 * mmPorDesenho), px(canto.y() + 20 * mmPorDesenho),
                                   px(60 * mmPorDesenho), px(80 * mmPorDesenho))),
        0);
}

}  // namespace
