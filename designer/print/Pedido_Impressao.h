#pragma once
// A print request as the window that asks for it holds it: where it was asked from, for whom,
// the person shown in the main window, copies, start cell, how many people from the current one
// and whether the front alone prints. The print-options window and the direct print build one
// from their own state; the run builder reads it (Montador_Impressao::Pedido).

#include "core/Pessoa.h"
#include "designer/print/Tipos_Impressao.h"

#include <cstdint>
#include <optional>

namespace vestrel {

struct Pedido_Impressao {
    Origem_Impressao Origem = Origem_Impressao::Desenho;
    Quem_Imprimir Quem = Quem_Imprimir::Todos;
    // The person shown in the main window, as the main window holds it (with its number); none
    // when no person is shown. Quem_Imprimir::Atual prints this value itself.
    std::optional<Pessoa> Atual;
    int32_t Copias = 1;
    int64_t Posicao = 1;  // start cell, from 1
    int64_t Pessoas = 1;  // Quem_Imprimir::Varias: people from the current one; 0 = to the end
    // The front alone, whatever the card's "Verso ao lado" and "Duplex" say.
    bool So_Frente = false;

    std::optional<int32_t> Numero_Atual() const { return Atual ? Atual->numero : std::nullopt; }
};

}  // namespace vestrel
