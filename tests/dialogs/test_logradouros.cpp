// The street-type editor on a fresh register (twelve street types, "Av." first).

#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "dialogs/frmLogradouros.h"
#include "test_dialogs_apoio.h"

#include <QLineEdit>
#include <QPushButton>

namespace vestrel::teste {
namespace {

class Logradouros : public DialogoTeste {
protected:
    void Escolhe(frmLogradouros& j, const QString& linha) {
        const int i = Linha(j.lstLogradouros, linha);
        ASSERT_GE(i, 0) << linha.toStdString();
        j.lstLogradouros->setCurrentRow(i);
    }
    int Total() { return Valor("select count(*) from LOGRADOUROS").toInt(); }
};

TEST_F(Logradouros, ExcluirAvDeixaOnzeEAJanelaPrincipalRecarrega) {
    Pessoa(1, "Ana");
    Db_Atual->Executar("update CLIENTES set logradouro='Av.' where numero=1");
    frmLogradouros j;
    EXPECT_EQ(j.lblFormCaption->text(), "Vestrel - LOGRADOUROS");
    ASSERT_EQ(j.lstLogradouros->count(), 12);
    EXPECT_EQ(j.lstLogradouros->item(0)->text(), "Av.");
    // Delete before any line is chosen does nothing.
    j.cmdExcluir_Click();
    EXPECT_EQ(Total(), 12);

    Escolhe(j, "Av.");
    EXPECT_EQ(j.txtgr->text(), "Av.");
    EXPECT_FALSE(j.cmdGravar->isEnabled());
    j.cmdExcluir_Click();
    EXPECT_EQ(Total(), 11);
    EXPECT_EQ(j.lstLogradouros->count(), 11);
    EXPECT_EQ(Linha(j.lstLogradouros, "Av."), -1);
    EXPECT_EQ(j.lstLogradouros->currentRow(), -1);
    EXPECT_FALSE(j.cmdExcluir->isEnabled());
    EXPECT_EQ(j.txtgr->text(), "Av.");
    // People keep their stored text.
    EXPECT_EQ(Valor("select logradouro from CLIENTES where numero=1").toString(), "Av.");

    j.cmdVoltar_Click();
    EXPECT_EQ(principal_.chamadas, QStringList({"Recarrega_Logradouros"}));
}

TEST_F(Logradouros, NovoRenomearEDuplicados) {
    frmLogradouros j;
    j.cmdNovo_Click();
    EXPECT_FALSE(j.cmdExcluir->isEnabled());
    j.txtgr->setText("av.");
    j.cmdGravar_Click();
    EXPECT_EQ(svc_.UltimaMensagem(), "Nome do logradouro já existe.");
    j.txtgr->setText("Estrada Vel");  // 11 characters
    j.cmdGravar_Click();
    EXPECT_EQ(svc_.UltimaMensagem(), "O nome do logradouro pode ter no máximo 10 caracteres.");
    j.txtgr->setText("Rod.");
    j.cmdGravar_Click();
    EXPECT_EQ(Valor("select numero from LOGRADOUROS where nome='Rod.'").toInt(), 13);
    EXPECT_EQ(j.lstLogradouros->item(12)->text(), "Rod.");
    EXPECT_EQ(j.txtgr->text(), "Rod.");  // the saved name stays in the box
    EXPECT_FALSE(j.cmdGravar->isEnabled());
    // Saving again after an insert needs a chosen line.
    j.txtgr->setText("Rod. 2");
    j.cmdGravar_Click();
    EXPECT_EQ(svc_.UltimaMensagem(), "Escolher um logradouro primeiro.");

    // A rename to its own name in other capitals is accepted; onto another one is refused.
    Escolhe(j, "R.");
    j.txtgr->setText("r.");
    j.cmdGravar_Click();
    EXPECT_EQ(Valor("select nome from LOGRADOUROS where numero=3").toString(), "r.");
    j.txtgr->setText("AL.");
    j.cmdGravar_Click();
    EXPECT_EQ(svc_.UltimaMensagem(), "Nome do logradouro já existe.");
    EXPECT_EQ(Linha(j.lstLogradouros, "r."), 2);
}

TEST_F(Logradouros, PromptAoTrocarDeLinha) {
    frmLogradouros j;
    // Yes renames the line chosen before; No keeps its name and shows the new line's.
    Escolhe(j, "Tr.");
    j.txtgr->setText("Trav.");
    svc_.respostas.enqueue(Resposta::Sim);
    Escolhe(j, "Vl.");
    EXPECT_EQ(Valor("select nome from LOGRADOUROS where numero=4").toString(), "Trav.");
    EXPECT_EQ(j.lstLogradouros->item(3)->text(), "Trav.");
    j.txtgr->setText("Vila");
    svc_.respostas.enqueue(Resposta::Nao);
    Escolhe(j, "Jd.");
    EXPECT_EQ(Valor("select nome from LOGRADOUROS where numero=5").toString(), "Vl.");
    EXPECT_EQ(j.txtgr->text(), "Jd.");

    // After a deletion the prompt's Yes asks for a line and renames nothing.
    j.cmdExcluir_Click();
    j.txtgr->setText("Digitado");
    svc_.respostas.enqueue(Resposta::Sim);
    Escolhe(j, "Al.");
    EXPECT_EQ(svc_.UltimaMensagem(), "Escolher um logradouro primeiro.");
    EXPECT_EQ(Valor("select count(*) from LOGRADOUROS where nome='Digitado'").toInt(), 0);
    EXPECT_EQ(Total(), 11);
}

TEST_F(Logradouros, SalvarAntesDeTudoEPrimeiroNumeroNumaTabelaVazia) {
    Db_Atual->Executar("delete from LOGRADOUROS");
    frmLogradouros j;
    EXPECT_EQ(j.lstLogradouros->count(), 0);
    j.cmdGravar_Click();
    EXPECT_EQ(svc_.UltimaMensagem(), "Preencher o nome do logradouro.");
    j.cmdNovo_Click();
    j.txtgr->setText("Beco");
    svc_.respostas.enqueue(Resposta::Sim);
    j.reject();
    EXPECT_EQ(Valor("select numero from LOGRADOUROS where nome='Beco'").toInt(), 1);
    EXPECT_EQ(principal_.chamadas, QStringList({"Recarrega_Logradouros"}));
}

}  // namespace
}  // namespace vestrel::teste
