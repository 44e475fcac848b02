// The real dialogs of the services, driven as a user would: the save dialog over a file that is
// already there gives the name back without a question of its own (the program asks its own).

#include "core/ui/ServicosQt.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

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

    // The user types the existing name and presses Save; any question is answered Yes and noted.
    QStringList perguntas;
    bool confirmaSobrescrita = true;
    int voltas = 0;
    QTimer usuario;
    usuario.setInterval(10);
    QObject::connect(&usuario, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* caixa = qobject_cast<QMessageBox*>(modal)) {
            perguntas << caixa->text();
            if (QAbstractButton* sim = caixa->button(QMessageBox::Yes))
                sim->click();
            else
                caixa->reject();
        } else if (auto* dialogo = qobject_cast<QFileDialog*>(modal)) {
            confirmaSobrescrita = !dialogo->testOption(QFileDialog::DontConfirmOverwrite);
            dialogo->selectFile(existente);
            // Queued, so that a question it asks runs in the dialog's loop, not in this tick.
            QMetaObject::invokeMethod(dialogo, "accept", Qt::QueuedConnection);
        } else if (++voltas > 3000 && modal) {
            modal->close();  // no dialog came up: end rather than hang
        }
    });
    usuario.start();
    ServicosQt svc;
    const QString escolhido = svc.SalvarArquivo(
        QStringLiteral("Salvar cartão"), pasta.path() + QLatin1Char('/'), QStringLiteral("*.vcb (*.vcb)"));
    usuario.stop();

    EXPECT_EQ(QFileInfo(escolhido).absoluteFilePath(), QFileInfo(existente).absoluteFilePath());
    EXPECT_FALSE(confirmaSobrescrita);
    EXPECT_TRUE(perguntas.isEmpty()) << perguntas.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(QFile(existente).size(), 6);  // the dialog itself writes nothing
}

}  // namespace
