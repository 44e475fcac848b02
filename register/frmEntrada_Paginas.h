#pragma once
// The pages of the main window: the card-file and paper-model lists of the menu "&Cartões", the
// shortcut page (F2, "A&talhos") and the field list (a double click on the caption of the first
// free field), written and opened by register/Paginas.h.

namespace vestrel {

class frmEntrada;

// Connects the two list entries, the shortcut entry and the field-list double click.
void Liga_Paginas(frmEntrada& janela);

}  // namespace vestrel
