#include "designer/ui/Impressao_Direta.h"

#include "core/Banco.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Servicos.h"
#include "core/Tabela_Campos.h"
#include "core/ui/Janela_Principal.h"
#include "designer/editor/frmDesenho.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>

namespace vestrel {

Pessoa_Mostrada Pessoa_Da_Principal() {
    Pessoa_Mostrada p;
    if (const Janela_Principal* principal = Principal()) {
        p.Numero = principal->Numero_Atual();
        p.Nome = principal->Nome_Atual();
        p.Total = principal->Total_Registros();
        return p;
    }
    try {
        if (Rs_Clientes.Aberto()) {
            p.Total = Rs_Clientes.RecordCount();
            if (!Rs_Clientes.Eof() && !Rs_Clientes.Bof()) {
                p.Numero = Rs_Clientes.Campo(QStringLiteral("numero")).toInt();
                p.Nome = Rs_Clientes.Campo(QStringLiteral("nome")).toString();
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

void Descarrega(frmDesenho* desenho, QWidget* janela) {
    if (desenho)
        desenho->Descarrega();
    // Whatever the designer said, the main window works again.
    Habilita_Principal(janela, true);
}

}  // namespace

void Imprime_Cartao_Padrao(QWidget* janela) {
    const std::optional<int> numero = Pessoa_Da_Principal().Numero;
    if (!numero)
        return;
    const QString cartao = Config().cartao_default;
    if (cartao.isEmpty()) {
        MsgBox(QStringLiteral("Não existe um cartão padrão configurado para impressão direta.\rEntre na tela de "
                              "configurações para informar o cartão padrão (Default)."));
        return;
    }
    if (!QFileInfo(cartao).isFile()) {
        MsgBox(QStringLiteral("O cartão padrão (Default) não foi encontrado.\rEntre na tela de configurações para "
                              "corrigir ou informar outro cartão."));
        return;
    }
    // A run under way keeps the designer and its card.
    if (frmDesenho* emUso = frmDesenho::Carregado(); emUso && emUso->Impressao_Cartoes().Em_Execucao()) {
        MsgBox(Msg_Impressao_Em_Andamento, Icone::Exclamacao);
        return;
    }

    Habilita_Principal(janela, false);

    frmDesenho* desenho = frmDesenho::Carregado();
    if (!desenho)
        desenho = frmDesenho::Carrega(Tabela_Campos.Titulos_Livres());
    desenho->hide();
    if (!desenho->tb_Abrir(cartao)) {
        Descarrega(desenho, janela);
        return;
    }
    desenho->lblPessoas->setText(QStringLiteral("1"));
    desenho->lblCopias->setText(QStringLiteral("1"));
    desenho->lblPosicao->setText(QStringLiteral("1"));
    // The front alone, whatever the card says of its back; the card itself is not touched, so
    // unloading asks nothing and the file stays as it was.
    const Resultado_Impressao r =
        desenho->Pre_Impressao(Rs_Clientes, Origem_Impressao::Principal, Quem_Imprimir::Atual, true);
    Descarrega(desenho, janela);
    if (r.Estado == Estado_Impressao::Erro && !r.Recusa)
        MsgBox(r.Mensagem_Erro(), Icone::Critico);
    else
        QApplication::restoreOverrideCursor();
}

}  // namespace vestrel
