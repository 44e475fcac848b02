// The real dialogs of the services, driven as a user would: the save dialog over a file that is
// already there gives the name back without a question of its own (the program asks its own).

#include "core/ui/ServicosQt.h"
#include "tests/support/Usuario_Modal.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

using namespace vestrel;

namespace {

TEST(ServicosQtDialogos, SalvarSobreArquivoExistenteNaoPerguntaNada) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString existente = pasta.filePath(QStringLiteral("cracha.vcb"));
    {
        QFile f(existente);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("cartao");
    }
    QWidget dono;
    dono.show();
    QApplication::setActiveWindow(&dono);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dono));

    // The user, once the dialog is up with the focus in its name box, types the existing name
    // there and presses Save; any question is answered Yes and noted. (The dialog's own
    // selectFile leaves a name box that has the focus alone, as it would what a user is typing.)
    QStringList perguntas;
    bool confirmaSobrescrita = true;
    teste::Usuario_Modal usuario([&](QWidget* modal) {
        if (auto* caixa = qobject_cast<QMessageBox*>(modal)) {
            perguntas << caixa->text();
            if (QAbstractButton* sim = caixa->button(QMessageBox::Yes))
                sim->click();
            else
                caixa->reject();
        } else if (auto* dialogo = qobject_cast<QFileDialog*>(modal)) {
            auto* nome = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (nome == nullptr || QApplication::focusWidget() != nome)
                return false;
            confirmaSobrescrita = !dialogo->testOption(QFileDialog::DontConfirmOverwrite);
            nome->setText(QFileInfo(existente).fileName());
            // Queued, so that a question it asks runs in the dialog's loop, not in this turn.
            QMetaObject::invokeMethod(dialogo, "accept", Qt::QueuedConnection);
        }
        return false;  // until the dialog has given its answer
    });
    ServicosQt svc;
    const QString escolhido = svc.SalvarArquivo(
        QStringLiteral("Salvar cartão"), pasta.path() + QLatin1Char('/'), QStringLiteral("*.vcb (*.vcb)"));
    usuario.Para();

    EXPECT_EQ(QFileInfo(escolhido).absoluteFilePath(), QFileInfo(existente).absoluteFilePath());
    EXPECT_FALSE(confirmaSobrescrita);
    EXPECT_TRUE(perguntas.isEmpty()) << perguntas.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(QFile(existente).size(), 6);  // the dialog itself writes nothing
}

}  // namespace
