#include "designer/ui/Impressao_Direta.h"

#include "core/Banco.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Servicos.h"
#include "core/Tabela_Campos.h"
#include "core/ui/Janela_Principal.h"
#include "designer/print/Desenho_Impressao.h"
#include "designer/print/Montador_Impressao.h"
#include "designer/render/ModoImpressao.h"
#include "designer/ui/Comandos_Impressao.h"
#include "designer/ui/Impressao.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QStringList>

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
        if (Rs_Clientes.Aberto()) {
            p.Total = Rs_Clientes.RecordCount();
            if (!Rs_Clientes.Eof() && !Rs_Clientes.Bof()) {
                p.Dados = Pessoa_do_Registro(Rs_Clientes);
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

namespace {

void Descarrega(Desenho_Impressao* desenho, QWidget* janela) {
    if (desenho)
        desenho->Descarrega();
    // Whatever the designer said, the main window works again.
    Habilita_Principal(janela, true);
}

// The default card opened by the run itself, printed with the print set-up given: the designer
// the user has open keeps its window and its card. Null when the card file was refused (its
// reader has said why).
std::optional<Resultado_Impressao> Imprime_Arquivo(Impressao& impressao, const QString& arquivo,
                                                   const QStringList& listaCampos,
                                                   const Pedido_Impressao& pedido) {
    Resultado_Impressao falha;
    auto execucao = Montador_Impressao()
                        .Cartao_Do_Arquivo(arquivo)
                        .Campos(listaCampos, Tabela_Campos)
                        .Pasta_Fotos(Pasta_Fotos)
                        .Modo_Impressao(Modo_Impressao)
                        .Pessoas(Rs_Clientes)
                        .Pedido(pedido)
                        .Monta(falha);
    if (!execucao) {
        Status_Impressao = falha.Codigo();
        if (falha.Estado == Estado_Impressao::Erro && !falha.Recusa && falha.Descricao_Erro.isEmpty())
            return std::nullopt;
        if (falha.Recusa)
            MsgBox(falha.Recusa->Texto, falha.Recusa->Icone_Texto);
        return falha;
    }
    return impressao.Pre_Impressao(*execucao);
}

}  // namespace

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
    if (!QFileInfo(cartao).isFile()) {
        MsgBox(QStringLiteral(
            "O cartão padrão (Default) não foi encontrado.\rEntre na tela de configurações para "
            "corrigir ou informar outro cartão."));
        return;
    }
    // A run under way keeps the designer and its card.
    Desenho_Impressao* emUso = Desenho_Carregado();
    if (emUso && emUso->Impressao_Cartoes().Em_Execucao()) {
        MsgBox(Msg_Impressao_Em_Andamento, Icone::Exclamacao);
        return;
    }

    // One card of the shown person, one copy, from the first cell; the front alone, whatever the
    // card says of its back. The card file itself is never touched.
    Pedido_Impressao pedido;
    pedido.Origem = Origem_Impressao::Principal;
    pedido.Quem = Quem_Imprimir::Atual;
    pedido.Atual = pessoa.Dados;
    pedido.So_Frente = true;

    Habilita_Principal(janela, false);
    std::optional<Resultado_Impressao> r;
    if (emUso && emUso->Janela_Desenho()->isVisible()) {
        // The user is designing: the window stays as it is, with its card; the run opens the
        // default card itself and prints with the designer's printer.
        r = Imprime_Arquivo(emUso->Impressao_Cartoes(), cartao, emUso->Lista_Campos(), pedido);
        Habilita_Principal(janela, true);
    } else {
        // The designer loaded hidden as card reader and print owner, unloaded afterwards.
        Desenho_Impressao* desenho =
            emUso ? emUso : Carrega_Desenho(Comandos_Impressao(), Tabela_Campos.Titulos_Livres());
        if (desenho->Abre_Para_Impressao(cartao))
            r = desenho->Imprime(pedido, Rs_Clientes);
        Descarrega(desenho, janela);
    }
    if (!r)
        return;
    if (r->Estado == Estado_Impressao::Erro && !r->Recusa)
        MsgBox(r->Mensagem_Erro(), Icone::Critico);
    else
        QApplication::restoreOverrideCursor();
}

}  // namespace vestrel
