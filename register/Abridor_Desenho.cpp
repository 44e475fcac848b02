/*
 * Hands back the card designer that frmDesenho::Carrega gives, loaded with the print commands and
 * the register's free-field titles.
 */
#include "register/Abridor_Desenho.h"

#include "core/Tabela_Campos.h"
#include "designer/editor/frmDesenho.h"
#include "designer/ui/Comandos_Impressao.h"

namespace vestrel {

Desenho_Impressao& Abre_Desenho() {
    return *frmDesenho::Carrega(Comandos_Impressao(), Tabela_Campos.Titulos_Livres());
}

}  // namespace vestrel
