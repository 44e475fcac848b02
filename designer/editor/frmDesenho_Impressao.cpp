// The designer's print and preview commands and the run of the card it holds.

#include "designer/editor/frmDesenho.h"

#include "core/Globais.h"
#include "core/Servicos.h"
#include "core/Tabela_Campos.h"
#include "designer/print/Montador_Impressao.h"
#include "designer/render/Campos_Cartao.h"
#include "designer/render/ModoImpressao.h"

#include <QLabel>

namespace vestrel {

Desenho_Impressao* Desenho_Carregado() {
    return frmDesenho::Carregado();
}

Desenho_Impressao* Carrega_Desenho(const Comandos_Desenho& comandos, const QStringList& titulosCampos) {
    return frmDesenho::Carrega(comandos, titulosCampos);
}

bool frmDesenho::Abre_Para_Impressao(const QString& arquivo) {
    hide();
    return tb_Abrir(arquivo);
}

Impressao& frmDesenho::Impressao_Cartoes() {
    if (!impressao_)
        impressao_ = comandos_.Nova_Impressao(this);
    return *impressao_;
}

void frmDesenho::tb_Imprimir() {
    if (!Atualizou_Dados())
        return;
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

Resultado_Impressao frmDesenho::Pre_Impressao(const Pedido_Impressao& pedido, const db::Recordset& recImp) {
    Impressao& impressao = Impressao_Cartoes();
    if (comandos_.Em_Execucao(impressao)) {
        MsgBox(Msg_Impressao_Em_Andamento, Icone::Exclamacao);
        return Resultado_Impressao::Recusado({Msg_Impressao_Em_Andamento, Icone::Exclamacao});
    }
    Mostra_Pedido(pedido);
    Resultado_Impressao falha;
    auto execucao = Montador_Impressao()
                        .Cartao_Do_Desenho(cartao_, this)
                        .Campos(listaCampos_, Tabela_Campos)
                        .Pasta_Fotos(vestrel::Pasta_Fotos)
                        .Modo_Impressao(vestrel::Modo_Impressao)
                        .Pessoas(recImp)
                        .Pedido(pedido)
                        .Monta(falha);
    if (!execucao) {
        Status_Impressao = falha.Codigo();
        return falha;
    }
    return comandos_.Executa(impressao, *execucao);
}

}  // namespace vestrel
