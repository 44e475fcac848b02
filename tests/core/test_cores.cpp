// The colour scheme reaches a window's controls by kind, offscreen.

#include "core/Configuracao.h"
#include "core/Numeros.h"
#include "core/ui/Cores.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <memory>

using namespace vestrel;

namespace {

// Reads the Window role of the palette. Texto below reads WindowText, the text colour the scheme
// sets.
QColor Fundo(const QWidget* w) {
    return w->palette().color(QPalette::Window);
}
QColor Texto(const QWidget* w) {
    return w->palette().color(QPalette::WindowText);
}

// A window with one control of each kind.
struct Janela {
    // The window name is passed in because the scheme depends on it: frmFiltrar gets the list
    // colour on some controls. The object names matter too, since picFoto and lblNome are both
    // QLabel yet the tests check them differently.
    explicit Janela(const QString& nome) : janela(std::make_unique<QWidget>()) {
        janela->setObjectName(nome);
        auto* layout = new QVBoxLayout(janela.get());
        // Each control is added to the layout, which parents it to janela. The unique_ptr then
        // deletes the window with all its children.
        auto add = [&](QWidget* w, const char* n) {
            w->setObjectName(QLatin1String(n));
            layout->addWidget(w);
            return w;
        };
        rotulo = static_cast<QLabel*>(add(new QLabel("Nome:"), "lblNome"));
        moldura = static_cast<QGroupBox*>(add(new QGroupBox("Grupo"), "fraGrupo"));
        selecao = static_cast<QCheckBox*>(add(new QCheckBox("Marcado"), "chkSel"));
        opcao = static_cast<QRadioButton*>(add(new QRadioButton("Nome"), "optNome"));
        figura = static_cast<QLabel*>(add(new QLabel, "picFoto"));
        painel = static_cast<QFrame*>(add(new QFrame, "pnlTopo"));
        caixa = static_cast<QLineEdit*>(add(new QLineEdit, "txtNome"));
        lista = static_cast<QListWidget*>(add(new QListWidget, "lstGrupos"));
        botao = static_cast<QPushButton*>(add(new QPushButton("OK"), "cmdOk"));
        // Parented to the group box rather than the layout, to show that nested controls are
        // reached as well.
        interno = new QLabel("dentro", moldura);  // nested controls count too
        interno->setObjectName("lblDentro");
    }
    std::unique_ptr<QWidget> janela;
    QLabel *rotulo, *figura, *interno;
    QGroupBox* moldura;
    QCheckBox* selecao;
    QRadioButton* opcao;
    QFrame* painel;
    QLineEdit* caixa;
    QListWidget* lista;
    QPushButton* botao;
};

class CoresTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The whole Configuracao is saved here and restored in TearDown, so the colours set for
        // these tests do not leak into others.
        antes = Config();
        Config().cor_fundo = 0x244800;
        Config().cor_frente = 0xFFFFFF;
        // Uses the same formula as the load, which gives 0x92A480 for these two colours.
        Config().cor_lista = Calcula_Cor_Lista(0x244800, 0xFFFFFF);
    }
    void TearDown() override { Config() = antes; }
    Configuracao antes;
    const QColor fundo = CorParaQColor(0x244800);
    const QColor frente = CorParaQColor(0xFFFFFF);
    const QColor lista = CorParaQColor(0x92A480);
};

}  // namespace

TEST_F(CoresTest, SecondaryWindowGetsBackgroundsAndTexts) {
    Janela j("frmGrupos");
    // Captured before the colours are applied, to show Cores_Janela leaves button text untouched.
    const QColor textoBotao = j.botao->palette().color(QPalette::ButtonText);
    // The second argument is a sample label. As the third test shows, its text colour decides
    // whether the text step runs.
    Cores_Janela(j.janela.get(), j.rotulo);

    EXPECT_EQ(Fundo(j.janela.get()), fundo);
    for (QWidget* w :
         {static_cast<QWidget*>(j.moldura), static_cast<QWidget*>(j.selecao), static_cast<QWidget*>(j.opcao),
          static_cast<QWidget*>(j.figura), static_cast<QWidget*>(j.painel)}) {
        EXPECT_EQ(Fundo(w), fundo) << w->objectName().toStdString();
        // Without autoFillBackground, a child widget does not paint its palette's Window colour,
        // so the fill must be switched on too.
        EXPECT_TRUE(w->autoFillBackground()) << w->objectName().toStdString();
    }
    for (QWidget* w :
         {static_cast<QWidget*>(j.rotulo), static_cast<QWidget*>(j.moldura), static_cast<QWidget*>(j.selecao),
          static_cast<QWidget*>(j.opcao), static_cast<QWidget*>(j.interno)})
        EXPECT_EQ(Texto(w), frente) << w->objectName().toStdString();
    // Boxes, lists and buttons keep their own colours.
    EXPECT_FALSE(j.caixa->palette().isBrushSet(QPalette::Active, QPalette::Window));
    EXPECT_FALSE(j.lista->palette().isBrushSet(QPalette::Active, QPalette::Window));
    EXPECT_EQ(j.botao->palette().color(QPalette::ButtonText), textoBotao);
}

TEST_F(CoresTest, FilterWindowControlsGetTheListColour) {
    Janela j("frmFiltrar");
    Cores_Janela(j.janela.get(), j.rotulo);
    EXPECT_EQ(Fundo(j.janela.get()), fundo);
    // In frmFiltrar the check box, group box and panel take cor_lista instead of cor_fundo. The
    // window itself still takes cor_fundo.
    EXPECT_EQ(Fundo(j.selecao), lista);
    EXPECT_EQ(Fundo(j.moldura), lista);
    EXPECT_EQ(Fundo(j.painel), lista);
}

TEST_F(CoresTest, EachStepIsSkippedWhenAlreadyInPlace) {
    Janela j("frmLogradouros");
    // Background already cor_fundo: no control background changes, texts still do.
    Define_Cor_Fundo(j.janela.get(), 0x244800);
    Define_Cor_Fundo(j.selecao, 0x0000FF);
    Cores_Janela(j.janela.get(), j.rotulo);
    EXPECT_EQ(Fundo(j.selecao), CorParaQColor(0x0000FF));
    EXPECT_EQ(Texto(j.selecao), frente);

    // Sample label already in cor_frente: the other texts stay as they are.
    Janela k("frmLogradouros");
    // The sample label already shows cor_frente, so the text step is skipped. The green on the
    // radio button stays, while backgrounds are still applied.
    Define_Cor_Texto(k.rotulo, 0xFFFFFF);
    Define_Cor_Texto(k.opcao, 0x00FF00);
    Cores_Janela(k.janela.get(), k.rotulo);
    EXPECT_EQ(Texto(k.opcao), CorParaQColor(0x00FF00));
    EXPECT_EQ(Fundo(k.opcao), fundo);
}

TEST_F(CoresTest, MainWindowSchemeToolbarBannerAndBlackLabels) {
    Janela j("frmEntrada");
    auto* layout = j.janela->layout();
    auto* barra = new QToolBar;
    barra->setObjectName("tlb1");
    // The fixed height of 40 makes the gradient image 40 rows tall, one per pixel.
    barra->setFixedSize(200, 40);
    layout->addWidget(barra);
    auto* mens = new QLabel;
    mens->setObjectName("picMens");
    layout->addWidget(mens);
    // Three labels chosen by name: lblCampo1 takes the scheme text colour, while lblNseq and
    // lblDtCadastro are expected black.
    for (const char* n : {"lblCampo1", "lblNseq", "lblDtCadastro"}) {
        auto* l = new QLabel(n);
        l->setObjectName(n);
        layout->addWidget(l);
    }
    Cores_Tela_Principal(j.janela.get());

    EXPECT_EQ(Fundo(j.janela.get()), fundo);
    EXPECT_EQ(Fundo(j.moldura), fundo);
    EXPECT_EQ(Fundo(j.figura), fundo);
    EXPECT_EQ(Fundo(mens), lista);
    EXPECT_EQ(Texto(j.rotulo), frente);
    EXPECT_EQ(Texto(j.janela->findChild<QLabel*>("lblCampo1")), frente);
    EXPECT_EQ(Texto(j.janela->findChild<QLabel*>("lblNseq")), QColor(Qt::black));
    EXPECT_EQ(Texto(j.janela->findChild<QLabel*>("lblDtCadastro")), QColor(Qt::black));
    // The toolbar's background runs from cor_fundo at the top to cor_frente at the bottom.
    const QImage gradiente = barra->palette().brush(barra->backgroundRole()).textureImage();
    ASSERT_EQ(gradiente.height(), 40);
    EXPECT_EQ(QColor(gradiente.pixel(5, 0)), fundo);
    const QColor fim(gradiente.pixel(5, 39));
    // The bottom row only has to be near white, above 240 on red and green.
    EXPECT_GT(fim.green(), 240);
    EXPECT_GT(fim.red(), 240);
}
