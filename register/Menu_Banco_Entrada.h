#pragma once
// The database entries of the main window's "&Arquivo" menu (reload, new, backup copy, open,
// repair), carried out by the procedures of core/BancoMenu.h, whose rules also say what the
// window does afterwards. The menu reaches the window only through JanelaBanco.

#include <QObject>

class QAction;

namespace vestrel {

class JanelaBanco;

// The five entries of the menu, in that order.
struct Entradas_Menu_Banco {
    QAction* recarregar;
    QAction* novo;
    QAction* salvar_como;
    QAction* abrir;
    QAction* reparar;
};

// Connects the five entries to their procedures, run over `janela`. A child of `dono` (the main
// window): the entries stay connected while it lives.
class Menu_Banco_Entrada final : public QObject {
public:
    Menu_Banco_Entrada(JanelaBanco& janela, const Entradas_Menu_Banco& entradas, QObject* dono);

private:
    void Liga(QAction* entrada, void (*procedimento)(JanelaBanco&));
    JanelaBanco& janela_;
};

}  // namespace vestrel
