/*
 * Moves a window so that its centre lands on the centre of the primary screen's available area, or
 * on the centre of another window's frame.
 */
#include "core/ui/Centra_Janela.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace vestrel {

void Centra_Na_Tela(QWidget* janela) {
    // With no primary screen, the window stays where it is.
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        janela->move(tela->availableGeometry().center() - janela->rect().center());
}

void Centra_Sobre(QWidget* janela, const QWidget* sobre) {
    if (sobre)
        janela->move(sobre->frameGeometry().center() - janela->rect().center());
    else
        Centra_Na_Tela(janela);
}

}  // namespace vestrel
