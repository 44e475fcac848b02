// Toolbar dispatch and menu connections of the main window. The panel keys (MOVER, MOVERN,
// POSICAO, CAPTION) are carried out here; every other key and menu entry goes through the
// window's command table (frmEntrada_Comandos.cpp).

#include "register/frmEntrada.h"

#include "core/Configuracao.h"

#include <QAction>
#include <QPushButton>
#include <QToolBar>

namespace vestrel {

void frmEntrada::tlb1_ButtonClick(const QString& chave) {
    if (chave == QLatin1String("MOVERN")) {
        Botao(QStringLiteral("MOVER"))->setVisible(true);
        Botao(QStringLiteral("MOVERN"))->setVisible(false);
        Botao(QStringLiteral("POSICAO"))->setEnabled(true);
        Botao(QStringLiteral("CAPTION"))->setEnabled(true);
        tlb1->update();
        Mostra_Esconde_bolinhas_amarelas(true);
        Modo_Mover = true;
    } else if (chave == QLatin1String("MOVER")) {
        Botao(QStringLiteral("MOVER"))->setVisible(false);
        Botao(QStringLiteral("MOVERN"))->setVisible(true);
        Botao(QStringLiteral("POSICAO"))->setEnabled(false);
        Botao(QStringLiteral("CAPTION"))->setEnabled(false);
        tlb1->update();
        Mostra_Esconde_bolinhas_amarelas(false);
        Modo_Mover = false;
    } else if (chave == QLatin1String("POSICAO")) {
        Posiciao_Objetos_Tela(QStringLiteral("Default"));
    } else if (chave == QLatin1String("CAPTION")) {
        Config().caption_sobre = !Config().caption_sobre;
        Muda_Captions();
    } else if (chave.startsWith(QLatin1String("SEP")) || !botoes_.contains(chave)) {
        return;
    } else {
        Comandos_Barra(chave);
    }
}

void frmEntrada::Liga_Comandos() {
    // Commands of the other windows and operations (the database entries and the photo buttons
    // have their own classes, connected below).
    const QList<QAction*> menus = {mnu_arquivo_parametros,
                                   mnu_arquivo_impressora,
                                   mnu_arquivo_ImpExp,
                                   mnu_opc_filtro,
                                   mnu_opc_marcar_individual,
                                   mnu_opc_marcar_desmarcar,
                                   mnu_opc_marcar_todos,
                                   mnu_opc_grupos,
                                   mnu_opc_logradouros,
                                   mnu_listagem,
                                   mnu_etiq_modelos,
                                   mnu_etiq_desenhos,
                                   mnu_etiq_Imprimir,
                                   mnu_etiq_Listar_Modelos,
                                   mnu_etiq_Listar_Cartoes,
                                   mnu_help_Atalhos,
                                   mnu_help_help,
                                   mnu_help_about};
    for (QAction* a : menus)
        connect(a, &QAction::triggered, this, [] { Comando_Indisponivel(); });
    const QList<QPushButton*> botoes = {cmdAjuda,     cmdContatoEnvEmail, cmdGrupos,      cmdListar,
                                        cmdBuscar,    cmdProcurarProximo, CmdNavegPri,    CmdNavegAnt,
                                        CmdNavegProx, CmdNavegUlt,        cmdGrupoEntrar, cmdGrupoSair};
    for (QPushButton* b : botoes)
        connect(b, &QPushButton::clicked, this, [] { Comando_Indisponivel(); });
    // The commands of the menus, buttons and keys replace the placeholders above.
    Liga_Comandos_Janela();
}

}  // namespace vestrel
