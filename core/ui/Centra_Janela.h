#pragma once
// Placing a window on opening: centred on the available area of the primary screen, or over
// another window.

class QWidget;

namespace vestrel {

void Centra_Na_Tela(QWidget* janela);
// Centred over `sobre`'s frame when given; on the screen otherwise.
void Centra_Sobre(QWidget* janela, const QWidget* sobre);

}  // namespace vestrel
