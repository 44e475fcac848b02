// The programs' language at start: Qt's own dialogs in Portuguese, numbers as in Brazil.

#include "core/ui/Traducao_Qt.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

namespace vestrel {
namespace {

class TraducaoQt : public ::testing::Test {
protected:
    void TearDown() override {
        // Back to Qt's own texts for the other tests of this program.
        for (QTranslator* t : qApp->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly)) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }
};

TEST_F(TraducaoQt, DialogosDoQtEmPortugues) {
    ASSERT_TRUE(Define_Portugues(*qApp));
    EXPECT_EQ(QLocale().name(), QStringLiteral("pt_BR"));
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 1), QStringLiteral("1.234,5"));

    // The file dialog Qt draws, as the user sees it.
    QFileDialog dialogo(nullptr, QString(), QDir::tempPath());
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo));
    const QLabel* procurar = dialogo.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    ASSERT_NE(procurar, nullptr);
    EXPECT_EQ(procurar->text(), QStringLiteral("Procurar em:"));
    const QLabel* tipo = dialogo.findChild<QLabel*>(QStringLiteral("fileTypeLabel"));
    ASSERT_NE(tipo, nullptr);
    EXPECT_EQ(tipo->text(), QStringLiteral("Arquivos do tipo:"));

    // The standard buttons of message boxes and dialogs.
    QDialogButtonBox botoes(QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No);
    EXPECT_EQ(botoes.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')),
              QStringLiteral("Cancelar"));
    EXPECT_EQ(botoes.button(QDialogButtonBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("Não"));
    // The colour and font dialogs' titles.
    EXPECT_EQ(QCoreApplication::translate("QColorDialog", "Select Color"), QStringLiteral("Selecionar cor"));
    EXPECT_EQ(QCoreApplication::translate("QFontDialog", "Select Font"), QStringLiteral("Selecionar fonte"));
}

}  // namespace
}  // namespace vestrel
