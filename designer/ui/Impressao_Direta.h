#pragma once
// The direct print of the default card for the person shown in the main window: one card, one
// copy, from the first cell, through the designer loaded hidden as card reader and print owner.

namespace vestrel {

// The caller has run its pending-changes guard and checked that a person is shown. The card file
// is never changed: its "Verso ao lado" and "Duplex" are left as saved, the front alone prints.
void Imprime_Cartao_Padrao();

}  // namespace vestrel
