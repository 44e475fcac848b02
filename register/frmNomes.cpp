/*
 * A modal name chooser that shows the people of the current selection (Rs_Clientes) in a list and
 * hands the chosen one to the main window. The constructor builds the widgets and their colours
 * but leaves the list empty; showEvent calls Ativa, which fills it only while Recarregar_Nomes is
 * set and then clears that flag, so later openings keep the rows and the chosen row. The Escolher
 * button or a double click turns the row into a person number, asks Guarda, moves the selection to
 * that number, hides the window and calls Mostra. F12 hides it from anywhere.
 */
#include "register/frmNomes.h"
#include "core/ui/Faixa_Titulo.h"

#include "core/Banco.h"
#include "core/BancoAmpulheta.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Lista_Selecao.h"
#include "core/Servicos.h"
#include "core/ui/Botoes_Falados.h"
#include "core/ui/Centra_Janela.h"
#include "core/ui/Cores.h"
#include "core/ui/Janela_Principal.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace vestrel {

namespace {

// A button with a standard style icon, an object name and a tool tip. Auto-default and default are
// turned off so that Enter in the dialog presses no button.
QPushButton* Botao(QWidget* pai, const char* nome, const QString& texto, const QString& dica,
                   QStyle::StandardPixmap icone) {
    auto* b = new QPushButton(pai->style()->standardIcon(icone), texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setToolTip(dica);
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

}  // namespace

frmNomes::frmNomes(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("frmNomes"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    lista_ = new Lista_Selecao(false, this);
    // The default guard answers true when no main window is registered, so the choice goes on;
    // otherwise the main window's Verifica_Alteracoes decides.
    Guarda = [] {
        Janela_Principal* principal = Principal();
        return !principal || principal->Verifica_Alteracoes();
    };
    // Without a registered main window, showing does nothing.
    Mostra = [] {
        if (Janela_Principal* principal = Principal())
            principal->Mostra_Pessoa();
    };
    // Must come before the colour lines below, which use lblFormCaption and asxPowerBanner1 that
    // Monta_Tela creates.
    Monta_Tela();

    // 2. The banner.
    lblFormCaption->setAutoFillBackground(true);
    Define_Cor_Fundo(lblFormCaption, Config().cor_lista);
    Define_Cor_Texto(lblFormCaption, 0xFFFFFF);
    asxPowerBanner1->setAutoFillBackground(true);
    Define_Cor_Fundo(asxPowerBanner1, Config().cor_lista);
    // 3. The first activation builds the list.
    Recarregar_Nomes = true;

    Nomeia_Botoes_Pela_Dica(this);
    adjustSize();
    // The size the layout gives after adjustSize (the list itself is fixed at 280×380) becomes the
    // window's fixed size.
    setFixedSize(size());
    // 1. Centred on the screen.
    Centra_Na_Tela(this);
}

void frmNomes::Monta_Tela() {
    const QString titulo = Nome_Programa + QStringLiteral(" - NOMES");
    setWindowTitle(titulo);
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 10);
    coluna->setSpacing(8);

    lblFormCaption = Faixa_Titulo(this, titulo, "lblFormCaption");
    coluna->addWidget(lblFormCaption);

    auto* corpo = new QHBoxLayout;
    corpo->setContentsMargins(0, 0, 12, 0);
    corpo->setSpacing(10);
    coluna->addLayout(corpo);
    asxPowerBanner1 = new QLabel(this);
    asxPowerBanner1->setObjectName(QStringLiteral("asxPowerBanner1"));
    asxPowerBanner1->setFixedWidth(14);
    corpo->addWidget(asxPowerBanner1);

    List1 = new QListView(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setModel(lista_);
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setUniformItemSizes(true);
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List1->setFixedSize(280, 380);
    List1->setAccessibleName(QStringLiteral("Nomes"));
    corpo->addWidget(List1);

    auto* botoes = new QHBoxLayout;
    botoes->setContentsMargins(24, 0, 12, 0);
    cmdAjuda = Botao(this, "cmdAjuda", QStringLiteral("Ajuda"), QString(), QStyle::SP_DialogHelpButton);
    cmdAjuda->setVisible(false);
    cmdEscolher = Botao(this, "cmdEscolher", QStringLiteral("Escolher"),
                        QStringLiteral("Mostrar pessoa selecionada"), QStyle::SP_DialogApplyButton);
    cmdVoltar = Botao(this, "cmdVoltar", QStringLiteral("Voltar"),
                      QStringLiteral("Voltar para tela principal"), QStyle::SP_ArrowBack);
    Label1 = new QLabel(QStringLiteral("Obs.:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setVisible(false);
    botoes->addWidget(cmdEscolher);
    botoes->addStretch();
    botoes->addWidget(cmdVoltar);
    coluna->addLayout(botoes);

    connect(cmdEscolher, &QPushButton::clicked, this, &frmNomes::cmdEscolher_Click);
    connect(cmdVoltar, &QPushButton::clicked, this, &frmNomes::cmdVoltar_Click);
    // A double click chooses like the button. The row is already selected by the click that came
    // before it.
    connect(List1, &QAbstractItemView::doubleClicked, this, [this] { cmdEscolher_Click(); });
    // Key presses in the list reach the list before the dialog, so F12 must be caught here as well
    // as in keyPressEvent.
    List1->installEventFilter(this);
}

void frmNomes::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    Ativa();
}

void frmNomes::Ativa() {
    Cores_Janela(this, Label1);
    if (!Recarregar_Nomes)
        return;  // the list keeps its rows and its chosen row
    // Held for the whole load. It is restored early, by hand, only on the error path.
    Ampulheta ampulheta;
    try {
        if (Banco_Aberto)
            lista_->Carrega(Rs_Clientes);
        else
            lista_->Limpa();
    } catch (const db::ErroBanco& e) {
        // On a read error the list is emptied, so it shows no rows rather than an earlier
        // selection's.
        lista_->Limpa();
        // Restored before the message box, which waits for the user.
        ampulheta.Restaura();
        MsgBox(QStringLiteral("Erro ao ler as pessoas - ") + e.Descricao());
    }
    // Counts every build that was attempted, failed ones included. Montagens reports the count.
    ++montagens_;
    List1->setFocus();
    // Cleared even after an error, so the next showing does not read again until the flag is set
    // once more.
    Recarregar_Nomes = false;
}

void frmNomes::cmdEscolher_Click() {
    const QModelIndexList escolhidas = List1->selectionModel()->selectedIndexes();
    if (escolhidas.isEmpty())
        return;
    int numero = -1;
    try {
        // Only the first selected index is used; SingleSelection mode allows at most one.
        numero = lista_->Numero(escolhidas.first().row());
    } catch (const db::ErroBanco& e) {
        MsgBox(QStringLiteral("Erro ao ler as pessoas - ") + e.Descricao());
        return;
    }
    // A number below 0 ends the choice quietly and leaves the window open.
    if (numero < 0)
        return;
    // The shown person is replaced only after the question about its unsaved changes.
    if (Guarda && !Guarda())
        return;
    try {
        Selecao& selecao = Rs_Clientes;
        // With no person of that number in the selection, the window stays open and nothing is
        // shown.
        if (!selecao.Vai_Para_Numero(numero))
            return;
    } catch (const db::ErroBanco&) {
        return;
    }
    // Hidden, not closed or deleted, so lista_ keeps its rows for the next opening.
    hide();
    if (Mostra)
        Mostra();
}

void frmNomes::cmdVoltar_Click() {
    hide();
}

bool frmNomes::eventFilter(QObject* objeto, QEvent* evento) {
    // F12 leaves from anywhere in the window, the list included.
    if (objeto == List1 && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F12) {
        cmdVoltar_Click();
        // Returning true keeps the list from handling the key as well.
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void frmNomes::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_F12) {
        cmdVoltar_Click();
        return;
    }
    // F1 is swallowed: the help button is hidden and has no action.
    if (evento->key() == Qt::Key_F1)
        return;
    QDialog::keyPressEvent(evento);
}

}  // namespace vestrel
