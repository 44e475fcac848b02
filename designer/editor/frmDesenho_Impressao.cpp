// The designer's print and preview commands and the run of the card it holds.

#include "designer/editor/frmDesenho.h"

#include "core/Servicos.h"
#include "designer/ui/Impressao.h"

#include <QLabel>

namespace vestrel {

// Creates the print runner through comandos_.Nova_Impressao on the first call and keeps it in
// impressao_, so later calls reuse the same runner and its running state.
Impressao& frmDesenho::Impressao_Cartoes() {
    if (!impressao_)
        impressao_ = comandos_.Nova_Impressao(this);
    return *impressao_;
}

void frmDesenho::tb_Imprimir() {
    // If Atualizou_Dados reports false, the options window is not opened.
    if (!Atualizou_Dados())
        return;
    // Desenho marks a real print; tb_Visualizar sends Previa for the preview.
    comandos_.Opcoes_Cartoes(Origem_Impressao::Desenho, this);
}

void frmDesenho::tb_Visualizar() {
    if (!Atualizou_Dados())
        return;
    comandos_.Opcoes_Cartoes(Origem_Impressao::Previa, this);
}

void frmDesenho::Mostra_Pedido(const Pedido_Impressao& pedido) {
    lblCopias->setText(QString::number(pedido.Copias));
    lblPosicao->setText(QString::number(pedido.Posicao));
    lblPessoas->setText(QString::number(pedido.Pessoas));
}

Resultado_Impressao frmDesenho::Pre_Impressao(const Pedido_Impressao& pedido, const Selecao* pessoas) {
    Impressao& impressao = Impressao_Cartoes();
    // A request made while a run is in progress is refused, and the message is both shown and
    // returned to the caller.
    if (impressao.Em_Execucao()) {
        MsgBox(Msg_Impressao_Em_Andamento, Icone::Exclamacao);
        return Resultado_Impressao::Recusado({Msg_Impressao_Em_Andamento, Icone::Exclamacao});
    }
    // The request's numbers go to the hidden labels before the run starts.
    Mostra_Pedido(pedido);
    return impressao.Imprime_Desenho(cartao_, this, listaCampos_, pedido, pessoas);
}

}  // namespace vestrel
