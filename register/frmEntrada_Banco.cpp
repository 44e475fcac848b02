/*
 * Connects the database entries of the menu to procedures that work on a JanelaBanco, through an
 * adapter that forwards each call to the main window. Each trigger builds a new adapter on the
 * stack, so a procedure holds the window only for that one call.
 */
#include "register/frmEntrada_Banco.h"

#include "core/BancoMenu.h"
#include "register/frmEntrada.h"

#include <QAction>

namespace vestrel {

namespace {

// What the database menu uses of the main window.
class JanelaBancoEntrada final : public JanelaBanco {
public:
    explicit JanelaBancoEntrada(frmEntrada& janela) : j_(janela) {}
    bool Verifica_Alteracoes() override { return j_.Verifica_Alteracoes(); }
    void Mostra_Campos(bool mostrar) override { j_.Mostra_Campos(mostrar); }
    void Desabilita_Tudo(bool habilitar) override { j_.Desabilita_Tudo(habilitar); }
    // The menu's "show first" runs the same handler as the first-record navigation button.
    void Mostra_Primeiro() override { j_.CmdNavegPri_Click(); }
    void Verif_tot_reg() override { j_.Verif_tot_reg(); }
    void Selecao_Todos() override { j_.Selecao_Todos(); }
    void Desabilita_Salvar() override { j_.Desabilita_Salvar(); }

private:
    frmEntrada& j_;
};

}  // namespace

void Liga_Menu_Banco(frmEntrada& janela, const Entradas_Menu_Banco& entradas) {
    const auto liga = [&janela](QAction* entrada, void (*procedimento)(JanelaBanco&)) {
        // Removes the entry's earlier triggered connections to this window, so calling this again
        // does not run a procedure twice.
        QObject::disconnect(entrada, &QAction::triggered, &janela, nullptr);
        QObject::connect(entrada, &QAction::triggered, &janela, [&janela, procedimento] {
            JanelaBancoEntrada adaptador(janela);
            procedimento(adaptador);
        });
    };
    liga(entradas.recarregar, &Recarregar_Dados);
    liga(entradas.novo, &Novo_Banco);
    liga(entradas.salvar_como, &Salvar_Copia_Banco);
    liga(entradas.abrir, &Abrir_Outro_Banco);
    liga(entradas.reparar, &Reparar_Banco);
}

}  // namespace vestrel
