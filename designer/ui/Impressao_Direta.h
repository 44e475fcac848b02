#pragma once
// The direct print of the default card for the person shown in the main window: one card, one
// copy, from the first cell, read from the card file and printed by the program's print service.
// A designer the user has open for designing is left as it is, with its card; the run prints
// with the same printer as that designer.

#include "core/Pessoa.h"

#include <QString>
#include <optional>

class QWidget;

namespace vestrel {

// The person shown in the main window, as the print windows need it: through the main-window
// contract when a main window is registered, otherwise from the current row of the current
// selection (Rs_Clientes).
struct Pessoa_Mostrada {
    std::optional<int> Numero;
    // The person's data as the main window holds it; none when it cannot be had.
    std::optional<Pessoa> Dados;
    QString Nome;
    int Total = 0;
};
Pessoa_Mostrada Pessoa_Da_Principal();

// Enables or disables the main window: through the contract when one is registered, otherwise
// the window given.
void Habilita_Principal(QWidget* janela, bool habilitar);

// The caller has run its pending-changes guard and checked that a person is shown. The card file
// is never changed: its "Verso ao lado" and "Duplex" are left as saved, the front alone prints.
// `janela`: the main window's widget.
void Imprime_Cartao_Padrao(QWidget* janela = nullptr);

}  // namespace vestrel
