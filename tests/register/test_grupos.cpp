// Group membership of the shown person: the Enter and Leave buttons and the keys F5 to F8
// (Ctrl to leave), checked in the database.

#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "test_entrada_apoio.h"

#include <QListWidget>

namespace vestrel::teste {
namespace {

class GruposTeste : public EntradaTeste {
protected:
    void SetUp() override {
        EntradaTeste::SetUp();
        const QString banco = NovoBanco();
        {
            db::Conexao con = Conecta(banco);
            InserePessoa(con, 1, QStringLiteral("Ana"));
            InserePessoa(con, 2, QStringLiteral("Bruno"));
            con.Executar(
                QStringLiteral("insert into GRUPOS (numero, nome, situacao) values (4, 'ANTIGOS', 'd')"));
        }
        // F5: ALUNOS (2), F6: none, F7: a disabled group, F8: CLIENTES (1).
        Config().FKey = {2, 0, 4, 1};
        Carrega(banco);
        ASSERT_TRUE(Banco_Aberto);
        Mostra(0);
        ASSERT_EQ(Controle<QLabel>(*janela_, "lblNseq")->text(), QStringLiteral("1"));
        svc_.mensagens.clear();
    }

    frmEntrada& J() { return *janela_; }
    int Linhas(int pessoa, int grupo) const {
        return Valor(QStringLiteral(
                         "select count(*) from CLIENTES_GRUPOS where numero_cliente=? and numero_grupo=?"),
                     {pessoa, grupo})
            .toInt();
    }
    QStringList Lista() const {
        QStringList r;
        for (int i = 0; i < Controle<QListWidget>(*janela_, "lstgrupos")->count(); ++i)
            r << Controle<QListWidget>(*janela_, "lstgrupos")->item(i)->text();
        return r;
    }
    void Tecla(int tecla, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        EXPECT_TRUE(J().Form_KeyDown(tecla, mods, nullptr));  // group keys are always consumed
    }
};

TEST_F(GruposTeste, EnterAndLeaveWriteAtOnceAndNeverTwice) {
    EXPECT_EQ(Linhas(1, 1), 0);
    Controle<QComboBox>(J(), "cmbGrupos")
        ->setCurrentIndex(Controle<QComboBox>(J(), "cmbGrupos")->findText(QStringLiteral("CLIENTES")));
    Controle<QPushButton>(J(), "cmdGrupoEntrar")->click();
    Controle<QPushButton>(J(), "cmdGrupoEntrar")->click();  // already in the list: nothing
    EXPECT_EQ(Lista(), QStringList{QStringLiteral("CLIENTES")});
    EXPECT_EQ(Linhas(1, 1), 1);

    // The database already holds the row the list did not show: the list gains it, no second row.
    Db_Atual->Executar(
        QStringLiteral("insert into CLIENTES_GRUPOS (numero_cliente, numero_grupo) values (1, 2)"));
    Controle<QComboBox>(J(), "cmbGrupos")
        ->setCurrentIndex(Controle<QComboBox>(J(), "cmbGrupos")->findText(QStringLiteral("ALUNOS")));
    Controle<QPushButton>(J(), "cmdGrupoEntrar")->click();
    EXPECT_EQ(Lista(), (QStringList{QStringLiteral("CLIENTES"), QStringLiteral("ALUNOS")}));
    EXPECT_EQ(Linhas(1, 2), 1);

    // Leave removes every row of the pair, duplicates included.
    Db_Atual->Executar(
        QStringLiteral("insert into CLIENTES_GRUPOS (numero_cliente, numero_grupo) values (1, 1)"));
    Controle<QListWidget>(J(), "lstgrupos")->setCurrentRow(0);
    Controle<QPushButton>(J(), "cmdGrupoSair")->click();
    EXPECT_EQ(Lista(), QStringList{QStringLiteral("ALUNOS")});
    EXPECT_EQ(Linhas(1, 1), 0);
    EXPECT_EQ(Linhas(1, 2), 1);
    EXPECT_FALSE(Controle<QPushButton>(J(), "cmdGravar")->isEnabled());
    EXPECT_TRUE(svc_.mensagens.isEmpty());
}

TEST_F(GruposTeste, GroupKeysFollowTheAssignedGroups) {
    Tecla(Qt::Key_F5);
    EXPECT_EQ(Lista(), QStringList{QStringLiteral("ALUNOS")});
    EXPECT_EQ(Controle<QComboBox>(J(), "cmbGrupos")->currentText(),
              QStringLiteral("ALUNOS"));  // stays selected
    EXPECT_EQ(Linhas(1, 2), 1);
    Tecla(Qt::Key_F6);                       // no group on the key
    Tecla(Qt::Key_F7);                       // a disabled group is not in the combo
    Tecla(Qt::Key_F8, Qt::ControlModifier);  // not in that group
    EXPECT_EQ(Lista(), QStringList{QStringLiteral("ALUNOS")});
    EXPECT_EQ(Valor("select count(*) from CLIENTES_GRUPOS").toInt(), 1);
    Tecla(Qt::Key_F8);
    Tecla(Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(Lista(), QStringList{QStringLiteral("CLIENTES")});
    EXPECT_EQ(Linhas(1, 2), 0);
    EXPECT_EQ(Linhas(1, 1), 1);
    // Shift+F5 is not a group key and reaches the control.
    EXPECT_FALSE(J().Form_KeyDown(Qt::Key_F5, Qt::ShiftModifier, nullptr));
    EXPECT_EQ(Linhas(1, 2), 0);
}

TEST_F(GruposTeste, GroupKeysActWhenReadOnlyAndChangeNothingWithoutAPerson) {
    // The read-only look disables the group buttons, not the keys.
    Config().readonly = true;
    J().Aplica_Configuracao();
    Tecla(Qt::Key_F5);
    EXPECT_EQ(Lista(), QStringList{QStringLiteral("ALUNOS")});
    EXPECT_EQ(Linhas(1, 2), 1);
    Tecla(Qt::Key_F5, Qt::ControlModifier);
    EXPECT_TRUE(Lista().isEmpty());
    EXPECT_EQ(Linhas(1, 2), 0);
    Config().readonly = false;
    J().Aplica_Configuracao();

    // No person shown (a search found nothing).
    J().Mostra_Campos(false);
    Tecla(Qt::Key_F5);
    EXPECT_EQ(Linhas(1, 2), 0);
    J().Mostra_Campos(true);

    // The shown person was deleted by another program.
    Conecta(Caminho_Banco).Executar(QStringLiteral("delete from CLIENTES where numero=1"));
    Tecla(Qt::Key_F5);
    EXPECT_TRUE(Lista().isEmpty());
    // The button itself writes no membership for a person that no longer exists.
    Controle<QComboBox>(J(), "cmbGrupos")->setCurrentIndex(0);
    Controle<QPushButton>(J(), "cmdGrupoEntrar")->click();
    EXPECT_EQ(Valor("select count(*) from CLIENTES_GRUPOS").toInt(), 0);
}

TEST_F(GruposTeste, NewPersonGroupsStayInTheListUntilSave) {
    J().Executa_Comando(ComandoTecla::Novo);
    ASSERT_TRUE(Controle<QLabel>(J(), "lblNseq")->text().isEmpty());
    Controle<QComboBox>(J(), "cmbGrupos")
        ->setCurrentIndex(Controle<QComboBox>(J(), "cmbGrupos")->findText(QStringLiteral("ALUNOS")));
    Controle<QPushButton>(J(), "cmdGrupoEntrar")->click();
    EXPECT_EQ(Lista(), QStringList{QStringLiteral("ALUNOS")});
    Controle<QListWidget>(J(), "lstgrupos")->setCurrentRow(0);
    Controle<QPushButton>(J(), "cmdGrupoSair")->click();
    EXPECT_TRUE(Lista().isEmpty());
    // The keys change the list of a new person just as the buttons do.
    Tecla(Qt::Key_F8);
    Tecla(Qt::Key_F5);
    EXPECT_EQ(Lista(), (QStringList{QStringLiteral("CLIENTES"), QStringLiteral("ALUNOS")}));
    Tecla(Qt::Key_F8, Qt::ControlModifier);
    EXPECT_EQ(Lista(), QStringList{QStringLiteral("ALUNOS")});
    EXPECT_EQ(Valor("select count(*) from CLIENTES_GRUPOS").toInt(), 0);
    // Save writes what the list holds.
    Controle<QLineEdit>(J(), "txtNome")->setText(QStringLiteral("Carla"));
    J().Executa_Comando(ComandoTecla::Gravar);
    ASSERT_EQ(Controle<QLabel>(J(), "lblNseq")->text(), QStringLiteral("3"));
    EXPECT_EQ(Linhas(3, 2), 1);
    EXPECT_EQ(Valor("select count(*) from CLIENTES_GRUPOS").toInt(), 1);
}

TEST(IndiceGrupoFKey, FirstEntryCarryingTheKeysGroup) {
    Config().FKey = {7, 3, 0, 5};
    QComboBox combo;
    for (int g : {3, 7, 7})
        combo.addItem(QString::number(g), g);
    QListWidget lista;
    EXPECT_EQ(frmEntrada::Indice_Grupo_FKey(&lista, 0), -1);  // empty
    auto* item = new QListWidgetItem(QStringLiteral("x"));
    item->setData(Qt::UserRole, 5);
    lista.addItem(item);
    EXPECT_EQ(frmEntrada::Indice_Grupo_FKey(&combo, 0), 1);
    EXPECT_EQ(frmEntrada::Indice_Grupo_FKey(&combo, 1), 0);
    EXPECT_EQ(frmEntrada::Indice_Grupo_FKey(&combo, 3), -1);
    EXPECT_EQ(frmEntrada::Indice_Grupo_FKey(&lista, 3), 0);
    Config().FKey = {0, 0, 0, 0};
}

}  // namespace
}  // namespace vestrel::teste
