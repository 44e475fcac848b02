/*
 * Keeps the registered main window in a file-local pointer; Principal returns it and
 * Registra_Principal replaces it.
 */
#include "core/ui/Janela_Principal.h"

namespace vestrel {

namespace {
Janela_Principal* principal = nullptr;
}

Janela_Principal* Principal() {
    return principal;
}

void Registra_Principal(Janela_Principal* janela) {
    principal = janela;
}

}  // namespace vestrel
