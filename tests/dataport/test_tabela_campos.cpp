// The field table of the import/export program: names and labels, the padded free-field
// labels, the importable-field list and the lookups.

#include "apoio_dados.h"
#include "core/db/Recordset.h"

#include "core/db/Conexao.h"
#include "dataport/Tabela_Campos_Dados.h"

namespace vestrel::teste {
namespace {

using namespace vestrel::impexp;

class TabelaCamposDados : public DadosTeste {};

TEST_F(TabelaCamposDados, MontadaDoBancoComRotulosPreenchidosELista) {
    // Each test opens a fresh database, so the updates below touch no other test.
    const db::Conexao con = db::Conexao::Abrir(NovoBanco(), Config().senha_banco);
    // campo2 becomes null and campo3 exactly ten characters, to check the padding at both ends:
    // blank, and full width with nothing added.
    con.Executar(QStringLiteral("UPDATE PARAMETROS SET campo2 = NULL, campo3 = '1234567890'"));
    const Catalogo_Campos c = Catalogo_Dados(con);
    const QList<int> importaveis = Campos_Importaveis(c);

    EXPECT_EQ(c.Qtd_Campos(), 42);
    EXPECT_EQ(Numero_Exato(c, QStringLiteral("email")), 19);
    // The name lookup is exact: a different case or a trailing blank finds nothing and gives 0.
    EXPECT_EQ(Numero_Exato(c, QStringLiteral("Email")), 0);
    EXPECT_EQ(Numero_Exato(c, QStringLiteral("email ")), 0);
    EXPECT_EQ(c.Rotulo(Numero_Exato(c, QStringLiteral("email"))), QStringLiteral("e-mail"));
    EXPECT_EQ(c.Rotulo(Numero_Exato(c, QStringLiteral("dominio"))), QStringLiteral("dominio do e-mail"));
    // An unknown name gives 0, and the label of 0 is an empty string rather than an error.
    EXPECT_EQ(c.Rotulo(Numero_Exato(c, QStringLiteral("nada"))), QString());
    EXPECT_EQ(c.Rotulo(Numero_Exato(c, QStringLiteral("OCORR"))), QStringLiteral("Ocorrências"));

    // Free-field labels padded to the column's ten characters; null gives ten blanks.
    EXPECT_EQ(c.Titulos_Campos[1], QStringLiteral("fld 1     "));
    EXPECT_EQ(c.Titulos_Campos[2], QString(10, QLatin1Char(' ')));
    EXPECT_EQ(c.Titulos_Campos[3], QStringLiteral("1234567890"));
    EXPECT_EQ(c.Titulos_Campos[12], QStringLiteral("fld 12    "));
    // Field 26 carries the first free label and field 37 is campo12, so free field n sits at
    // number 25 + n.
    EXPECT_EQ(c.Rotulo(26), QStringLiteral("fld 1     "));
    EXPECT_EQ(c.Coluna(37), QStringLiteral("campo12"));

    // The importable fields (slot s of the list is importaveis[s - 1]).
    ASSERT_EQ(importaveis.size(), 40);
    EXPECT_EQ(c.Coluna(importaveis[18]), QStringLiteral("email"));
    EXPECT_EQ(c.Coluna(importaveis[19]), QStringLiteral("dtnascimento"));
    // Field 20 is left out of the importable list: slot 19 holds 19 (email) and slot 20 holds 21.
    EXPECT_EQ(importaveis[19], 21);
    EXPECT_EQ(c.Coluna(importaveis[36]), QStringLiteral("FOTO1"));
    EXPECT_EQ(c.Coluna(importaveis[39]), QStringLiteral("OCORR"));
    EXPECT_EQ(c.Rotulo(importaveis[24]), QStringLiteral("fld 1     "));
}

TEST_F(TabelaCamposDados, OutroBancoTrocaRotulosESemLinhaEmParametrosMantem) {
    const db::Conexao a = db::Conexao::Abrir(NovoBanco(QStringLiteral("a.dbk")), Config().senha_banco);
    a.Executar(QStringLiteral("UPDATE PARAMETROS SET campo1 = 'Curso'"));
    Catalogo_Campos c = Catalogo_Dados(a);
    EXPECT_EQ(c.Rotulo(Campos_Importaveis(c)[24]), QStringLiteral("Curso     "));

    const db::Conexao b = db::Conexao::Abrir(NovoBanco(QStringLiteral("b.dbk")), Config().senha_banco);
    b.Executar(QStringLiteral("DELETE FROM PARAMETROS"));
    // The previous catalogue is passed in, and its labels are kept when PARAMETROS has no row to
    // replace them.
    c = Catalogo_Dados(b, c);
    EXPECT_EQ(c.Rotulo(26), QStringLiteral("Curso     "));

    // A database without the table: an error, and the labels stay as they were.
    b.Executar(QStringLiteral("DROP TABLE PARAMETROS"));
    // The throw happens before the assignment, so c still holds the catalogue read from database
    // a.
    EXPECT_THROW(c = Catalogo_Dados(b, c), db::ErroBanco);
    EXPECT_EQ(c.Rotulo(26), QStringLiteral("Curso     "));
    EXPECT_EQ(Campos_Importaveis(c).size(), 40);
}

// The width comes from the type and not from the declared size: Integer size 2 gives five
// characters, Long size 4 gives ten blanks for null, and Text longer than its size is not cut.
TEST(CampoTamanhoFixo, LarguraPeloTipoSemCortar) {
    using db::TipoCampo;
    struct Caso {
        QVariant valor;
        db::InfoCampo campo;
        QString esperado;
    };
    const Caso casos[] = {
        {QVariant(12), {QStringLiteral("n"), TipoCampo::Integer, 2}, QStringLiteral("12   ")},
        {QVariant(), {QStringLiteral("n"), TipoCampo::Long, 4}, QString(10, QLatin1Char(' '))},
        {QVariant(QDate(1980, 5, 12)),
         {QStringLiteral("d"), TipoCampo::Date, 8},
         QStringLiteral("12/05/1980")},
        {QVariant(QStringLiteral("abc")), {QStringLiteral("t"), TipoCampo::Text, 5}, QStringLiteral("abc  ")},
        {QVariant(QStringLiteral("abcdefg")),
         {QStringLiteral("t"), TipoCampo::Text, 5},
         QStringLiteral("abcdefg")},
        {QVariant(1.5), {QStringLiteral("r"), TipoCampo::Double, 8}, QStringLiteral("1,5")},
    };
    // The expected string is streamed so a failure shows which case broke.
    for (const Caso& c : casos)
        EXPECT_EQ(impexp::Campo_Tamanho_Fixo(c.valor, c.campo), c.esperado) << c.esperado.toStdString();
}

}  // namespace
}  // namespace vestrel::teste
