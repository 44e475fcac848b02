#pragma once
// The database entries of the main window's "&Arquivo" menu (reload, new, backup copy, open,
// repair), carried out by the procedures of core/BancoMenu.h, whose rules also say what the
// window enables afterwards.

class QAction;

namespace vestrel {

class frmEntrada;

// The five entries of the menu, in that order.
struct Entradas_Menu_Banco {
    QAction* recarregar;
    QAction* novo;
    QAction* salvar_como;
    QAction* abrir;
    QAction* reparar;
};

// Connects the five entries of the menu to their procedures, run over the window.
void Liga_Menu_Banco(frmEntrada& janela, const Entradas_Menu_Banco& entradas);

}  // namespace vestrel
