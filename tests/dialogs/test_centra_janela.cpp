// A window opened centred on the screen, or over the window that opened it (the helper every
// window of the program places itself with).

#include "core/ui/Centra_Janela.h"

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

using namespace vestrel;

TEST(CentraJanela, NaTelaOuSobreAOutraJanela) {
    const QScreen* tela = QGuiApplication::primaryScreen();
    ASSERT_NE(tela, nullptr);
    QWidget janela;
    janela.resize(301, 200);
    Centra_Na_Tela(&janela);
    EXPECT_EQ(janela.geometry().center(), tela->availableGeometry().center());

    QWidget outra;
    outra.setGeometry(40, 60, 500, 400);
    Centra_Sobre(&janela, &outra);
    EXPECT_EQ(janela.geometry().center(), outra.frameGeometry().center());
    // Without another window: on the screen.
    Centra_Sobre(&janela, nullptr);
    EXPECT_EQ(janela.geometry().center(), tela->availableGeometry().center());
}
