// The programs' language at start: Qt's own dialogs in Portuguese, numbers as in Brazil.

#include "core/ui/Traducao_Qt.h"
#include "tests/support/Estado_Qt_Guardado.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace vestrel {
namespace {

class TraducaoQt : public ::testing::Test {
protected:
    // Back to Qt's own texts, the default locale and file dialogs without the program's list for
    // the other tests of this program.
    teste::Estado_Qt_Guardado guardado_;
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

// The file dialog's list as the user reads it: a folder's kind, a file's size and date in
// Portuguese, whatever the system's locale (the tests run under "C").
TEST_F(TraducaoQt, ListaDoDialogoDeArquivoEmPortugues) {
    ASSERT_TRUE(Define_Portugues(*qApp));
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("Fotos")));
    {
        QFile f(pasta.filePath(QStringLiteral("lista.csv")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(84 * 1024, 'x'));
        ASSERT_TRUE(
            f.setFileTime(QDateTime(QDate(2026, 12, 14), QTime(10, 5)), QFileDevice::FileModificationTime));
    }

    QFileDialog dialogo(nullptr, QString(), pasta.path());
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setViewMode(QFileDialog::Detail);
    dialogo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo));
    auto* lista = dialogo.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(lista, nullptr);
    QAbstractItemModel* modelo = lista->model();
    const auto linha = [&](const QString& nome) -> QStringList {
        const QModelIndex raiz = lista->rootIndex();
        for (int i = 0; i < modelo->rowCount(raiz); ++i) {
            if (modelo->index(i, 0, raiz).data().toString() != nome)
                continue;
            QStringList colunas;
            for (int c = 0; c < 4; ++c)
                colunas << modelo->index(i, c, raiz).data().toString();
            return colunas;
        }
        return {};
    };
    // The folder is read by a thread of its own: wait for both entries with their kinds.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return linha(QStringLiteral("Fotos")).value(2) != QString() &&
               linha(QStringLiteral("lista.csv")).value(3) != QString();
    }));

    QStringList titulos;
    for (int c = 0; c < 4; ++c)
        titulos << modelo->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"Nome", "Tamanho", "Tipo", "Data de modificação"}));
    EXPECT_EQ(linha(QStringLiteral("Fotos")).value(2), QStringLiteral("Pasta"));
    const QStringList arquivo = linha(QStringLiteral("lista.csv"));
    EXPECT_EQ(arquivo.value(1), QStringLiteral("84,00 KiB"));
    EXPECT_EQ(arquivo.value(3), QStringLiteral("14/12/2026 10:05"));
}

}  // namespace
}  // namespace vestrel
