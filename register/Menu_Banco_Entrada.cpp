/*
 * Connects each of the five database menu entries to its core/BancoMenu.h procedure, run over the
 * window passed in. The connections last as long as this object, which is a child of the owner.
 */
#include "register/Menu_Banco_Entrada.h"

#include "core/BancoMenu.h"

#include <QAction>

namespace vestrel {

Menu_Banco_Entrada::Menu_Banco_Entrada(JanelaBanco& janela, const Entradas_Menu_Banco& entradas,
                                       QObject* dono)
    : QObject(dono), janela_(janela) {
    Liga(entradas.recarregar, &Recarregar_Dados);
    Liga(entradas.novo, &Novo_Banco);
    Liga(entradas.salvar_como, &Salvar_Copia_Banco);
    Liga(entradas.abrir, &Abrir_Outro_Banco);
    Liga(entradas.reparar, &Reparar_Banco);
}

void Menu_Banco_Entrada::Liga(QAction* entrada, void (*procedimento)(JanelaBanco&)) {
    connect(entrada, &QAction::triggered, this, [this, procedimento] { procedimento(janela_); });
}

}  // namespace vestrel
