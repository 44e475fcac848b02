#include "register/frmEntrada_Banco.h"

#include "core/BancoMenu.h"
#include "register/frmEntrada.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace vestrel {

namespace {

// What the database menu uses of the main window.
class JanelaBancoEntrada final : public JanelaBanco {
public:
    explicit JanelaBancoEntrada(frmEntrada& janela) : j_(janela) {}
    bool Verifica_Alteracoes() override { return j_.Verifica_Alteracoes(); }
    void Mostra_Campos(bool mostrar) override { j_.Mostra_Campos(mostrar); }
    void Desabilita_Tudo(bool habilitar) override { j_.Desabilita_Tudo(habilitar); }
    void Mostra_Primeiro() override { j_.CmdNavegPri_Click(); }
    void Verif_tot_reg() override { j_.Verif_tot_reg(); }
    void Selecao_Todos() override {
        j_.imgFiltrando->setVisible(false);
        j_.Verif_tot_reg();
    }
    void Desabilita_Salvar() override { j_.cmdGravar->setEnabled(false); }

private:
    frmEntrada& j_;
};

}  // namespace

void Liga_Menu_Banco(frmEntrada& janela) {
    const auto liga = [&janela](QAction* entrada, void (*procedimento)(JanelaBanco&)) {
        QObject::disconnect(entrada, &QAction::triggered, &janela, nullptr);
        QObject::connect(entrada, &QAction::triggered, &janela, [&janela, procedimento] {
            JanelaBancoEntrada adaptador(janela);
            procedimento(adaptador);
        });
    };
    liga(janela.mnu_arquivo_Recarregar, &Recarregar_Dados);
    liga(janela.mnu_arquivo_Novo, &Novo_Banco);
    liga(janela.mnu_arquivo_SalvarComo, &Salvar_Copia_Banco);
    liga(janela.mnu_arquivo_Abrir, &Abrir_Outro_Banco);
    liga(janela.mnu_arquivo_reparar, &Reparar_Banco);
}

}  // namespace vestrel
