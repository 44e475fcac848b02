// The main window opens the group, street-type, filter and about windows and follows what they
// change: its group and street-type lists, the key F5-F8 bindings and the current selection.

#include "core/Selecao_Banco.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "core/ui/Janela_Principal.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmFiltrar.h"
#include "dialogs/frmGrupos.h"
#include "dialogs/frmLogradouros.h"
#include "test_entrada_apoio.h"
#include "tests/support/Usuario_Modal.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <functional>

namespace vestrel::teste {
namespace {

class JanelasAuxiliares : public EntradaTeste {
protected:
    void SetUp() override {
        EntradaTeste::SetUp();
        const QString banco = NovoBanco();
        {
            db::Conexao con = Conecta(banco);
            InserePessoa(con, 1, QStringLiteral("Bia"), {{QStringLiteral("sexo"), QStringLiteral("F")}});
            InserePessoa(con, 2, QStringLiteral("Caio"), {{QStringLiteral("sexo"), QStringLiteral("M")}});
            InserePessoa(con, 3, QStringLiteral("Ana"), {{QStringLiteral("sexo"), QStringLiteral("F")}});
        }
        Carrega(banco);
        ASSERT_TRUE(Banco_Aberto);
        contrato_ = Principal() != nullptr;
        Mostra(0);
        svc_.mensagens.clear();
    }
    frmEntrada& J() { return *janela_; }
    // The windows reach the main window through Principal(); these checks need it registered.
    bool contrato_ = false;
#define EXIGE_CONTRATO() \
    if (!contrato_)      \
    GTEST_SKIP() << "the main window is not registered as Principal()"

    // Runs `comando` and, inside the modal window of class `Janela` it opens, once that window is
    // the one on top, `dentro`; returns the window's name (empty when it did not open). The driver
    // is this call's only: when no window opens it ends with the call.
    template <typename Janela>
    QString Abre(const std::function<void()>& comando, const std::function<void(Janela&)>& dentro) {
        QString aberta;
        Usuario_Modal usuario([&](QWidget* w) {
            auto* j = qobject_cast<Janela*>(w);
            if (!j)
                return false;  // not open yet
            aberta = j->objectName();
            if (j->parentWidget() != &J())
                aberta += QStringLiteral(" (sem dono)");
            dentro(*j);
            if (j->isVisible())
                j->reject();
            return true;
        });
        comando();
        return aberta;
    }
    static QStringList Itens(const QComboBox* c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    }
};

TEST_F(JanelasAuxiliares, ComandosAbremAsJanelas) {
    auto nada = [](auto&) {};
    // The filter waits for the pending-changes guard; a refused save keeps it closed.
    Controle<QLineEdit>(J(), "txtNome")->setText(QString());
    svc_.respostas.enqueue(Resposta::Sim);
    EXPECT_EQ(Abre<frmFiltrar>([&] { Controle<QAction>(J(), "mnu_opc_filtro")->trigger(); }, nada), "");
    Mostra(0);
    svc_.mensagens.clear();

    EXPECT_EQ(Abre<frmFiltrar>([&] { Controle<QAction>(J(), "mnu_opc_filtro")->trigger(); }, nada),
              "frmFiltrar");
    EXPECT_EQ(Abre<frmFiltrar>([&] { J().Botao("FILTRAR")->trigger(); }, nada), "frmFiltrar");
    EXPECT_EQ(Abre<frmFiltrar>([&] { J().Form_KeyDown(Qt::Key_F, Qt::ControlModifier, nullptr); }, nada),
              "frmFiltrar");
    EXPECT_EQ(Abre<frmAbout>([&] { Controle<QAction>(J(), "mnu_help_about")->trigger(); }, nada), "frmAbout");
    EXPECT_EQ(Abre<frmGrupos>([&] { Controle<QAction>(J(), "mnu_opc_grupos")->trigger(); }, nada),
              "frmGrupos");
    EXPECT_EQ(Abre<frmGrupos>([&] { Controle<QPushButton>(J(), "cmdGrupos")->click(); }, nada), "frmGrupos");
    EXPECT_EQ(Abre<frmLogradouros>([&] { Controle<QAction>(J(), "mnu_opc_logradouros")->trigger(); }, nada),
              "frmLogradouros");
    EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
}

TEST_F(JanelasAuxiliares, GruposETeclasChegamAJanelaPrincipal) {
    EXIGE_CONTRATO();
    Abre<frmGrupos>([&] { Controle<QAction>(J(), "mnu_opc_grupos")->trigger(); },
                    [](frmGrupos& g) {
                        g.cmdNovo_Click();
                        g.txtgr->setText("Teste");
                        g.cmdGravar_Click();
                        g.lstgrupos->setCurrentRow(g.lstgrupos->count() - 1);
                        g.cmdF_Click(1);
                        g.cmdVoltar_Click();
                    });
    EXPECT_EQ(Itens(Controle<QComboBox>(J(), "cmbGrupos")),
              QStringList({"ALUNOS", "CLIENTES", "FUNCIONÁRIOS", "Teste"}));
    EXPECT_EQ(Config_Ler("config", "FKey2"), "4");
    // F6 now puts the shown person into the new group.
    J().Form_KeyDown(Qt::Key_F6, Qt::NoModifier, nullptr);
    EXPECT_EQ(Valor("select count(*) from CLIENTES_GRUPOS where numero_cliente=1 and numero_grupo=4").toInt(),
              1);
}

TEST_F(JanelasAuxiliares, LogradouroExcluidoSaiDaListaQueGuardaOBranco) {
    EXIGE_CONTRATO();
    Abre<frmLogradouros>([&] { Controle<QAction>(J(), "mnu_opc_logradouros")->trigger(); },
                         [](frmLogradouros& l) {
                             l.lstLogradouros->setCurrentRow(0);  // "Av."
                             l.cmdExcluir_Click();
                             l.cmdVoltar_Click();
                         });
    const QStringList itens = Itens(Controle<QComboBox>(J(), "cmbLogr"));
    EXPECT_EQ(itens.size(), 12);
    EXPECT_EQ(itens.first(), "");
    EXPECT_FALSE(itens.contains("Av."));
}

TEST_F(JanelasAuxiliares, FiltroVazioSimMostraASelecaoVaziaENaoVoltaATodos) {
    EXIGE_CONTRATO();
    // Yes: the empty result is the selection, shown as empty; Voltar leaves it so.
    svc_.respostas.enqueue(Resposta::Sim);
    Abre<frmFiltrar>([&] { Controle<QAction>(J(), "mnu_opc_filtro")->trigger(); },
                     [](frmFiltrar& f) {
                         f.cmbSexo->setCurrentText("M");
                         f.Option1[1]->setChecked(true);  // no marked man
                         f.cmdEscolher_Click();
                         EXPECT_TRUE(f.isVisible());
                         f.cmdVoltar_Click();
                     });
    EXPECT_EQ(Controle<QLabel>(J(), "pwbTotal")->text(), "         0 / 0");
    EXPECT_TRUE(Controle<QLineEdit>(J(), "txtNome")->isHidden());
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).RecordCount(), 0);
    EXPECT_TRUE(Recarregar_Nomes);
    // Person commands on the empty selection do nothing.
    J().Form_KeyDown(Qt::Key_F9, Qt::NoModifier, nullptr);
    J().Form_KeyDown(Qt::Key_F5, Qt::NoModifier, nullptr);
    EXPECT_EQ(Valor("select count(*) from CLIENTES where sel='S'").toInt(), 0);
    EXPECT_EQ(Valor("select count(*) from CLIENTES_GRUPOS").toInt(), 0);

    // No: everybody again, recounted, the first one shown.
    svc_.respostas.enqueue(Resposta::Nao);
    Abre<frmFiltrar>([&] { Controle<QAction>(J(), "mnu_opc_filtro")->trigger(); },
                     [](frmFiltrar& f) {
                         f.cmbSexo->setCurrentText("M");
                         f.Option1[1]->setChecked(true);
                         f.cmdEscolher_Click();
                     });
    EXPECT_EQ(Controle<QLabel>(J(), "pwbTotal")->text(), "         1 / 3");
    EXPECT_FALSE(Controle<QLineEdit>(J(), "txtNome")->isHidden());
    EXPECT_EQ(Controle<QLineEdit>(J(), "txtNome")->text(), "Bia");
    EXPECT_TRUE(Controle<QLabel>(J(), "imgFiltrando")->isHidden());
}

TEST_F(JanelasAuxiliares, FiltroPorSexoEOrdemMostraAPrimeiraEEditaAPessoaCerta) {
    EXIGE_CONTRATO();
    Abre<frmFiltrar>([&] { Controle<QAction>(J(), "mnu_opc_filtro")->trigger(); },
                     [](frmFiltrar& f) {
                         f.cmbSexo->setCurrentText("F");
                         f.cmbCamposClassificacao1->setCurrentIndex(
                             f.cmbCamposClassificacao1->findData(QStringLiteral("nome")));
                         f.cmdEscolher_Click();
                     });
    EXPECT_EQ(Controle<QLabel>(J(), "pwbTotal")->text(), "         1 / 2");
    EXPECT_EQ(Controle<QLineEdit>(J(), "txtNome")->text(), "Ana");
    EXPECT_FALSE(Controle<QLabel>(J(), "imgFiltrando")->isHidden());
    // Editing the shown person saves person 3, the one shown.
    Controle<QLineEdit>(J(), "txtNome")->setText("Ana Lima");
    Controle<QPushButton>(J(), "cmdGravar")->click();
    EXPECT_EQ(Valor("select nome from CLIENTES where numero=3").toString(), "Ana Lima");
    EXPECT_EQ(Valor("select nome from CLIENTES where numero=1").toString(), "Bia");
}

}  // namespace
}  // namespace vestrel::teste
