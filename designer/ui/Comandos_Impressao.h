#pragma once
// The commands the card designer is given by whoever creates it: the print-options window, the
// paper-model window and the program's print service.

#include "designer/ui/Desenho_Impressao.h"

namespace vestrel {

Comandos_Desenho Comandos_Impressao();

}  // namespace vestrel
