// Paper-model files: the 51 bytes, the reader and the writer's checks.

#include "designer/model/Modelo_Papel.h"
#include "support/FakeServicos.h"
#include "test_cartao_apoio.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

using namespace vestrel;
using namespace vestrel::teste;

namespace {

// A valid model's texts, with the comma as the decimal separator.
Textos_Modelo_Papel Exemplo() {
    Textos_Modelo_Papel t;
    t.Linhas = QStringLiteral("5");
    t.Colunas = QStringLiteral("2");
    t.Espaco_Linhas = QStringLiteral("0");
    t.Espaco_Colunas = QStringLiteral("3,5");
    t.Largura = QStringLiteral("85");
    t.Altura = QStringLiteral("54");
    t.Margem_Esquerda = QStringLiteral("12,5");
    t.Margem_Superior = QStringLiteral("10");
    return t;
}

class ModeloPapel : public ::testing::Test {
protected:
    QString Caminho(const char* nome) const { return dir.filePath(QLatin1String(nome)); }
    QTemporaryDir dir;
    FakeServicos svc;
};

TEST_F(ModeloPapel, ExemploGravaOs51BytesELeDeVolta) {
    const QString arq = Caminho("a.vpm");
    // An 80-byte file is already there, so the exact 51-byte result below shows the old tail does
    // not survive.
    ASSERT_TRUE(Gravar_Arquivo(arq, QByteArray(80, '9')));  // a longer old file
    Textos_Modelo_Papel t = Exemplo();
    ASSERT_TRUE(Grava_Modelo_Papel(arq, t));
    // Counts take five digits; measures take three digits, a comma and two decimals; landscape
    // takes five digits at the end.
    const QByteArray esperado(
        "00005"
        "00002"
        "000,00"
        "003,50"
        "085,00"
        "054,00"
        "012,50"
        "010,00"
        "00000");
    ASSERT_EQ(esperado.size(), 51);
    EXPECT_EQ(Ler_Arquivo(arq), esperado);
    EXPECT_TRUE(svc.mensagens.isEmpty());

    Modelo_Papel m;
    ASSERT_EQ(Le_Modelo_Papel(arq, m), Leitura_Modelo::Lido);
    EXPECT_EQ(m.Linhas, 5);
    EXPECT_EQ(m.Colunas, 2);
    EXPECT_FLOAT_EQ(m.Espaco_Linhas, 0);
    EXPECT_FLOAT_EQ(m.Espaco_Colunas, 3.5f);
    EXPECT_FLOAT_EQ(m.Largura, 85);
    EXPECT_FLOAT_EQ(m.Altura, 54);
    EXPECT_FLOAT_EQ(m.Margem_Esquerda, 12.5f);
    EXPECT_FLOAT_EQ(m.Margem_Superior, 10);
    EXPECT_EQ(m.Paisagem, 0);
    // Bytes_Modelo_Papel makes the same 51 bytes from the values read back.
    EXPECT_EQ(Bytes_Modelo_Papel(m), esperado);

    t.Paisagem = 1;
    t.Linhas = QStringLiteral("1,5");  // passes the check: only the whole part counts
    ASSERT_TRUE(Grava_Modelo_Papel(arq, t));
    // Offset 46 is the landscape field: 5 + 5 + 6 × 6.
    EXPECT_EQ(Ler_Arquivo(arq).mid(46), QByteArray("00001"));
    EXPECT_EQ(Ler_Arquivo(arq).left(5), QByteArray("00002"));  // halves to even
}

// One failed save reports every broken rule, each on its own line, in a single critical message,
// and writes no file.
TEST_F(ModeloPapel, ChecagensListamTodasAsFalhasENadaGravam) {
    const QString arq = Caminho("b.vpm");
    Textos_Modelo_Papel t = Exemplo();
    t.Linhas = QStringLiteral("0");
    t.Colunas = QStringLiteral("0,9");
    t.Largura = QStringLiteral("1,9");
    t.Altura.clear();
    EXPECT_FALSE(Grava_Modelo_Papel(arq, t));
    ASSERT_EQ(svc.mensagens.size(), 1);
    EXPECT_EQ(svc.mensagens[0].texto,
              QStringLiteral("O papel deve ter no mínimo uma linha de cartões.\n"
                             "O papel deve ter no mínimo uma coluna de cartões.\n"
                             "A largura do cartão deve ser maior que 1 mm, possivelmente bem maior.\n"
                             "A altura do cartão deve ser maior que 1 mm, possivelmente bem maior.\n"));
    EXPECT_EQ(svc.mensagens[0].titulo, QStringLiteral("Modelo de papel incorreto"));
    EXPECT_EQ(svc.mensagens[0].icone, Icone::Critico);
    // The texts are taken by reference: an empty Altura is written back into them as "0".
    EXPECT_EQ(t.Altura, QStringLiteral("0"));
    EXPECT_FALSE(QFile::exists(arq));

    struct Caso {
        QString largura;
        bool aceito;
    };
    // "2" meets the minimum; "1,99" is below it; "2,5,1", with two commas, is refused.
    for (const Caso& c : {Caso{QStringLiteral("2"), true}, Caso{QStringLiteral("1,99"), false},
                          Caso{QStringLiteral("2,5,1"), false}}) {
        svc.mensagens.clear();
        Textos_Modelo_Papel u = Exemplo();
        u.Largura = c.largura;
        EXPECT_EQ(Grava_Modelo_Papel(arq, u), c.aceito) << c.largura.toStdString();
    }

    // Counts beyond 16 bits could not be read back.
    Textos_Modelo_Papel u = Exemplo();
    u.Colunas = QStringLiteral("40000");
    EXPECT_FALSE(Grava_Modelo_Papel(Caminho("c.vpm"), u));
    EXPECT_FALSE(QFile::exists(Caminho("c.vpm")));
}

// Grava_Modelo_Papel must not ruin the old model when the disk fills up partway through the write.
TEST_F(ModeloPapel, GravacaoQueNaoCabeNoDiscoGuardaOModeloAntigo) {
    const QString arq = Caminho("d.vpm");
    const QByteArray antigo("modelo antigo");
    ASSERT_TRUE(Gravar_Arquivo(arq, antigo));
    Textos_Modelo_Papel t = Exemplo();
    bool gravou = true;
    {
        // The limit holds only within this block, so the reads that follow are not capped.
        Limite_Arquivo limite(20);  // the disk takes 20 of the 51 bytes
        gravou = Grava_Modelo_Papel(arq, t);
    }
    EXPECT_FALSE(gravou);
    ASSERT_EQ(svc.mensagens.size(), 1);
    EXPECT_TRUE(svc.UltimaMensagem().startsWith(
        QStringLiteral("Erro ao tentar salvar o modelo de papel \"%1\".").arg(arq)));
    // The old contents survive whole, not just the bytes that fit.
    EXPECT_EQ(Ler_Arquivo(arq), antigo);
}

TEST_F(ModeloPapel, LeituraSoMudaOsValoresComArquivoInteiro) {
    // Non-default values, so a read that wrongly changes them shows up in the checks below.
    Modelo_Papel padrao;
    padrao.Linhas = 3;
    padrao.Largura = 85;
    struct Caso {
        const char* nome;
        QByteArray conteudo;
        Leitura_Modelo esperado;
    };
    const Caso casos[] = {
        {"curto", "0000500002000,00", Leitura_Modelo::Ilegivel},
        {"medida ruim", "0000500002000,00003,50085,0x054,00012,50010,0000000", Leitura_Modelo::Ilegivel},
        {"linhas acima de 16 bits", "9999900002000,00003,50085,00054,00012,50010,0000000",
         Leitura_Modelo::Ilegivel},
        {"com ponto", "0000500002000.00003.50085.00054.00012.50010.0000001", Leitura_Modelo::Lido},
    };
    for (const Caso& c : casos) {
        const QString arq = Caminho(c.nome);
        ASSERT_TRUE(Gravar_Arquivo(arq, c.conteudo));
        Modelo_Papel m = padrao;
        EXPECT_EQ(Le_Modelo_Papel(arq, m), c.esperado) << c.nome;
        // A read reports Lido only when the whole file is valid. Any other result leaves the
        // model's values as they were.
        if (c.esperado == Leitura_Modelo::Lido) {
            EXPECT_FLOAT_EQ(m.Espaco_Colunas, 3.5f);
            EXPECT_EQ(m.Paisagem, 1);
        } else {
            EXPECT_EQ(m.Linhas, 3);
            EXPECT_FLOAT_EQ(m.Largura, 85);
        }
    }
    // Nothing there is a missing model; a folder is there, and is no model.
    for (const auto& [caminho, esperado] : {std::pair{Caminho("nao_existe.vpm"), Leitura_Modelo::Ausente},
                                            std::pair{dir.path(), Leitura_Modelo::Ilegivel}}) {
        // The fields are filled in declaration order, with landscape last. The sums check that
        // nothing was touched: 7 + 8 + 9 = 24 for the counts and 1 through 6 = 21 for the
        // measures.
        Modelo_Papel m{7, 8, 1, 2, 3, 4, 5, 6, 9};
        EXPECT_EQ(Le_Modelo_Papel(caminho, m), esperado);
        EXPECT_EQ(m.Linhas + m.Colunas + m.Paisagem, 24);
        EXPECT_FLOAT_EQ(
            m.Espaco_Linhas + m.Espaco_Colunas + m.Largura + m.Altura + m.Margem_Esquerda + m.Margem_Superior,
            21);
    }
}

}  // namespace
