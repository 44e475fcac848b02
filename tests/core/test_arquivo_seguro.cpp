// Saving over an existing file: a write cut short keeps the old file whole.

#include "core/ArquivoSeguro.h"
#include "support/LimiteArquivo.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vestrel;

namespace {
QByteArray Le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}
}  // namespace

TEST(ArquivoSeguro, ReplacesWholeOrKeepsTheOldFile) {
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("Db.txt");
    ASSERT_TRUE(Grava_Arquivo_Seguro(caminho, QByteArray(100, 'a')));
    EXPECT_EQ(Le(caminho), QByteArray(100, 'a'));
    // A shorter file leaves no bytes of the old one.
    ASSERT_TRUE(Grava_Arquivo_Seguro(caminho, "bb"));
    EXPECT_EQ(Le(caminho), "bb");

    // A full disk in the middle of the save: failure reported, old file whole, no work file left.
    QString erro;
    {
        teste::Limite_Arquivo limite(64);
        EXPECT_FALSE(Grava_Arquivo_Seguro(caminho, QByteArray(4096, 'c'), &erro));
    }
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_FALSE(erro.contains("cancel", Qt::CaseInsensitive)) << qPrintable(erro);  // the real reason
    EXPECT_EQ(Le(caminho), "bb");
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{"Db.txt"});

    // A folder that does not exist.
    EXPECT_FALSE(Grava_Arquivo_Seguro(pasta.filePath("nao/existe.txt"), "x", &erro));
}

// The device's errors as the writers say them: a full disk (ENOSPC, as /dev/full gives it) and a
// file grown past what the system lets it (EFBIG) both say the disk may be full, in Portuguese,
// whatever the system's English text.
TEST(ArquivoSeguro, DiscoCheioDitoEmPortugues) {
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("foto.jpg");
    QFile cheio(QStringLiteral("/dev/full"));
    ASSERT_TRUE(cheio.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    EXPECT_NE(cheio.write("abc", 3), 3);
    EXPECT_EQ(Descricao_Falha_Gravacao(cheio, caminho),
              QStringLiteral("Não foi possível gravar o arquivo; o disco pode estar cheio."));

    QFile grande(caminho);
    ASSERT_TRUE(grande.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    {
        teste::Limite_Arquivo limite(16);
        EXPECT_NE(grande.write(QByteArray(64, 'x')), 64);
        EXPECT_NE(grande.write(QByteArray(64, 'x')), 64);
    }
    EXPECT_EQ(Descricao_Falha_Gravacao(grande, caminho),
              QStringLiteral("Não foi possível gravar o arquivo; o disco pode estar cheio."));
}
