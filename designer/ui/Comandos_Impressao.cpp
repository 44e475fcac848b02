#include "designer/ui/Comandos_Impressao.h"

#include "designer/print/Montador_Impressao.h"
#include "designer/ui/Impressao.h"
#include "designer/ui/frmModelos.h"
#include "designer/ui/frmOpcoesCartoes.h"

namespace vestrel {

Comandos_Desenho Comandos_Impressao() {
    Comandos_Desenho c;
    c.Opcoes_Cartoes = [](Origem_Impressao origem, QWidget* dono) { frmOpcoesCartoes::Abre(origem, dono); };
    c.Modelos_Papel = [](QWidget* pai, const QString& modelo) {
        frmModelos janela(pai);
        if (!modelo.isEmpty())
            janela.Procura_Modelo(modelo);
        janela.exec();
    };
    c.Nova_Impressao = [](QWidget* desenho) { return std::make_shared<Impressao>(desenho); };
    c.Em_Execucao = [](const Impressao& impressao) { return impressao.Em_Execucao(); };
    c.Executa = [](Impressao& impressao, Execucao_Impressao& execucao) {
        return impressao.Pre_Impressao(execucao);
    };
    return c;
}

}  // namespace vestrel
