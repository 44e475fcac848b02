#pragma once
// The commands the card designer is given by whoever creates it: the print-options window, the
// paper-model window and the print set-up with its windows.

#include "designer/print/Desenho_Impressao.h"

namespace vestrel {

Comandos_Desenho Comandos_Impressao();

}  // namespace vestrel
