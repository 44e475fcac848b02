#include "designer/ui/Impressao_Direta.h"

#include "core/Banco.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Servicos.h"
#include "core/ui/Janela_Principal.h"
#include "designer/editor/frmDesenho.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>

namespace vestrel {

namespace {

void Descarrega(frmDesenho* desenho) {
    if (desenho)
        desenho->Descarrega();
    // Whatever the designer said, the main window works again.
    if (Janela_Principal* principal = Principal())
        principal->Habilita(true);
}

}  // namespace

void Imprime_Cartao_Padrao() {
    Janela_Principal* principal = Principal();
    const std::optional<int> numero = principal ? principal->Numero_Atual() : std::nullopt;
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

    principal->Habilita(false);
    db::Recordset pessoa;
    try {
        pessoa = db::Recordset::Snapshot(Db_Atual, QStringLiteral("select * from CLIENTES where numero = ?"),
                                         {*numero});
    } catch (const std::exception& erro) {
        principal->Habilita(true);
        MsgBox(QStringLiteral("Erro na impressão. ") + QString::fromUtf8(erro.what()), Icone::Critico);
        return;
    }

    frmDesenho* desenho = frmDesenho::Carregado();
    if (!desenho) {
        QStringList titulos;
        for (int k = 1; k <= 12; ++k)
            titulos << principal->Rotulo_Campo(k);
        desenho = frmDesenho::Carrega(titulos);
    }
    desenho->hide();
    if (!desenho->tb_Abrir(cartao)) {
        Descarrega(desenho);
        return;
    }
    desenho->lblPessoas->setText(QStringLiteral("1"));
    desenho->lblCopias->setText(QStringLiteral("1"));
    desenho->lblPosicao->setText(QStringLiteral("1"));
    // The front alone, whatever the card says of its back; the card itself is not touched, so
    // unloading asks nothing and the file stays as it was.
    const Resultado_Impressao r =
        desenho->Pre_Impressao(pessoa, Origem_Impressao::Principal, Quem_Imprimir::Atual, true);
    Descarrega(desenho);
    if (r.Estado == Estado_Impressao::Erro && !r.Recusa)
        MsgBox(r.Mensagem_Erro(), Icone::Critico);
    else
        QApplication::restoreOverrideCursor();
}

}  // namespace vestrel
