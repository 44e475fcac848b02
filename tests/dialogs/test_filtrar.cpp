// The filter window over a small register: people 1..6, groups 1 CLIENTES, 2 ALUNOS, 3
// FUNCIONÁRIOS (disabled here), and the fake main window that receives the new selection.

#include "core/Selecao_Banco.h"
#include "core/Tabela_Campos.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "core/ui/CaixaMascara.h"
#include "dialogs/frmFiltrar.h"
#include "test_dialogs_apoio.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace vestrel::teste {
namespace {

// Six people with sex, mark, birth date and groups, and group 3 disabled, so each filter test can
// trace its expected numbers by hand.
class Filtrar : public DialogoTeste {
protected:
    void SetUp() override {
        DialogoTeste::SetUp();
        struct P {
            int numero;
            const char* nome;
            const char* sexo;
            const char* sel;
            const char* nascimento;
            std::initializer_list<int> grupos;
        } pessoas[] = {
            {1, "Zélia", "F", "S", "1985-02-01", {1, 2}}, {2, "Ana", "F", "S", "1990-12-31", {1, 2}},
            {3, "Bruna", "F", "N", "1985-06-01", {1, 2}}, {4, "Davi", "M", "S", "1985-06-01", {1, 2}},
            {5, "Edna", "F", "S", "1986-03-03", {1}},     {6, "Fabi", "F", "S", "1987-11-20", {}},
        };
        for (const P& p : pessoas) {
            Pessoa(p.numero, QString::fromUtf8(p.nome), p.grupos);
            // Pessoa inserts everyone unmarked; this update puts in the real sex, mark and birth
            // date, the date passed as a QDate.
            Db_Atual->Executar("update CLIENTES set sexo=?, sel=?, dtnascimento=? where numero=?",
                               {p.sexo, p.sel, QDate::fromString(p.nascimento, Qt::ISODate), p.numero});
        }
        Db_Atual->Executar("update GRUPOS set situacao='d' where numero=3");
    }
    // Gives the numero of each row of the selection in its order, walking a Clone of its records;
    // a selection that is not open gives an empty list.
    static QList<int> Numeros(const Selecao& selecao) {
        QList<int> r;
        if (!selecao.Aberta())
            return r;
        db::Recordset rs = Acesso_Selecao::Registros(selecao).Clone();
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            r << rs.Campo("numero").toInt();
        return r;
    }
    // Adds each named group to the list's selection, keeping earlier ones, and fails the test if
    // the name is not shown.
    static void Seleciona(frmFiltrar& j, std::initializer_list<QString> grupos) {
        for (const QString& g : grupos) {
            const int i = Linha(j.lstGrupos3, g);
            ASSERT_GE(i, 0);
            j.lstGrupos3->setCurrentRow(i, QItemSelectionModel::Select);
        }
    }
    // Picks the sort entry by its item data, the column name, not by the shown text.
    static void Ordena(QComboBox* lista, const QString& coluna) {
        lista->setCurrentIndex(lista->findData(coluna));
        ASSERT_GE(lista->currentIndex(), 0);
    }
};

// A fresh window shows only the two active groups by name and lists 37 sort fields with nothing
// chosen in them.
TEST_F(Filtrar, AbreSemEscolhasComOsGruposAtivosEOsCamposDaPessoa) {
    frmFiltrar j;
    EXPECT_EQ(j.lblFormCaption->text(), "Vestrel - FILTRAR");
    EXPECT_EQ(Linhas(j.lstGrupos3), QStringList({"ALUNOS", "CLIENTES"}));
    EXPECT_EQ(j.lstGrupos3->currentRow(), -1);
    EXPECT_TRUE(j.Option1[0]->isChecked());
    EXPECT_TRUE(j.optGrupos[0]->isChecked());
    EXPECT_FALSE(j.Option3_Grupo->isChecked() || j.Option3_Matricula->isChecked());
    EXPECT_EQ(j.cmbCamposClassificacao1->count(), 37);
    EXPECT_EQ(j.cmbCamposClassificacao2->itemData(1).toString(), "nome");
    EXPECT_EQ(j.cmbCamposClassificacao1->currentIndex(), -1);
    EXPECT_EQ(j.cmbSexo->currentIndex(), -1);
    // Applying with no choice: everybody in stored order, filter icon hidden.
    j.cmdEscolher_Click();
    EXPECT_EQ(principal_.chamadas, QStringList({"Troca_Selecao(0)"}));
    EXPECT_EQ(Numeros(principal_.selecao), QList<int>({1, 2, 3, 4, 5, 6}));
}

// Trace: marked women are 1, 2, 5 and 6; only 1 and 2 are in both groups; both were born inside
// 31/01/1980 to 31/12/1990, the end date itself counting for Ana; sorted by name, Ana (2) comes
// before Zélia (1).
TEST_F(Filtrar, MarcadasMulheresNoIntervaloNosDoisGruposPorNome) {
    frmFiltrar j;
    int fechou = 0;
    QObject::connect(&j, &QDialog::finished, [&] { ++fechou; });
    j.Option1[1]->setChecked(true);
    Seleciona(j, {"ALUNOS", "CLIENTES"});
    j.optGrupos[1]->setChecked(true);
    j.cmbSexo->setCurrentText("F");
    j.txtNascimento1->DefinirTexto("31/01/80");
    j.txtNascimento2->DefinirTexto("31/12/1990");
    Ordena(j.cmbCamposClassificacao1, "nome");
    j.cmdEscolher_Click();
    // The two-digit year 80 was written back as 1980.
    EXPECT_EQ(j.txtNascimento1->Texto(), "31/01/1980");
    EXPECT_EQ(principal_.chamadas, QStringList({"Troca_Selecao(1)"}));
    EXPECT_TRUE(principal_.filtrada);
    EXPECT_EQ(Numeros(principal_.selecao), QList<int>({2, 1}));
    EXPECT_EQ(fechou, 1);

    // The main window edits through the new selection: the change reaches the right person.
    db::Recordset rs = Acesso_Selecao::Registros(principal_.selecao).Clone();
    rs.MoveFirst();
    rs.MoveNext();
    rs.Edit();
    rs.DefinirCampo("observacao", "editada pelo filtro");
    rs.Update();
    EXPECT_EQ(Valor("select observacao from CLIENTES where numero=1").toString(), "editada pelo filtro");
    EXPECT_TRUE(Valor("select observacao from CLIENTES where numero=2").isNull());
}

// Leaving a box expands a two-digit year silently, but 31/02 gets a warning and stays as typed;
// applying then refuses the invalid date, and also a pair with one box blank, without calling the
// main window.
TEST_F(Filtrar, CaixasDeData) {
    frmFiltrar j;
    j.txtNascimento1->DefinirTexto("01/02/85");
    j.txtNascimento_LostFocus(j.txtNascimento1);
    EXPECT_EQ(j.txtNascimento1->Texto(), "01/02/1985");
    EXPECT_TRUE(svc_.mensagens.isEmpty());
    j.txtNascimento2->DefinirTexto("31/02/1990");
    j.txtNascimento_LostFocus(j.txtNascimento2);
    EXPECT_EQ(svc_.UltimaMensagem(), "Data incorreta");
    EXPECT_EQ(j.txtNascimento2->Texto(), "31/02/1990");
    j.cmdEscolher_Click();
    EXPECT_EQ(svc_.UltimaMensagem(), "Data de nascimento incorreta.");
    // One box blank and the other filled.
    j.txtNascimento2->DefinirTexto("");
    j.cmdEscolher_Click();
    EXPECT_EQ(svc_.mensagens.size(), 3);
    EXPECT_EQ(svc_.UltimaMensagem(), "Data de nascimento incorreta.");
    EXPECT_TRUE(principal_.chamadas.isEmpty());
}

// With the no-groups option, a list whose selection was cleared still counts as touched and gives
// everyone, while cmdDesmarcar_Click, which also puts the current row back to -1, leaves the
// option to pick only Fabi (6), who is in no group.
TEST_F(Filtrar, SemGruposSoComAListaIntocada) {
    frmFiltrar j;
    j.optGrupos[2]->setChecked(true);
    Seleciona(j, {"ALUNOS"});
    j.lstGrupos3->clearSelection();  // clicked, then deselected: no group condition at all
    j.cmdEscolher_Click();
    EXPECT_EQ(Numeros(principal_.selecao), QList<int>({1, 2, 3, 4, 5, 6}));
    frmFiltrar k;
    k.optGrupos[2]->setChecked(true);
    Seleciona(k, {"ALUNOS"});
    k.cmdDesmarcar_Click();
    EXPECT_EQ(k.lstGrupos3->currentRow(), -1);
    EXPECT_TRUE(k.lstGrupos3->selectedItems().isEmpty());
    k.cmdEscolher_Click();
    EXPECT_EQ(Numeros(principal_.selecao), QList<int>({6}));
    EXPECT_TRUE(principal_.filtrada);
}

// The focus alone, which makes Qt put a current row in the list, is no touch of the list; a
// click is, even when a second click takes the row out again.
TEST_F(Filtrar, SemGruposComFocoNaListaEDepoisDeUmClique) {
    // Runs once without touching the list and once with a click and its undo, the window shown and
    // active so the focus is real.
    for (const bool clica : {false, true}) {
        SCOPED_TRACE(clica);
        frmFiltrar j;
        j.show();
        QApplication::setActiveWindow(&j);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
        // Clicks near the option's left edge, halfway down, so the press lands on the button.
        QTest::mouseClick(j.optGrupos[2], Qt::LeftButton, {}, QPoint(6, j.optGrupos[2]->height() / 2));
        ASSERT_TRUE(j.optGrupos[2]->isChecked());
        j.lstGrupos3->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return j.lstGrupos3->hasFocus(); }));
        if (clica) {
            const QPoint ponto = j.lstGrupos3->visualItemRect(j.lstGrupos3->item(0)).center();
            QTest::mouseClick(j.lstGrupos3->viewport(), Qt::LeftButton, {}, ponto);
            // The Control-click on the same row takes it out of the selection again, leaving the
            // list touched but empty.
            QTest::mouseClick(j.lstGrupos3->viewport(), Qt::LeftButton, Qt::ControlModifier, ponto);
            ASSERT_TRUE(j.lstGrupos3->selectedItems().isEmpty());
        }
        QTest::mouseClick(j.cmdEscolher, Qt::LeftButton);
        EXPECT_EQ(Numeros(principal_.selecao), clica ? QList<int>({1, 2, 3, 4, 5, 6}) : QList<int>({6}));
    }
}

// A Yes to trying again keeps the window open; the main window has already received the empty
// selection, total 0, not marked as filtered, and closing afterwards sends nothing more.
TEST_F(Filtrar, ResultadoVazioSimDeixaAJanelaAbertaComASelecaoVazia) {
    frmFiltrar j;
    int fechou = 0;
    QObject::connect(&j, &QDialog::finished, [&] { ++fechou; });
    j.txtNascimento1->DefinirTexto("01/11/2000");
    j.txtNascimento2->DefinirTexto("28/02/2000");
    j.chkUsarMes->setChecked(true);  // months 11 to 02 do not wrap around
    svc_.respostas.enqueue(Resposta::Sim);
    j.cmdEscolher_Click();
    ASSERT_FALSE(svc_.mensagens.isEmpty());
    EXPECT_EQ(svc_.mensagens.last().texto, "Não resultou em dados, deseja tentar outra filtragem ?");
    EXPECT_EQ(svc_.mensagens.last().titulo, "Filtragem Vazia");
    EXPECT_EQ(fechou, 0);
    EXPECT_EQ(principal_.chamadas, QStringList({"Troca_Selecao(0)"}));
    EXPECT_EQ(principal_.total, 0);
    EXPECT_FALSE(principal_.filtrada);
    j.cmdVoltar_Click();
    EXPECT_EQ(fechou, 1);
    EXPECT_EQ(principal_.chamadas.size(), 1);
}

// The only man, Davi, is marked, so nobody matches; answering No closes the window and a second
// Troca_Selecao(0) puts everybody back.
TEST_F(Filtrar, ResultadoVazioNaoVoltaATodos) {
    frmFiltrar j;
    int fechou = 0;
    QObject::connect(&j, &QDialog::finished, [&] { ++fechou; });
    j.cmbSexo->setCurrentText("M");
    j.Option1[2]->setChecked(true);  // no unmarked man
    svc_.respostas.enqueue(Resposta::Nao);
    j.cmdEscolher_Click();
    EXPECT_EQ(fechou, 1);
    EXPECT_EQ(principal_.chamadas, QStringList({"Troca_Selecao(0)", "Troca_Selecao(0)"}));
    EXPECT_EQ(Numeros(principal_.selecao), QList<int>({1, 2, 3, 4, 5, 6}));
}

}  // namespace
}  // namespace vestrel::teste
