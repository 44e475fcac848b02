/*
 * A modal dialog for marking and unmarking the people of the current selection: Rs_Clientes is
 * loaded into a Lista_Selecao model that List1 shows, and every mark goes through the model's
 * Aplica or Aplica_Todas, around which database errors are caught and reported. With chkTeclado
 * ticked, a click only selects and Enter toggles the selected rows; unticked, each click or key
 * move toggles the current row at once. The three buttons mark, unmark or invert either the
 * selected rows or the whole list, and the go-to-line box scrolls a row to the top and points at
 * it with an arrow. The flags teclaMovendo_ and rolandoParaLinha_ are set only around a single
 * call, so the signal handlers can tell a key move or a scroll made by the dialog from other ones.
 */
#include "register/frmMarcar.h"
#include "core/ui/Faixa_Titulo.h"

#include "core/Banco.h"
#include "core/BancoAmpulheta.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Lista_Selecao.h"
#include "core/Numeros.h"
#include "core/Servicos.h"
#include "core/ui/Botoes_Falados.h"
#include "core/ui/Centra_Janela.h"
#include "core/ui/Cores.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace vestrel {

namespace {

QPushButton* Botao(QWidget* pai, const char* nome, const QString& texto, const QString& dica) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setToolTip(dica);
    // Enter belongs to the list and the line box, never to a default button.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QLabel* Rotulo(QWidget* pai, const char* nome, const QString& texto) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QLatin1String(nome));
    return l;
}

}  // namespace

frmMarcar::frmMarcar(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("frmMarcar"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The model exists before Monta_Tela, which sets it on List1.
    lista_ = new Lista_Selecao(true, this);
    Monta_Tela();

    // 2, 3. The copy of the selection: its rows, read as they are shown.
    if (Banco_Aberto) {
        try {
            lista_->Carrega(Rs_Clientes);
        } catch (const db::ErroBanco& e) {
            MsgBox(QStringLiteral("Erro ao ler as pessoas - ") + e.Descricao());
        }
    }

    // 4, 5. Colours and the banner.
    Cores_Janela(this, Label1);
    QPalette paleta = List1->palette();
    paleta.setColor(QPalette::Base, CorParaQColor(Config().cor_lista));
    paleta.setColor(QPalette::Text, Qt::white);
    List1->setPalette(paleta);
    lblFormCaption->setAutoFillBackground(true);
    Define_Cor_Fundo(lblFormCaption, Config().cor_lista);
    Define_Cor_Texto(lblFormCaption, 0xFFFFFF);

    // 6, 7.
    chkTeclado->setChecked(true);
    // The count is read after loading, so it shows the rows the model holds.
    lblTotal->setText(QStringLiteral("Linhas: ") + QString::number(lista_->Linhas()));

    Nomeia_Botoes_Pela_Dica(this);
    adjustSize();
    // The size is fixed to the laid-out size before centring, so centring uses the final size.
    setFixedSize(size());
    // 1. Centred on the screen.
    Centra_Na_Tela(this);
}

void frmMarcar::Monta_Tela() {
    const QString titulo = Nome_Programa + QStringLiteral(" - MARCAR");
    setWindowTitle(titulo);
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 10);
    coluna->setSpacing(8);

    lblFormCaption = Faixa_Titulo(this, titulo, "lblFormCaption");
    coluna->addWidget(lblFormCaption);

    auto* corpo = new QHBoxLayout;
    corpo->setContentsMargins(4, 0, 12, 0);
    corpo->setSpacing(6);
    coluna->addLayout(corpo);

    // The arrow lives in a narrow strip left of the list, beside its first visible row.
    auto* faixa = new QWidget(this);
    faixa->setObjectName(QStringLiteral("faixaSeta"));
    faixa->setFixedWidth(22);
    lblSeta = Rotulo(faixa, "lblSeta", QStringLiteral("->"));
    QFont seta = lblSeta->font();
    seta.setBold(true);
    lblSeta->setFont(seta);
    lblSeta->adjustSize();
    // The arrow stays hidden until a row has been jumped to.
    lblSeta->setVisible(false);
    corpo->addWidget(faixa);

    List1 = new QListView(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setModel(lista_);
    // Extended selection allows shift-click ranges, which the text of lblTeclado tells the user to
    // toggle with Enter.
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    List1->setUniformItemSizes(true);
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont fonteLista(QStringLiteral("MS Sans Serif"));
    fonteLista.setPointSize(12);
    fonteLista.setBold(true);
    List1->setFont(fonteLista);
    List1->setFixedSize(270, 520);
    List1->setAccessibleName(QStringLiteral("Pessoas"));
    corpo->addWidget(List1);

    auto* direita = new QVBoxLayout;
    direita->setSpacing(8);
    corpo->addLayout(direita);

    auto* linhaTeclado = new QHBoxLayout;
    linhaTeclado->setSpacing(4);
    chkTeclado = new QCheckBox(this);
    chkTeclado->setObjectName(QStringLiteral("chkTeclado"));
    lblTeclado =
        Rotulo(this, "lblTeclado",
               QStringLiteral("&Usar o teclado para marcar - use as setas e Enter. Para marcar vários na "
                              "sequencia, use o shift ao clicar e depois tecle Enter"));
    lblTeclado->setWordWrap(true);
    lblTeclado->setBuddy(chkTeclado);
    lblTeclado->setFixedWidth(160);
    lblTeclado->installEventFilter(this);  // a click on the text ticks the box
    linhaTeclado->addWidget(chkTeclado, 0, Qt::AlignTop);
    linhaTeclado->addWidget(lblTeclado);
    direita->addLayout(linhaTeclado);

    Frame1 = new QGroupBox(QStringLiteral("Aplicar a"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* grade = new QGridLayout(Frame1);
    optAplicar[0] = new QRadioButton(QStringLiteral("&Selecionados"), Frame1);
    optAplicar[0]->setObjectName(QStringLiteral("optAplicar0"));
    optAplicar[1] = new QRadioButton(QStringLiteral("&Toda listagem"), Frame1);
    optAplicar[1]->setObjectName(QStringLiteral("optAplicar1"));
    grade->addWidget(optAplicar[0], 0, 0, 1, 3);
    grade->addWidget(optAplicar[1], 1, 0, 1, 3);
    cmdTodos = Botao(Frame1, "cmdTodos", QStringLiteral("&*"), QStringLiteral("Marcar Todos"));
    cmdNenhum = Botao(Frame1, "cmdNenhum", QStringLiteral("[]"), QStringLiteral("Desmarcar Todos"));
    cmdInvertir = Botao(Frame1, "cmdInvertir", QStringLiteral(" - + "), QStringLiteral("Inverter Marcação"));
    for (QPushButton* b : {cmdTodos, cmdNenhum, cmdInvertir})
        b->setFixedWidth(44);
    grade->addWidget(cmdTodos, 2, 0);
    grade->addWidget(cmdNenhum, 2, 1);
    grade->addWidget(cmdInvertir, 2, 2);
    direita->addWidget(Frame1);

    direita->addSpacing(6);
    Label2 = Rotulo(this, "Label2", QStringLiteral("Ir para linha:"));
    direita->addWidget(Label2);
    auto* linhaIr = new QHBoxLayout;
    txtIrLinha = new QLineEdit(this);
    txtIrLinha->setObjectName(QStringLiteral("txtIrLinha"));
    txtIrLinha->setFixedWidth(90);
    // The filter selects the box's text whenever it gets focus.
    txtIrLinha->installEventFilter(this);
    Label2->setBuddy(txtIrLinha);
    cmdIrLinha = Botao(this, "cmdIrLinha", QStringLiteral(">"),
                       QStringLiteral("Ir para a linha digitada - aparecerá no topo"));
    cmdIrLinha->setFixedWidth(32);
    linhaIr->addWidget(txtIrLinha);
    linhaIr->addWidget(cmdIrLinha);
    linhaIr->addStretch();
    direita->addLayout(linhaIr);

    direita->addSpacing(10);
    lblTotal = Rotulo(this, "lblTotal", QStringLiteral("Total:"));
    lblUltimaLinha = Rotulo(this, "lblUltimaLinha", QStringLiteral("Linha clicada:"));
    lblSelecionados = Rotulo(this, "lblSelecionados", QStringLiteral("Selecionados:"));
    for (QLabel* l : {lblTotal, lblUltimaLinha, lblSelecionados})
        direita->addWidget(l);
    direita->addStretch();

    Label1 = Rotulo(this, "Label1", QStringLiteral("Obs.:"));
    Label1->setVisible(false);
    cmdAjuda = Botao(this, "cmdAjuda", QStringLiteral("Ajuda"), QString());
    cmdAjuda->setVisible(false);
    cmdVoltar =
        Botao(this, "cmdVoltar", QStringLiteral("Voltar"), QStringLiteral("Voltar para tela principal"));
    cmdVoltar->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    direita->addWidget(cmdVoltar, 0, Qt::AlignRight);

    // Events.
    List1->installEventFilter(this);
    // Mouse clicks arrive here; a mouse click also changes the current index, so currentChanged
    // acts only during a key move, or an unticked box would toggle the clicked row twice and leave
    // it as it was.
    connect(List1, &QAbstractItemView::clicked, this, [this] { List1_Click(); });
    connect(List1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (teclaMovendo_)
            List1_Click();
    });
    // Any scroll not made by the go-to-line jump hides the arrow, as it no longer points at the
    // jumped row.
    connect(List1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!rolandoParaLinha_)
            lblSeta->setVisible(false);
    });
    connect(cmdTodos, &QPushButton::clicked, this, &frmMarcar::cmdTodos_Click);
    connect(cmdNenhum, &QPushButton::clicked, this, &frmMarcar::cmdNenhum_Click);
    connect(cmdInvertir, &QPushButton::clicked, this, &frmMarcar::cmdInvertir_Click);
    connect(cmdIrLinha, &QPushButton::clicked, this, &frmMarcar::cmdIrLinha_Click);
    connect(txtIrLinha, &QLineEdit::returnPressed, this, &frmMarcar::cmdIrLinha_Click);
    connect(cmdVoltar, &QPushButton::clicked, this, &QDialog::accept);
}

void frmMarcar::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Focus goes to the list on show, so arrows and Enter act on it at once.
    List1->setFocus();
}

bool frmMarcar::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == List1 && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // Consuming Enter keeps the list from handling it as well.
            List1_Enter();
            return true;
        }
        // The list moves its row itself; a move made by a key counts as a click on the new row.
        teclaMovendo_ = true;
        // The key goes straight to the list's own handler, bypassing event filters, so this filter
        // is not entered again; the cast reaches event() through QObject, where it is public.
        // Returning true keeps the key from being handled twice.
        static_cast<QObject*>(List1)->event(evento);
        teclaMovendo_ = false;
        return true;
    }
    if (objeto == txtIrLinha && evento->type() == QEvent::FocusIn) {
        // The selection is deferred to the next event loop turn, after the focus change is
        // processed; returning false lets the box receive its focus normally.
        QTimer::singleShot(0, txtIrLinha, [caixa = txtIrLinha] { caixa->selectAll(); });
        return false;
    }
    if (objeto == lblTeclado && evento->type() == QEvent::MouseButtonRelease) {
        // A click on the long caption toggles the box, as a click on the box itself would.
        chkTeclado->toggle();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void frmMarcar::Marca_Desmarca(int linha) {
    Grava(Lista_Selecao::Operacao::Alternar, {linha});
}

void frmMarcar::Grava(Lista_Selecao::Operacao operacao, const std::vector<int>& linhas) {
    try {
        lista_->Aplica(operacao, linhas);
    } catch (const db::ErroBanco& e) {
        // A failed write is reported and the dialog stays open.
        MsgBox(QStringLiteral("Erro ao marcar a pessoa - ") + e.Descricao());
    }
}

// Selection ranges may overlap, so rows are sorted and made unique: ranges 2–4 and 3–5 give 2, 3,
// 4, 5.
std::vector<int> frmMarcar::Linhas_Selecionadas() const {
    std::vector<int> linhas;
    for (const QItemSelectionRange& r : List1->selectionModel()->selection())
        for (int i = r.top(); i <= r.bottom(); ++i)
            linhas.push_back(i);
    std::sort(linhas.begin(), linhas.end());
    linhas.erase(std::unique(linhas.begin(), linhas.end()), linhas.end());
    return linhas;
}

void frmMarcar::List1_Click() {
    const QModelIndex atual = List1->currentIndex();
    lblUltimaLinha->setText(QStringLiteral("Linha clicada: ") +
                            QString::number(atual.isValid() ? atual.row() + 1 : 0));
    int selecionadas = 0;
    for (const QItemSelectionRange& r : List1->selectionModel()->selection())
        selecionadas += r.height();
    lblSelecionados->setText(QStringLiteral("Linhas selecionadas: ") + QString::number(selecionadas));
    // Unticked, every click or key move toggles the current row at once.
    if (!chkTeclado->isChecked() && atual.isValid())
        Marca_Desmarca(atual.row());
}

void frmMarcar::List1_Enter() {
    // Unticked, Enter does nothing, since clicks have already toggled their rows.
    if (!chkTeclado->isChecked())
        return;
    const std::vector<int> linhas = Linhas_Selecionadas();
    if (!linhas.empty())
        Grava(Lista_Selecao::Operacao::Alternar, linhas);
}

void frmMarcar::Aplica_Escopo(Lista_Selecao::Operacao operacao) {
    const bool todas = optAplicar[1]->isChecked();
    // When the whole-list option is not checked, the button acts on the selected rows, and without
    // a selection it does nothing.
    if (!todas && !List1->selectionModel()->hasSelection())
        return;
    Ampulheta ampulheta;
    try {
        if (todas)
            lista_->Aplica_Todas(operacao);
        else
            lista_->Aplica(operacao, Linhas_Selecionadas());
    } catch (const db::ErroBanco& e) {
        // Restaura is called before the message box rather than left to the end of the block.
        ampulheta.Restaura();
        MsgBox(QStringLiteral("Erro ao marcar a pessoa - ") + e.Descricao());
    }
}

void frmMarcar::cmdTodos_Click() {
    Aplica_Escopo(Lista_Selecao::Operacao::Marcar);
}

void frmMarcar::cmdNenhum_Click() {
    Aplica_Escopo(Lista_Selecao::Operacao::Desmarcar);
}

void frmMarcar::cmdInvertir_Click() {
    Aplica_Escopo(Lista_Selecao::Operacao::Alternar);
}

void frmMarcar::cmdIrLinha_Click() {
    bool numerico = false;
    const double n = LerReal(txtIrLinha->text().trimmed(), &numerico);
    // Text that is not a number, and any value not above zero (NaN included, by the negated test),
    // is ignored; "12" aims at model row 11.
    if (!numerico || !(n > 0))
        return;
    const long long i = Arredonda(n - 1);
    // A row number past the last row is ignored.
    if (i < 0 || i >= lista_->Linhas())
        return;
    // The flag marks this scroll as the dialog's own, so the scrollbar handler keeps the arrow.
    rolandoParaLinha_ = true;
    List1->scrollTo(lista_->index(static_cast<int>(i)), QAbstractItemView::PositionAtTop);
    rolandoParaLinha_ = false;
    // The arrow points at the first visible row, not the row asked for: near the end of the list
    // scrollTo cannot bring the asked row to the top.
    Posiciona_Seta();
}

int frmMarcar::Primeira_Visivel() const {
    // The point (2, 2) is in viewport coordinates, so this is the row under the top-left corner,
    // or -1 for an empty list.
    const QModelIndex topo = List1->indexAt(QPoint(2, 2));
    return topo.isValid() ? topo.row() : -1;
}

void frmMarcar::Posiciona_Seta() {
    const QModelIndex topo = lista_->index(Primeira_Visivel());
    const QRect linha = List1->visualRect(topo);
    // The row's corner is mapped from the list's viewport through global coordinates into the
    // strip, since the arrow is a child of the strip, not of the list.
    const QPoint canto =
        lblSeta->parentWidget()->mapFromGlobal(List1->viewport()->mapToGlobal(linha.topLeft()));
    // The arrow is centred on the row: a row 20 high and an arrow 14 high put it 3 below the row's
    // top.
    lblSeta->move(2, canto.y() + (linha.height() - lblSeta->height()) / 2);
    lblSeta->setVisible(true);
}

}  // namespace vestrel
