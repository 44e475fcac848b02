// Navigation through the current selection, the search panel, marking and the selections of
// the marked people and of everyone.

#include "core/Banco.h"
#include "core/Busca_Pessoas.h"
#include "core/Configuracao.h"
#include "core/ErroBancoTexto.h"
#include "core/Globais.h"
#include "core/Pessoa.h"
#include "core/ProcedimentosTexto.h"
#include "core/Servicos.h"
#include "register/frmEntrada.h"
#include "register/frmMarcar.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vestrel {
namespace {

void Erro_Banco(const QString& contexto, const db::ErroBanco& e) {
    MsgBox(contexto + e.Descricao());
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Navigation

void frmEntrada::CmdNavegPri_Click() {
    Passo_Selecao(Passo::Primeiro);
}

void frmEntrada::CmdNavegAnt_Click() {
    Passo_Selecao(Passo::Anterior);
}

void frmEntrada::CmdNavegProx_Click() {
    Passo_Selecao(Passo::Proximo);
}

void frmEntrada::CmdNavegUlt_Click() {
    Passo_Selecao(Passo::Ultimo);
}

// One step through the selection: the guard, the step (nothing when the selection is empty or
// already past the end the step goes to), the person shown.
void frmEntrada::Passo_Selecao(Passo passo) {
    if (!Verifica_Alteracoes())
        return;
    Selecao& selecao = Rs_Clientes;
    bool andou = false;
    switch (passo) {
        case Passo::Primeiro:
            andou = selecao.Primeira();
            break;
        case Passo::Anterior:
            andou = selecao.Anterior();
            break;
        case Passo::Proximo:
            andou = selecao.Proxima();
            break;
        case Passo::Ultimo:
            andou = selecao.Ultima();
            break;
    }
    if (andou)
        Mostra_Pessoa();
}

// ---------------------------------------------------------------------------------------
// Search

void frmEntrada::optProcurarCampo_Click(int indice) {
    if (indice == 1 || indice == 3) {
        optProcurar[1]->setChecked(true);
        optProcurar[0]->setEnabled(false);
    } else {
        optProcurar[0]->setEnabled(true);
    }
    Config().campo_buscar = static_cast<int16_t>(indice);
}

void frmEntrada::cmdBuscar_Click() {
    if (!Verifica_Alteracoes())
        return;
    const QString digitado = txtProcurar->text();
    int campo = 0;
    for (int i = 0; i < 4; ++i)
        if (optProcurarCampo[i]->isChecked())
            campo = i;
    Criterio = Monta_Criterio_Busca(static_cast<Campo_Busca>(campo), digitado, optProcurar[1]->isChecked());
    bool achou = false;
    try {
        Selecao& selecao = Rs_Clientes;
        achou = selecao.Procura(Criterio, true);
    } catch (const std::exception& e) {
        // A search that could not be made is not a name that does not exist.
        MsgBox(Mensagem_Erro_Banco(QStringLiteral("Erro ao procurar"), e));
        return;
    }
    if (achou) {
        Mostra_Pessoa();
        return;
    }
    Mostra_Campos(false);
    Mens(digitado + QStringLiteral(" não encontrado !"));
    txtProcurar->setFocus();
}

void frmEntrada::cmdProcurarProximo_Click() {
    bool achou = false;
    try {
        Selecao& selecao = Rs_Clientes;
        achou = selecao.Procura(Criterio, false);
    } catch (const std::exception& e) {
        MsgBox(Mensagem_Erro_Banco(QStringLiteral("Erro ao procurar"), e));
        return;
    }
    if (achou)
        Mostra_Pessoa();
}

// ---------------------------------------------------------------------------------------
// Marking

void frmEntrada::Marcar_Desmarcar_Este() {
    if (!Verifica_Alteracoes())
        return;
    // A saved person's mark is written at once; the window takes the new mark only once it is
    // written, so a refused write leaves the person, its box and Save as they were. A new person's
    // mark goes with its Save. Save's state stays as it was either way.
    Resultado_Gravacao resultado = Resultado_Gravacao::Gravada;
    try {
        resultado = pessoa_.Alterna_Marca(Db_Atual);
    } catch (const db::ErroBanco& e) {
        Erro_Banco(QStringLiteral("Erro ao marcar a pessoa - "), e);
        return;
    }
    if (Recusada_por_Outro(resultado))
        return;
    Mostra_Marca();
}

void frmEntrada::Marca_Todos(bool marcar) {
    if (!Verifica_Alteracoes())
        return;
    try {
        pessoa_.Marca_Todas(Db_Atual, marcar);
    } catch (const db::ErroBanco& e) {
        Erro_Banco(
            marcar ? QStringLiteral("Erro ao marcar todos - ") : QStringLiteral("Erro ao desmarcar todos - "),
            e);
        return;
    }
    Selecao& selecao = Rs_Clientes;
    if (selecao.Vazia())
        return;
    selecao.Vai_Para_Primeira();
    Mostra_Pessoa();
    // Mostra_Pessoa leaves a person already on screen as it was: bring the mark box up to date.
    Atualiza_Marca_e_Grupos();
}

void frmEntrada::mnu_opc_marcar_todos_Click() {
    Marca_Todos(true);
}

void frmEntrada::mnu_opc_marcar_desmarcar_Click() {
    Marca_Todos(false);
}

void frmEntrada::mnu_opc_marcar_individual_Click() {
    if (!Verifica_Alteracoes())
        return;
    {
        frmMarcar janela(this);
        janela.exec();
    }
    // Marks may have changed, the shown person's among them.
    Atualiza_Marca_e_Grupos();
}

// ---------------------------------------------------------------------------------------
// Selections

void frmEntrada::Troca_Selecao_Nomes(bool marcadas) {
    if (!Verifica_Alteracoes())
        return;
    Selecao nova;
    try {
        nova = marcadas ? Selecao::Marcadas(Db_Atual) : Selecao::Todas(Db_Atual);
    } catch (const db::ErroBanco& e) {
        Erro_Banco(QStringLiteral("Erro ao selecionar as pessoas - "), e);
        return;
    }
    Troca_Selecao(std::move(nova));
}

void frmEntrada::Filtrar_Marcados() {
    Troca_Selecao_Nomes(true);
}

void frmEntrada::Desfiltrar() {
    Troca_Selecao_Nomes(false);
}

}  // namespace vestrel
