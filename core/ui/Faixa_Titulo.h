#pragma once
// The title banner across the top of the smaller windows: the caption in bold, a little larger
// than the window's type, on a 30-pixel strip.

class QLabel;
class QString;
class QWidget;

namespace vestrel {

QLabel* Faixa_Titulo(QWidget* janela, const QString& texto, const char* nome);

}  // namespace vestrel
