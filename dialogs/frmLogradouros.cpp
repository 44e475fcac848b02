/*
 * Builds and runs the street-type editor. The constructor lays out a list, one name box and four
 * buttons, then fills the list from the database, keeping each row's number in the item's
 * Qt::UserRole data. Clicking a row or Novo first runs Atualizou_Dados, so an unsaved edit is
 * offered for saving before the box is refilled or cleared. Novo_Item and Linha_Escolhida tell
 * cmdGravar_Click whether Grava_Nome adds a row or renames the chosen one. carregando_ is raised
 * around list changes made in code, and on unload Descarrega prompts again and has the main window
 * reload its list.
 */
#include "dialogs/frmLogradouros.h"

#include "core/Banco.h"
#include "core/Servicos.h"
#include "core/Tabelas_Auxiliares.h"
#include "core/ui/Botoes_Falados.h"
#include "core/ui/Cores.h"
#include "core/ui/Janela_Principal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vestrel {

frmLogradouros::frmLogradouros(QWidget* pai)
    : Janela_Auxiliar("frmLogradouros", QStringLiteral("LOGRADOUROS"), pai) {
    Monta_Tela();
    Carrega_Logradouros();
    // Cleared after the build and the load so that a freshly opened window never starts with a
    // pending edit for the save prompt.
    Texto_Alterado = false;
    Cores_Janela(this, lblGrupos);
    Pinta_Banner();
    Nomeia_Botoes_Pela_Dica(this);
    Fixa_e_Centra();
}

void frmLogradouros::Monta_Tela() {
    QFont negrito(QStringLiteral("MS Sans Serif"));
    negrito.setPointSizeF(8.25);
    negrito.setBold(true);
    setFont(negrito);
    lblFormCaption->setFont([] {
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(12);
        f.setBold(true);
        return f;
    }());

    lblGrupos = new QLabel(
        QStringLiteral("Escolha um logradouro da lista para alterar ou, clique em novo para acrescentar um."),
        this);
    lblGrupos->setObjectName(QStringLiteral("lblGrupos"));
    lblGrupos->setWordWrap(true);
    Corpo()->addWidget(lblGrupos);

    lstLogradouros = new QListWidget(this);
    lstLogradouros->setObjectName(QStringLiteral("lstLogradouros"));
    lstLogradouros->setMinimumSize(250, 220);
    lstLogradouros->setAccessibleName(QStringLiteral("Logradouros"));
    lstLogradouros->setAccessibleDescription(lblGrupos->text());
    Corpo()->addWidget(lstLogradouros);

    txtgr = new QLineEdit(this);
    txtgr->setObjectName(QStringLiteral("txtgr"));
    txtgr->setEnabled(false);
    txtgr->setAccessibleName(QStringLiteral("Nome do logradouro"));
    Corpo()->addWidget(txtgr);

    auto* botoes = new QHBoxLayout;
    botoes->setSpacing(6);
    cmdExcluir = Botao_Icone("cmdExcluir", QStyle::SP_TrashIcon, QStringLiteral("Excluir"));
    cmdNovo = Botao_Icone("cmdNovo", QStyle::SP_FileIcon, QStringLiteral("Novo"));
    cmdGravar = Botao_Icone("cmdGravar", QStyle::SP_DialogSaveButton, QStringLiteral("Salvar"));
    cmdVoltar = Botao_Icone("cmdVoltar", QStyle::SP_ArrowBack, QStringLiteral("Voltar"));
    botoes->addWidget(cmdExcluir);
    botoes->addStretch(1);
    botoes->addWidget(cmdNovo);
    botoes->addWidget(cmdGravar);
    botoes->addWidget(cmdVoltar);
    Corpo()->addLayout(botoes);

    // The hook gets carregando_ by address, so it can tell the selection changes that this class
    // makes in code, which it brackets with carregando_ = true/false, apart from the user's
    // clicks.
    Liga_Clique_Lista(lstLogradouros, &carregando_, [this] { lstLogradouros_Click(); });
    // Any text change, including setText from a row click and clear from Novo, enables Salvar and
    // marks a pending edit. The row click resets both afterwards; Novo resets only the flag.
    connect(txtgr, &QLineEdit::textChanged, this, [this] {
        cmdGravar->setEnabled(true);
        Texto_Alterado = true;
    });
    connect(cmdNovo, &QPushButton::clicked, this, &frmLogradouros::cmdNovo_Click);
    connect(cmdGravar, &QPushButton::clicked, this, &frmLogradouros::cmdGravar_Click);
    connect(cmdExcluir, &QPushButton::clicked, this, &frmLogradouros::cmdExcluir_Click);
    connect(cmdVoltar, &QPushButton::clicked, this, &frmLogradouros::cmdVoltar_Click);
}

void frmLogradouros::Carrega_Logradouros() {
    carregando_ = true;
    lstLogradouros->clear();
    // A read error is shown, and the list keeps whatever rows were added before it.
    try {
        for (const Linha_Auxiliar& l : Le_Logradouros(Db_Atual)) {
            auto* item = new QListWidgetItem(l.nome);
            item->setData(Qt::UserRole, l.numero);
            lstLogradouros->addItem(item);
        }
    } catch (const db::ErroBanco& e) {
        MsgBox(QStringLiteral("Erro ao ler os logradouros - ") + e.Descricao(), Icone::Critico);
    }
    // No row is selected after a load, so nothing counts as chosen until the user clicks.
    lstLogradouros->setCurrentRow(-1);
    carregando_ = false;
}

bool frmLogradouros::Atualizou_Dados() {
    bool resposta = true;
    // Yes saves through cmdGravar_Click and still returns true; No drops the edit and returns
    // false. Either way the flag is cleared, so each edit is asked about once. With no pending
    // edit it returns true without asking.
    if (Texto_Alterado) {
        if (Svc().Mensagem(QStringLiteral("Deseja salvar as alterações ?"), Botoes::SimNao,
                           Icone::Pergunta) == Resposta::Sim)
            cmdGravar_Click();
        else
            resposta = false;
    }
    Texto_Alterado = false;
    return resposta;
}

void frmLogradouros::lstLogradouros_Click() {
    Atualizou_Dados();
    // A row with no item, such as -1, ends the handler here, after the save prompt has already
    // run.
    Linha_Escolhida = Linha_Selecionada(lstLogradouros);
    const QListWidgetItem* item = lstLogradouros->item(Linha_Escolhida);
    if (!item)
        return;
    txtgr->setEnabled(true);
    cmdExcluir->setEnabled(true);
    Novo_Item = false;
    txtgr->setFocus();
    // setText fires textChanged, which enables Salvar and sets Texto_Alterado; the next two lines
    // undo that so a plain click is not an edit.
    txtgr->setText(item->text());
    cmdGravar->setEnabled(false);
    Texto_Alterado = false;
}

void frmLogradouros::cmdNovo_Click() {
    Atualizou_Dados();
    txtgr->setEnabled(true);
    txtgr->clear();
    Texto_Alterado = false;
    carregando_ = true;
    lstLogradouros->setCurrentRow(-1);
    carregando_ = false;
    txtgr->setFocus();
    Novo_Item = true;
    cmdExcluir->setEnabled(false);
}

void frmLogradouros::cmdGravar_Click() {
    const QString nome = txtgr->text();
    // Grava_Nome gets the table, the chosen row and Novo_Item. When adding, it calls the first
    // lambda with the new row's number; when renaming, it calls the second with the chosen item.
    // Both lambdas capture nome by reference, which is valid because they run before this method
    // returns.
    const bool gravou = Grava_Nome(
        Tabela_Logradouros(), lstLogradouros, Linha_Escolhida, Novo_Item, nome,
        [&](int numero) {
            auto* item = new QListWidgetItem(nome);
            item->setData(Qt::UserRole, numero);
            carregando_ = true;
            lstLogradouros->addItem(item);
            carregando_ = false;
        },
        [&](QListWidgetItem* escolhida) { escolhida->setText(nome); });
    // On failure the flags stay as they were, so the edit is still pending and Salvar stays
    // enabled.
    if (!gravou)
        return;
    Novo_Item = false;
    Texto_Alterado = false;
    cmdGravar->setEnabled(false);
}

void frmLogradouros::cmdExcluir_Click() {
    const int linha = Linha_Selecionada(lstLogradouros);
    QListWidgetItem* item = lstLogradouros->item(linha);
    if (linha < 0 || !item)
        return;
    // The database row is deleted first. If that throws, the method returns with the list item
    // untouched.
    try {
        Exclui_Logradouro(Db_Atual, item->data(Qt::UserRole).toInt());
    } catch (const db::ErroBanco& e) {
        MsgBox(QStringLiteral("Erro ao excluir o logradouro - ") + e.Descricao(), Icone::Critico);
        return;
    }
    carregando_ = true;
    // takeItem only detaches the item from the list, so the delete is what frees it.
    delete lstLogradouros->takeItem(linha);
    lstLogradouros->setCurrentRow(-1);
    carregando_ = false;
    cmdExcluir->setEnabled(false);
    // Reset because the row it pointed at no longer exists.
    Linha_Escolhida = -1;
}

void frmLogradouros::cmdVoltar_Click() {
    accept();
}

// Runs when the window unloads. The pending edit is offered first, so a saved name is in the
// database before the main window reloads its street types, which happens only if Principal
// returns one.
void frmLogradouros::Descarrega() {
    Atualizou_Dados();
    if (Janela_Principal* principal = Principal())
        principal->Recarrega_Logradouros();
}

}  // namespace vestrel
