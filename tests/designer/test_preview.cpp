// The preview window and its pages: page chooser, panning, Voltar; pages kept packed.

#include "designer/print/Paginas_Previa.h"
#include "designer/render/ModoImpressao.h"
#include "designer/ui/frmPreview.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

using namespace vestrel;

namespace {

// Three A4 pages, each with one card of its own colour.
std::shared_ptr<Paginas_Previa> Tres_Paginas() {
    // The 200 x 287 mm page comes out at 1200 x 1722 pixels, 6 per mm.
    auto paginas = std::make_shared<Paginas_Previa>(QSizeF(200, 287));
    for (int n = 1; n <= 3; ++n) {
        paginas->Nova_Folha(n);
        QImage cartao(100, 60, QImage::Format_RGB32);
        // Red 60, 120 and 180 for pages 1 to 3, so one pixel tells which page is shown.
        cartao.fill(QColor(n * 60, 0, 0));
        // 10 mm and 50 x 30 mm at 6 pixels a mm put the card at (60,60)-(360,240) on its page.
        paginas->Desenha_Cartao(cartao, QRectF(10, 10, 50, 30));
    }
    // Called once after the last card, before any page is read back.
    paginas->Termina();
    return paginas;
}

// Sends the event synchronously, so its handler has run on return; `botao` is the button that
// changed and `botoes` the buttons held, so moves pass NoButton with the held button. The global
// position is mapped from the widget-local point.
void Mouse(QWidget* w, QEvent::Type tipo, QPoint p, Qt::MouseButton botao, Qt::MouseButtons botoes) {
    QMouseEvent e(tipo, QPointF(p), w->mapToGlobal(QPointF(p)), botao, botoes, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

}  // namespace

TEST(PaginasPrevia, GuardaAsPaginasCompactadasSemPerda) {
    auto paginas = Tres_Paginas();
    ASSERT_EQ(paginas->Paginas(), 3);
    const QSize tamanho = paginas->Tamanho_Pagina();
    EXPECT_EQ(tamanho, QSize(1200, 1722));  // 287 x 1200 / 200
    // 6 page pixels per mm: the card covers (60,60)-(360,240).
    for (int n = 1; n <= 3; ++n) {
        const QImage p = paginas->Pagina(n);
        // (200,150) lies inside the card's pixels; (600,600) lies outside them.
        EXPECT_EQ(p.pixelColor(200, 150), QColor(n * 60, 0, 0));
        EXPECT_EQ(p.pixelColor(600, 600), QColor(Qt::white));
    }
    // Asking for a page past the three kept gives a null image.
    EXPECT_TRUE(paginas->Pagina(4).isNull());
    EXPECT_LT(paginas->Bytes_Guardados(), 3 * 200 * 1024);  // mostly white pages pack small
}

TEST(PaginasPrevia, ModeloDeitadoViraAPagina) {
    Paginas_Previa paginas(QSizeF(200, 287));
    // A true first argument lays the page on its side: 287 x 200 mm, and 200 x 1200 / 287 = 836.2
    // gives 836 rows.
    paginas.Prepara(true, false);
    EXPECT_EQ(paginas.Pagina_mm(), QSizeF(287, 200));
    EXPECT_EQ(paginas.Tamanho_Pagina(), QSize(1200, 836));
}

TEST(PaginasPrevia, CartaoReduzidoNoModoDaQualidadeDeImpressao) {
    // One-pixel black and white columns shrunk onto the page: halftone (4) averages them into
    // greys, the other stretch modes pick whole pixels.
    QImage listras(100, 60, QImage::Format_RGB32);
    for (int x = 0; x < listras.width(); ++x)
        for (int y = 0; y < listras.height(); ++y)
            listras.setPixelColor(x, y, x % 2 ? Qt::black : Qt::white);
    // The 5 x 3 mm card lands on page pixels 60..89 x 60..77; the counted window 62..87 x 62..75
    // stays off its edges, so 26 x 14 = 364 pixels are read.
    for (int16_t modo : {1, 3, 4}) {
        SCOPED_TRACE(modo);
        Paginas_Previa paginas(QSizeF(200, 287), modo);
        paginas.Nova_Folha(1);
        paginas.Desenha_Cartao(listras, QRectF(10, 10, 5, 3));  // 30 x 18 page pixels
        paginas.Termina();
        const QImage p = paginas.Pagina(1);
        int cinzas = 0;
        for (int x = 62; x < 88; ++x)
            for (int y = 62; y < 76; ++y) {
                const int v = p.pixelColor(x, y).red();
                // Anything between near-black and near-white counts as a grey.
                if (v > 40 && v < 215)
                    ++cinzas;
            }
        if (modo == 4)
            EXPECT_GT(cinzas, 100);
        else
            EXPECT_EQ(cinzas, 0);
    }
}

TEST(JanelaPreview, PaginasNoEscolhedorEPaginaNaOrigem) {
    QWidget desenho;
    frmPreview janela(&desenho);
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Vestrel - PRÉ-VISUALIZAÇÃO"));
    EXPECT_EQ(janela.Pagina_Mostrada(), 0);  // the white template
    janela.Define_Paginas(Tres_Paginas());
    janela.show();
    // Fills the chooser with one entry per page and shows page 1 at the origin.
    janela.Previsualizar();
    ASSERT_EQ(janela.cmbPagina->count(), 3);
    EXPECT_EQ(janela.cmbPagina->itemText(0), QStringLiteral("Página 1"));
    EXPECT_EQ(janela.cmbPagina->itemText(2), QStringLiteral("Página 3"));
    EXPECT_EQ(janela.Pagina_Mostrada(), 1);
    EXPECT_EQ(janela.Posicao_Pagina(), QPoint(0, 0));

    // Pan page 1, then choose page 2 and page 1 again: each comes back at (0, 0).
    QLabel* pagina = janela.picPreview;
    Mouse(pagina, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::LeftButton);
    Mouse(pagina, QEvent::MouseMove, {70, 140}, Qt::NoButton, Qt::LeftButton);
    Mouse(pagina, QEvent::MouseButtonRelease, {70, 140}, Qt::LeftButton, Qt::NoButton);
    // Dragging from (100,100) to (70,140) moves the page by the mouse's offset, (-30, 40).
    EXPECT_EQ(janela.Posicao_Pagina(), QPoint(-30, 40));
    janela.cmbPagina->setCurrentIndex(1);
    EXPECT_EQ(janela.Pagina_Mostrada(), 2);
    EXPECT_EQ(janela.Posicao_Pagina(), QPoint(0, 0));
    // Page 2's card red, 120, shows in the label's pixmap.
    EXPECT_EQ(pagina->pixmap().toImage().pixelColor(200, 150), QColor(120, 0, 0));
    janela.cmbPagina->setCurrentIndex(0);
    EXPECT_EQ(janela.Posicao_Pagina(), QPoint(0, 0));

    // Choosing the page already shown after panning it also puts it back at (0, 0).
    Mouse(pagina, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::LeftButton);
    Mouse(pagina, QEvent::MouseMove, {60, 80}, Qt::NoButton, Qt::LeftButton);
    Mouse(pagina, QEvent::MouseButtonRelease, {60, 80}, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(janela.Posicao_Pagina(), QPoint(-40, -20));
    // The index is already 0, so setCurrentIndex would change nothing; emitting activated makes
    // the same choice still reset the position.
    emit janela.cmbPagina->activated(0);
    EXPECT_EQ(janela.Pagina_Mostrada(), 1);
    EXPECT_EQ(janela.Posicao_Pagina(), QPoint(0, 0));
}

TEST(JanelaPreview, ArrastoSoComOBotaoEsquerdoEForaDaOrigem) {
    frmPreview janela;
    janela.Define_Paginas(Tres_Paginas());
    janela.show();
    janela.Previsualizar();
    QLabel* pagina = janela.picPreview;

    // A press exactly at the page's pixel (0, 0) stores a start point that counts as none.
    Mouse(pagina, QEvent::MouseButtonPress, {0, 0}, Qt::LeftButton, Qt::LeftButton);
    Mouse(pagina, QEvent::MouseMove, {50, 50}, Qt::NoButton, Qt::LeftButton);
    Mouse(pagina, QEvent::MouseButtonRelease, {50, 50}, Qt::LeftButton, Qt::NoButton);
    // The drag starting at (0,0) is treated as no drag, so the move leaves the page where it was.
    EXPECT_EQ(janela.Posicao_Pagina(), QPoint(0, 0));

    // The right button does not pan; its release clears the start point.
    Mouse(pagina, QEvent::MouseButtonPress, {100, 100}, Qt::RightButton, Qt::RightButton);
    Mouse(pagina, QEvent::MouseMove, {150, 150}, Qt::NoButton, Qt::RightButton);
    Mouse(pagina, QEvent::MouseButtonRelease, {150, 150}, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(janela.Posicao_Pagina(), QPoint(0, 0));
    Mouse(pagina, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    Mouse(pagina, QEvent::MouseMove, {20, 30}, Qt::NoButton, Qt::LeftButton);
    // With no release yet, the position follows the move: (20,30) minus (10,10).
    EXPECT_EQ(janela.Posicao_Pagina(), QPoint(10, 20));
}

TEST(JanelaPreview, VoltarDevolveODesenhoHabilitado) {
    for (bool habilitado : {false, true}) {
        QWidget desenho;
        desenho.setEnabled(habilitado);
        auto* janela = new frmPreview(&desenho);
        // Heap window deleted on close; the posted delete is run at the end of each iteration.
        janela->setAttribute(Qt::WA_DeleteOnClose);
        auto paginas = Tres_Paginas();
        // After the move the window holds the pages; the weak pointer shows whether any owner is
        // left.
        std::weak_ptr<Paginas_Previa> fraco = paginas;
        janela->Define_Paginas(std::move(paginas));
        janela->show();
        janela->Previsualizar();
        janela->cmdVoltar->click();
        EXPECT_TRUE(desenho.isEnabled());
        // Voltar re-enables the drawing widget whatever its state before and drops the pages.
        EXPECT_TRUE(fraco.expired());  // the pages are released
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST(JanelaPreview, FaixaDoTituloArrastaAJanela) {
    frmPreview janela;
    janela.show();
    const QPoint antes = janela.pos();
    QLabel* faixa = janela.lblTitulo;
    Mouse(faixa, QEvent::MouseButtonPress, {20, 10}, Qt::LeftButton, Qt::LeftButton);
    Mouse(faixa, QEvent::MouseMove, {50, 35}, Qt::NoButton, Qt::LeftButton);
    Mouse(faixa, QEvent::MouseButtonRelease, {50, 35}, Qt::LeftButton, Qt::NoButton);
    // Press at (20,10) and move to (50,35) on the title strip shift the window by (30, 25).
    EXPECT_EQ(janela.pos() - antes, QPoint(30, 25));
}
