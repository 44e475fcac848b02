// The import preview: the first five people as the import reads them, their names, and the window.

#include "apoio_dados.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"

#include "dataport/Previa_Dados.h"
#include "dataport/ui/frmTestar.h"

#include <QListWidget>
#include <QStringEncoder>
#include <QTest>

namespace vestrel::teste {
namespace {

using namespace vestrel::impexp;

// `Marca` replaces the whole map with the given fields and sets it as adjusted, so both e-mail
// options start false on each call.
class PreviaTeste : public DadosTeste {
protected:
    void SetUp() override {
        DadosTeste::SetUp();
        con_ = db::Conexao::Abrir(NovoBanco(), Config().senha_banco);
    }
    void Marca(const QStringList& campos) {
        mapa_ = {};
        mapa_.campos = campos;
        mapa_.ajustado = true;
    }
    db::Conexao con_;
    Mapa_Colunas mapa_;
};

TEST_F(PreviaTeste, CincoPrimeirasPessoasComoAImportacaoLe) {
    const QString arquivo = Caminho(QStringLiteral("p.csv"));
    // The empty line and the blank line are skipped, while ";;;;" counts as a person. Person 4 is
    // therefore c5, and c6 is past the five read.
    Grava(arquivo,
          "ana;m;12.05.1980;\"Ana Lima\" <ana@a.com>;fotos/a.jpg \r\n"
          "\r\n"
          ";f;;beto@b.com;\r\n"
          "  \r\n"
          ";;;;\r\nc4;;;;\r\nc5;;;;\r\nc6;;;;\r\n");
    Marca({"nome", "sexo", "dtnascimento", "email", "FOTO1"});
    Previa p = Le_Previa(arquivo, mapa_, QStringLiteral(";"), true);
    EXPECT_TRUE(p.erro.isEmpty());
    ASSERT_EQ(p.pessoas.size(), 5);
    // Each line is the field name padded to 15, a "-", then the value. The date's dots become
    // slashes, the e-mail keeps only the address, and the photo keeps its trailing space.
    EXPECT_EQ(p.pessoas[0].linhas,
              (QStringList{"nome           -ANA", "sexo           -m", "dtnascimento   -12/05/1980",
                           "email          -ana@a.com", "FOTO1          -fotos/a.jpg "}));
    EXPECT_EQ(p.pessoas[0].nome, QStringLiteral("ANA"));
    // An empty name is shown as "sem nome".
    EXPECT_EQ(p.pessoas[1].nome, QStringLiteral("sem nome"));
    EXPECT_EQ(p.pessoas[4].nome, QStringLiteral("C5"));

    // The e-mail options give the name the import would store.
    mapa_.nomeemailjuntos = true;
    mapa_.NomeEmailiguais = true;
    // With both options on and no name, the name comes from the e-mail address. When the e-mail
    // has a quoted display name, that name is used instead.
    p = Le_Previa(arquivo, mapa_, QStringLiteral(";"), false);
    EXPECT_EQ(p.pessoas[1].nome, QStringLiteral("beto@b.com"));
    Grava(arquivo, ";;;\"Ana Lima\" <ana@a.com>;\r\n");
    EXPECT_EQ(Le_Previa(arquivo, mapa_, QStringLiteral(";"), false).pessoas[0].nome,
              QStringLiteral("Ana Lima"));

    // A file that does not exist gives no people.
    EXPECT_TRUE(
        Le_Previa(Caminho(QStringLiteral("nao.csv")), mapa_, QStringLiteral(";"), false).pessoas.isEmpty());
}

TEST_F(PreviaTeste, JanelaMostraNomesDadosEOErroDeColunas) {
    const QString arquivo = Caminho(QStringLiteral("p.csv"));
    // "Beto" has one column while two are marked, so reading stops at that line. Only Ana is
    // listed, the faulty person's data holds just nome, and one message is shown.
    Grava(arquivo, "Ana;a@a.com\r\nBeto\r\nCida;c@c.com\r\n");
    Marca({"nome", "email"});
    frmTestar janela(arquivo, mapa_, QStringLiteral(";"), false);
    auto* nomes = janela.findChild<QListWidget*>(QStringLiteral("lstNomes"));
    ASSERT_EQ(nomes->count(), 1);
    EXPECT_EQ(nomes->item(0)->text(), QStringLiteral("Ana"));
    EXPECT_EQ(janela.findChild<QListWidget*>(QStringLiteral("lstDados_1"))->count(),
              1);  // nome, before the fault
    ASSERT_EQ(svc_.mensagens.size(), 1);
    EXPECT_TRUE(svc_.UltimaMensagem().startsWith(QStringLiteral(
        "Erro ao testar dados.\nPossivelmente quantidades de campos separados por ponto e virgurla \n"
        "é inferior a quantidade de campos marcados para importação.\n")));

    // No data list is current until a name is clicked.
    EXPECT_EQ(janela.Lista_Atual(), -1);
    janela.lstNomes_Click(0);
    auto* dados = janela.findChild<QListWidget*>(QStringLiteral("lstDados_0"));
    EXPECT_EQ(janela.Lista_Atual(), 0);
    EXPECT_FALSE(dados->isHidden());
    // Clicking shows lstDados_0 at y 112 (1680 / 15), holding nome and then email.
    EXPECT_EQ(dados->y(), 1680 / 15);
    EXPECT_EQ(dados->item(1)->text(), QStringLiteral("email          -a@a.com"));
    EXPECT_EQ(svc_.dormido, 7 * 50);
}

// The window reads the file as the import does: "Unicode text" after its mark, lines of NULs
// skipped, a photo's path without its NUL; UTF-16 without the mark refused in its own sentence.
TEST_F(PreviaTeste, JanelaLeUtf16NulosEFotoComoAImportacao) {
    const QString arquivo = Caminho(QStringLiteral("planilha.txt"));
    Marca({"nome", "FOTO1"});
    QStringEncoder le(QStringEncoder::Utf16LE);
    // The photo path ends in a NUL, and a line of three NULs sits between the two people.
    const QString texto = QStringLiteral("José;fotos/j.jpg") + QChar() + QStringLiteral("\r\n") +
                          QString(3, QChar()) + QStringLiteral("\r\nAna;\r\n");
    const struct {
        const char* nome;
        QByteArray bytes;
    } lidos[] = {{"UTF-16LE com marca", QByteArray("\xff\xfe") + le.encode(texto)},
                 {"Windows-1252", ParaWin1252(texto)}};
    for (const auto& c : lidos) {
        SCOPED_TRACE(c.nome);
        Grava(arquivo, c.bytes);
        svc_.mensagens.clear();
        frmTestar janela(arquivo, mapa_, QStringLiteral(";"), false);
        janela.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
        EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
        auto* nomes = janela.findChild<QListWidget*>(QStringLiteral("lstNomes"));
        ASSERT_EQ(nomes->count(), 2);
        EXPECT_EQ(nomes->item(0)->text(), QStringLiteral("José"));
        EXPECT_EQ(nomes->item(1)->text(), QStringLiteral("Ana"));
        EXPECT_EQ(janela.findChild<QListWidget*>(QStringLiteral("lstDados_0"))->item(1)->text(),
                  QStringLiteral("FOTO1          -fotos/j.jpg"));
    }

    // The same UTF-16LE bytes without the mark list nobody and give the one sentence naming the
    // file.
    Grava(arquivo, le.encode(texto));
    svc_.mensagens.clear();
    frmTestar janela(arquivo, mapa_, QStringLiteral(";"), false);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    EXPECT_EQ(janela.findChild<QListWidget*>(QStringLiteral("lstNomes"))->count(), 0);
    ASSERT_EQ(svc_.mensagens.size(), 1);
    EXPECT_EQ(
        svc_.UltimaMensagem(),
        QStringLiteral("O arquivo \"planilha.txt\" não está numa codificação de texto que o programa lê "
                       "(UTF-8, Windows-1252 ou UTF-16 com BOM)."));
}

}  // namespace
}  // namespace vestrel::teste
