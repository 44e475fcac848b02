// The main window as a screen reader meets it: every control it can reach has a name of its own.

#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "test_entrada_apoio.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QMap>
#include <QToolBar>

namespace vestrel::teste {
namespace {

// What a screen reader says for a widget: the name of its accessible interface.
QString Nome_Acessivel(QWidget* w) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(QAccessible::Name).trimmed() : QString();
}

// Every control of the window, shown person boxes and hidden panels alike (a hidden one may be
// shown), photo and navigation buttons among them: each has a name, and no two share one.
TEST_F(EntradaTeste, CadaControleTemNomeAcessivelProprio) {
    const QString banco = NovoBanco();
    InserePessoa(Conecta(banco), 1, QStringLiteral("ANA"));
    frmEntrada& w = Abre(banco);
    Mostra(0);
    ASSERT_TRUE(Controle<QLineEdit>(w, "txtNome")->isVisible());

    QMap<QString, QStringList> por_nome;  // name -> the controls that have it
    QStringList sem_nome;
    QStringList percorridos;
    for (QWidget* c : w.findChildren<QWidget*>()) {
        // Helpers of Qt's own (a toolbar's or menu bar's overflow button, a list's scroll bars, a
        // combo box's drop-down) are named "qt_..." or not at all, and are not controls of the
        // window; the toolbar's buttons have no object name of their own but are.
        const bool botao = qobject_cast<QAbstractButton*>(c) != nullptr;
        const bool da_barra = qobject_cast<QToolBar*>(c->parentWidget()) != nullptr;
        if (c->objectName().startsWith(QLatin1String("qt_")) || (c->objectName().isEmpty() && !da_barra))
            continue;
        if (!botao && c->focusPolicy() == Qt::NoFocus)
            continue;
        const QString quem = c->objectName().isEmpty() ? c->toolTip() : c->objectName();
        percorridos << quem;
        const QString nome = Nome_Acessivel(c);
        if (nome.isEmpty())
            sem_nome << quem;
        else
            por_nome[nome.toCaseFolded()] << quem;
    }
    // The walk reached the boxes, both pairs of arrows and the toolbar.
    for (const char* c : {"txtNome", "txtCampo12", "cmdFotoAnt", "cmdFotoProx", "CmdNavegAnt", "CmdNavegProx",
                          "TELA FILTRAR"})
        EXPECT_TRUE(percorridos.contains(QLatin1String(c))) << c;
    EXPECT_TRUE(sem_nome.isEmpty()) << sem_nome.join(QLatin1String(", ")).toStdString();
    for (auto it = por_nome.cbegin(); it != por_nome.cend(); ++it)
        EXPECT_EQ(it.value().size(), 1)
            << "\"" << it.key().toStdString() << "\": " << it.value().join(QLatin1String(", ")).toStdString();
}

// A combo box is heard by its own name, whatever item it shows: the group chooser on "ALUNOS" is
// still "Grupos existentes", with the group as its value, and so is every other combo box of the
// window on each of its items, focused as the user reaches it.
TEST_F(EntradaTeste, CaixaDeEscolhaFaladaPeloNomeNaoPeloItem) {
    const QString banco = NovoBanco();
    {
        const db::Conexao con = Conecta(banco);
        InserePessoa(con, 1, QStringLiteral("ANA"));
        con.Executar(QStringLiteral("INSERT INTO GRUPOS (numero, nome, situacao) VALUES (1, 'ALUNOS', ' ')"));
        con.Executar(
            QStringLiteral("INSERT INTO GRUPOS (numero, nome, situacao) VALUES (2, 'PROFESSORES', ' ')"));
    }
    frmEntrada& w = Abre(banco);
    Mostra(0);

    auto* grupos = Controle<QComboBox>(w, "cmbGrupos");
    grupos->setFocus();
    ASSERT_TRUE(grupos->hasFocus());
    grupos->setCurrentIndex(grupos->findText(QStringLiteral("ALUNOS")));
    ASSERT_EQ(grupos->currentText(), QStringLiteral("ALUNOS"));
    EXPECT_EQ(Nome_Acessivel(grupos), QStringLiteral("Grupos existentes"));
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(grupos);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->role(), QAccessible::ComboBox);
    EXPECT_EQ(i->text(QAccessible::Value), QStringLiteral("ALUNOS"));

    const QList<QComboBox*> caixas = w.findChildren<QComboBox*>();
    ASSERT_GE(caixas.size(), 3);  // groups, sex, street type
    for (QComboBox* c : caixas) {
        if (c->focusPolicy() == Qt::NoFocus || !c->isEnabled())
            continue;
        const QString nome = c->accessibleName();
        EXPECT_FALSE(nome.isEmpty()) << c->objectName().toStdString();
        if (c->isVisible()) {
            c->setFocus();
            EXPECT_TRUE(c->hasFocus()) << c->objectName().toStdString();
        }
        for (int k = 0; k < c->count(); ++k) {
            c->setCurrentIndex(k);
            EXPECT_EQ(Nome_Acessivel(c), nome)
                << c->objectName().toStdString() << " on \"" << c->currentText().toStdString() << "\"";
        }
    }
}

}  // namespace
}  // namespace vestrel::teste
