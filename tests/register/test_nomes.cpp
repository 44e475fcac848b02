// The name chooser: when its list is built, choosing a person (after the main window's
// pending-changes guard), and leaving.

#include "core/Lista_Selecao.h"
#include "core/Selecao_Banco.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "register/frmNomes.h"
#include "tests/register/test_entrada_apoio.h"
#include "tests/support/FakeJanelaPrincipal.h"
#include "tests/support/Usuario_Modal.h"

#include <QApplication>
#include <QListView>

namespace vestrel::teste {
namespace {

// Fixture with three people in stored order: CAIO (1), a person with no name (2) and ANA (3).
// SetUp opens the file as the current database.
class JanelaNomes : public EntradaTeste {
protected:
    void SetUp() override {
        EntradaTeste::SetUp();
        banco_ = NovoBanco();
        const QString& banco = banco_;
        {
            db::Conexao con = Conecta(banco);
            InserePessoa(con, 1, QStringLiteral("CAIO"));
            InserePessoa(con, 2, QString());
            InserePessoa(con, 3, QStringLiteral("ANA"));
        }
        // An ASSERT failing in SetUp stops the test before its body runs.
        ASSERT_TRUE(Abre_Banco(banco));
    }

    QStringList Nomes(const frmNomes& j) const {
        QStringList r;
        // The text of each row, in list order, an empty string for the nameless person.
        for (int i = 0; i < j.Lista()->Linhas(); ++i)
            r << j.Lista()->Texto(i);
        return r;
    }

    static void Escolhe(frmNomes& j, int linha) {
        // ClearAndSelect leaves exactly one chosen row.
        j.List1->selectionModel()->select(j.Lista()->index(linha), QItemSelectionModel::ClearAndSelect);
    }

    // The fake main window records each call it receives in chamadas. guardaAceita decides the
    // answer of the pending-changes guard.
    FakeJanelaPrincipal principal_;
    QString banco_;
};

TEST_F(JanelaNomes, ListaSoEMontadaQuandoASelecaoFoiTrocada) {
    frmNomes j;
    EXPECT_EQ(j.lblFormCaption->text(), QStringLiteral("Vestrel - NOMES"));
    j.show();
    // Showing builds the list once and clears Recarregar_Nomes.
    EXPECT_EQ(j.Montagens(), 1);
    EXPECT_FALSE(Recarregar_Nomes);
    // Stored order, names as they are (an empty row for a person without a name).
    EXPECT_EQ(Nomes(j), (QStringList{QStringLiteral("CAIO"), QString(), QStringLiteral("ANA")}));
    Escolhe(j, 2);

    // Leaving and coming back: the same list and the same chosen row.
    j.cmdVoltar->click();
    EXPECT_FALSE(j.isVisible());
    // The name changes while the window is hidden. Recarregar_Nomes is false, so the next show
    // keeps the old list: no second build, CAIO still first, row 2 still chosen.
    Db_Atual->Executar(QStringLiteral("update CLIENTES set nome = 'BRUNO' where numero = 1"));
    j.show();
    EXPECT_EQ(j.Montagens(), 1);
    EXPECT_EQ(Nomes(j).first(), QStringLiteral("CAIO"));
    EXPECT_EQ(j.List1->selectionModel()->selectedIndexes().first().row(), 2);

    // A replaced selection (as the filter, reload or another database do) is read again.
    j.hide();
    Rs_Clientes = Selecao::De(
        Db_Atual,
        db::Recordset::Dynaset(Db_Atual, QStringLiteral("select * from CLIENTES order by nome COLLATE %1")
                                             .arg(QLatin1String(db::kColacao))),
        Selecao::Origem::Todas);
    // A new selection ordered by name with the same collation, plus the flag, makes the next show
    // rebuild: the empty name sorts first.
    Recarregar_Nomes = true;
    j.show();
    EXPECT_EQ(j.Montagens(), 2);
    EXPECT_EQ(Nomes(j), (QStringList{QString(), QStringLiteral("ANA"), QStringLiteral("BRUNO")}));
}

TEST_F(JanelaNomes, EscolherPassaPelaGuardaEMostraAPessoa) {
    frmNomes j;
    j.show();
    Escolhe(j, 2);
    // Choosing calls the guard first and then Mostra_Pessoa. It hides the chooser and moves the
    // current record to person 3.
    j.cmdEscolher->click();
    EXPECT_FALSE(j.isVisible());
    EXPECT_EQ(principal_.chamadas,
              (QStringList{QStringLiteral("Verifica_Alteracoes"), QStringLiteral("Mostra_Pessoa")}));
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).Campo(QStringLiteral("numero")).toInt(), 3);

    // The person without a name can be chosen too, by a double click.
    principal_.chamadas.clear();
    // The double click is emitted directly on the view's signal, without a mouse event.
    j.show();
    Escolhe(j, 1);
    emit j.List1->doubleClicked(j.Lista()->index(1));
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).Campo(QStringLiteral("numero")).toInt(), 2);
    EXPECT_TRUE(principal_.chamadas.contains(QStringLiteral("Mostra_Pessoa")));
}

TEST_F(JanelaNomes, GuardaRecusadaMantemAPessoaEAJanela) {
    principal_.guardaAceita = false;
    frmNomes j;
    j.show();
    Escolhe(j, 2);
    j.cmdEscolher->click();
    EXPECT_TRUE(j.isVisible());
    EXPECT_EQ(principal_.chamadas, QStringList{QStringLiteral("Verifica_Alteracoes")});
    // With the guard refused, Mostra_Pessoa is never called and the current record stays on person
    // 1.
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).Campo(QStringLiteral("numero")).toInt(), 1);
}

TEST_F(JanelaNomes, NadaEscolhidoOuPessoaSumidaNaoFazNada) {
    frmNomes j;
    j.show();
    j.cmdEscolher->click();
    EXPECT_TRUE(j.isVisible());
    EXPECT_TRUE(principal_.chamadas.isEmpty());

    Escolhe(j, 2);
    // The chosen person was deleted after the list was built. Choosing then shows nobody and
    // leaves the current record on person 1.
    Db_Atual->Executar(QStringLiteral("delete from CLIENTES where numero = 3"));
    j.cmdEscolher->click();
    EXPECT_TRUE(j.isVisible());
    EXPECT_FALSE(principal_.chamadas.contains(QStringLiteral("Mostra_Pessoa")));
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).Campo(QStringLiteral("numero")).toInt(), 1);
}

TEST_F(JanelaNomes, F12SaiDaLista) {
    frmNomes j;
    j.show();
    QKeyEvent f12(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
    // F12 sent to the list hides the chooser without calling the main window.
    QCoreApplication::sendEvent(j.List1, &f12);
    EXPECT_FALSE(j.isVisible());
    EXPECT_TRUE(principal_.chamadas.isEmpty());
}

TEST_F(JanelaNomes, NaJanelaPrincipalAGuardaPerguntaAntesDeMostrarOutraPessoa) {
    frmEntrada& e = Carrega(banco_);
    Mostra(0);
    Controle<QLineEdit>(e, "txtNome")->setText(QStringLiteral("CAIO X"));
    ASSERT_TRUE(Controle<QPushButton>(e, "cmdGravar")->isEnabled());
    svc_.mensagens.clear();
    // "Nao" answers the save question, so CAIO X is dropped. The stored name stays CAIO while ANA
    // is shown.
    svc_.respostas.enqueue(Resposta::Nao);  // leave the change unsaved
    Usuario_Modal usuario([](QWidget* modal) {
        auto* n = qobject_cast<frmNomes*>(modal);
        if (!n)
            return false;  // not open yet
        Escolhe(*n, 2);
        n->cmdEscolher->click();
        return true;
    });
    Controle<QPushButton>(e, "cmdListar")->click();
    EXPECT_TRUE(usuario.Terminou()) << "the name chooser did not open";
    EXPECT_EQ(svc_.UltimaMensagem(), QStringLiteral("Deseja salvar alterações dos dados ? "));
    EXPECT_EQ(Controle<QLineEdit>(e, "txtNome")->text(), QStringLiteral("ANA"));
    EXPECT_EQ(Valor(QStringLiteral("select nome from CLIENTES where numero = 1")).toString(),
              QStringLiteral("CAIO"));
    EXPECT_TRUE(principal_.chamadas.isEmpty());  // the window's own guard, not a registered stand-in
}

}  // namespace
}  // namespace vestrel::teste
