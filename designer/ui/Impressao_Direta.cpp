#include "designer/ui/Impressao_Direta.h"

#include "core/Banco.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Servicos.h"
#include "core/ui/Janela_Principal.h"
#include "designer/ui/Impressao.h"

#include <QApplication>
#include <QFileInfo>
#include <QWidget>

namespace vestrel {

Pessoa_Mostrada Pessoa_Da_Principal() {
    Pessoa_Mostrada p;
    if (const Janela_Principal* principal = Principal()) {
        p.Numero = principal->Numero_Atual();
        p.Nome = principal->Nome_Atual();
        p.Total = principal->Total_Registros();
        if (p.Numero)
            p.Dados = principal->Pessoa_Atual();
        return p;
    }
    try {
        const Selecao& selecao = Rs_Clientes;
        if (selecao.Aberta()) {
            p.Total = selecao.Total();
            if (selecao.Tem_Atual()) {
                p.Dados = selecao.Pessoa_Atual();
                p.Numero = p.Dados->numero;
                p.Nome = p.Dados->nome;
            }
        }
    } catch (const std::exception&) {
        return {};
    }
    return p;
}

void Habilita_Principal(QWidget* janela, bool habilitar) {
    if (Janela_Principal* principal = Principal())
        principal->Habilita(habilitar);
    else if (janela)
        janela->setEnabled(habilitar);
}

void Imprime_Cartao_Padrao(QWidget* janela) {
    const Pessoa_Mostrada pessoa = Pessoa_Da_Principal();
    if (!pessoa.Numero)
        return;
    const QString cartao = Config().cartao_default;
    if (cartao.isEmpty()) {
        MsgBox(
            QStringLiteral("Não existe um cartão padrão configurado para impressão direta.\rEntre na tela de "
                           "configurações para informar o cartão padrão (Default)."));
        return;
    }
    // Something there that is no card file (a folder, a FIFO) is refused by the card reader.
    if (!QFileInfo::exists(cartao)) {
        MsgBox(QStringLiteral(
            "O cartão padrão (Default) não foi encontrado.\rEntre na tela de configurações para "
            "corrigir ou informar outro cartão."));
        return;
    }
    // A run under way keeps the printer and its windows.
    if (Impressao::Executando()) {
        MsgBox(Msg_Impressao_Em_Andamento, Icone::Exclamacao);
        return;
    }

    // One card of the shown person, one copy, from the first cell; the front alone, whatever the
    // card says of its back. The card file itself is never touched; a designer the user has open
    // keeps its window and its card.
    Pedido_Impressao pedido;
    pedido.Origem = Origem_Impressao::Principal;
    pedido.Quem = Quem_Imprimir::Atual;
    pedido.Atual = pessoa.Dados;
    pedido.So_Frente = true;

    Habilita_Principal(janela, false);
    const Impressao_Arquivo r =
        Impressao::Do_Programa()->Imprime_Arquivo(cartao, pedido, Selecao_Do_Pedido(pedido));
    // Whatever the run came to, the main window works again.
    Habilita_Principal(janela, true);
    if (!r.Resultado)
        return;
    if (r.Resultado->Estado == Estado_Impressao::Erro && !r.Resultado->Recusa)
        MsgBox(r.Resultado->Mensagem_Erro(), Icone::Critico);
    else
        QApplication::restoreOverrideCursor();
}

}  // namespace vestrel
