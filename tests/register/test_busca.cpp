// Navigation, search, search-next, marking and the marked/everyone selections of the main
// window, over a small database with accents, wildcards and apostrophes.

#include "core/ProcedimentosTexto.h"
#include "core/Selecao_Banco.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "register/PainelMovel.h"
#include "test_entrada_apoio.h"

#include <QAction>
#include <QRadioButton>

namespace vestrel::teste {
namespace {

// Each test gets a fresh database with six people, numbered 1 to 5 and 12. Of these, 4 and 12 are
// stored marked with "S".
class BuscaTeste : public EntradaTeste {
protected:
    void SetUp() override {
        EntradaTeste::SetUp();
        const QString banco = NovoBanco();
        {
            db::Conexao con = Conecta(banco);
            // Fills nome_sem_acento from Tira_Acentos of the name, the value the accent-ignoring
            // search cases are expected to match.
            const auto pessoa = [&](int n, const QString& nome, const QVariantMap& outros = {}) {
                QVariantMap campos = outros;
                campos.insert(QStringLiteral("nome_sem_acento"), Tira_Acentos(nome));
                InserePessoa(con, n, nome, campos);
            };
            // The observation and registration values hold an apostrophe, a percent sign and
            // brackets, which the search cases use to check that these characters are taken
            // literally.
            pessoa(
                1, QStringLiteral("José da Silva"),
                {{"observacao", QStringLiteral("cliente d'Ávila")}, {"matricula", QStringLiteral("A-100")}});
            pessoa(2, QStringLiteral("JOÃO PEREIRA"), {{"observacao", QStringLiteral("pagou 50% [bônus]")}});
            pessoa(3, QStringLiteral("Maria José"), {{"matricula", QStringLiteral("B-200")}});
            pessoa(4, QStringLiteral("Joana Prado"), {{"sel", QStringLiteral("S")}});
            // The leading space makes this name sort first by name, and it can be found from the
            // start only by a search that also begins with a space.
            pessoa(5, QStringLiteral(" Ana Lima"));
            // Number 12 leaves a gap after 5, so navigating back from the last person shows 5, not
            // 11.
            pessoa(12, QStringLiteral("Bruno Costa"), {{"sel", QStringLiteral("S")}});
        }
        Carrega(banco);
        ASSERT_TRUE(Banco_Aberto);
        // Clears the messages left by loading, so each test sees only its own.
        svc_.mensagens.clear();
    }

    frmEntrada& J() { return *janela_; }
    // Empty when the name box is hidden (no person shown, as after a failed search or in an empty
    // selection), otherwise the number shown in lblNseq.
    QString Mostrado() const {
        return Controle<QLineEdit>(*janela_, "txtNome")->isHidden()
                   ? QString()
                   : Controle<QLabel>(*janela_, "lblNseq")->text();
    }

    // The field option is clicked first because it can disable or switch the mode options. The
    // mode is set only while it is still enabled, so asking mode 0 for field 1 leaves mode 1
    // chosen.
    void Procura(int campo, int modo, const QString& texto) {
        Controle<QRadioButton>(J(), QStringLiteral("optProcurarCampo_%1").arg(campo))->click();
        if (Controle<QRadioButton>(J(), QStringLiteral("optProcurar_%1").arg(modo))->isEnabled())
            Controle<QRadioButton>(J(), QStringLiteral("optProcurar_%1").arg(modo))->setChecked(true);
        Controle<QLineEdit>(J(), "txtProcurar")->setText(texto);
        J().Executa_Comando(ComandoTecla::Buscar);
    }
};

TEST_F(BuscaTeste, SearchFindsByFieldAndModeOrHidesThePerson) {
    const struct {
        int campo, modo;
        const char* texto;
        const char* achado;  // number shown, "" when not found
    } casos[] = {
        {0, 0, "jose", "1"},             // accents and case ignored
        {0, 0, "JOAO   ", "2"},          // trailing spaces ignored at the start mode
        {0, 0, " ana", "5"},             // leading ones count
        {0, 0, "ana", ""},               //
        {0, 1, "maria josé", "3"},       //
        {0, 1, "jo?o", "2"},             // the old wildcards keep their meaning
        {0, 1, "[mj]aria", "3"},         //
        {0, 1, "silva[", ""},            // an unreadable pattern finds nothing
        {0, 1, "pr*o", "4"},             //
        {1, 1, "d'ávila", "1"},          // an apostrophe does not break the criterion
        {1, 1, "50%", "2"},              // % is a plain character
        {1, 1, "[[]bônus]", "2"},        // a bracket matched literally
        {2, 0, "12abc", "12"},           // the number at the start of the text
        {2, 0, "  3", "3"},              //
        {2, 0, "abc", ""},               // no number: 0
        {3, 1, "-200", "3"},             //
        {3, 1, "'; delete from x", ""},  //
    };
    // Every case starts from the first person, so its result does not depend on where the previous
    // case left off.
    for (const auto& c : casos) {
        J().Executa_Comando(ComandoTecla::NavegPri);
        // `dormido` adds up the milliseconds slept through the services object, so the difference
        // is 900 for a miss and 0 for a hit.
        const int dormido = svc_.dormido;
        Procura(c.campo, c.modo, QString::fromUtf8(c.texto));
        EXPECT_EQ(Mostrado(), QLatin1String(c.achado)) << c.texto;
        // The "not found" banner shows for its 900 ms.
        EXPECT_EQ(svc_.dormido - dormido, *c.achado ? 0 : 900) << c.texto;
    }
    // No message at all, and still six rows, so the criterion "'; delete from x" removed nothing.
    EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
    EXPECT_EQ(Valor("select count(*) from CLIENTES").toInt(), 6);
}

// Field 1 forces mode 1 and disables mode 0. Field 2 enables mode 0 again without choosing it.
// Each choice is stored in Config().campo_buscar.
TEST_F(BuscaTeste, FieldOptionsSwitchTheModeAndAreRemembered) {
    Controle<QRadioButton>(J(), QStringLiteral("optProcurarCampo_%1").arg(1))->click();
    EXPECT_TRUE(Controle<QRadioButton>(J(), QStringLiteral("optProcurar_%1").arg(1))->isChecked());
    EXPECT_FALSE(Controle<QRadioButton>(J(), QStringLiteral("optProcurar_%1").arg(0))->isEnabled());
    EXPECT_EQ(Config().campo_buscar, 1);
    Controle<QRadioButton>(J(), QStringLiteral("optProcurarCampo_%1").arg(2))->click();
    EXPECT_TRUE(Controle<QRadioButton>(J(), QStringLiteral("optProcurar_%1").arg(0))->isEnabled());
    EXPECT_TRUE(Controle<QRadioButton>(J(), QStringLiteral("optProcurar_%1").arg(1))
                    ->isChecked());  // enabled again, not chosen
    EXPECT_EQ(Config().campo_buscar, 2);
}

TEST_F(BuscaTeste, SearchNextWalksTheMatchesAndStopsAtTheLast) {
    // Before any search, search-next finds nothing.
    J().Executa_Comando(ComandoTecla::ProcurarProximo);
    EXPECT_EQ(Mostrado(), QString());
    // "jo" matches 1 (José), 2 (JOÃO), 3 (Maria José) and 4 (Joana). Search-next visits them in
    // the order shown, and the fifth press stays on 4 with no message.
    Procura(0, 1, QStringLiteral("jo"));
    EXPECT_EQ(Mostrado(), QStringLiteral("1"));
    QStringList vistos{Mostrado()};
    for (int i = 0; i < 4; ++i) {
        J().Executa_Comando(ComandoTecla::ProcurarProximo);
        vistos << Mostrado();
    }
    EXPECT_EQ(vistos, (QStringList{"1", "2", "3", "4", "4"}));
    EXPECT_TRUE(svc_.mensagens.isEmpty());
}

TEST_F(BuscaTeste, NavigationClampsAtTheEnds) {
    // With 1, 2, 3, 4, 5 and 12 in number order, each end holds the person in place. Going back
    // from 12 shows 5, and the padded total reads 1 / 6.
    J().Executa_Comando(ComandoTecla::NavegAnt);  // before any person is shown: the first row
    EXPECT_EQ(Mostrado(), QStringLiteral("1"));
    J().Executa_Comando(ComandoTecla::NavegAnt);
    EXPECT_EQ(Mostrado(), QStringLiteral("1"));
    J().Executa_Comando(ComandoTecla::NavegUlt);
    EXPECT_EQ(Mostrado(), QStringLiteral("12"));
    J().Executa_Comando(ComandoTecla::NavegProx);
    EXPECT_EQ(Mostrado(), QStringLiteral("12"));
    J().Executa_Comando(ComandoTecla::NavegAnt);
    EXPECT_EQ(Mostrado(), QStringLiteral("5"));
    J().Executa_Comando(ComandoTecla::NavegPri);
    EXPECT_EQ(Mostrado(), QStringLiteral("1"));
    EXPECT_EQ(Controle<QLabel>(J(), "pwbTotal")->text(), QStringLiteral("         1 / 6"));
}

// A blank name makes the save fail. With Sim as the default answer, the guard tries to save and
// fails, so each command is dropped: person 1 stays, two marks remain, and all six stay in the
// selection.
TEST_F(BuscaTeste, GuardRefusedStopsNavigationSearchAndMarking) {
    J().Executa_Comando(ComandoTecla::NavegPri);
    Controle<QLineEdit>(J(), "txtNome")->setText(QString());  // a change that Save refuses
    ASSERT_TRUE(Controle<QPushButton>(J(), "cmdGravar")->isEnabled());
    svc_.respostaPadrao = Resposta::Sim;
    J().Executa_Comando(ComandoTecla::NavegProx);
    Procura(0, 0, QStringLiteral("maria"));
    J().Executa_Comando(ComandoTecla::Marcar);
    J().Executa_Comando(ComandoTecla::MarcarTodos);
    J().Executa_Comando(ComandoTecla::FiltrarMarcados);
    EXPECT_EQ(Controle<QLabel>(J(), "lblNseq")->text(), QStringLiteral("1"));
    EXPECT_EQ(Valor("select count(*) from CLIENTES where sel='S'").toInt(), 2);
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).RecordCount(), 6);
}

// On a stored person, F9 writes sel at once, toggling between S and N, without enabling Save.
TEST_F(BuscaTeste, F9StoresTheMarkAtOnceWithoutEnablingSave) {
    J().Executa_Comando(ComandoTecla::NavegPri);
    J().Executa_Comando(ComandoTecla::Marcar);
    EXPECT_TRUE(Controle<QCheckBox>(J(), "chkSel")->isChecked());
    EXPECT_FALSE(Controle<QPushButton>(J(), "cmdGravar")->isEnabled());
    EXPECT_EQ(Valor("select sel from CLIENTES where numero=1").toString(), QStringLiteral("S"));
    J().Executa_Comando(ComandoTecla::Marcar);
    EXPECT_EQ(Valor("select sel from CLIENTES where numero=1").toString(), QStringLiteral("N"));

    // A new person: only the box changes; the mark goes with the Save.
    J().Executa_Comando(ComandoTecla::Novo);
    ASSERT_TRUE(Controle<QLabel>(J(), "lblNseq")->text().isEmpty());
    const bool salvar = Controle<QPushButton>(J(), "cmdGravar")->isEnabled();
    const bool marcado = Controle<QCheckBox>(J(), "chkSel")->isChecked();
    svc_.respostas.enqueue(Resposta::Nao);  // the guard's question: do not save now
    J().Executa_Comando(ComandoTecla::Marcar);
    // On a new person, only the box flips: Save keeps its state and the database still holds the
    // two original marks.
    EXPECT_NE(Controle<QCheckBox>(J(), "chkSel")->isChecked(), marcado);
    EXPECT_EQ(Controle<QPushButton>(J(), "cmdGravar")->isEnabled(), salvar);
    EXPECT_EQ(Valor("select count(*) from CLIENTES where sel='S'").toInt(), 2);
}

// The filter shows 2 people, yet Mark all and Unmark all update all six rows.
TEST_F(BuscaTeste, MarkAllAndUnmarkAllReachPeopleOutsideTheSelection) {
    J().Executa_Comando(ComandoTecla::FiltrarMarcados);
    ASSERT_EQ(Acesso_Selecao::Registros(Rs_Clientes).RecordCount(), 2);
    J().Executa_Comando(ComandoTecla::MarcarTodos);
    EXPECT_EQ(Valor("select count(*) from CLIENTES where sel='S'").toInt(), 6);
    EXPECT_TRUE(Controle<QCheckBox>(J(), "chkSel")->isChecked());
    J().Executa_Comando(ComandoTecla::DesmarcarTodos);
    EXPECT_EQ(Valor("select count(*) from CLIENTES where sel='N'").toInt(), 6);
    EXPECT_FALSE(Controle<QCheckBox>(J(), "chkSel")->isChecked());  // the box follows the database
    EXPECT_FALSE(Controle<QPushButton>(J(), "cmdGravar")->isEnabled());
}

TEST_F(BuscaTeste, MarkedAndEveryoneSelectionsByName) {
    // Reset beforehand so the test can see the filter set it again.
    Recarregar_Nomes = false;
    J().Executa_Comando(ComandoTecla::FiltrarMarcados);
    EXPECT_TRUE(Controle<QLabel>(J(), "imgFiltrando")->isVisibleTo(&J()));
    EXPECT_EQ(Controle<QLabel>(J(), "pwbTotal")->text(), QStringLiteral("         1 / 2"));
    EXPECT_EQ(Mostrado(), QStringLiteral("12"));  // Bruno before Joana
    EXPECT_TRUE(Recarregar_Nomes);

    J().Executa_Comando(ComandoTecla::Desfiltrar);
    EXPECT_FALSE(Controle<QLabel>(J(), "imgFiltrando")->isVisibleTo(&J()));
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).RecordCount(), 6);
    // Clearing the filter orders by name, so " Ana Lima" (5) comes first, then Bruno Costa (12).
    EXPECT_EQ(Mostrado(), QStringLiteral("5"));  // " Ana Lima" sorts first
    J().Executa_Comando(ComandoTecla::NavegProx);
    EXPECT_EQ(Mostrado(), QStringLiteral("12"));

    // With nobody marked, the filter yields 0 / 0 and hides the name box, while its indicator
    // stays visible.
    Db_Atual->Executar(QStringLiteral("update CLIENTES set sel='N'"));
    J().Executa_Comando(ComandoTecla::FiltrarMarcados);
    EXPECT_EQ(Controle<QLabel>(J(), "pwbTotal")->text(), QStringLiteral("         0 / 0"));
    EXPECT_TRUE(Controle<QLineEdit>(J(), "txtNome")->isHidden());
    EXPECT_TRUE(Controle<QLabel>(J(), "imgFiltrando")->isVisibleTo(&J()));
    EXPECT_TRUE(svc_.mensagens.isEmpty());
}

}  // namespace
}  // namespace vestrel::teste
