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
// shown), photo and navigation buttons among them: each has a name, and no two share one. The
// combo boxes are read over the bus, as a screen reader gets them (test_caixas_faladas.cpp).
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
        // A combo box is named by the item it shows, as Qt names it on Linux; what it is comes
        // from its label over the accessibility bus (test_acessibilidade reads it there).
        if (qobject_cast<QComboBox*>(c))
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

}  // namespace
}  // namespace vestrel::teste
