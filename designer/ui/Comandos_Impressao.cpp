/*
 * Builds the designer's Comandos_Desenho from the print windows: the options window, a modal
 * paper-model window and the program's shared print service.
 */
#include "designer/ui/Comandos_Impressao.h"

#include "designer/ui/Impressao.h"
#include "designer/ui/frmModelos.h"
#include "designer/ui/frmOpcoesCartoes.h"

namespace vestrel {

Comandos_Desenho Comandos_Impressao() {
    Comandos_Desenho c;
    c.Opcoes_Cartoes = [](Origem_Impressao origem, QWidget* dono) { frmOpcoesCartoes::Abre(origem, dono); };
    c.Modelos_Papel = [](QWidget* pai, const QString& modelo) {
        frmModelos janela(pai);
        // A model is searched for only when one is named, before the window runs modally.
        if (!modelo.isEmpty())
            janela.Procura_Modelo(modelo);
        janela.exec();
        return janela.Modelo_Escolhido();
    };
    c.Nova_Impressao = [](QWidget* desenho) { return Impressao::Do_Programa(desenho); };
    return c;
}

}  // namespace vestrel
