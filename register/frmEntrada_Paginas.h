#pragma once
// The pages of the main window: the card-file and paper-model lists of the menu "&Cartões", the
// shortcut page (F2, "A&talhos") and the field list (a double click on the caption of the first
// free field), written and opened by register/Paginas.h.

class QAction;
class QWidget;

namespace vestrel {

// Connects the two list entries and the shortcut entry of the window `janela`, and the double
// click on `rotuloCampo1`, the caption of the first free field.
void Liga_Paginas(QWidget& janela, QAction* listarCartoes, QAction* listarModelos, QAction* atalhos,
                  QWidget* rotuloCampo1);

}  // namespace vestrel
