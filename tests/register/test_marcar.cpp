// The marking window over a real database: the list and its signs, the keyboard and mouse
// modes, the bulk buttons and their scope, go to line, and storing errors.

#include "core/Lista_Selecao.h"
#include "core/Selecao_Banco.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "register/frmMarcar.h"
#include "tests/register/test_entrada_apoio.h"
#include "tests/support/Usuario_Modal.h"

#include <QApplication>
#include <QCheckBox>
#include <QListView>
#include <QRadioButton>
#include <QScrollBar>

namespace vestrel::teste {
namespace {

// Fixture for the marking window: Prepara can run several times in one test, and each run builds
// and opens a new database file, so every case starts from the same stored marks.
class JanelaMarcar : public EntradaTeste {
protected:
    // People 1..n named P01..; the people in `marcados` are marked; person 3 has no name.
    void Prepara(int n, const QList<int>& marcados = {}) {
        // The counter gives each call its own file (clube1.dbk, clube2.dbk, ...), so a later
        // Prepara in the same test never reuses a file an earlier window still had open.
        banco_ = NovoBanco(QStringLiteral("clube%1.dbk").arg(++bancos_));
        {
            // The people are written through a connection of their own. It closes at the end of
            // this block, before Abre_Banco opens the file as the current database.
            db::Conexao con = Conecta(banco_);
            db::Transacao t(con);
            // Person 3 gets an empty QString, not "P03". The "sel" column gets "S" for each number
            // listed in marcados and "N" for every other person.
            for (int i = 1; i <= n; ++i)
                InserePessoa(con, i,
                             i == 3 ? QString() : QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')),
                             {{QStringLiteral("sel"),
                               marcados.contains(i) ? QStringLiteral("S") : QStringLiteral("N")}});
            t.Confirmar();
        }
        // An ASSERT inside a helper only returns from Prepara, so a failed open still lets the
        // test body run on; it fails later on its own checks.
        ASSERT_TRUE(Abre_Banco(banco_));
    }

    // The stored marks of people 1..n, one letter each.
    QString Marcas(int n) const {
        QString r;
        // Each letter comes from its own query, in number order. Person 4 alone marked in six
        // gives "NNNSNN".
        for (int i = 1; i <= n; ++i)
            r += Valor(QStringLiteral("select sel from CLIENTES where numero = ?"), {i}).toString();
        return r;
    }

    // Only a KeyPress is sent, with no release. sendEvent delivers it at once, so the test can
    // check the marks on the next line.
    static void Tecla(QWidget* alvo, int tecla) {
        QKeyEvent press(QEvent::KeyPress, tecla, Qt::NoModifier);
        QCoreApplication::sendEvent(alvo, &press);
    }

    static void Seleciona(frmMarcar& j, const QList<int>& linhas) {
        // The selection is cleared first, so afterwards exactly the given rows are selected. Rows
        // count from 0 while Prepara numbers people from 1, so row 3 is person 4.
        j.List1->selectionModel()->clearSelection();
        // Row numbers are 0-based. With the stored order used here, row 3 holds person 4.
        for (int l : linhas)
            j.List1->selectionModel()->select(j.Lista()->index(l), QItemSelectionModel::Select);
    }

    QString banco_;
    int bancos_ = 0;
};

// Each row's text is a sign followed by the name: "*" when marked, a space when not. Person 3 has
// no name, so only the sign shows.
TEST_F(JanelaMarcar, ListaASelecaoComOSinalDeMarca) {
    Prepara(4, {2});
    frmMarcar j;
    ASSERT_EQ(j.Lista()->Linhas(), 4);
    EXPECT_EQ(j.Lista()->Texto(0), QStringLiteral(" P01"));
    EXPECT_EQ(j.Lista()->Texto(1), QStringLiteral("*P02"));
    EXPECT_EQ(j.Lista()->Texto(2), QStringLiteral(" "));  // no name: the sign alone
    EXPECT_EQ(j.Lista()->index(3).data(Lista_Selecao::PapelNumero).toInt(), 4);
    EXPECT_EQ(j.lblTotal->text(), QStringLiteral("Linhas: 4"));
    EXPECT_EQ(j.lblFormCaption->text(), QStringLiteral("Vestrel - MARCAR"));
    EXPECT_TRUE(j.chkTeclado->isChecked());
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).AbsolutePosition(),
              0);  // the main window's row is not moved
}

TEST_F(JanelaMarcar, ModoTecladoEnterAlternaExatamenteAsLinhasSelecionadas) {
    Prepara(6, {4});
    frmMarcar j;
    Seleciona(j, {0, 3, 5});
    // A click only updates the labels.
    j.List1->setCurrentIndex(j.Lista()->index(3));
    // setCurrentIndex can replace the selection with the current row, so the three rows are
    // selected again before the click handler runs.
    Seleciona(j, {0, 3, 5});
    j.List1_Click();
    EXPECT_EQ(j.lblUltimaLinha->text(), QStringLiteral("Linha clicada: 4"));
    EXPECT_EQ(j.lblSelecionados->text(), QStringLiteral("Linhas selecionadas: 3"));
    EXPECT_EQ(Marcas(6), QStringLiteral("NNNSNN"));

    // In keyboard mode Enter flips rows 0, 3 and 5, which are persons 1, 4 and 6. "NNNSNN"
    // therefore becomes "SNNNNS".
    Tecla(j.List1, Qt::Key_Return);
    EXPECT_EQ(Marcas(6), QStringLiteral("SNNNNS"));
    EXPECT_EQ(j.Lista()->Texto(0), QStringLiteral("*P01"));
    EXPECT_EQ(j.Lista()->Texto(3), QStringLiteral(" P04"));
}

TEST_F(JanelaMarcar, ModoMouseAlternaACadaCliqueESetaEIgnoraEnter) {
    Prepara(4);
    frmMarcar j;
    j.show();
    j.chkTeclado->setChecked(false);
    j.List1->setCurrentIndex(j.Lista()->index(0));
    j.List1_Click();  // a click on the first row
    EXPECT_EQ(Marcas(4), QStringLiteral("SNNN"));
    // Down moves the current row from 0 to 1. In mouse mode that change alone flips person 2, and
    // the label counts from 1.
    Tecla(j.List1, Qt::Key_Down);  // moving onto the second row toggles it too
    EXPECT_EQ(Marcas(4), QStringLiteral("SSNN"));
    EXPECT_EQ(j.lblUltimaLinha->text(), QStringLiteral("Linha clicada: 2"));
    // Enter flips nothing in mouse mode, so the marks stay "SSNN".
    Tecla(j.List1, Qt::Key_Return);
    EXPECT_EQ(Marcas(4), QStringLiteral("SSNN"));
    // The person without a name is toggled like any other.
    j.List1->setCurrentIndex(j.Lista()->index(2));
    j.List1_Click();
    EXPECT_EQ(Marcas(4), QStringLiteral("SSSN"));
    EXPECT_EQ(j.Lista()->Texto(2), QStringLiteral("*"));
}

TEST_F(JanelaMarcar, BotoesEmMassaAgemNoSeuAlcance) {
    struct Caso {
        const char* nome;
        int botao;   // 0 "&*", 1 "[]", 2 " - + "
        int escopo;  // -1 none chosen, 0 "&Selecionados", 1 "&Toda listagem"
        QList<int> selecionadas;
        const char* esperado;
    };
    // Every case starts from Prepara(5, {1, 4, 5}), which gives "SNNSS". "invert all" flips each
    // letter to "NSSNN". With no option chosen the buttons act on the selection, so rows 0 and 1
    // alone are marked: "SSNSS". An empty selection with "Selecionados" changes nothing.
    const QList<Caso> casos = {
        {"mark all", 0, 1, {}, "SSSSS"},
        {"unmark all", 1, 1, {}, "NNNNN"},
        {"invert all", 2, 1, {0}, "NSSNN"},
        {"mark selected, no option chosen", 0, -1, {0, 1}, "SSNSS"},
        {"unmark selected", 1, 0, {0, 1, 3}, "NNNNS"},
        {"invert selected", 2, 0, {2, 4}, "SNSSN"},
        {"nothing selected", 2, 0, {}, "SNNSS"},
    };
    // Rows already shown change by their sign; rows never shown by their stored mark.
    for (const bool mostradas : {true, false})
        for (const Caso& c : casos) {
            // Two traces, so a failure names both the case and the pass.
            SCOPED_TRACE(c.nome);
            SCOPED_TRACE(mostradas ? "rows shown" : "rows never shown");
            Prepara(5, {1, 4, 5});
            {
                frmMarcar j;
                // Asking each row's text before the click makes every row shown. The true pass
                // therefore checks rows updated by their sign, and the false pass rows updated
                // only from the stored mark.
                for (int i = 0; mostradas && i < 5; ++i)
                    j.Lista()->Texto(i);
                // -1 leaves both scope options unchecked.
                if (c.escopo >= 0)
                    j.optAplicar[c.escopo]->setChecked(true);
                // The ternary picks the button by index: 0 "&*", 1 "[]", 2 " - + ".
                Seleciona(j, c.selecionadas);
                (c.botao == 0 ? j.cmdTodos : c.botao == 1 ? j.cmdNenhum : j.cmdInvertir)->click();
                EXPECT_EQ(Marcas(5), QString::fromLatin1(c.esperado));
                // After any button, each row's sign must agree with the stored letter of the same
                // person.
                for (int i = 0; i < 5; ++i)
                    EXPECT_EQ(j.Lista()->Texto(i).startsWith(QLatin1Char('*')),
                              Marcas(5).at(i) == QLatin1Char('S'));
            }
            // The window is destroyed at the end of the block above before the database closes.
            // The next Prepara then opens a new file.
            Fecha_Banco();
        }
}

TEST_F(JanelaMarcar, MarcacaoSoAlcancaASelecao) {
    Prepara(5, {2});
    // The window lists only the filtered selection (numbers 3 to 5). "Toda listagem" therefore
    // reaches those three people, and persons 1 and 2 keep "N" and "S".
    Rs_Clientes = Selecao::De(
        Db_Atual,
        db::Recordset::Dynaset(Db_Atual, QStringLiteral("select * from CLIENTES where numero >= 3")),
        Selecao::Origem::Filtro);
    frmMarcar j;
    ASSERT_EQ(j.Lista()->Linhas(), 3);
    j.optAplicar[1]->setChecked(true);
    j.cmdTodos->click();
    EXPECT_EQ(Marcas(5), QStringLiteral("NSSSS"));
    j.cmdNenhum->click();
    EXPECT_EQ(Marcas(5), QStringLiteral("NSNNN"));
}

// Person 2 is deleted after its row was shown. Inverting everything flips persons 1 and 3 from N
// to S, and the deleted person's row keeps its old text.
TEST_F(JanelaMarcar, PessoaExcluidaNoMeioTempoFicaComoEsta) {
    Prepara(3);
    frmMarcar j;
    EXPECT_EQ(j.Lista()->Texto(1), QStringLiteral(" P02"));
    Db_Atual->Executar(QStringLiteral("delete from CLIENTES where numero = 2"));
    j.optAplicar[1]->setChecked(true);
    j.cmdInvertir->click();
    EXPECT_EQ(j.Lista()->Texto(1), QStringLiteral(" P02"));
    EXPECT_EQ(Valor(QStringLiteral("select group_concat(sel, '') from CLIENTES")).toString(),
              QStringLiteral("SS"));
}

TEST_F(JanelaMarcar, IrParaLinhaSoRolaParaUmNumeroDeLinha) {
    Prepara(200);
    frmMarcar j;
    j.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(j.Primeira_Visivel(), 0);
    // Each of these is rejected: outside 1..200, not a number, empty, or a number with trailing
    // text. The list stays at the top and the arrow stays hidden.
    for (const char* ruim : {"0", "-1", "201", "abc", "", "2x"}) {
        j.txtIrLinha->setText(QString::fromLatin1(ruim));
        j.cmdIrLinha_Click();
        EXPECT_EQ(j.Primeira_Visivel(), 0) << ruim;
        EXPECT_FALSE(j.lblSeta->isVisible()) << ruim;
    }
    j.txtIrLinha->setText(QStringLiteral("2.5"));  // row 3 counted from 1: halves go to the even row
    j.cmdIrLinha_Click();
    EXPECT_EQ(j.Primeira_Visivel(), 2);
    EXPECT_TRUE(j.lblSeta->isVisible());
    j.txtIrLinha->setText(QStringLiteral("50"));
    Tecla(j.txtIrLinha, Qt::Key_Return);
    EXPECT_EQ(j.Primeira_Visivel(), 49);
    // Near the end the list shows its last page; scrolling by hand hides the arrow.
    j.txtIrLinha->setText(QStringLiteral("200"));
    j.cmdIrLinha_Click();
    EXPECT_GT(j.Primeira_Visivel(), 150);
    EXPECT_LT(j.Primeira_Visivel(), 199);
    EXPECT_TRUE(j.lblSeta->isVisible());
    j.List1->verticalScrollBar()->setValue(0);
    EXPECT_FALSE(j.lblSeta->isVisible());
    EXPECT_EQ(Marcas(3), QStringLiteral("NNN"));  // going to a line marks nobody
}

// A filter that matches nobody leaves the list empty. The bulk button and Enter then store nothing
// and show no message.
TEST_F(JanelaMarcar, SelecaoVaziaDaListaVaziaEBotoesInertes) {
    Prepara(2);
    Rs_Clientes = Selecao::De(
        Db_Atual, db::Recordset::Dynaset(Db_Atual, QStringLiteral("select * from CLIENTES where numero > 9")),
        Selecao::Origem::Filtro);
    frmMarcar j;
    EXPECT_EQ(j.lblTotal->text(), QStringLiteral("Linhas: 0"));
    j.optAplicar[1]->setChecked(true);
    j.cmdTodos->click();
    Tecla(j.List1, Qt::Key_Return);
    EXPECT_EQ(Marcas(2), QStringLiteral("NN"));
    EXPECT_TRUE(svc_.mensagens.isEmpty());
}

TEST_F(JanelaMarcar, ErroAoGravarTerminaEmMensagem) {
    Prepara(3);
    frmMarcar j;
    // Closing Db_Atual after the window was built makes every later store fail.
    Db_Atual.Fecha();
    j.optAplicar[1]->setChecked(true);
    j.cmdTodos->click();
    EXPECT_TRUE(svc_.UltimaMensagem().startsWith(QStringLiteral("Erro ao marcar a pessoa - ")));
    j.chkTeclado->setChecked(false);
    j.List1->setCurrentIndex(j.Lista()->index(0));
    j.List1_Click();
    // After the failed bulk store and the failed mouse-mode click there are two messages in all.
    EXPECT_EQ(svc_.mensagens.size(), 2);
}

TEST_F(JanelaMarcar, FecharAtualizaAMarcaDaJanelaPrincipal) {
    Prepara(3);
    frmEntrada& e = Carrega(banco_);
    Mostra(0);
    ASSERT_FALSE(Controle<QCheckBox>(e, "chkSel")->isChecked());
    // The callback is offered modal windows and returns false until the marking window is the one
    // open. It then marks everyone and leaves.
    Usuario_Modal usuario([](QWidget* modal) {
        auto* m = qobject_cast<frmMarcar*>(modal);
        if (!m)
            return false;  // not open yet
        m->optAplicar[1]->setChecked(true);
        m->cmdTodos->click();
        m->cmdVoltar->click();
        return true;
    });
    // The menu action opens the marking window modally. The callback above acts on it, and control
    // returns here after it closes.
    Controle<QAction>(e, "mnu_opc_marcar_individual")->trigger();
    EXPECT_TRUE(usuario.Terminou()) << "the marking window did not open";
    EXPECT_TRUE(Controle<QCheckBox>(e, "chkSel")->isChecked());
    // Refreshing the mark box on return must not count as a pending change, so the save button
    // stays disabled.
    EXPECT_FALSE(Controle<QPushButton>(e, "cmdGravar")->isEnabled());
    EXPECT_EQ(Marcas(3), QStringLiteral("SSS"));
}

}  // namespace
}  // namespace vestrel::teste
