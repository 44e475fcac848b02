// The about window: its texts and the counted version check.

#include "dialogs/frmAbout.h"
#include "test_dialogs_apoio.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QUrlQuery>

namespace vestrel::teste {
namespace {

using Sobre = DialogoTeste;

// The caption, title and version labels show fixed texts, three labels share one internal version
// tooltip, and lblTeste repeats Label6's text placed one pixel right of and below it.
TEST_F(Sobre, TextosEVersao) {
    frmAbout j;
    EXPECT_EQ(j.lblFormCaption->text(), "Vestrel - SOBRE");
    EXPECT_EQ(j.lblTitulo->text(), "Vestrel");
    EXPECT_EQ(j.lblVersao->text(), "5.0");
    for (const QLabel* l : {j.lblVersao, j.Label2, j.lblTitulo})
        EXPECT_EQ(l->toolTip(), "Internal: V5.0.5");
    EXPECT_EQ(j.Label6->text(), j.lblTeste->text());
    EXPECT_EQ(j.lblTeste->pos() - j.Label6->pos(), QPoint(1, 1));
}

// Each click of the check button opens the version page once; the chk value counts up from the
// stored qtd_checagem (1, then 2) and the new count is written back to the settings.
TEST_F(Sobre, ChecagemDeVersaoContaEAbreAPagina) {
    frmAbout j;
    j.cmdVerificVersao->click();
    j.cmdVerificVersao->click();
    ASSERT_EQ(svc_.abertos.size(), 2);
    EXPECT_EQ(svc_.abertos[0].query(), "pgm=VESTRA&lng=PORT-BR&ma=5&mi=0&re=5&chk=1");
    EXPECT_EQ(svc_.abertos[1].query(), "pgm=VESTRA&lng=PORT-BR&ma=5&mi=0&re=5&chk=2");
    EXPECT_EQ(Config_Ler("config", "qtd_checagem"), "2");
    // The maker's address is the setting the start-up window uses too.
    Config_Gravar("config", "endereco_fabricante", "https://fabricante.example/base");
    Config_Gravar("config", "qtd_checagem", "dez");  // not a number: counts as 0
    // With the bad count taken as 0 this call sends chk=1 and stores 1, and the page now starts
    // with the configured maker's address.
    j.cmdVerificVersao_Click();
    EXPECT_TRUE(svc_.abertos[2].toString().startsWith("https://fabricante.example/base/"));
    EXPECT_TRUE(svc_.abertos[2].query().endsWith("&chk=1"));
    EXPECT_EQ(Config_Ler("config", "qtd_checagem"), "1");
    j.lblLink_Click();
    EXPECT_TRUE(svc_.abertos[3].toString().startsWith("https://fabricante.example/base/"));
}

TEST_F(Sobre, TeclasNaoFecham) {
    frmAbout j;
    j.show();
    int fechou = 0;
    QObject::connect(&j, &QDialog::finished, [&] { ++fechou; });
    // Escape and Return go both to the OK button and to the dialog itself; neither finishes it,
    // only the button's click does.
    for (QWidget* alvo : {static_cast<QWidget*>(j.cmdOK), static_cast<QWidget*>(&j)}) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(alvo, &esc);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(alvo, &enter);
    }
    EXPECT_EQ(fechou, 0);
    EXPECT_TRUE(j.isVisible());
    j.cmdOK->click();
    EXPECT_EQ(fechou, 1);
}

}  // namespace
}  // namespace vestrel::teste
