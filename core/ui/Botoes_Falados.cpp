/*
 * Gives each button of a window that shows no letter or digit, and has no accessible name yet, its
 * simplified tool tip as that name.
 */
#include "core/ui/Botoes_Falados.h"

#include <QAbstractButton>
#include <QWidget>
#include <algorithm>

namespace vestrel {

void Nomeia_Botoes_Pela_Dica(QWidget* janela) {
    if (!janela)
        return;
    for (QAbstractButton* b : janela->findChildren<QAbstractButton*>()) {
        const QString texto = b->text();
        // Empty text counts as wordless, because none_of over an empty range is true.
        const bool sem_palavras =
            std::none_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.isLetterOrNumber(); });
        const QString dica = b->toolTip().simplified();
        if (sem_palavras && b->accessibleName().isEmpty() && !dica.isEmpty())
            b->setAccessibleName(dica);
    }
}

}  // namespace vestrel
