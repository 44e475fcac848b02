#pragma once
// The title banner of the secondary windows (`lblFormCaption`): the program name, " - " and the
// window's title in capitals, white on a black-to-silver gradient, across the window's top.

#include <QLabel>

namespace vestrel {

QLabel* Cria_Faixa_Titulo(QWidget* janela, const QString& titulo);

}  // namespace vestrel
