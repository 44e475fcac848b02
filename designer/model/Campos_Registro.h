#pragma once
// The layout of an object record in a card file: its fields in file order with their widths,
// as each version wrote them. The reader and the writer walk this one list.

#include "designer/model/Objeto_Cartao.h"

namespace vestrel {

// Calls campo(field, width) for each field of a record of the given version, in file order.
// 16-bit numbers are 5 wide, 32-bit numbers 10, measures in mm 6 and texts their own width.
// Version 1 kept two 5-wide values where later versions keep the bar widths; they reach
// `campo` as a throw-away float.
template <typename Obj, typename Campo>
void Campos_Registro(Obj& o, int versao, Campo&& campo) {
    campo(o.Negrito, 5);
    campo(o.Espessura, 5);
    campo(o.Tipo_Moldura, 5);
    campo(o.Sequencia, 5);
    campo(o.Funcao, 5);
    campo(o.Cor_Barra, 10);
    campo(o.Cor_Espaco, 10);
    campo(o.Digitos, 5);
    if (versao == 1) {
        float descartada = 0;
        campo(descartada, 5);
        campo(descartada, 5);
    } else {
        campo(o.Barra_Grossa, 6);
        campo(o.Barra_Fina, 6);
        if (versao >= 5) {
            campo(o.Espaco_Grosso, 6);
            campo(o.Espaco_Fino, 6);
        }
        campo(o.Tipo_Digito, 5);
        campo(o.Orientacao, 5);
    }
    campo(o.Numero_Campo, 5);
    campo(o.Cor_Linha, 10);
    campo(o.Cor, 10);
    campo(o.Altura, 5);
    campo(o.Foto_Num, 5);
    campo(o.Italico, 5);
    campo(o.Texto_Ate, Largura_Texto_Ate);
    campo(o.Fonte, Largura_Fonte);
    campo(o.Forma, 5);
    campo(o.Tamanho_Fonte, 5);
    campo(o.Tipo, 5);
    campo(o.Negrito_Texto, 5);
    campo(o.Cor_Texto, 10);
    campo(o.Italico_Texto, 5);
    campo(o.Fonte_Texto, Largura_Fonte);
    campo(o.Tamanho_Fonte_Texto, 5);
    campo(o.Texto, Largura_Texto);
    campo(o.Largura, 5);
    campo(o.X, 5);
    campo(o.Y, 5);
    if (versao >= 4) {
        campo(o.Centralizar, 5);
        campo(o.Dim_Automatico, 5);
        campo(o.Fundo_Transparente, 5);
    }
}

}  // namespace vestrel
