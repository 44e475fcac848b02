/*
 * Gives combo boxes an accessibility interface that reports the box's own accessible name as its
 * name and its shown text as its value. Its children are the drop-down list and, when the box is
 * editable, its line edit. A factory registered once with QAccessible builds this interface for
 * each QComboBox and returns null for every other class, so Qt's own interfaces stay for those.
 */
#include "core/ui/Caixa_Falada.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace vestrel {

namespace {

class Caixa_Falada final : public QAccessibleWidget {
public:
    explicit Caixa_Falada(QComboBox* caixa) : QAccessibleWidget(caixa, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString nome = caixa()->accessibleName();
            // With no name set, the shown text is the name, as in Qt's own behaviour.
            return nome.isEmpty() ? Valor() : nome;
        }
        if (t == QAccessible::Value)
            return Valor();
        return QAccessibleWidget::text(t);
    }

    // The list that drops down, and the box typed in when the combo box is editable.
    int childCount() const override { return caixa()->isEditable() ? 2 : 1; }
    // The order must agree with indexOfChild: 0 is the list view, and 1 is the line edit only
    // while the box is editable.
    QAccessibleInterface* child(int indice) const override {
        if (indice == 0)
            return QAccessible::queryAccessibleInterface(caixa()->view());
        if (indice == 1 && caixa()->isEditable())
            return QAccessible::queryAccessibleInterface(caixa()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* filho) const override {
        if (!filho)
            return -1;
        if (filho->object() == caixa()->view())
            return 0;
        if (caixa()->isEditable() && filho->object() == caixa()->lineEdit())
            return 1;
        return -1;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& acao) override {
        if (acao == showMenuAction() || acao == pressAction()) {
            // Both actions toggle the popup: a visible list is closed and a hidden one is opened.
            if (caixa()->view()->isVisible())
                caixa()->hidePopup();
            else
                caixa()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(acao);
    }

private:
    QComboBox* caixa() const { return static_cast<QComboBox*>(widget()); }
    QString Valor() const {
        // An editable box reads its line edit, which holds typed text that need not be an item;
        // otherwise the current item's text is read.
        return caixa()->isEditable() ? caixa()->lineEdit()->text() : caixa()->currentText();
    }
};

QAccessibleInterface* Fabrica(const QString& classe, QObject* objeto) {
    // The class name is checked before the cast, so only QComboBox objects get this interface.
    if (classe != QLatin1String("QComboBox"))
        return nullptr;
    auto* caixa = qobject_cast<QComboBox*>(objeto);
    return caixa ? new Caixa_Falada(caixa) : nullptr;
}

}  // namespace

void Instala_Caixas_Faladas() {
    // A function-local static is initialised once per process, so a repeated call installs no
    // second factory.
    static const bool instalada = [] {
        QAccessible::installFactory(Fabrica);
        return true;
    }();
    (void)instalada;
}

}  // namespace vestrel
