// Print quality chosen on first use, the paper-model card-size warning, the column of a field-list
// position and the entry a value selects in a list.

#include "core/Configuracao.h"
#include "designer/model/Modelo_Papel.h"
#include "designer/model/Objeto_Cartao.h"
#include "designer/render/Campos_Cartao.h"
#include "designer/render/ModoImpressao.h"
#include "support/FakeServicos.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using namespace vestrel;

namespace {

// On first use, with no quality in memory and no stored key, the default of 4 is chosen, kept in
// memory and written to the "config" section, and its list index is returned.
TEST(ModoImpressao, PrimeiroUsoGuardaMeioTom) {
    // Zero in memory means no quality chosen yet. Deleting the stored key makes the value read
    // back at the end come only from this call.
    Config().tipo_impressao = 0;
    Config_Apagar(QStringLiteral("config"), QStringLiteral("tipo_impressao"));
    // The returned value is the list index, one below the quality: quality 4 gives index 3.
    EXPECT_EQ(Verifica_Tipo_Impressao(), 3);  // entry "4 - Sistemas modernos"
    EXPECT_EQ(Config().tipo_impressao, 4);
    EXPECT_EQ(Config_LerInteger(QStringLiteral("config"), QStringLiteral("tipo_impressao"), 0), 4);
    // Quality 4 selects smooth image scaling.
    EXPECT_EQ(Transformacao_Impressao(Qualidade_Impressao()), Qt::SmoothTransformation);

    // A quality already chosen is kept and not written again.
    Config().tipo_impressao = 2;
    // The key is deleted again, so reading 0 below proves nothing was written for a quality
    // already set.
    Config_Apagar(QStringLiteral("config"), QStringLiteral("tipo_impressao"));
    // Quality 2 gives index 1.
    EXPECT_EQ(Verifica_Tipo_Impressao(), 1);
    EXPECT_EQ(Config_LerInteger(QStringLiteral("config"), QStringLiteral("tipo_impressao"), 0), 0);
    EXPECT_EQ(Transformacao_Impressao(Qualidade_Impressao()), Qt::FastTransformation);
    // Resets the shared global so later tests start with no quality chosen.
    Config().tipo_impressao = 0;
}

// The card is 85 x 54. A paper model whose card width or height differs by more than 3 mm adds
// that line to the warning: 57.5 is 3.5 mm too tall, 88 is exactly 3 mm off, and 90 x 60 fails
// both. A missing file gets both lines.
TEST(ModoImpressao, CompatibilidadeDoModeloDePapel) {
    QTemporaryDir dir;
    // Writes a 2 x 5 model with the given card size to a file named after the size, for example
    // m85x57.5.vpm, so each case reads its own file.
    auto modelo = [&](float largura, float altura) {
        Modelo_Papel m;
        m.Linhas = 2;
        m.Colunas = 5;
        m.Largura = largura;
        m.Altura = altura;
        const QString arq = dir.filePath(QStringLiteral("m%1x%2.vpm").arg(largura).arg(altura));
        QFile f(arq);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The QFile closes when the lambda returns, so the bytes are on disk before the check
        // reads them.
        f.write(Bytes_Modelo_Papel(m));
        return arq;
    };
    const QString largura =
        QStringLiteral("Possivel erro na largura do cartão, informada no modelo de papel\n");
    const QString altura =
        QStringLiteral("Possivel erro na altura do cartão, informada no modelo de papel\n");
    struct Caso {
        QString arquivo;
        QString esperado;
    } casos[] = {
        {modelo(85, 57.5f), altura},
        {modelo(88, 54), QString()},  // exactly 3 mm apart is accepted
        {modelo(90, 60), largura + altura},
        {dir.filePath(QStringLiteral("nao_existe.vpm")), largura + altura},
    };
    for (const auto& c : casos) {
        // A fresh fake per case, so the message list holds only this call's question.
        teste::FakeServicos svc;
        EXPECT_EQ(Verifica_Compatibilidade_Modelo_Cartao(85, 54, c.arquivo), c.esperado)
            << c.arquivo.toStdString();
        if (c.esperado.isEmpty()) {
            EXPECT_TRUE(svc.mensagens.isEmpty());
        } else {
            // Both warning lines arrive in one question, not in one message per dimension.
            ASSERT_EQ(svc.mensagens.size(), 1);
            EXPECT_EQ(svc.mensagens[0].texto, c.esperado);
            EXPECT_EQ(svc.mensagens[0].titulo, QStringLiteral("Modelo de papel apropriado ?"));
            EXPECT_EQ(svc.mensagens[0].icone, Icone::Pergunta);
        }
    }
}

// A list position is turned into a column name through the catalogue entry at that index.
// Positions 25 to 36 are campo1 to campo12, so 36 gives campo12.
TEST(CamposCartao, NomeCampoPelaPosicao) {
    const QStringList lista = Lista_Campos({QStringLiteral("Apelido"), QStringLiteral("Setor")});
    Catalogo_Campos catalogo = Catalogo_Campos::Padrao();
    EXPECT_EQ(NomeCampo(25, lista, catalogo), QStringLiteral("campo1"));
    EXPECT_EQ(NomeCampo(36, lista, catalogo), QStringLiteral("campo12"));
    EXPECT_EQ(NomeCampo(7, lista, catalogo), QStringLiteral("complemento"));
    EXPECT_EQ(NomeCampo(37, lista, catalogo), QStringLiteral("L+R+N+C"));
    // A position past the known entries gives an empty name.
    EXPECT_EQ(NomeCampo(40, lista, catalogo), QString());
    // The name is read from the catalogue each time, so editing the entry changes the result at
    // once.
    catalogo.Entradas[26].Campo = QStringLiteral("campo_setor");  // entry 27
    EXPECT_EQ(NomeCampo(26, lista, catalogo), QStringLiteral("campo_setor"));
}

TEST(CamposCartao, SelecionaCombo) {
    const QStringList digitos = {QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("6"),
                                 QStringLiteral("8")};
    // A numeric value is compared as a number, so 6 and 6.0 both find "6" at index 2, and 7 finds
    // nothing.
    EXPECT_EQ(Indice_Seleciona_Combo(digitos, 6, 2), 2);
    EXPECT_EQ(Indice_Seleciona_Combo(digitos, QStringLiteral("8"), 2), 3);
    EXPECT_EQ(Indice_Seleciona_Combo(digitos, 7, 2), -1);
    EXPECT_EQ(Indice_Seleciona_Combo(digitos, 6.0, 2), 2);
    // Only a numeric value is compared as a number; a text must equal the entry.
    EXPECT_EQ(Indice_Seleciona_Combo(digitos, QStringLiteral("06"), 2), -1);
    const QStringList nomes = {QStringLiteral("Arial"), QStringLiteral("Courier New"),
                               QStringLiteral("Courier")};
    // Only the first character is compared here. The earliest entry starting with "C" wins, so the
    // result is index 1 ("Courier New") and not index 2.
    EXPECT_EQ(Indice_Seleciona_Combo(nomes, QStringLiteral("Cambria"), 1), 1);
    EXPECT_EQ(Indice_Seleciona_Combo(nomes, QStringLiteral("Courier Bold"), 18), 1);
    EXPECT_EQ(Indice_Seleciona_Combo(nomes, QStringLiteral("Verdana"), 1), -1);
    // An empty value matches an empty entry by its (empty) first character.
    EXPECT_EQ(Indice_Seleciona_Combo({QStringLiteral("A"), QString()}, QString(), 1), 1);
}

}  // namespace
