// The field table of the import/export program: names and labels, the padded free-field
// labels, the importable-field list and the lookups.

#include "apoio_dados.h"

#include "core/db/Conexao.h"

namespace vestrel::teste {
namespace {

using namespace vestrel::impexp;

class TabelaCamposDados : public DadosTeste {};

TEST_F(TabelaCamposDados, MontadaDoBancoComRotulosPreenchidosELista) {
    const db::Conexao con = db::Conexao::Abrir(NovoBanco(), Config().senha_banco);
    con.Executar(QStringLiteral("UPDATE PARAMETROS SET campo2 = NULL, campo3 = '1234567890'"));
    Monta_Tabela_Campos(con);
    Monta_Campos_Importaveis();

    EXPECT_EQ(Qtd_Campos, 42);
    EXPECT_EQ(Indice_do_Campo(QStringLiteral("email")), 19);
    EXPECT_EQ(Indice_do_Campo(QStringLiteral("Email")), 0);
    EXPECT_EQ(Indice_do_Campo(QStringLiteral("email ")), 0);
    EXPECT_EQ(Rotulo_do_Campo(QStringLiteral("email")), QStringLiteral("e-mail"));
    EXPECT_EQ(Rotulo_do_Campo(QStringLiteral("dominio")), QStringLiteral("dominio do e-mail"));
    EXPECT_EQ(Rotulo_do_Campo(QStringLiteral("nada")), QString());
    EXPECT_EQ(Rotulo_do_Campo(QStringLiteral("OCORR")), QStringLiteral("Ocorrências"));

    // Free-field labels padded to the column's ten characters; null gives ten blanks.
    EXPECT_EQ(Titulos_Campos[1], QStringLiteral("fld 1     "));
    EXPECT_EQ(Titulos_Campos[2], QString(10, QLatin1Char(' ')));
    EXPECT_EQ(Titulos_Campos[3], QStringLiteral("1234567890"));
    EXPECT_EQ(Titulos_Campos[12], QStringLiteral("fld 12    "));
    EXPECT_EQ(Tabela_Campos[26].Rotulo, QStringLiteral("fld 1     "));
    EXPECT_EQ(Tabela_Campos[37].Nome_Campo, QStringLiteral("campo12"));

    ASSERT_EQ(Total_Importaveis, 40);
    EXPECT_EQ(Tabela_Campos[Campo_Importavel[19].Indice].Nome_Campo, QStringLiteral("email"));
    EXPECT_EQ(Tabela_Campos[Campo_Importavel[20].Indice].Nome_Campo, QStringLiteral("dtnascimento"));
    EXPECT_EQ(Campo_Importavel[20].Indice, 21);
    EXPECT_EQ(Tabela_Campos[Campo_Importavel[37].Indice].Nome_Campo, QStringLiteral("FOTO1"));
    EXPECT_EQ(Tabela_Campos[Campo_Importavel[40].Indice].Nome_Campo, QStringLiteral("OCORR"));
    EXPECT_EQ(Campo_Importavel[25].Rotulo, QStringLiteral("fld 1     "));
}

TEST_F(TabelaCamposDados, OutroBancoTrocaRotulosESemLinhaEmParametrosMantem) {
    const db::Conexao a = db::Conexao::Abrir(NovoBanco(QStringLiteral("a.dbk")), Config().senha_banco);
    a.Executar(QStringLiteral("UPDATE PARAMETROS SET campo1 = 'Curso'"));
    Monta_Tabela_Campos(a);
    Monta_Campos_Importaveis();
    EXPECT_EQ(Campo_Importavel[25].Rotulo, QStringLiteral("Curso     "));

    const db::Conexao b = db::Conexao::Abrir(NovoBanco(QStringLiteral("b.dbk")), Config().senha_banco);
    b.Executar(QStringLiteral("DELETE FROM PARAMETROS"));
    Monta_Tabela_Campos(b);
    Monta_Campos_Importaveis();
    EXPECT_EQ(Tabela_Campos[26].Rotulo, QStringLiteral("Curso     "));

    // A database without the table: an error, and the labels stay as they were.
    b.Executar(QStringLiteral("DROP TABLE PARAMETROS"));
    EXPECT_THROW(Monta_Tabela_Campos(b), db::ErroBanco);
    EXPECT_EQ(Tabela_Campos[26].Rotulo, QStringLiteral("Curso     "));
    EXPECT_EQ(Total_Importaveis, 40);
}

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
        {QVariant(QDate(1980, 5, 12)), {QStringLiteral("d"), TipoCampo::Date, 8}, QStringLiteral("12/05/1980")},
        {QVariant(QStringLiteral("abc")), {QStringLiteral("t"), TipoCampo::Text, 5}, QStringLiteral("abc  ")},
        {QVariant(QStringLiteral("abcdefg")), {QStringLiteral("t"), TipoCampo::Text, 5}, QStringLiteral("abcdefg")},
        {QVariant(1.5), {QStringLiteral("r"), TipoCampo::Double, 8}, QStringLiteral("1,5")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(impexp::Campo_Tamanho_Fixo(c.valor, c.campo), c.esperado) << c.esperado.toStdString();
}

}  // namespace
}  // namespace vestrel::teste
