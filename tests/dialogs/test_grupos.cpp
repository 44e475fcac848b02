// The group editor on a fresh register (groups 1 CLIENTES, 2 ALUNOS, 3 FUNCIONÁRIOS).

#include "core/Teclas_Grupos.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "dialogs/frmGrupos.h"
#include "test_dialogs_apoio.h"

#include <QLineEdit>
#include <QPushButton>

namespace vestrel::teste {
namespace {

// Escolhe matches the whole line as shown, flag and key marks included, and makes it current;
// Grupos_no_Banco counts every row, disabled ones too.
class Grupos : public DialogoTeste {
protected:
    void Escolhe(frmGrupos& j, const QString& linha) {
        const int i = Linha(j.lstgrupos, linha);
        ASSERT_GE(i, 0) << linha.toStdString();
        j.lstgrupos->setCurrentRow(i);
    }
    int Grupos_no_Banco() { return Valor("select count(*) from GRUPOS").toInt(); }
};

// Each line is the situacao flag (blank or d), a dash, the name and one " - (Fn)" per key held;
// FKey {2,0,2,0} gives ALUNOS both F5 and F7.
TEST_F(Grupos, AbreComTodosOsGruposEmOrdemDeNome) {
    Db_Atual->Executar("update GRUPOS set situacao='d' where numero=1");
    Config().FKey = {2, 0, 2, 0};
    frmGrupos j;
    EXPECT_EQ(Linhas(j.lstgrupos), QStringList({" -ALUNOS - (F5) - (F7)", "d-CLIENTES", " -FUNCIONÁRIOS"}));
    EXPECT_EQ(j.lblFormCaption->text(), "Vestrel - GRUPOS");
    EXPECT_FALSE(j.txtgr->isEnabled());
    EXPECT_FALSE(j.cmdGravar->isEnabled());
    // Nothing chosen: delete and the keys do nothing.
    j.cmdExcluir_Click();
    // cmdF_Click indices run from 0 for F5, so 1 is F6.
    j.cmdF_Click(1);
    EXPECT_EQ(Grupos_no_Banco(), 3);
    EXPECT_EQ(Config().FKey, (Teclas_Grupos{2, 0, 2, 0}));
    // Choosing a line puts the bare name in the box.
    Escolhe(j, " -ALUNOS - (F5) - (F7)");
    EXPECT_EQ(j.txtgr->text(), "ALUNOS");
    EXPECT_FALSE(j.cmdGravar->isEnabled());
    // The delete icon offers to disable an active group and to enable a disabled one.
    EXPECT_EQ(j.Icone_Excluir(), "picDesAtivar");
    Escolhe(j, "d-CLIENTES");
    EXPECT_EQ(j.Icone_Excluir(), "picAtivar");
}

// The duplicate check ignores case: "funcionários" clashes with FUNCIONÁRIOS. The new group gets
// number 4, its line goes to the end, and the list and box are left empty.
TEST_F(Grupos, NovoGrupoComTeclaChegaAJanelaPrincipalEAoArquivoDeConfiguracao) {
    frmGrupos j;
    j.cmdNovo_Click();
    j.txtgr->setText("funcionários");
    j.cmdGravar_Click();
    EXPECT_EQ(svc_.UltimaMensagem(), "Nome do grupo já existe.");
    EXPECT_EQ(Grupos_no_Banco(), 3);

    j.txtgr->setText("Teste");
    j.cmdGravar_Click();
    EXPECT_EQ(Valor("select nome from GRUPOS where numero=4").toString(), "Teste");
    EXPECT_EQ(Linhas(j.lstgrupos).last(), " -Teste");
    EXPECT_EQ(j.lstgrupos->currentRow(), -1);
    EXPECT_EQ(j.txtgr->text(), "");

    Escolhe(j, " -Teste");
    // The key shows on the line at once, but the main window hears nothing until the window is
    // closed, when FKey2 reads 4 from the settings.
    j.cmdF_Click(1);
    EXPECT_EQ(Linhas(j.lstgrupos).last(), " -Teste - (F6)");
    EXPECT_TRUE(principal_.chamadas.isEmpty());
    j.cmdVoltar_Click();
    EXPECT_EQ(Config_Ler("config", "FKey2"), "4");
    EXPECT_EQ(Config_Ler("config", "FKey1"), "0");
    EXPECT_EQ(principal_.chamadas, QStringList({"Recarrega_Grupos"}));
}

TEST_F(Grupos, TeclaPassaDeUmGrupoAOutro) {
    Config().FKey = {1, 2, 0, 0};  // CLIENTES holds F5, ALUNOS holds F6
    frmGrupos j;
    Escolhe(j, " -CLIENTES - (F5)");
    // Giving F6 to CLIENTES takes it from ALUNOS and drops CLIENTES' own F5, so each slot ends as
    // shown.
    j.cmdF_Click(1);
    EXPECT_EQ(Linhas(j.lstgrupos), QStringList({" -ALUNOS", " -CLIENTES - (F6)", " -FUNCIONÁRIOS"}));
    EXPECT_EQ(Config().FKey, (Teclas_Grupos{0, 1, 0, 0}));
}

TEST_F(Grupos, ExcluirDesabilitaGrupoComMembrosEApagaGrupoVazio) {
    for (int p = 1; p <= 3; ++p)
        Pessoa(p, QStringLiteral("Pessoa %1").arg(p), {2});
    Config().FKey = {0, 0, 3, 0};
    frmGrupos j;
    Escolhe(j, " -ALUNOS");
    // Three members in ALUNOS turn delete into a disable, with a message naming the count; a
    // second delete enables it again.
    j.cmdExcluir_Click();
    EXPECT_EQ(
        svc_.UltimaMensagem(),
        "O grupo ficou Desabilitado,\nmas não é possível excluir pois existem  3 pessoas associadas a ele.");
    EXPECT_EQ(Linhas(j.lstgrupos).first(), "d-ALUNOS");
    EXPECT_EQ(Valor("select situacao from GRUPOS where numero=2").toString(), "d");
    EXPECT_EQ(j.Icone_Excluir(), "picAtivar");
    // A second click re-enables it, members untouched.
    j.cmdExcluir_Click();
    EXPECT_EQ(Linhas(j.lstgrupos).first(), " -ALUNOS");
    EXPECT_EQ(Valor("select situacao from GRUPOS where numero=2").toString(), " ");
    EXPECT_EQ(Valor("select count(*) from CLIENTES_GRUPOS").toInt(), 3);

    // The empty group that held F7 goes, and its key with it: a new group that gets its
    // number does not take the key over.
    const int mensagens = svc_.mensagens.size();
    Escolhe(j, " -FUNCIONÁRIOS - (F7)");
    j.cmdExcluir_Click();
    EXPECT_EQ(svc_.mensagens.size(), mensagens);
    EXPECT_EQ(Linhas(j.lstgrupos), QStringList({" -ALUNOS", " -CLIENTES"}));
    EXPECT_EQ(Config().FKey, (Teclas_Grupos{0, 0, 0, 0}));
    j.cmdNovo_Click();
    j.txtgr->setText("Novo");
    j.cmdGravar_Click();
    // The deleted group's number 3 is given to the new one, which shows no key.
    EXPECT_EQ(Valor("select numero from GRUPOS where nome='Novo'").toInt(), 3);
    EXPECT_EQ(Linhas(j.lstgrupos).last(), " -Novo");
}

// Deleting the chosen group leaves no group chosen, so the Yes to saving the typed name only
// yields a request to choose one, and the other line still loads.
TEST_F(Grupos, DepoisDeExcluirUmSalvarPedeQueSeEscolhaUmGrupo) {
    frmGrupos j;
    Escolhe(j, " -FUNCIONÁRIOS");
    j.cmdExcluir_Click();
    j.txtgr->setText("Digitado");
    svc_.respostas.enqueue(Resposta::Sim);
    Escolhe(j, " -ALUNOS");
    EXPECT_EQ(svc_.mensagens.at(svc_.mensagens.size() - 2).texto, "Deseja salvar as alterações ?");
    EXPECT_EQ(svc_.UltimaMensagem(), "Escolher um grupo primeiro.");
    EXPECT_EQ(Valor("select count(*) from GRUPOS where nome='Digitado'").toInt(), 0);
    EXPECT_EQ(j.txtgr->text(), "ALUNOS");
}

// Choosing another line with a changed name asks to save; Yes renames group 1 in the register and
// then on its line, which stays second in name order.
TEST_F(Grupos, RenomearPeloPromptDeOutraLinhaEOListaSoMudaDepoisDoBanco) {
    frmGrupos j;
    Escolhe(j, " -CLIENTES");
    j.txtgr->setText("Clientes VIP");
    svc_.respostas.enqueue(Resposta::Sim);
    Escolhe(j, " -ALUNOS");
    EXPECT_EQ(Valor("select nome from GRUPOS where numero=1").toString(), "Clientes VIP");
    EXPECT_EQ(Linhas(j.lstgrupos).at(1), " -Clientes VIP");
    EXPECT_EQ(j.txtgr->text(), "ALUNOS");

    // Own name in other capitals goes through; a refused statement leaves the line as it was.
    j.txtgr->setText("alunos");
    j.cmdGravar_Click();
    EXPECT_EQ(Linhas(j.lstgrupos).at(0), " -alunos");
    // The trigger makes every update on GRUPOS fail, so the next save must show the error and
    // leave both line and register on "alunos".
    Db_Atual->Executar(
        "create trigger recusa before update on GRUPOS begin select raise(abort, 'recusado'); end");
    Escolhe(j, " -alunos");
    j.txtgr->setText("Outro");
    j.cmdGravar_Click();
    EXPECT_TRUE(svc_.UltimaMensagem().startsWith("Erro ao gravar o grupo - "))
        << svc_.UltimaMensagem().toStdString();
    EXPECT_EQ(Linhas(j.lstgrupos).at(0), " -alunos");
    EXPECT_EQ(Valor("select nome from GRUPOS where numero=2").toString(), "alunos");
}

// Blank names and names over 50 characters are refused before any statement, the edit kept
// pending. With 32767 taken no number is given although 4 is free, and ULTIMO, added behind the
// window's back, raises the stored count to 4 while the list keeps 3 lines.
TEST_F(Grupos, NomesRecusadosAntesDoBanco) {
    frmGrupos j;
    j.cmdNovo_Click();
    j.txtgr->setText("   ");
    j.cmdGravar_Click();
    EXPECT_EQ(svc_.UltimaMensagem(), "Preencher o nome do grupo.");
    EXPECT_TRUE(j.cmdGravar->isEnabled());  // the edit stays pending
    j.txtgr->setText(QString(51, 'x'));
    j.cmdGravar_Click();
    EXPECT_EQ(svc_.UltimaMensagem(), "O nome do grupo pode ter no máximo 50 caracteres.");
    Db_Atual->Executar("insert into GRUPOS (numero, nome, situacao) values (32767, 'ULTIMO', ' ')");
    j.txtgr->setText("D'Ávila");
    j.cmdGravar_Click();
    EXPECT_TRUE(svc_.UltimaMensagem().startsWith("Erro ao gravar o grupo - Não há mais números livres"));
    EXPECT_EQ(Grupos_no_Banco(), 4);
    EXPECT_EQ(j.lstgrupos->count(), 3);
    // Not in new mode and nothing chosen.
    frmGrupos outra;
    outra.txtgr->setText("Solto");
    outra.cmdGravar_Click();
    EXPECT_EQ(svc_.UltimaMensagem(), "Escolher um grupo primeiro.");
}

// Closing with an unsaved new name asks to save: Yes keeps it, No drops it, and either way the
// main window reloads its groups once.
TEST_F(Grupos, FecharComNomeNovoPendente) {
    for (const Resposta r : {Resposta::Sim, Resposta::Nao}) {
        principal_.chamadas.clear();
        frmGrupos j;
        j.cmdNovo_Click();
        j.txtgr->setText(r == Resposta::Sim ? "Guardado" : "Descartado");
        svc_.respostas.enqueue(r);
        j.reject();  // Esc closes it the same way
        EXPECT_EQ(svc_.UltimaMensagem(), "Deseja salvar as alterações ?");
        EXPECT_EQ(principal_.chamadas, QStringList({"Recarrega_Grupos"}));
    }
    EXPECT_EQ(Valor("select count(*) from GRUPOS where nome='Guardado'").toInt(), 1);
    EXPECT_EQ(Valor("select count(*) from GRUPOS where nome='Descartado'").toInt(), 0);
}

}  // namespace
}  // namespace vestrel::teste
