#include "core/ui/Botoes_Falados.h"

#include <QAbstractButton>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <algorithm>

namespace vestrel {

namespace {

// Marks a name the tool tip gave, which follows the tip; a name set otherwise is the button's own.
constexpr const char* Nome_da_Dica = "vestrel_nome_da_dica";
// The object name of the window's follower of tips.
constexpr const char* Seguidor = "vestrel_seguidor_dicas";

bool Sem_Palavras(const QAbstractButton* b) {
    const QString texto = b->text();
    return std::none_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.isLetterOrNumber(); });
}

// Gives the button its tip as its name, unless it has a name of its own.
void Nomeia(QAbstractButton* b) {
    const bool proprio = !b->accessibleName().isEmpty() && !b->property(Nome_da_Dica).toBool();
    if (proprio || !Sem_Palavras(b))
        return;
    const QString dica = b->toolTip().simplified();
    b->setAccessibleName(dica);
    b->setProperty(Nome_da_Dica, !dica.isEmpty());
}

// Follows the tips of the window's buttons.
class Seguidor_Dicas : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::ToolTipChange)
            if (auto* b = qobject_cast<QAbstractButton*>(objeto))
                Nomeia(b);
        return QObject::eventFilter(objeto, evento);
    }
};

}  // namespace

void Nomeia_Botoes_Pela_Dica(QWidget* janela) {
    if (!janela)
        return;
    QObject* seguidor = janela->findChild<QObject*>(QLatin1String(Seguidor), Qt::FindDirectChildrenOnly);
    if (!seguidor) {
        seguidor = new Seguidor_Dicas(janela);
        seguidor->setObjectName(QLatin1String(Seguidor));
    }
    for (QAbstractButton* b : janela->findChildren<QAbstractButton*>()) {
        Nomeia(b);
        b->removeEventFilter(seguidor);
        b->installEventFilter(seguidor);
    }
}

}  // namespace vestrel
