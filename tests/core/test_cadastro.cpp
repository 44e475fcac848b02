// The open register as one value: opening a file changes nothing of the program until the value
// is made the program's, and making the open register's parameters new keeps its selection.

#include "core/Selecao_Banco.h"
#include "core/db/Conexao.h"
#include "test_banco_apoio.h"

#include "core/Cadastro.h"
#include "core/db/Recordset.h"

using namespace vestrel;
using namespace vestrel::teste;

namespace {

// Each Registro call writes its own file with its own people and PARAMETROS values. Two registers
// can then be told apart by person count, campo1 label and default city.
class CadastroTeste : public BancoTeste {
protected:
    // A register with `pessoas` people, `rotulo` as the label of campo1 and `cidade` as the
    // default city.
    QString Registro(const QString& nome, int pessoas, const QString& rotulo, const QString& cidade) {
        const QString arquivo = NovoBanco(nome);
        // This is a connection of its own, apart from Db_Atual. Writing through it does not touch
        // the program's open register.
        const db::Conexao con = db::Conexao::Abrir(arquivo, kSenhaTeste);
        for (int i = 1; i <= pessoas; ++i)
            InserePessoa(con, i, QStringLiteral("Pessoa %1").arg(i));
        // With no WHERE, every PARAMETROS row is updated. The tests read campo1 back as entry 26
        // of the field catalogue, and the city as the default city.
        con.Executar(QStringLiteral("UPDATE PARAMETROS SET campo1 = ?, cidade = ?"), {rotulo, cidade});
        return arquivo;
    }
};

TEST_F(CadastroTeste, AbrirNaoMudaOProgramaAteSerUsado) {
    const QString a = Registro(QStringLiteral("a.dbk"), 2, QStringLiteral("Setor"), QStringLiteral("Natal"));
    const QString b = Registro(QStringLiteral("b.dbk"), 3, QStringLiteral("Turma"), QStringLiteral("Recife"));
    ASSERT_TRUE(Abre_Banco(a));
    // Kept so the test can check, after Usa_Cadastro, that the replaced connection was closed.
    const db::Conexao conexaoA = Db_Atual;
    // Cleared so the test can see that Abre_Cadastro leaves it alone and Usa_Cadastro sets it.
    Recarregar_Nomes = false;

    // Starts at a value other than Aberto, so the check below proves Abre_Cadastro wrote the
    // stage.
    Etapa_Abertura etapa = Etapa_Abertura::Conectando;
    Cadastro cadastro = Abre_Cadastro(b, etapa);
    EXPECT_EQ(etapa, Etapa_Abertura::Aberto);
    EXPECT_TRUE(cadastro.Aberto());
    EXPECT_EQ(cadastro.Caminho, b);
    // The photo folder is derived from the file name: b.dbk in the test folder gives imagens/b
    // there.
    EXPECT_EQ(cadastro.Pasta_Fotos, pasta_->path() + QStringLiteral("/imagens/b"));
    EXPECT_EQ(cadastro.Catalogo[26].Rotulo, QStringLiteral("Turma"));
    EXPECT_EQ(cadastro.Padroes.Cidade, QStringLiteral("Recife"));
    // The program still works on the first register, in every shared name.
    EXPECT_EQ(Caminho_Banco, a);
    EXPECT_EQ(Db_Atual->Caminho(), a);
    EXPECT_EQ(Pasta_Fotos, pasta_->path() + QStringLiteral("/imagens/a"));
    EXPECT_EQ(Tabela_Campos[26].Rotulo, QStringLiteral("Setor"));
    EXPECT_EQ(Padroes_Pessoa.Cidade, QStringLiteral("Natal"));
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).RecordCount(), 2);
    EXPECT_FALSE(Recarregar_Nomes);

    // Only this step changes the shared names. It also opens the selection on the new register (3
    // people) and closes the old connection.
    Usa_Cadastro(std::move(cadastro));
    EXPECT_TRUE(Banco_Aberto);
    EXPECT_EQ(Caminho_Banco, b);
    EXPECT_EQ(Db_Atual->Caminho(), b);
    EXPECT_EQ(Pasta_Fotos, pasta_->path() + QStringLiteral("/imagens/b"));
    EXPECT_EQ(Tabela_Campos[26].Rotulo, QStringLiteral("Turma"));
    EXPECT_EQ(Padroes_Pessoa.Cidade, QStringLiteral("Recife"));
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).RecordCount(), 3);
    EXPECT_TRUE(Recarregar_Nomes);
    EXPECT_FALSE(conexaoA.Aberta());  // the register it replaced is closed
}

TEST_F(CadastroTeste, ArquivosRecusadosDizemAteOndeForam) {
    const QString bom = Registro(QStringLiteral("bom.dbk"), 1, QStringLiteral("Setor"), QString());
    ASSERT_TRUE(Abre_Banco(bom));
    // This file has a parametros table, but not the one a register needs, so opening it stops at
    // the validity check.
    const QString semParametros = Caminho(QStringLiteral("sem.dbk"));
    db::Conexao::Criar(semParametros, kSenhaTeste)
        .Executar(QStringLiteral("CREATE TABLE parametros (x TEXT)"));
    const QString outraSenha = Caminho(QStringLiteral("outra.dbk"));
    // This file is encrypted with another key, so opening it fails while connecting.
    db::Conexao::Criar(outraSenha, QStringLiteral("outra senha"))
        .Executar(QStringLiteral("CREATE TABLE t (x)"));

    // Starts at Aberto, so each check below reads the stage where that attempt stopped.
    Etapa_Abertura etapa = Etapa_Abertura::Aberto;
    EXPECT_FALSE(Abre_Cadastro(Caminho(QStringLiteral("nao-existe.dbk")), etapa).Aberto());
    EXPECT_EQ(etapa, Etapa_Abertura::Arquivo_Ausente);
    EXPECT_FALSE(Abre_Cadastro(semParametros, etapa).Aberto());
    EXPECT_EQ(etapa, Etapa_Abertura::Invalido);
    // A wrong key comes out as an exception rather than a closed Cadastro. The stage stays at
    // Conectando.
    EXPECT_THROW(Abre_Cadastro(outraSenha, etapa), db::ErroBanco);
    EXPECT_EQ(etapa, Etapa_Abertura::Conectando);
    // Abre_Cadastro shows no message for any of the three refusals.
    EXPECT_TRUE(svc_.mensagens.isEmpty());
    EXPECT_TRUE(Banco_Aberto);
    EXPECT_EQ(Caminho_Banco, bom);
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).RecordCount(), 1);
}

// New parameters of the open register (the settings window) keep its selection where it is.
TEST_F(CadastroTeste, ParametrosNovosGuardamASelecao) {
    const QString a = Registro(QStringLiteral("a.dbk"), 3, QStringLiteral("Setor"), QStringLiteral("Natal"));
    ASSERT_TRUE(Abre_Banco(a));
    // Assigned straight to Rs_Clientes: the filter keeps numbers 2 and 3, and Ultima puts the
    // current row on 3.
    Rs_Clientes = Selecao::De(
        Db_Atual,
        db::Recordset::Dynaset(Db_Atual, QStringLiteral("SELECT * FROM CLIENTES WHERE numero >= 2")),
        Selecao::Origem::Filtro);
    Rs_Clientes.Ultima();
    Recarregar_Nomes = false;

    // Starts from the program's current defaults, so only Estado changes and Cidade stays Natal.
    Padroes_Novo padroes = Cadastro_do_Programa().Padroes;
    padroes.Estado = QStringLiteral("RN");
    Define_Padroes_Cadastro(padroes);
    EXPECT_EQ(Padroes_Pessoa.Estado, QStringLiteral("RN"));
    EXPECT_EQ(Padroes_Pessoa.Cidade, QStringLiteral("Natal"));

    // Written straight into the file. Nothing in the program knows of it until
    // Rele_Parametros_Cadastro reads PARAMETROS again.
    Db_Atual->Executar(QStringLiteral("UPDATE PARAMETROS SET campo1 = 'Turma', cidade = 'Caicó'"));
    Rele_Parametros_Cadastro();
    EXPECT_EQ(Tabela_Campos[26].Rotulo, QStringLiteral("Turma"));
    EXPECT_EQ(Padroes_Pessoa.Cidade, QStringLiteral("Caicó"));

    EXPECT_TRUE(Banco_Aberto);
    EXPECT_EQ(Caminho_Banco, a);
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).RecordCount(), 2);
    // The filter and the current row both survive the reload, and the name list is not asked for
    // again.
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).Campo(QStringLiteral("numero")).toInt(), 3);
    EXPECT_FALSE(Recarregar_Nomes);
}

// A filter, the marked people or every person again replace the selection alone: the register,
// its path and its catalogue stay, and the name chooser builds its list again.
TEST_F(CadastroTeste, SubstituirASelecaoTrocaSoElaEPedeNovaListaDeNomes) {
    const QString a = Registro(QStringLiteral("a.dbk"), 3, QStringLiteral("Setor"), QStringLiteral("Natal"));
    ASSERT_TRUE(Abre_Banco(a));
    // Captured to check afterwards that the connection was not replaced or reopened.
    const auto conexao = Db_Atual->Estado();
    Recarregar_Nomes = false;

    // Unlike the plain assignment in the test above, going through Substitui_Selecao sets
    // Recarregar_Nomes.
    Substitui_Selecao(Selecao::De(
        Db_Atual,
        db::Recordset::Dynaset(Db_Atual, QStringLiteral("SELECT * FROM CLIENTES WHERE numero >= 2")),
        Selecao::Origem::Filtro));
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).RecordCount(), 2);
    // The new selection starts on its first row, number 2.
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).Campo(QStringLiteral("numero")).toInt(), 2);
    EXPECT_TRUE(Recarregar_Nomes);
    EXPECT_TRUE(Banco_Aberto);
    EXPECT_EQ(Db_Atual->Estado(), conexao);
    EXPECT_EQ(Caminho_Banco, a);
    EXPECT_EQ(Tabela_Campos[26].Rotulo, QStringLiteral("Setor"));
}

}  // namespace
