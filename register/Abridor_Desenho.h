#pragma once
// The designer's opener: the one card designer, loaded unless it is, with the free-field labels
// of the register open now in its field list. The main window reaches it only as the print
// windows do, through Desenho_Impressao.

#include "designer/ui/Desenho_Impressao.h"

namespace vestrel {

Desenho_Impressao& Abre_Desenho();

}  // namespace vestrel
