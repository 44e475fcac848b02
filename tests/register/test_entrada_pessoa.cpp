// Showing, editing, saving, creating and deleting people in the main window, with the
// database checked afterwards.

#include "core/Selecao_Banco.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "test_entrada_apoio.h"
#include "tests/support/Usuario_Modal.h"

#include "register/PainelMovel.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <functional>

namespace vestrel::teste {

// Each test gets a new database with three people, two groups for the first person and one street
// type. The optional callback can add more rows before the window opens. banco_ keeps the file
// path so a second connection can write as another program would.
class PessoaTeste : public EntradaTeste {
protected:
    // A database with three people (Ana 1, Bruno 5, Carla 3, in that stored order).
    frmEntrada& CarregaComPessoas(const std::function<void(db::Conexao&)>& extra = {}) {
        banco_ = NovoBanco();
        {
            // The connection is closed at the end of this block, before Carrega opens the
            // database.
            auto con = Conecta(banco_);
            InserePessoa(con, 1, QStringLiteral("Ana"),
                         {{"dtnascimento", QDate(1980, 2, 29)},
                          {"dtcadastro", QDate(2020, 1, 15)},
                          {"sexo", "F"},
                          {"cep", "50000-123"},
                          {"logradouro", "R."},
                          {"telefone1", "3333-4444"},
                          {"matricula", "M-1"},
                          {"campo3", "terceiro"},
                          {"sel", "S"}});
            // A lower-case sex and a CEP stored as the blank mask. Later tests rely on both: the
            // sex selects nothing and the blank is kept.
            InserePessoa(con, 5, QStringLiteral("Bruno"),
                         {{"sexo", "m"}, {"cep", "     -   "}, {"matricula", "M-5"}});
            // An eight-digit CEP with no dash and a lower-case street type, used by the CEP and
            // street type tests.
            InserePessoa(con, 3, QStringLiteral("Carla"), {{"cep", "12345678"}, {"logradouro", "avenida"}});
            // Person 1 gets groups 3 and 1, so the first person shown has two list items to check.
            con.Executar(
                QStringLiteral("INSERT INTO CLIENTES_GRUPOS (numero_cliente, numero_grupo) VALUES (1, 3)"));
            con.Executar(
                QStringLiteral("INSERT INTO CLIENTES_GRUPOS (numero_cliente, numero_grupo) VALUES (1, 1)"));
            // The street type table spells the word with a capital letter, so the combo must match
            // the stored text without regard to case.
            con.Executar(QStringLiteral("INSERT INTO LOGRADOUROS (numero, nome) VALUES (20, 'Avenida')"));
            if (extra)
                extra(con);
        }
        auto& w = Carrega(banco_);
        // Messages from loading are cleared, so each test sees only the ones its own steps cause.
        svc_.mensagens.clear();
        return w;
    }
    QString banco_;
};

// Mostra takes a place in the loaded order, 0 being the first. Showing person 1 fills every box,
// the group list, the photo number and the banner. Showing the next person must then clear the
// mark and the groups.
TEST_F(PessoaTeste, MostraPessoaPreencheCaixasGruposETotais) {
    auto& w = CarregaComPessoas();
    Mostra(0);
    EXPECT_FALSE(Controle<QLineEdit>(w, "txtNome")->isHidden());
    EXPECT_EQ(Controle<QLabel>(w, "lblNseq")->text(), QStringLiteral("1"));
    EXPECT_EQ(Controle<QLabel>(w, "lblDtCadastro")->text(), QStringLiteral("15/01/2020"));
    EXPECT_EQ(Controle<CaixaMascara>(w, "txtNascimento")->Texto(), QStringLiteral("29/02/1980"));
    // An empty date column shows the blank mask, not an error.
    EXPECT_EQ(Controle<CaixaMascara>(w, "txtdtAdmissao")->Texto(), QStringLiteral("  /  /    "));
    EXPECT_EQ(Controle<QComboBox>(w, "cmbSexo")->currentIndex(), 2);
    EXPECT_EQ(Controle<QComboBox>(w, "cmbLogr")->currentText(), QStringLiteral("R."));
    EXPECT_EQ(Controle<CaixaMascara>(w, "txtCep")->Texto(), QStringLiteral("50000-123"));
    EXPECT_EQ(Controle<QLineEdit>(w, "txtMatricula")->text(), QStringLiteral("M-1"));
    EXPECT_EQ(Controle<QLineEdit>(w, QStringLiteral("txtCampo%1").arg(3))->text(),
              QStringLiteral("terceiro"));
    EXPECT_TRUE(Controle<QCheckBox>(w, "chkSel")->isChecked());
    ASSERT_EQ(Controle<QListWidget>(w, "lstgrupos")->count(), 2);
    QStringList grupos{Controle<QListWidget>(w, "lstgrupos")->item(0)->text(),
                       Controle<QListWidget>(w, "lstgrupos")->item(1)->text()};
    grupos.sort();
    EXPECT_EQ(grupos, (QStringList{"CLIENTES", "FUNCIONÁRIOS"}));
    // The order of the two groups in the list is not fixed, so the test finds the item that is not
    // "CLIENTES" and checks that it holds group 3 in UserRole.
    const int i = Controle<QListWidget>(w, "lstgrupos")->item(0)->text() == QLatin1String("CLIENTES") ? 1 : 0;
    EXPECT_EQ(Controle<QListWidget>(w, "lstgrupos")->item(i)->data(Qt::UserRole).toInt(), 3);
    EXPECT_EQ(Controle<QLabel>(w, "lblFotoNum")->text(), QStringLiteral("1"));
    // The banner is compared in full, leading spaces included, as "place / total".
    EXPECT_EQ(Controle<QLabel>(w, "pwbTotal")->text(), QStringLiteral("         1 / 3"));
    EXPECT_FALSE(Controle<QPushButton>(w, "cmdGravar")->isEnabled());
    EXPECT_FALSE(Controle<QLabel>(w, "lblNseq")->text().isEmpty());
    EXPECT_TRUE(w.Botao("SELECIONAR")->isEnabled());

    // Lower-case sex selects nothing; the marked box clears.
    Mostra(1);
    // −1 means no entry is selected; the sex match depends on case.
    EXPECT_EQ(Controle<QComboBox>(w, "cmbSexo")->currentIndex(), -1);
    EXPECT_FALSE(Controle<QCheckBox>(w, "chkSel")->isChecked());
    EXPECT_EQ(Controle<QLabel>(w, "pwbTotal")->text(), QStringLiteral("         2 / 3"));
    // The earlier person's groups do not stay in the list.
    EXPECT_EQ(Controle<QListWidget>(w, "lstgrupos")->count(), 0);
}

// Mostra_Pessoa on the person already shown keeps what has been typed, even after the row changed
// in the database. A changed name instead reloads the whole row, dropping the typing and disabling
// Save.
TEST_F(PessoaTeste, MesmaPessoaNaoEDesenhadaDeNovo) {
    auto& w = CarregaComPessoas();
    Mostra(0);
    Controle<QLineEdit>(w, "txtDesc")->setText(QStringLiteral("edição pendente"));
    // The row is changed behind the screen, so any redraw would be visible in the remark box.
    Db_Atual->Executar(QStringLiteral("UPDATE CLIENTES SET observacao='outra' WHERE numero=1"));
    w.Mostra_Pessoa();
    EXPECT_EQ(Controle<QLineEdit>(w, "txtDesc")->text(), QStringLiteral("edição pendente"));
    EXPECT_TRUE(Controle<QPushButton>(w, "cmdGravar")->isEnabled());
    // An edited name makes the person be drawn again from the row.
    Controle<QLineEdit>(w, "txtNome")->setText(QStringLiteral("Ana Maria"));
    w.Mostra_Pessoa();
    // The reload brings back the stored name and also picks up the remark written above.
    EXPECT_EQ(Controle<QLineEdit>(w, "txtNome")->text(), QStringLiteral("Ana"));
    EXPECT_EQ(Controle<QLineEdit>(w, "txtDesc")->text(), QStringLiteral("outra"));
    EXPECT_FALSE(Controle<QPushButton>(w, "cmdGravar")->isEnabled());
}

// A CEP that is not edited is written back exactly as stored, whether blank or undashed. A typed
// code is stored, a cleared box stores empty and an incomplete code stops the save.
TEST_F(PessoaTeste, CepExibidoEGravadoSemInventarNemApagar) {
    auto& w = CarregaComPessoas();
    // Stored blank shows the blank mask; saving another field keeps what was stored.
    Mostra(1);
    EXPECT_EQ(Controle<CaixaMascara>(w, "txtCep")->Texto(), QStringLiteral("     -   "));
    Controle<QLineEdit>(w, "txtDesc")->setText(QStringLiteral("x"));
    // Executa_Comando(Gravar) runs the same Save path as the button.
    w.Executa_Comando(ComandoTecla::Gravar);
    EXPECT_EQ(Valor(QStringLiteral("select cep from CLIENTES where numero=5")).toString(),
              QStringLiteral("     -   "));
    // Eight digits without a dash show formatted and stay as they are on an unrelated save.
    Mostra(2);
    EXPECT_EQ(Controle<CaixaMascara>(w, "txtCep")->Texto(), QStringLiteral("12345-678"));
    Controle<QLineEdit>(w, "txtDesc")->setText(QStringLiteral("y"));
    w.Executa_Comando(ComandoTecla::Gravar);
    // The box shows the dash, yet the stored undashed text is kept because the box was not edited.
    EXPECT_EQ(Valor(QStringLiteral("select cep from CLIENTES where numero=3")).toString(),
              QStringLiteral("12345678"));
    // A typed code is stored; a cleared box stores empty; a half code is refused.
    Controle<CaixaMascara>(w, "txtCep")->DefinirTexto(QStringLiteral("54321-000"));
    w.Executa_Comando(ComandoTecla::Gravar);
    EXPECT_EQ(Valor(QStringLiteral("select cep from CLIENTES where numero=3")).toString(),
              QStringLiteral("54321-000"));
    Controle<CaixaMascara>(w, "txtCep")->DefinirTexto(QStringLiteral("     -   "));
    w.Executa_Comando(ComandoTecla::Gravar);
    // The blank mask is stored as an empty string, not as the mask's spaces and dash.
    EXPECT_EQ(Valor(QStringLiteral("select cep from CLIENTES where numero=3")).toString(), QString());
    Controle<CaixaMascara>(w, "txtCep")->DefinirTexto(QStringLiteral("123"));
    w.Executa_Comando(ComandoTecla::Gravar);
    // The incomplete code shows one message and leaves Save enabled, so the typing can be
    // corrected.
    EXPECT_EQ(svc_.UltimaMensagem(), QStringLiteral("CEP inválido."));
    EXPECT_TRUE(Controle<QPushButton>(w, "cmdGravar")->isEnabled());
}

// Columns that hold more than a box allows are shown whole. Saving some other field writes them
// back without cutting them.
TEST_F(PessoaTeste, TextoGuardadoMaiorQueACaixaNaoECortado) {
    auto& w = CarregaComPessoas();
    // The remark and e-mail columns hold more than their boxes let one type.
    const QString obs = QString(45, QLatin1Char('o'));
    const QString email = QString(50, QLatin1Char('e')) + QStringLiteral("@x.com.br");
    // The row is written with bound parameters through Db_Atual, so the box limits play no part.
    Db_Atual->Executar(QStringLiteral("UPDATE CLIENTES SET observacao=?, email=? WHERE numero=1"),
                       {obs, email});
    Mostra(0);
    EXPECT_EQ(Controle<QLineEdit>(w, "txtDesc")->text(), obs);
    EXPECT_EQ(Controle<QLineEdit>(w, "txtEmail")->text(), email);
    Controle<QLineEdit>(w, "txtCidade")->setText(QStringLiteral("Recife"));
    w.Executa_Comando(ComandoTecla::Gravar);
    EXPECT_FALSE(Controle<QPushButton>(w, "cmdGravar")->isEnabled());
    EXPECT_EQ(Valor(QStringLiteral("select observacao from CLIENTES where numero=1")).toString(), obs);
    EXPECT_EQ(Valor(QStringLiteral("select email from CLIENTES where numero=1")).toString(), email);
    // The next person gets the box's own limit back.
    Mostra(1);
    EXPECT_EQ(Controle<QLineEdit>(w, "txtDesc")->maxLength(), 40);
}

// A stored street type is matched whole and regardless of case. It is written back only when the
// combo changes, and the first entry stores empty.
TEST_F(PessoaTeste, TipoDeLogradouroInteiroESemDiferencaDeCaixa) {
    auto& w = CarregaComPessoas();
    Mostra(2);  // stored "avenida"
    // The combo shows the table's spelling of the stored word.
    EXPECT_EQ(Controle<QComboBox>(w, "cmbLogr")->currentText(), QStringLiteral("Avenida"));
    Controle<QLineEdit>(w, "txtDesc")->setText(QStringLiteral("z"));
    w.Executa_Comando(ComandoTecla::Gravar);
    // The street-type box was not touched: the stored text stays as it was.
    EXPECT_EQ(Valor(QStringLiteral("select logradouro from CLIENTES where numero=3")).toString(),
              QStringLiteral("avenida"));
    // Choosing the first entry and saving stores an empty street type.
    Controle<QComboBox>(w, "cmbLogr")->setCurrentIndex(0);
    w.Executa_Comando(ComandoTecla::Gravar);
    EXPECT_EQ(Valor(QStringLiteral("select logradouro from CLIENTES where numero=3")).toString(), QString());
}

// One Save writes every edited box. A cleared date becomes NULL, a two-digit year is widened, the
// domain comes from the e-mail, a cleared phone becomes "0" and the accent-free name is filled.
// The registration date stays as stored, and the recordset stays on the same person.
TEST_F(PessoaTeste, SalvarGravaCamposEDataLimpaViraNula) {
    auto& w = CarregaComPessoas();
    Mostra(0);
    Controle<CaixaMascara>(w, "txtNascimento")->DefinirTexto(QStringLiteral("  /  /    "));
    Controle<CaixaMascara>(w, "txtdtAdmissao")->DefinirTexto(QStringLiteral("01/03/24"));
    Controle<QLineEdit>(w, "txtEmail")->setText(QStringLiteral("ana@clube.org.br"));
    Controle<QLineEdit>(w, "txtTel")->clear();
    Controle<QLineEdit>(w, "txtDDD")->setText(QStringLiteral("81"));
    Controle<QCheckBox>(w, "chkSel")->setChecked(false);
    // The accent-free column receives this name with its accents removed: "Ana Julia".
    Controle<QLineEdit>(w, "txtNome")->setText(QStringLiteral("Ána Júlia"));
    ASSERT_TRUE(Controle<QPushButton>(w, "cmdGravar")->isEnabled());
    w.Executa_Comando(ComandoTecla::Gravar);

    EXPECT_FALSE(Controle<QPushButton>(w, "cmdGravar")->isEnabled());
    EXPECT_EQ(w.Ultima_Mens(), QStringLiteral("Dados foram salvos !"));
    // The test's service records a pause of 900 after the saved message.
    EXPECT_EQ(svc_.dormido, 900);
    const auto linha =
        Db_Atual
            ->Linhas(QStringLiteral(
                "select dtnascimento, dtadesao, dominio, telefone1, ddd, sel, nome_sem_acento, dtcadastro "
                "from CLIENTES where numero=1"))
            .value(0);
    ASSERT_EQ(linha.size(), 8);
    EXPECT_TRUE(linha[0].isNull());
    EXPECT_EQ(linha[1].toDate(), QDate(2024, 3, 1));
    // The domain column takes what follows the at sign of the e-mail typed above.
    EXPECT_EQ(linha[2].toString(), QStringLiteral("clube.org.br"));
    EXPECT_EQ(linha[3].toString(), QStringLiteral("0"));
    // The phone box is also rewritten to "0", so screen and row agree.
    EXPECT_EQ(Controle<QLineEdit>(w, "txtTel")->text(), QStringLiteral("0"));
    EXPECT_EQ(linha[4].toString(), QStringLiteral("81"));
    EXPECT_EQ(linha[5].toString(), QStringLiteral("N"));
    EXPECT_EQ(linha[6].toString(), QStringLiteral("Ana Julia"));
    EXPECT_EQ(linha[7].toDate(), QDate(2020, 1, 15));  // never rewritten
    // Still on the same person; the banner shows its place.
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).Campo("numero").toInt(), 1);
    EXPECT_EQ(Controle<QLabel>(w, "pwbTotal")->text(), QStringLiteral("         1 / 3"));
}

// Each case breaks one rule on person 1. Save must then show exactly one message, stay enabled and
// leave the stored name unchanged.
TEST_F(PessoaTeste, VerificacoesDoSalvar) {
    struct Caso {
        const char* nome;
        std::function<void(frmEntrada&)> prepara;
        QString mensagem;
    };
    const QList<Caso> casos = {
        {"vazio", [](frmEntrada& w) { Controle<QLineEdit>(w, "txtNome")->clear(); },
         QStringLiteral("Preencha o nome obrigatóriamente.")},
        {"espacos", [](frmEntrada& w) { Controle<QLineEdit>(w, "txtNome")->setText("   "); },
         QStringLiteral("Preencha o nome obrigatóriamente.")},
        {"nome repetido",
         [](frmEntrada& w) {
             // With repeated names off, typing another person's name in lower case is still
             // refused, so the name lookup ignores case.
             Config().repetir_nome = false;
             Controle<QLineEdit>(w, "txtNome")->setText("bruno");
         },
         QStringLiteral("Este nome já existe no banco de dados !")},
        {"matricula repetida",
         [](frmEntrada& w) {
             Config().repetir_matricula = false;
             // The enrolment lookup ignores case too: "m-5" matches the stored "M-5".
             Controle<QLineEdit>(w, "txtMatricula")->setText("m-5");
         },
         QStringLiteral("Esta matrícula já existe no banco de dados !")},
        {"propria matricula redigitada",
         [](frmEntrada& w) {
             // Clearing the box and typing the person's own enrolment again still ends in the
             // duplicate message, as this case expects.
             Config().repetir_matricula = false;
             Controle<QLineEdit>(w, "txtMatricula")->clear();
             Controle<QLineEdit>(w, "txtMatricula")->setText("M-1");
         },
         QStringLiteral("Esta matrícula já existe no banco de dados !")},
        {"nascimento",
         [](frmEntrada& w) { Controle<CaixaMascara>(w, "txtNascimento")->DefinirTexto("31/02/2000"); },
         QStringLiteral("Data nascimento inválida")},
        {"adesao",
         [](frmEntrada& w) { Controle<CaixaMascara>(w, "txtdtAdmissao")->DefinirTexto("12/13/2000"); },
         QStringLiteral("Data adesão inválida")},
    };
    auto& w = CarregaComPessoas();
    for (const Caso& c : casos) {
        // The stored settings are read again, so Config() flags changed by earlier cases do not
        // carry over.
        Carrega_Configuracao();
        // Showing another person and then person 1 forces a full redraw of person 1, which drops
        // the previous case's typing. Showing the same person again would keep it.
        Mostra(1);
        Mostra(0);
        c.prepara(w);
        svc_.mensagens.clear();
        w.Executa_Comando(ComandoTecla::Gravar);
        ASSERT_EQ(svc_.mensagens.size(), 1) << c.nome;
        EXPECT_EQ(svc_.mensagens[0].texto, c.mensagem) << c.nome;
        EXPECT_TRUE(Controle<QPushButton>(w, "cmdGravar")->isEnabled()) << c.nome;
        EXPECT_EQ(Valor(QStringLiteral("select nome from CLIENTES where numero=1")).toString(),
                  QStringLiteral("Ana"))
            << c.nome;
    }
}

TEST_F(PessoaTeste, NomeRepetidoPerguntaQuandoPermitidoENaoOlhaSemAlteracao) {
    auto& w = CarregaComPessoas();
    Config().repetir_nome = true;
    Mostra(0);
    Controle<QLineEdit>(w, "txtNome")->setText(QStringLiteral("CARLA"));
    // Answers are queued before the command; the service hands out one per question.
    svc_.respostas.enqueue(Resposta::Nao);
    w.Executa_Comando(ComandoTecla::Gravar);
    ASSERT_EQ(svc_.mensagens.size(), 1);
    EXPECT_EQ(svc_.mensagens[0].texto,
              QStringLiteral("Já existe este nome no banco de dados.\rDeseja incluir outro mesmo assim ?"));
    EXPECT_TRUE(Controle<QPushButton>(w, "cmdGravar")->isEnabled());
    svc_.respostas.enqueue(Resposta::Sim);
    w.Executa_Comando(ComandoTecla::Gravar);
    EXPECT_EQ(Valor(QStringLiteral("select nome from CLIENTES where numero=1")).toString(),
              QStringLiteral("CARLA"));

    // A person whose name box was not touched never looks names up.
    Config().repetir_nome = false;
    // After the save above, two people share this person's name. A name lookup would therefore
    // refuse, and no message shows that none took place.
    Mostra(2);
    svc_.mensagens.clear();
    Controle<QLineEdit>(w, "txtDesc")->setText(QStringLiteral("obs"));
    w.Executa_Comando(ComandoTecla::Gravar);
    EXPECT_TRUE(svc_.mensagens.isEmpty());
    EXPECT_FALSE(Controle<QPushButton>(w, "cmdGravar")->isEnabled());
}

// Verifica_Alteracoes returns whether leaving may go on. With no changes it asks nothing. With
// "No" it returns true and writes nothing. With "Yes" it saves, and it returns false when that
// save is refused.
TEST_F(PessoaTeste, GuardaDeAlteracoes) {
    auto& w = CarregaComPessoas();
    Mostra(0);
    EXPECT_TRUE(w.Verifica_Alteracoes());
    EXPECT_TRUE(svc_.mensagens.isEmpty());
    Controle<QLineEdit>(w, "txtDesc")->setText(QStringLiteral("nova"));
    svc_.respostas.enqueue(Resposta::Nao);
    // After "No" the typing stays on screen and the row is not written.
    EXPECT_TRUE(w.Verifica_Alteracoes());
    EXPECT_EQ(svc_.mensagens[0].texto, QStringLiteral("Deseja salvar alterações dos dados ? "));
    EXPECT_EQ(svc_.mensagens[0].titulo, QStringLiteral("Vestrel-DADOS ALTERADOS"));
    EXPECT_EQ(Controle<QLineEdit>(w, "txtDesc")->text(), QStringLiteral("nova"));
    Controle<QLineEdit>(w, "txtNome")->clear();
    svc_.respostas.enqueue(Resposta::Sim);
    // "Yes" with an empty name: the save is refused, so the caller is told not to leave.
    EXPECT_FALSE(w.Verifica_Alteracoes());
    Controle<QLineEdit>(w, "txtNome")->setText(QStringLiteral("Ana"));
    svc_.respostas.enqueue(Resposta::Sim);
    EXPECT_TRUE(w.Verifica_Alteracoes());
    EXPECT_EQ(Valor(QStringLiteral("select observacao from CLIENTES where numero=1")).toString(),
              QStringLiteral("nova"));
}

// A new person is numbered from the highest number in the database, including rows added by other
// programs. The city, state, country and group come from PARAMETROS, and the default group is
// added only on the first save.
TEST_F(PessoaTeste, NovaPessoaNumeroDoBancoInteiroPadroesEGrupoUmaVez) {
    auto& w = CarregaComPessoas([](db::Conexao& con) {
        con.Executar(
            QStringLiteral("UPDATE PARAMETROS SET cidade='Olinda', estado='PE', pais='Brasil', grupo=2"));
    });
    // Another program adds a person while the window is open.
    {
        // This connection adds number 50 after the window loaded, so the window's recordset does
        // not hold that row.
        auto outra = Conecta(banco_);
        InserePessoa(outra, 50, QStringLiteral("Importado"));
    }
    Mostra(0);
    // A new person has no number yet, Delete is disabled and Save is enabled.
    w.Executa_Comando(ComandoTecla::Novo);
    EXPECT_FALSE(Controle<QPushButton>(w, "cmdExcluir")->isEnabled());
    EXPECT_TRUE(Controle<QPushButton>(w, "cmdGravar")->isEnabled());
    EXPECT_EQ(Controle<QLabel>(w, "lblNseq")->text(), QString());
    EXPECT_EQ(Controle<QLineEdit>(w, "txtCidade")->text(), QStringLiteral("Olinda"));
    EXPECT_EQ(Controle<QLineEdit>(w, "txtEstado")->text(), QStringLiteral("PE"));
    EXPECT_EQ(Controle<QLineEdit>(w, "txtPais")->text(), QStringLiteral("Brasil"));
    EXPECT_EQ(Controle<CaixaMascara>(w, "txtCep")->Texto(), QStringLiteral("     -   "));
    EXPECT_TRUE(Controle<QCheckBox>(w, "chkSel")->isChecked());  // the mark box keeps the last person's mark
    ASSERT_EQ(Controle<QListWidget>(w, "lstgrupos")->count(), 1);
    // The default group from PARAMETROS (number 2) shows here as its name.
    EXPECT_EQ(Controle<QListWidget>(w, "lstgrupos")->item(0)->text(), QStringLiteral("ALUNOS"));

    Controle<QLineEdit>(w, "txtNome")->setText(QStringLiteral("Daniel"));
    w.Executa_Comando(ComandoTecla::Gravar);
    // 50 + 1: the highest number in the database, not in the window's recordset.
    EXPECT_EQ(Controle<QLabel>(w, "lblNseq")->text(), QStringLiteral("51"));
    EXPECT_EQ(Controle<QLabel>(w, "lblDtCadastro")->text(), QStringLiteral("14/12/2026"));
    EXPECT_TRUE(Controle<QPushButton>(w, "cmdExcluir")->isEnabled());
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).Campo("numero").toInt(), 51);
    // The count is the three people loaded plus the new one. The row added by the other connection
    // is not included.
    EXPECT_EQ(Controle<QLabel>(w, "pwbTotal")->text(), QStringLiteral("         4 / 4"));
    const auto linha =
        Db_Atual
            ->Linhas(QStringLiteral(
                "select dtcadastro, dtnascimento, cep, sel, telefone1 from CLIENTES where numero=51"))
            .value(0);
    ASSERT_EQ(linha.size(), 5);
    EXPECT_EQ(linha[0].toDate(), QDate(2026, 12, 14));
    EXPECT_TRUE(linha[1].isNull());
    // The blank CEP mask is stored as empty, and the empty phone as "0", as on any save.
    EXPECT_EQ(linha[2].toString(), QString());
    EXPECT_EQ(linha[3].toString(), QStringLiteral("S"));
    EXPECT_EQ(linha[4].toString(), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CLIENTES_GRUPOS where numero_cliente=51")).toInt(),
              1);
    // A second save of the same new person must not add the default group again.
    Controle<QLineEdit>(w, "txtDesc")->setText(QStringLiteral("de novo"));
    w.Executa_Comando(ComandoTecla::Gravar);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CLIENTES_GRUPOS where numero_cliente=51")).toInt(),
              1);
}

// In an empty database there is no highest number, so the first person gets 1.
TEST_F(PessoaTeste, PrimeiraPessoaDeBancoVazioRecebeNumeroUm) {
    auto& w = Carrega(NovoBanco());
    w.Executa_Comando(ComandoTecla::Novo);
    Controle<QLineEdit>(w, "txtNome")->setText(QStringLiteral("Primeira"));
    w.Executa_Comando(ComandoTecla::Gravar);
    EXPECT_EQ(Controle<QLabel>(w, "lblNseq")->text(), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("select nome from CLIENTES where numero=1")).toString(),
              QStringLiteral("Primeira"));
    EXPECT_EQ(Controle<QLabel>(w, "pwbTotal")->text(), QStringLiteral("         1 / 1"));
}

// "Yes" to Delete removes the person's group links, occurrences, row and photo files. "No" removes
// nothing. The banner then counts what is left.
TEST_F(PessoaTeste, ExcluirRemoveGruposOcorrenciasLinhaEFotos) {
    auto& w = CarregaComPessoas([](db::Conexao& con) {
        con.Executar(
            QStringLiteral("INSERT INTO OCORRENCIAS (numero_cliente, numero_ocorrencia) VALUES (1, 1)"));
    });
    // Four photo files are made. Only the two named in the check below may remain, so a file that
    // merely starts like a deleted one stays.
    for (const char* nome : {"00001P01.jpg", "00001P02.jpg", "00001P123.jpg", "00010P01.jpg"}) {
        QImage foto(20, 30, QImage::Format_RGB32);
        foto.fill(Qt::red);
        ASSERT_TRUE(foto.save(Pasta_Fotos + "/" + nome, "JPG"));
    }
    Mostra(0);
    EXPECT_FALSE(Controle<PainelMovel>(w, "picFoto")->Imagem().isNull());

    svc_.respostas.enqueue(Resposta::Nao);
    w.Executa_Comando(ComandoTecla::Excluir);
    // The question has two spaces on each side of the name.
    EXPECT_EQ(svc_.mensagens[0].texto, QStringLiteral("Tem certeza que quer excluir  Ana  ?"));
    EXPECT_EQ(svc_.mensagens[0].titulo, QStringLiteral("    Vestrel"));
    // After "No" all three rows are still there.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CLIENTES")).toInt(), 3);

    svc_.respostas.enqueue(Resposta::Sim);
    w.Executa_Comando(ComandoTecla::Excluir);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CLIENTES where numero=1")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CLIENTES_GRUPOS where numero_cliente=1")).toInt(),
              0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from OCORRENCIAS where numero_cliente=1")).toInt(), 0);
    const QStringList restam = QDir(Pasta_Fotos).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(restam, (QStringList{"00001P123.jpg", "00010P01.jpg"}));
    EXPECT_TRUE(Controle<QLineEdit>(w, "txtNome")->isHidden());
    // After a delete the person boxes are hidden and the banner counts the two people left.
    EXPECT_EQ(Controle<QLabel>(w, "pwbTotal")->text(), QStringLiteral("         1 / 2"));
}

// Mostra_Campos(false) hides the person boxes and the photo but leaves search, navigation and New
// usable, with Delete, mark and print disabled. In read-only mode New is disabled and painted red,
// Save never enables and leaving asks nothing. Aplica_Configuracao undoes all of it.
TEST_F(PessoaTeste, MostraCamposEEsconderEModoSomenteLeitura) {
    auto& w = CarregaComPessoas();
    Mostra(0);
    w.Mostra_Campos(false);
    EXPECT_TRUE(Controle<QLineEdit>(w, "txtNome")->isHidden());
    EXPECT_TRUE(Controle<QComboBox>(w, "cmbGrupos")->isHidden());
    EXPECT_FALSE(Controle<QLineEdit>(w, "txtProcurar")->isHidden());
    EXPECT_FALSE(Controle<QPushButton>(w, "cmdExcluir")->isEnabled());
    EXPECT_FALSE(Controle<QCheckBox>(w, "chkSel")->isEnabled());
    EXPECT_TRUE(Controle<QPushButton>(w, "cmdNovo")->isEnabled());
    EXPECT_TRUE(Controle<QPushButton>(w, "CmdNavegProx")->isEnabled());
    EXPECT_FALSE(w.Botao("IMPDIRETO")->isEnabled());
    EXPECT_FALSE(Controle<QAction>(w, "mnu_etiq_Imprimir")->isEnabled());
    EXPECT_TRUE(Controle<PainelMovel>(w, "picFoto")->isHidden());

    // Read-only: Save never enabled, the buttons red and disabled, the label shown.
    Config().readonly = true;
    // Showing a person applies the read-only setting to the buttons and the label.
    Mostra(1);
    EXPECT_FALSE(Controle<QLabel>(w, "lblReadOnly")->isHidden());
    EXPECT_FALSE(Controle<QPushButton>(w, "cmdNovo")->isEnabled());
    EXPECT_EQ(Controle<QPushButton>(w, "cmdNovo")->palette().color(QPalette::Button), QColor(255, 0, 0));
    Controle<QLineEdit>(w, "txtDesc")->setText(QStringLiteral("não pode"));
    EXPECT_FALSE(Controle<QPushButton>(w, "cmdGravar")->isEnabled());
    // An edit made in read-only mode is not offered for saving: the answer is true and no question
    // is asked.
    EXPECT_TRUE(w.Verifica_Alteracoes());
    EXPECT_TRUE(svc_.mensagens.isEmpty());
    Config().readonly = false;
    w.Aplica_Configuracao();
    EXPECT_TRUE(Controle<QLabel>(w, "lblReadOnly")->isHidden());
    EXPECT_TRUE(Controle<QPushButton>(w, "cmdNovo")->isEnabled());
    EXPECT_FALSE(Controle<QPushButton>(w, "cmdGravar")->isEnabled());
    // The buttons get their grey colour back once read-only is off.
    EXPECT_EQ(Controle<QPushButton>(w, "cmdGrupoSair")->palette().color(QPalette::Button),
              QColor(164, 164, 164));
}

// The mark and a group are changed straight in the database. Closing the marking window then makes
// the shown person be read again, with Save still disabled because nothing is pending.
TEST_F(PessoaTeste, MarcaEGruposAtualizadosSemPendencia) {
    auto& w = CarregaComPessoas();
    Mostra(1);
    Db_Atual->Executar(QStringLiteral("update clientes set sel='S'"));
    Db_Atual->Executar(
        QStringLiteral("INSERT INTO CLIENTES_GRUPOS (numero_cliente, numero_grupo) VALUES (5, 2)"));
    // The window to mark people one by one, closed at once: the shown person is read again.
    Usuario_Modal usuario([](QWidget* janela) {
        if (!janela)
            return false;
        janela->close();
        return true;
    });
    w.Executa_Comando(ComandoTecla::MarcarIndividual);
    EXPECT_TRUE(Controle<QCheckBox>(w, "chkSel")->isChecked());
    EXPECT_EQ(Controle<QListWidget>(w, "lstgrupos")->count(), 1);
    EXPECT_FALSE(Controle<QPushButton>(w, "cmdGravar")->isEnabled());
}

// Key filters act as the user types. With upper-case names on, letters are raised; the DDD keeps
// digits only; the state is raised. Checks on leaving a box show one message per bad date or
// e-mail, and widen a valid two-digit year.
TEST_F(PessoaTeste, FiltrosDeTeclaEVerificacoesAoSair) {
    auto& w = CarregaComPessoas();
    w.show();
    Mostra(0);
    Config().nome_maiusculo = true;
    Controle<QLineEdit>(w, "txtNome")->clear();
    Controle<QLineEdit>(w, "txtNome")->setFocus();
    QTest_Tecla(Controle<QLineEdit>(w, "txtNome"), QStringLiteral("jôßµ"));
    // "ß" and "µ" stay as typed while the other letters are raised.
    EXPECT_EQ(Controle<QLineEdit>(w, "txtNome")->text(), QStringLiteral("JÔßµ"));
    Controle<QLineEdit>(w, "txtDDD")->clear();
    QTest_Tecla(Controle<QLineEdit>(w, "txtDDD"), QStringLiteral("8a1,"));
    // Letters and the comma are dropped, leaving only the digits.
    EXPECT_EQ(Controle<QLineEdit>(w, "txtDDD")->text(), QStringLiteral("81"));
    Controle<QLineEdit>(w, "txtEstado")->clear();
    QTest_Tecla(Controle<QLineEdit>(w, "txtEstado"), QStringLiteral("pe"));
    EXPECT_EQ(Controle<QLineEdit>(w, "txtEstado")->text(), QStringLiteral("PE"));

    svc_.mensagens.clear();
    Controle<CaixaMascara>(w, "txtNascimento")->DefinirTexto(QStringLiteral("30/02/2001"));
    QFocusEvent saida(QEvent::FocusOut);
    QCoreApplication::sendEvent(Controle<CaixaMascara>(w, "txtNascimento"), &saida);
    Controle<QLineEdit>(w, "txtEmail")->setText(QStringLiteral("sem arroba"));
    QCoreApplication::sendEvent(Controle<QLineEdit>(w, "txtEmail"), &saida);
    Controle<CaixaMascara>(w, "txtdtAdmissao")->DefinirTexto(QStringLiteral("05/06/07"));
    QCoreApplication::sendEvent(Controle<CaixaMascara>(w, "txtdtAdmissao"), &saida);
    // Only two messages: the admission date is valid, so leaving its box shows nothing and only
    // widens the year.
    ASSERT_EQ(svc_.mensagens.size(), 2);
    EXPECT_EQ(svc_.mensagens[0].texto, QStringLiteral("Data nascimento invalida."));
    EXPECT_EQ(svc_.mensagens[1].texto, QStringLiteral("E-mail invalido."));
    EXPECT_EQ(Controle<CaixaMascara>(w, "txtdtAdmissao")->Texto(), QStringLiteral("05/06/2007"));
}

}  // namespace vestrel::teste

namespace vestrel::teste {

// At the designed layout no visible person box covers another one or a panel; with
// VESTREL_CAPTURA set the shown window is also written there as a PNG to be looked at.
TEST_F(PessoaTeste, CaixasDoLayoutPadraoNaoSeSobrepoem) {
    // The window is set to a fixed size so every run checks the same layout.
    auto& w = CarregaComPessoas();
    w.showNormal();
    w.resize(1024, 740);
    Mostra(0);
    QList<QWidget*> caixas;
    // Only visible direct children of the person area are compared: boxes, combos, check boxes,
    // buttons and panels. The toolbar is left out.
    for (QWidget* c : Controle<QWidget>(w, "frmEntrada_area")->findChildren<QWidget*>()) {
        if (c->parentWidget() != Controle<QWidget>(w, "frmEntrada_area") || c->isHidden() ||
            c->objectName() == QLatin1String("tlb1"))
            continue;
        if (qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) || qobject_cast<QCheckBox*>(c) ||
            qobject_cast<QPushButton*>(c) || qobject_cast<PainelMovel*>(c))
            caixas << c;
    }
    // More than 40 makes sure the search really found the layout and the checks do not pass on an
    // empty list.
    ASSERT_GT(caixas.size(), 40);
    for (int i = 0; i < caixas.size(); ++i)
        for (int j = i + 1; j < caixas.size(); ++j)
            EXPECT_FALSE(caixas[i]->geometry().intersects(caixas[j]->geometry()))
                << caixas[i]->objectName().toStdString() << " / " << caixas[j]->objectName().toStdString();
    // A PNG is written only when the variable is set; the path is taken as given.
    const QByteArray destino = qgetenv("VESTREL_CAPTURA");
    if (!destino.isEmpty())
        w.grab().save(QString::fromLocal8Bit(destino));
}

}  // namespace vestrel::teste

namespace vestrel::teste {

// The first photo goes to the box the settings choose, read by its content whatever the
// extension says; a setting without a photo box shows none and locks the photo panel.
TEST_F(PessoaTeste, FotoNaCaixaEscolhidaPelaConfiguracao) {
    // Each row gives the photo setting, the size tag set before the person is shown, which boxes
    // are visible afterward and the tag afterward.
    struct Caso {
        int16_t modo;
        QString tag;           // size state before the person is shown
        bool pequena, grande;  // boxes visible afterwards
        QString tagDepois;
    };
    const QList<Caso> casos = {
        {1, "&G Pequena", true, false, "&Grande"},
        {2, "&Grande", false, true, "&G Pequena"},
        {4, "&G Pequena", false, true, "&G Pequena"},
        {3, "&Grande", false, false, "&Grande"},
    };
    auto& w = CarregaComPessoas();
    QImage foto(400, 300, QImage::Format_RGB32);
    foto.fill(Qt::blue);
    // The file's name and its content disagree, so the picture can only be found by reading its
    // bytes.
    ASSERT_TRUE(foto.save(Pasta_Fotos + "/00001P01.jpg", "BMP"));  // BMP bytes under the photo name
    for (const Caso& c : casos) {
        Config().foto_peq_grande = c.modo;
        // The boxes are hidden first, so each case shows person 1 from the same state with the new
        // setting.
        w.Mostra_Campos(false);
        w.Fotos().Tag_FotoTam = c.tag;
        Mostra(0);
        EXPECT_EQ(!Controle<PainelMovel>(w, "picFoto")->isHidden(), c.pequena) << c.modo;
        EXPECT_EQ(!Controle<PainelMovel>(w, "picFotoGrande")->isHidden(), c.grande) << c.modo;
        EXPECT_EQ(w.Fotos().Tag_FotoTam, c.tagDepois) << c.modo;
        // The photo panel is locked only for the setting that shows no photo box.
        EXPECT_EQ(Controle<PainelMovel>(w, "fraFotos")->isEnabled(), c.modo != 3) << c.modo;
    }
    // The small box is fitted with the picture's proportions: 137 wide, 103 high.
    Config().foto_peq_grande = 1;
    w.Mostra_Campos(false);
    Mostra(0);
    // The width stays 137 and the height follows the picture: 137 × 300 / 400 = 102.75, rounded to
    // 103.
    EXPECT_EQ(Controle<PainelMovel>(w, "picFoto")->size(), QSize(137, 103));
    // The pixel checked is the blue the file was filled with, so the picture really loaded.
    EXPECT_EQ(Controle<PainelMovel>(w, "picFoto")->Imagem().pixelColor(10, 10), QColor(Qt::blue));
    // A person without photo files shows an empty box.
    Mostra(1);
    // Person 2 has no photo file: the box shows no image but stays visible.
    EXPECT_TRUE(Controle<PainelMovel>(w, "picFoto")->Imagem().isNull());
    EXPECT_FALSE(Controle<PainelMovel>(w, "picFoto")->isHidden());
}

// A click anywhere in a box that shows only its blank mask puts the caret at the start, so typed
// digits fill the mask from the first slot. A box that holds text keeps the caret where the click
// put it.
TEST_F(PessoaTeste, CliqueEmCaixaComMascaraVaziaDigitaDesdeOInicio) {
    auto& w = CarregaComPessoas();
    w.show();
    w.Executa_Comando(ComandoTecla::Novo);
    // A click anywhere in a blank box, then the digits typed: all of them are kept.
    for (CaixaMascara* caixa :
         {Controle<CaixaMascara>(w, "txtCep"), Controle<CaixaMascara>(w, "txtNascimento")}) {
        caixa->setFocus();
        // The click lands near the right end, far from the first slot. If the caret stayed there,
        // some typed digits would be lost.
        const QPoint meio(caixa->width() - 4, caixa->height() / 2);
        QMouseEvent aperta(QEvent::MouseButtonPress, meio, caixa->mapToGlobal(meio), Qt::LeftButton,
                           Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(caixa, &aperta);
        QMouseEvent solta(QEvent::MouseButtonRelease, meio, caixa->mapToGlobal(meio), Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(caixa, &solta);
        // Queued events are run before typing, so any caret move the click started is done first.
        QCoreApplication::processEvents();
        QTest_Tecla(caixa, QStringLiteral("01021980"));
    }
    // The same eight digits fill both masks in order: CEP as 5 + 3 digits, and the date as day,
    // month and a four-digit year.
    EXPECT_EQ(Controle<CaixaMascara>(w, "txtCep")->Texto(), QStringLiteral("01021-980"));
    EXPECT_EQ(Controle<CaixaMascara>(w, "txtNascimento")->Texto(), QStringLiteral("01/02/1980"));
    // A box that holds something keeps the caret where the click put it.
    const QPoint fim(Controle<CaixaMascara>(w, "txtCep")->width() - 4,
                     Controle<CaixaMascara>(w, "txtCep")->height() / 2);
    // The caret starts at 0, so a position above 0 after the click shows the click moved it and
    // nothing reset it.
    Controle<CaixaMascara>(w, "txtCep")->setCursorPosition(0);
    QMouseEvent aperta(QEvent::MouseButtonPress, fim, Controle<CaixaMascara>(w, "txtCep")->mapToGlobal(fim),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Controle<CaixaMascara>(w, "txtCep"), &aperta);
    QCoreApplication::processEvents();
    EXPECT_GT(Controle<CaixaMascara>(w, "txtCep")->cursorPosition(), 0);
}

}  // namespace vestrel::teste
