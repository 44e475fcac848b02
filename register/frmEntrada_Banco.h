#pragma once
// The database entries of the main window's "&Arquivo" menu (reload, new, backup copy, open,
// repair), carried out by the procedures of core/BancoMenu.h.

namespace vestrel {

class frmEntrada;

// Connects the five entries of the menu to their procedures.
void Liga_Menu_Banco(frmEntrada& janela);

}  // namespace vestrel
