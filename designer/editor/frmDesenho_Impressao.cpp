// The designer's print and preview commands and the run of the card it holds.

#include "designer/editor/frmDesenho.h"

#include "core/Banco.h"
#include "core/Globais.h"
#include "core/Servicos.h"
#include "core/Tabela_Campos.h"
#include "core/ui/Janela_Principal.h"
#include "designer/print/Montador_Impressao.h"
#include "designer/render/Campos_Cartao.h"
#include "designer/render/ModoImpressao.h"
#include "designer/ui/Impressao_Direta.h"
#include "designer/ui/frmOpcoesCartoes.h"

#include <QLabel>

namespace vestrel {

Impressao& frmDesenho::Impressao_Cartoes() {
    if (!impressao_)
        impressao_ = std::make_unique<Impressao>(this);
    return *impressao_;
}

void frmDesenho::tb_Imprimir() {
    if (!Atualizou_Dados())
        return;
    frmOpcoesCartoes::Abre(Origem_Impressao::Desenho, this);
}

void frmDesenho::tb_Visualizar() {
    if (!Atualizou_Dados())
        return;
    frmOpcoesCartoes::Abre(Origem_Impressao::Previa, this);
}

Resultado_Impressao frmDesenho::Pre_Impressao(const db::Recordset& recImp, Origem_Impressao origem, Quem_Imprimir quem,
                                              bool semVerso) {
    Impressao& impressao = Impressao_Cartoes();
    if (impressao.Em_Execucao()) {
        MsgBox(Msg_Impressao_Em_Andamento, Icone::Exclamacao);
        return Resultado_Impressao::Recusado({Msg_Impressao_Em_Andamento, Icone::Exclamacao});
    }
    const std::optional<int> atual = Pessoa_Da_Principal().Numero;
    Montador_Impressao montador;
    if (quem == Quem_Imprimir::Atual && atual)
        montador.Pessoa(Db_Atual, *atual);
    else
        montador.Pessoas(recImp);
    montador.Cartao_Do_Desenho(cartao_, this)
        .Campos(listaCampos_, Tabela_Campos)
        .Pasta_Fotos(vestrel::Pasta_Fotos)
        .Modo_Impressao(vestrel::Modo_Impressao)
        .Pedido(origem, quem, atual)
        .Quantidades(lblCopias->text().toInt(), lblPosicao->text().toLongLong(), lblPessoas->text().toLongLong());
    if (semVerso)
        montador.Sem_Verso();
    Resultado_Impressao falha;
    auto execucao = montador.Monta(falha);
    if (!execucao) {
        Status_Impressao = falha.Codigo();
        return falha;
    }
    return impressao.Pre_Impressao(*execucao);
}

}  // namespace vestrel
