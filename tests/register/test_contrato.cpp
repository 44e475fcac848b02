// The main window as the other windows see it: through the main-window contract only.

#include "core/Busca_Pessoas.h"
#include "core/Cadastro.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "dialogs/frmParametros.h"
#include "test_entrada_apoio.h"

namespace vestrel::teste {

TEST_F(EntradaTeste, JanelaPrincipalPeloContrato) {
    const QString banco = NovoBanco();
    {
        auto con = Conecta(banco);
        InserePessoa(con, 7, QStringLiteral("Ana"), {{"sel", "S"}});
        InserePessoa(con, 9, QStringLiteral("Bia"));
    }
    Carrega(banco);
    Janela_Principal* p = Principal();
    ASSERT_EQ(p, static_cast<Janela_Principal*>(janela_.get()));
    EXPECT_FALSE(p->Numero_Atual());
    Mostra(1);
    EXPECT_EQ(p->Numero_Atual(), 9);
    EXPECT_EQ(Controle<QLabel>(*janela_, "lblNseq")->text(), QStringLiteral("9"));
    EXPECT_EQ(p->Nome_Atual(), QStringLiteral("Bia"));
    EXPECT_EQ(p->Foto_Atual(), 1);
    EXPECT_EQ(p->Total_Registros(), 2);

    // A filter's selection replaces the current one: icon, count, first person shown.
    p->Troca_Selecao(Selecao::Marcadas(Db_Atual));
    EXPECT_TRUE(Controle<QLabel>(*janela_, "imgFiltrando")->isVisibleTo(janela_.get()));
    EXPECT_EQ(p->Total_Registros(), 1);
    EXPECT_EQ(p->Numero_Atual(), 7);
    EXPECT_TRUE(Recarregar_Nomes);

    // Lists refilled after the editors changed them.
    Db_Atual->Executar(QStringLiteral("INSERT INTO GRUPOS (numero, nome, situacao) VALUES (8, 'AAA', ' ')"));
    p->Recarrega_Grupos();
    EXPECT_EQ(Controle<QComboBox>(*janela_, "cmbGrupos")->itemText(0), QStringLiteral("AAA"));
    Db_Atual->Executar(QStringLiteral("UPDATE PARAMETROS SET campo1 = 'Setor'"));
    p->Aplica_Configuracao();
    EXPECT_EQ(Controle<QLabel>(*janela_, QStringLiteral("lblCampo%1").arg(1))->text(),
              QStringLiteral("Setor:"));
    EXPECT_EQ(Tabela_Campos[26].Rotulo, QStringLiteral("Setor"));

    p->Habilita(false);
    EXPECT_FALSE(janela_->isEnabled());
    p->Habilita(true);
    janela_.reset();
    EXPECT_EQ(Principal(), nullptr);
}

// The person the other windows print is the shown person as the register holds it: as read or
// saved, with what the boxes cannot show, never edits not yet saved; a new person not yet saved
// has none, while its groups are the window's.
TEST_F(EntradaTeste, PessoaAtualEhAGuardada) {
    const QString banco = NovoBanco();
    {
        auto con = Conecta(banco);
        InserePessoa(con, 4, QStringLiteral("Rui"),
                     {{"logradouro", "Rua"}, {"sexo", "m"}, {"cep", "123"}, {"campo3", "x"}});
        con.Executar(
            QStringLiteral("INSERT INTO CLIENTES_GRUPOS (numero_cliente, numero_grupo) VALUES (4, 2)"));
        con.Executar(QStringLiteral("UPDATE PARAMETROS SET grupo = 3"));
    }
    Carrega(banco);
    Janela_Principal* j = Principal();
    EXPECT_FALSE(j->Pessoa_Atual());
    EXPECT_TRUE(j->Grupos_Atual().isEmpty());
    Mostra(0);
    Controle<QLineEdit>(*janela_, "txtCidade")->setText(QStringLiteral("Natal"));
    std::optional<Pessoa> p = j->Pessoa_Atual();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->numero, 4);
    EXPECT_EQ(p->nome, QStringLiteral("Rui"));
    EXPECT_TRUE(p->cidade.isEmpty());  // typed, not saved
    EXPECT_EQ(j->Grupos_Atual(), QList<int>{2});
    EXPECT_EQ(j->Nome_Atual(), QStringLiteral("Rui"));

    janela_->Executa_Comando(ComandoTecla::Gravar);
    p = j->Pessoa_Atual();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->cidade, QStringLiteral("Natal"));
    EXPECT_EQ(p->logradouro, QStringLiteral("Rua"));  // not in the street-type list
    EXPECT_EQ(p->sexo, QStringLiteral("m"));
    EXPECT_EQ(p->cep, QStringLiteral("123"));
    EXPECT_EQ(p->campo[3], QStringLiteral("x"));
    EXPECT_EQ(p, Le_Pessoa(Db_Atual, 4));

    janela_->Executa_Comando(ComandoTecla::Novo);
    Controle<QLineEdit>(*janela_, "txtNome")->setText(QStringLiteral("Eva"));
    EXPECT_FALSE(j->Pessoa_Atual());
    EXPECT_TRUE(j->Nome_Atual().isEmpty());
    EXPECT_EQ(j->Grupos_Atual(), QList<int>{3});
}

}  // namespace vestrel::teste

namespace vestrel::teste {

// The settings window reads the new-person defaults from the main window and writes them back:
// the register's default occurrence type goes through unchanged (it used to come back as none).
TEST_F(EntradaTeste, ConfiguracoesMantemOsPadroesDaPessoaNova) {
    const QString banco = NovoBanco();
    {
        auto con = Conecta(banco);
        con.Executar(
            QStringLiteral("UPDATE PARAMETROS SET cidade = 'Natal', grupo = 2, tipo_ocorrencia = 2"));
    }
    Carrega(banco);
    EXPECT_EQ(Cadastro_do_Programa().Padroes.Tipo_Ocorrencia, 2);
    {
        frmParametros j;
        j.show();
        j.cmdVoltar->click();
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT tipo_ocorrencia FROM PARAMETROS")).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT grupo FROM PARAMETROS")).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT cidade FROM PARAMETROS")).toString(), QStringLiteral("Natal"));
    EXPECT_EQ(Cadastro_do_Programa().Padroes.Cidade, QStringLiteral("Natal"));
}

}  // namespace vestrel::teste
