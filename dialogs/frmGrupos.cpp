/*
 * Lets the user edit the group table through a list whose items carry each group's number, name
 * and disabled flag in item data roles; Escreve_Linha rebuilds the visible text from those roles.
 * Choosing a row, pressing Novo or closing first goes through Atualizou_Dados, which offers to
 * save a pending edit. An enabled save button is what marks an edit as pending. Saving, disabling,
 * re-enabling and deleting go to the database first and only then change the list. Deleting
 * reloads the list and the main window's groups, and closing stores the F5 to F8 bindings.
 */
#include "dialogs/frmGrupos.h"

#include "core/Banco.h"
#include "core/Configuracao.h"
#include "core/Servicos.h"
#include "core/Tabelas_Auxiliares.h"
#include "core/Teclas_Grupos.h"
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

namespace {

// Item data roles: Qt::UserRole holds the group number and these two hold the bare name and the
// disabled flag, so the shown text can be rebuilt without parsing it.
constexpr int Papel_Nome = Qt::UserRole + 1;
constexpr int Papel_Desabilitado = Qt::UserRole + 2;

// Shows a critical message made of the context text followed by the error's description.
void Erro(const QString& contexto, const db::ErroBanco& e) {
    MsgBox(contexto + e.Descricao(), Icone::Critico);
}

}  // namespace

frmGrupos::frmGrupos(QWidget* pai) : Janela_Auxiliar("frmGrupos", QStringLiteral("GRUPOS"), pai) {
    Monta_Tela();
    Carrega_Grupos();
    Cores_Janela(this, lblGrupos);
    // Starts with nothing pending, so closing straight away asks nothing.
    cmdGravar->setEnabled(false);
    Pinta_Banner();
    Nomeia_Botoes_Pela_Dica(this);
    Fixa_e_Centra();
}

void frmGrupos::Monta_Tela() {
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
        QStringLiteral("Escolha um grupo da lista para alterar ou, clique em novo para acrescentar um."),
        this);
    lblGrupos->setObjectName(QStringLiteral("lblGrupos"));
    lblGrupos->setWordWrap(true);
    Corpo()->addWidget(lblGrupos);

    lstgrupos = new QListWidget(this);
    lstgrupos->setObjectName(QStringLiteral("lstgrupos"));
    QFont mono(QStringLiteral("Courier New"));
    mono.setPointSizeF(8.25);
    mono.setBold(true);
    lstgrupos->setFont(mono);
    lstgrupos->setMinimumSize(350, 230);
    lstgrupos->setAccessibleName(QStringLiteral("Grupos"));
    lstgrupos->setAccessibleDescription(lblGrupos->text());
    Corpo()->addWidget(lstgrupos);

    txtgr = new QLineEdit(this);
    txtgr->setObjectName(QStringLiteral("txtgr"));
    txtgr->setEnabled(false);
    txtgr->setAccessibleName(QStringLiteral("Nome do grupo"));
    Corpo()->addWidget(txtgr);

    auto* teclas = new QHBoxLayout;
    teclas->setSpacing(4);
    // Four buttons, F5 to F8; the index passed to cmdF_Click is 0 to 3, so index 2 is the button
    // labelled F7.
    for (int i = 0; i < 4; ++i) {
        cmdF[i] = new QPushButton(QStringLiteral("F%1").arg(i + 5), this);
        cmdF[i]->setObjectName(QStringLiteral("cmdF_%1").arg(i));
        cmdF[i]->setToolTip(QStringLiteral("Atribuir F%1 para o grupo").arg(i + 5));
        cmdF[i]->setAutoDefault(false);
        cmdF[i]->setFixedWidth(44);
        teclas->addWidget(cmdF[i]);
        connect(cmdF[i], &QPushButton::clicked, this, [this, i] { cmdF_Click(i); });
    }
    teclas->addStretch(1);
    Corpo()->addLayout(teclas);

    picAtivar = new QLabel(this);
    picAtivar->setObjectName(QStringLiteral("picAtivar"));
    picAtivar->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(24, 24));
    picAtivar->hide();
    picDesAtivar = new QLabel(this);
    picDesAtivar->setObjectName(QStringLiteral("picDesAtivar"));
    picDesAtivar->setPixmap(style()->standardIcon(QStyle::SP_DialogCancelButton).pixmap(24, 24));
    picDesAtivar->hide();

    auto* botoes = new QHBoxLayout;
    botoes->setSpacing(6);
    cmdExcluir = Botao_Icone("cmdExcluir", QStyle::SP_DialogCancelButton,
                             QStringLiteral("Excluir ou Desabilitar Grupo"));
    cmdNovo = Botao_Icone("cmdNovo", QStyle::SP_FileIcon, QStringLiteral("Novo Grupo"));
    cmdGravar = Botao_Icone("cmdGravar", QStyle::SP_DialogSaveButton, QStringLiteral("Salvar Grupo"));
    cmdVoltar = Botao_Icone("cmdVoltar", QStyle::SP_ArrowBack, QStringLiteral("Fechar"));
    // Records the starting icon as picDesAtivar, which uses the same standard icon the button was
    // made with.
    iconeExcluir_ = QStringLiteral("picDesAtivar");
    botoes->addWidget(cmdExcluir);
    botoes->addStretch(1);
    botoes->addWidget(cmdNovo);
    botoes->addWidget(cmdGravar);
    botoes->addWidget(cmdVoltar);
    Corpo()->addLayout(botoes);

    // List events raised while carregando_ is true are not taken as a click, so code can clear or
    // reselect rows without running lstgrupos_Click.
    Liga_Clique_Lista(lstgrupos, &carregando_, [this] { lstgrupos_Click(); });
    // Any text change, typed or set by code, marks an edit as pending; the handlers that set the
    // text by code disable the save button again afterwards.
    connect(txtgr, &QLineEdit::textChanged, this, [this] { cmdGravar->setEnabled(true); });
    connect(cmdNovo, &QPushButton::clicked, this, &frmGrupos::cmdNovo_Click);
    connect(cmdGravar, &QPushButton::clicked, this, &frmGrupos::cmdGravar_Click);
    connect(cmdExcluir, &QPushButton::clicked, this, &frmGrupos::cmdExcluir_Click);
    connect(cmdVoltar, &QPushButton::clicked, this, &frmGrupos::cmdVoltar_Click);
}

void frmGrupos::Mostra_Icone_Excluir(bool desabilitado) {
    // A disabled group shows the enabling icon, since pressing the button would re-enable it; an
    // active group shows the disabling icon.
    QLabel* pic = desabilitado ? picAtivar : picDesAtivar;
    cmdExcluir->setIcon(QIcon(pic->pixmap()));
    iconeExcluir_ = pic->objectName();
}

void frmGrupos::Escreve_Linha(int indice) {
    QListWidgetItem* item = lstgrupos->item(indice);
    if (!item)
        return;
    const bool desabilitado = item->data(Papel_Desabilitado).toBool();
    // Example: a disabled group named Coral becomes "d-Coral" followed by its key suffix, and an
    // active one becomes " -Coral".
    item->setText((desabilitado ? QStringLiteral("d-") : QStringLiteral(" -")) +
                  item->data(Papel_Nome).toString() +
                  Sufixos_Teclas(Config().FKey, item->data(Qt::UserRole).toInt()));
}

void frmGrupos::Adiciona_Linha(int numero, const QString& nome, bool desabilitado) {
    auto* item = new QListWidgetItem;
    item->setData(Qt::UserRole, numero);
    item->setData(Papel_Nome, nome);
    item->setData(Papel_Desabilitado, desabilitado);
    lstgrupos->addItem(item);
    Escreve_Linha(lstgrupos->count() - 1);
}

void frmGrupos::Carrega_Grupos() {
    // Clearing and refilling must not count as user clicks.
    carregando_ = true;
    lstgrupos->clear();
    try {
        for (const Linha_Auxiliar& g : Le_Grupos(Db_Atual))
            Adiciona_Linha(g.numero, g.nome, g.desabilitado);
    } catch (const db::ErroBanco& e) {
        // On a read error the list keeps whatever rows were added before the failure.
        Erro(QStringLiteral("Erro ao ler os grupos - "), e);
    }
    lstgrupos->setCurrentRow(-1);
    carregando_ = false;
}

QString frmGrupos::Grupo_Fkey(int indice) const {
    const QListWidgetItem* item = indice >= 0 ? lstgrupos->item(indice) : nullptr;
    if (!item)
        return {};
    // A negative or missing row gives an empty string; otherwise at most the first seven
    // characters of the suffix are kept.
    return Sufixos_Teclas(Config().FKey, item->data(Qt::UserRole).toInt()).left(7);
}

bool frmGrupos::Atualizou_Dados() {
    bool resposta = true;
    if (cmdGravar->isEnabled()) {
        if (Svc().Mensagem(QStringLiteral("Deseja salvar as alterações ?"), Botoes::SimNao,
                           Icone::Pergunta) == Resposta::Sim)
            cmdGravar_Click();
        else
            resposta = false;
    }
    // Disabled after both answers, so after No the typed text stops being a pending edit and the
    // next action does not ask again.
    cmdGravar->setEnabled(false);
    return resposta;
}

void frmGrupos::lstgrupos_Click() {
    // Runs before Linha_Escolhida changes, so a Yes saves the pending text onto the previously
    // chosen row, not the one just clicked. The return value is ignored, so after No the click
    // still goes ahead.
    Atualizou_Dados();
    Linha_Escolhida = Linha_Selecionada(lstgrupos);
    const QListWidgetItem* item = lstgrupos->item(Linha_Escolhida);
    if (!item)
        return;
    txtgr->setEnabled(true);
    cmdExcluir->setEnabled(true);
    Mostra_Icone_Excluir(item->data(Papel_Desabilitado).toBool());
    Novo_Item = false;
    txtgr->setFocus();
    // Setting the text enables the save button through textChanged, hence the disable right after.
    txtgr->setText(item->data(Papel_Nome).toString());
    cmdGravar->setEnabled(false);
}

void frmGrupos::cmdNovo_Click() {
    Atualizou_Dados();
    txtgr->setEnabled(true);
    txtgr->clear();
    cmdGravar->setEnabled(false);
    // Deselecting under the flag keeps lstgrupos_Click from running and loading a row into the
    // cleared box.
    carregando_ = true;
    lstgrupos->setCurrentRow(-1);
    carregando_ = false;
    txtgr->setFocus();
    // The next save inserts a group instead of renaming the row at Linha_Escolhida.
    Novo_Item = true;
}

void frmGrupos::cmdGravar_Click() {
    const QString nome = txtgr->text();
    // Grava_Nome gets two callbacks: one for an insert, which receives the new group's number, and
    // one for a rename, which receives the chosen item.
    const bool gravou = Grava_Nome(
        Tabela_Grupos(), lstgrupos, Linha_Escolhida, Novo_Item, nome,
        [&](int numero) {
            carregando_ = true;
            Adiciona_Linha(numero, nome, false);
            carregando_ = false;
        },
        [&](QListWidgetItem* escolhida) {
            escolhida->setData(Papel_Nome, nome);
            Escreve_Linha(Linha_Escolhida);
        });
    // On failure the text and the pending state stay, so the user can correct the name and save
    // again.
    if (!gravou)
        return;
    Novo_Item = false;
    // Clearing fires textChanged and enables the button, so it is disabled once more.
    txtgr->clear();
    cmdGravar->setEnabled(false);
}

void frmGrupos::cmdExcluir_Click() {
    const int linha = Linha_Selecionada(lstgrupos);
    QListWidgetItem* item = lstgrupos->item(linha);
    if (linha < 0 || !item)
        return;
    const int numero = item->data(Qt::UserRole).toInt();
    try {
        // A disabled group is re-enabled without asking, and the row and the button icon follow
        // the database change.
        if (item->data(Papel_Desabilitado).toBool()) {
            Define_Grupo_Desabilitado(Db_Atual, numero, false);
            item->setData(Papel_Desabilitado, false);
            Escreve_Linha(linha);
            Mostra_Icone_Excluir(false);
            return;
        }
        const Resultado_Exclusao_Grupo r = Desabilita_ou_Exclui_Grupo(Db_Atual, numero);
        // The group was only disabled, not deleted; if it still has members, the user is told how
        // many.
        if (!r.excluido) {
            item->setData(Papel_Desabilitado, true);
            Escreve_Linha(linha);
            Mostra_Icone_Excluir(true);
            if (r.membros > 0)
                MsgBox(Mensagem_Grupo_Com_Membros(r.membros));
            return;
        }
    } catch (const db::ErroBanco& e) {
        // On an error the row keeps its previous state.
        Erro(QStringLiteral("Erro ao alterar o grupo - "), e);
        return;
    }
    // Deleted: no key keeps the number, so a later group given it does not take the key over.
    Solta_Teclas(Config().FKey, numero);
    // The reload clears the choice, so Linha_Escolhida is reset to match.
    Carrega_Grupos();
    Linha_Escolhida = -1;
    // The main window learns it now: a new person there who chose the group drops it before a
    // group made later in this visit can take its number.
    if (Janela_Principal* principal = Principal())
        principal->Recarrega_Grupos();
}

void frmGrupos::cmdF_Click(int tecla) {
    const QListWidgetItem* item = lstgrupos->item(Linha_Selecionada(lstgrupos));
    // tecla 0 to 3 stands for F5 to F8; with no row chosen nothing is bound.
    if (!item || tecla < 0 || tecla > 3)
        return;
    Atribui_Tecla(Config().FKey, tecla, item->data(Qt::UserRole).toInt());
    // Every line is rewritten, not only the chosen one, so any other line whose suffix the binding
    // changed shows that too.
    for (int i = 0; i < lstgrupos->count(); ++i)
        Escreve_Linha(i);
}

void frmGrupos::cmdVoltar_Click() {
    accept();
}

void frmGrupos::Descarrega() {
    // Order on close: a pending edit is offered for saving first, so the main window reloads
    // groups that already include it; the bindings are stored last.
    Atualizou_Dados();
    if (Janela_Principal* principal = Principal())
        principal->Recarrega_Grupos();
    Grava_Teclas(Config().FKey);
}

}  // namespace vestrel
