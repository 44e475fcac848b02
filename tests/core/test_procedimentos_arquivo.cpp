// Text files written by number: Windows-1252, CR LF, the default path and the shell open.

#include "core/Globais.h"
#include "core/ProcedimentosArquivo.h"
#include "support/FakeServicos.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vestrel;

namespace {

// Returns the raw bytes so tests can check the exact encoding and line endings. A file that cannot
// be opened yields a marker text that matches no expected content, so a missing file fails the
// comparison instead of looking empty.
QByteArray Conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}

class ArquivoTextoTest : public ::testing::Test {
protected:
    // Points the global Pasta_Dados at the temporary folder, with a trailing slash, so the default
    // temp.txt is created there. The expected path Pasta_Dados + "temp.txt" depends on that slash.
    // TearDown puts the old value back so other tests see the usual folder.
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        dadosAntes = Pasta_Dados;
        Pasta_Dados = pasta.path() + QLatin1Char('/');
    }
    void TearDown() override { Pasta_Dados = dadosAntes; }
    QTemporaryDir pasta;
    QString dadosAntes;
    // svc.abertos records the URLs handed to the shell open. Only a close with true adds one.
    teste::FakeServicos svc;
};

}  // namespace

TEST_F(ArquivoTextoTest, EmptyPathWritesTempTxtInTheDataFolderAndOpensIt) {
    QString caminho;
    const int n = Abre_Texto(caminho);
    ASSERT_GT(n, 0);
    EXPECT_EQ(caminho, Pasta_Dados + "temp.txt");
    EXPECT_TRUE(Escreve_Linha(n, QStringLiteral("Código: ção")));
    EXPECT_TRUE(Escreve_Texto(n, QStringLiteral("fim")));
    QString fecha;  // an empty path means the same default
    EXPECT_TRUE(Fecha_Texto(fecha, n, true));
    EXPECT_EQ(fecha, caminho);
    // Each accented letter is one Windows-1252 byte. The literal is split after \xF3 because C++
    // would otherwise read the following "d" as part of the hex escape. Escreve_Linha ends its
    // line with CR LF, while Escreve_Texto adds nothing.
    EXPECT_EQ(Conteudo(caminho), QByteArray("C\xF3"
                                            "digo: \xE7\xE3o\r\nfim"));
    ASSERT_EQ(svc.abertos.size(), 1);
    EXPECT_EQ(svc.abertos.first().toLocalFile(), caminho);
}

TEST_F(ArquivoTextoTest, ExistingFileIsEmptiedAndNumbersAreDistinct) {
    QString a = pasta.filePath("a.htm"), b = pasta.filePath("b.htm");
    {
        QFile f(a);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The old content is longer than the new, so any bytes left over would show that the file
        // was not emptied on open.
        f.write("conteudo antigo muito mais longo");
    }
    const int na = Abre_Texto(a);
    const int nb = Abre_Texto(b);
    ASSERT_GT(na, 0);
    ASSERT_GT(nb, 0);
    EXPECT_NE(na, nb);
    EXPECT_TRUE(Escreve_Linha(na, "novo"));
    EXPECT_TRUE(Escreve_Linha(nb, "outro"));
    EXPECT_TRUE(Fecha_Texto(a, na, false));
    EXPECT_TRUE(Fecha_Texto(b, nb, false));
    EXPECT_EQ(Conteudo(a), "novo\r\n");
    EXPECT_EQ(Conteudo(b), "outro\r\n");
    // Both closes passed false, so nothing reached the shell open.
    EXPECT_TRUE(svc.abertos.isEmpty());
    // A closed number takes no more text.
    EXPECT_FALSE(Escreve_Linha(na, "depois"));
    EXPECT_FALSE(Fecha_Texto(a, na, false));
}

TEST_F(ArquivoTextoTest, TextOutsideWindows1252IsRefusedNotMangled) {
    QString caminho = pasta.filePath("x.txt");
    const int n = Abre_Texto(caminho);
    ASSERT_GT(n, 0);
    QString erro;
    EXPECT_FALSE(Escreve_Linha(n, QStringLiteral("Łódź"), &erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_TRUE(Escreve_Linha(n, "ok"));
    // A refused write does not end the number, and later lines are still written. The error is
    // kept and returned as false by the close.
    EXPECT_FALSE(Fecha_Texto(caminho, n, false));  // the failed write is reported at the close
    EXPECT_EQ(Conteudo(caminho), "ok\r\n");
}

TEST_F(ArquivoTextoTest, UnwritablePathGivesNoNumber) {
    // The subfolders do not exist. Abre_Texto does not create them, and it returns 0 with an error
    // text.
    QString caminho = pasta.filePath("nao/existe/x.txt");
    QString erro;
    EXPECT_EQ(Abre_Texto(caminho, &erro), 0);
    EXPECT_FALSE(erro.isEmpty());
}

TEST_F(ArquivoTextoTest, ReaderAcceptsCrLfAndLf) {
    const QString caminho = pasta.filePath("l.txt");
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // CR LF and a bare LF are mixed here, and \xE9 must come back as é. The final "\r\n\r\n"
        // yields one empty last line, not two.
        f.write("Jos\xE9\r\nsegunda\nterceira\r\n\r\n");
    }
    QStringList linhas;
    ASSERT_TRUE(Le_Texto(caminho, linhas));
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("José"), "segunda", "terceira", ""}));
    QString erro;
    // A missing file returns false and fills the error. What linhas holds afterwards is not
    // checked.
    EXPECT_FALSE(Le_Texto(pasta.filePath("falta.txt"), linhas, &erro));
    EXPECT_FALSE(erro.isEmpty());
}
