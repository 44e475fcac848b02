// The designer's side of the object panel: showing the selected object in it
// (Mostra_Propriedades), writing the panel's edits into the card, and the card's print flags set
// from code.
//
// The panel is filled without reporting, so showing an object never changes the card's changed
// state. An edit is written only into the selected object, and only while it is alive and of the
// kind the panel showed, so nothing is written through a stale selection.

#include "designer/editor/Superficie_Desenho.h"
#include "designer/editor/frmDesenho.h"

namespace vestrel {

void frmDesenho::Liga_Painel_Objeto() {
    connect(picPropriedades, &Painel_Objeto::Editou, this,
            [this](int16_t tipo, const Painel_Objeto::Mudanca& mudanca, Painel_Objeto::Efeito efeito) {
                Aplica_Edicao(tipo, mudanca, efeito);
            });
    connect(picPropriedades, &Painel_Objeto::Numero_Teste_Mudou, this, [this](const QString& numero) {
        picFundo->Contexto().Numero_Teste = numero;
        if (Selecionado({Tipo_Objeto::CAMPO}))
            Escreve_Objeto(cartao_.Objeto_Atual, false);
    });
}

Objeto_Cartao* frmDesenho::Selecionado(std::initializer_list<int16_t> tipos) {
    const int i = cartao_.Objeto_Atual;
    if (!cartao_.Objeto_Vivo(i))
        return nullptr;
    Objeto_Cartao& o = cartao_.Objetos[i];
    for (int16_t t : tipos)
        if (o.Tipo == t)
            return &o;
    return nullptr;
}

void frmDesenho::Aplica_Edicao(int16_t tipo, const Painel_Objeto::Mudanca& mudanca,
                               Painel_Objeto::Efeito efeito) {
    Objeto_Cartao* o = Selecionado({tipo});
    if (!o)
        return;
    const Caixa_Objeto antes = Le_Caixa(*o);
    if (!mudanca(*o))
        return;
    switch (efeito) {
        case Painel_Objeto::Efeito::Marca:
            Alterou_Cartao(true);
            return;
        case Painel_Objeto::Efeito::Caixa: {
            const Caixa_Objeto depois = Le_Caixa(*o);
            if (depois.Largura != antes.Largura || depois.Altura != antes.Altura)
                Posiciona_Contorno(cartao_.Objeto_Atual);
            picPropriedades->Mostra_Tamanho(depois.Largura, depois.Altura);
            break;
        }
        case Painel_Objeto::Efeito::Redesenha:
            break;
    }
    Redesenha_e_Marca();
}

void frmDesenho::Mostra_Propriedades(bool LIMPAR) {
    if (LIMPAR) {
        picPropriedades->Limpa();
        controleAtual_ = 0;
        Arrastando = false;
        return;
    }
    const int i = cartao_.Objeto_Atual;
    if (i < 1 || i >= cartao_.Objetos.size()) {
        picPropriedades->Esconde_Quadros();
        return;
    }
    const bool alterado = cartao_.Cartao_Alterado;
    cartao_.Sem_Redesenho = true;
    Objeto_Cartao& o = cartao_.Objetos[i];
    // A photo box shows photo 1 when it names none.
    if (o.Tipo == Tipo_Objeto::FOTO) {
        Vista_Imagem v = Le_Imagem(o);
        if (v.Foto_Num == 0) {
            v.Foto_Num = 1;
            Grava(o, v);
        }
    }
    picPropriedades->Mostra(o);
    if (o.Tipo == Tipo_Objeto::IMAGEM)
        Mostra_Quadro_Imagem(i);
    cartao_.Sem_Redesenho = false;
    cartao_.Cartao_Alterado = alterado;
    Alterou_Cartao(alterado);
}

// ---------------------------------------------------------------------------------------
// The card's print flags set from code

void frmDesenho::Define_Opcoes_Cartao(int versoAoLado, int duplex, int naoImprimirFundo) {
    cartao_.Verso_ao_lado = versoAoLado ? 1 : 0;
    cartao_.Duplex = duplex ? 1 : 0;
    cartao_.Nao_Imprimir_Fundo = naoImprimirFundo ? 1 : 0;
    picPropriedadesCartao->Mostra_Opcoes(cartao_.Verso_ao_lado, cartao_.Duplex, cartao_.Nao_Imprimir_Fundo);
}

}  // namespace vestrel
