/*
 * Builds and runs the print-options window. Abre keeps a single instance in aberta_, disables the
 * opener and shows the window modeless as a transient of it. Monta lays out the three person
 * choices, the card chooser (main-window origin only) and the copies, start-cell and people
 * counters stepped by arrow buttons through Passo; Carrega_Captions fills the texts from the
 * person the main window shows. cmdImprimir_Click checks the request, then either hands Pedido to
 * the designer or, on the main-window road, prints the card file through a kept Impressao service
 * and offers a back print when one is pending. closeEvent refuses while a run is in execution,
 * then releases the service, clears aberta_ and enables the opener again.
 */
#include "designer/ui/frmOpcoesCartoes.h"
#include "core/ui/Faixa_Titulo.h"

#include "core/Banco.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Servicos.h"
#include "core/ui/Centra_Janela.h"
#include "core/ui/Cores.h"
#include "core/ui/Janela_Principal.h"
#include "designer/model/Recentes.h"
#include "designer/ui/Desenho_Impressao.h"
#include "designer/ui/Impressao.h"
#include "designer/ui/Impressao_Direta.h"
#include "designer/ui/frmImpressao.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace vestrel {

// Tracks the one open window; Abre raises this one instead of building a second, and the
// destructor and closeEvent clear it.
QPointer<frmOpcoesCartoes> frmOpcoesCartoes::aberta_;

namespace {

// Used as the auto-repeat interval in milliseconds for the copies and start-cell arrows, after a
// first delay of 300 ms.
constexpr int Passo_Ms = 110;  // pace of the arrows held down

// The object name is set only when one is given, so plain captions stay unnamed and only the named
// labels can be found by name.
QLabel* Rotulo(QWidget* pai, const QString& texto, const char* nome = nullptr) {
    auto* r = new QLabel(texto, pai);
    if (nome)
        r->setObjectName(QLatin1String(nome));
    return r;
}

// A number box: black on light yellow, bordered.
QLabel* Caixa_Numero(QWidget* pai, const char* nome) {
    // Starts at "1" to match the initial value 1 of copias_, posicao_ and pessoas_; the colours of
    // lblCopias and lblPosicao are set later in Monta.
    auto* r = Rotulo(pai, QStringLiteral("1"), nome);
    r->setFrameShape(QFrame::Box);
    r->setAlignment(Qt::AlignCenter);
    r->setMinimumWidth(48);
    r->setAutoFillBackground(true);
    return r;
}

// With `repetir` true a held button keeps emitting clicked, first after 300 ms and then every
// Passo_Ms; the people arrows pass false, so each press is a single step.
QToolButton* Seta(QWidget* pai, Qt::ArrowType seta, const char* nome, bool repetir) {
    auto* b = new QToolButton(pai);
    b->setObjectName(QLatin1String(nome));
    b->setArrowType(seta);
    b->setFixedSize(18, 12);
    b->setAutoRepeat(repetir);
    b->setAutoRepeatDelay(300);
    b->setAutoRepeatInterval(Passo_Ms);
    return b;
}

// The pair of arrows beside a number box.
QWidget* Setas(QWidget* pai, QToolButton* cima, QToolButton* baixo) {
    // setParent moves both arrows from the group box into this zero-margin, zero-spacing column,
    // so they stack tightly beside their number box.
    auto* w = new QWidget(pai);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    cima->setParent(w);
    baixo->setParent(w);
    v->addWidget(cima);
    v->addWidget(baixo);
    return w;
}

// The starting folder of the Procurar dialog.
QString Pasta_Cartoes() {
    return Pasta_Dados + QStringLiteral("cartoes");
}

}  // namespace

frmOpcoesCartoes::frmOpcoesCartoes(Origem_Impressao origem, QWidget* dono)
    // No Qt parent: the opener is disabled while this window works, and a disabled parent would
    // disable it too. It stays in front of its opener as a transient window instead.
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), dono_(dono) {
    setObjectName(QStringLiteral("frmOpcoesCartoes"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Origem must be stored before Monta, which reads it to choose icons, texts and which group to
    // show.
    Origem = static_cast<int16_t>(origem);
    Monta();
    // Runs after Monta because it writes into labels that Monta creates.
    Carrega_Captions();
}

frmOpcoesCartoes::~frmOpcoesCartoes() {
    // Clears the tracker only when it still points at this window, so Aberta and Abre stop seeing
    // it.
    if (aberta_ == this)
        aberta_ = nullptr;
}

frmOpcoesCartoes* frmOpcoesCartoes::Aberta() {
    return aberta_.data();
}

// When a window is already open it is only raised and returned: the new origin, opener and card
// are ignored.
frmOpcoesCartoes* frmOpcoesCartoes::Abre(Origem_Impressao origem, QWidget* dono, const QString& cartao) {
    if (aberta_) {
        aberta_->raise();
        aberta_->activateWindow();
        return aberta_.data();
    }
    auto* janela = new frmOpcoesCartoes(origem, dono);
    // Set before showing, so the window opens with the default card in lblCartao.
    if (!cartao.isEmpty())
        janela->Define_Cartao(cartao);
    aberta_ = janela;
    // The main window is disabled through Habilita_Principal; any other opener is disabled
    // directly, and closeEvent undoes either path.
    if (origem == Origem_Impressao::Principal) {
        Habilita_Principal(dono, false);
    } else if (dono) {
        dono->setEnabled(false);
    }
    // Creates the native window, so windowHandle() below is not null and the transient parent can
    // be set before show.
    janela->winId();
    if (dono && dono->window()->windowHandle())
        janela->windowHandle()->setTransientParent(dono->window()->windowHandle());
    janela->show();
    janela->raise();
    janela->activateWindow();
    // Monta left Imprimir off for the main-window origin; a card given here makes printing
    // possible at once.
    if (!janela->cartao_.isEmpty())
        janela->cmdImprimir->setEnabled(true);
    return janela;
}

void frmOpcoesCartoes::Monta() {
    const QString titulo = Nome_Programa + QStringLiteral(" - IMPRIMIR");
    setWindowTitle(titulo);
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 10);
    coluna->setSpacing(8);

    auto* lblTitulo = Faixa_Titulo(this, titulo, "lblTitulo");
    coluna->addWidget(lblTitulo);

    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(12, 0, 12, 0);
    corpo->setSpacing(8);
    coluna->addLayout(corpo);

    // For whom.
    fraQuem = new QGroupBox(QStringLiteral("Deseja imprimir cartões para:"), this);
    fraQuem->setObjectName(QStringLiteral("fraQuem"));
    auto* gq = new QGridLayout(fraQuem);
    gq->setHorizontalSpacing(6);
    lblFulano = Rotulo(fraQuem, {}, "lblFulano");
    lblOutros = Rotulo(fraQuem, {}, "lblOutros");
    lblnPessoas = Rotulo(fraQuem, {}, "lblnPessoas");
    lblnPessoas->setToolTip(
        QStringLiteral("Imprime cartões para o número de pessoas indicadas a partir da atual."));
    lblPessoas = Caixa_Numero(fraQuem, "lblPessoas");
    cmdSetaUp3 = Seta(fraQuem, Qt::UpArrow, "cmdSetaUp3", false);
    cmdSetaDown3 = Seta(fraQuem, Qt::DownArrow, "cmdSetaDown3", false);
    // The three captions, in the same order as the options, so option i and rotulos[i] share a
    // grid row.
    QLabel* rotulos[3] = {lblFulano, lblOutros, lblnPessoas};
    for (int i = 0; i < 3; ++i) {
        optFulano[i] = new QRadioButton(fraQuem);
        optFulano[i]->setObjectName(QStringLiteral("optFulano%1").arg(i));
        gq->addWidget(optFulano[i], i, 0);
        gq->addWidget(rotulos[i], i, 1);
        rotulos[i]->setBuddy(optFulano[i]);  // the option says what its label says
        // The filter lets a click on a caption select its option (see eventFilter).
        rotulos[i]->installEventFilter(this);
    }
    // A click on the people count also selects option 2, whose count it is.
    lblPessoas->installEventFilter(this);
    auto* linhaPessoas = new QHBoxLayout;
    linhaPessoas->setSpacing(2);
    linhaPessoas->addWidget(lblPessoas);
    linhaPessoas->addWidget(Setas(fraQuem, cmdSetaUp3, cmdSetaDown3));
    // The people box goes in row 2, column 2, beside the third option it belongs to.
    gq->addLayout(linhaPessoas, 2, 2);
    gq->setColumnStretch(1, 1);
    corpo->addWidget(fraQuem);

    // Which card (main window only).
    fraCartao = new QGroupBox(QStringLiteral("Cartão padrão (ou escolha outro a ser usado)"), this);
    fraCartao->setObjectName(QStringLiteral("fraCartao"));
    auto* gc = new QGridLayout(fraCartao);
    lblCartao = Rotulo(fraCartao, {}, "lblCartao");
    lblCartao->setFrameShape(QFrame::Box);
    lblCartao->setAutoFillBackground(true);
    lblCartao->setMinimumHeight(22);
    lblCartao->setMinimumWidth(360);
    gc->addWidget(lblCartao, 0, 0, 1, 3);
    lblDica =
        Rotulo(fraCartao, QStringLiteral("(Iinforme o cartão padrão na tela de configurações)"), "lblDica");
    gc->addWidget(lblDica, 1, 0, 1, 3);
    gc->addWidget(Rotulo(fraCartao, QStringLiteral("ou, procurar:")), 2, 0);
    cmdProcurar = new QPushButton(style()->standardIcon(QStyle::SP_DirOpenIcon), {}, fraCartao);
    cmdProcurar->setObjectName(QStringLiteral("cmdProcurar"));
    cmdProcurar->setAccessibleName(QStringLiteral("Procurar cartão"));
    gc->addWidget(cmdProcurar, 2, 1, Qt::AlignLeft);
    QLabel* rotuloUltimos = Rotulo(fraCartao, QStringLiteral("ou, últimos utilizados:"));
    gc->addWidget(rotuloUltimos, 3, 0);
    cmbUltimos = new QComboBox(fraCartao);
    rotuloUltimos->setBuddy(cmbUltimos);
    cmbUltimos->setObjectName(QStringLiteral("cmbUltimos"));
    gc->addWidget(cmbUltimos, 3, 1, 1, 2);
    gc->setColumnStretch(2, 1);
    corpo->addWidget(fraCartao);

    // Copies and start cell.
    fraImpressao = new QGroupBox(QStringLiteral("Impressão"), this);
    fraImpressao->setObjectName(QStringLiteral("fraImpressao"));
    auto* gi = new QHBoxLayout(fraImpressao);
    lblCopias = Caixa_Numero(fraImpressao, "lblCopias");
    lblPosicao = Caixa_Numero(fraImpressao, "lblPosicao");
    cmdSetaUp = Seta(fraImpressao, Qt::UpArrow, "cmdSetaUp", true);
    cmdSetaDown = Seta(fraImpressao, Qt::DownArrow, "cmdSetaDown", true);
    cmdSetaUp2 = Seta(fraImpressao, Qt::UpArrow, "cmdSetaUp2", true);
    cmdSetaDown2 = Seta(fraImpressao, Qt::DownArrow, "cmdSetaDown2", true);
    // The arrows show no words: each says what it changes.
    const std::pair<QToolButton*, const char*> setas[] = {
        {cmdSetaUp, "Mais cópias"},
        {cmdSetaDown, "Menos cópias"},
        {cmdSetaUp2, "Posição inicial seguinte"},
        {cmdSetaDown2, "Posição inicial anterior"},
        {cmdSetaUp3, "Mais pessoas"},
        {cmdSetaDown3, "Menos pessoas"},
    };
    for (const auto& [seta, nome] : setas)
        seta->setAccessibleName(QString::fromUtf8(nome));
    gi->addWidget(Rotulo(fraImpressao, QStringLiteral("Cópias")));
    gi->addWidget(lblCopias);
    gi->addWidget(Setas(fraImpressao, cmdSetaUp, cmdSetaDown));
    gi->addSpacing(24);
    gi->addWidget(Rotulo(fraImpressao, QStringLiteral("Posição Inicial")));
    gi->addWidget(lblPosicao);
    gi->addWidget(Setas(fraImpressao, cmdSetaUp2, cmdSetaDown2));
    gi->addStretch(1);
    corpo->addWidget(fraImpressao);

    // Buttons.
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    // For a preview the main button shows a view icon and the text "Visualizar" instead of a save
    // icon and "Imprimir".
    const bool previa = Origem == static_cast<int16_t>(Origem_Impressao::Previa);
    cmdImprimir = new QPushButton(
        style()->standardIcon(previa ? QStyle::SP_FileDialogContentsView : QStyle::SP_DialogSaveButton),
        previa ? QStringLiteral("Visualizar") : QStringLiteral("Imprimir"), this);
    cmdImprimir->setObjectName(QStringLiteral("cmdImprimir"));
    cmdImprimir->setToolTip(previa ? QStringLiteral("Visualizar") : QStringLiteral("Imprimir"));
    cmdImpVerso = new QPushButton(QStringLiteral("Imp. Verso"), this);
    cmdImpVerso->setObjectName(QStringLiteral("cmdImpVerso"));
    cmdImpVerso->setToolTip(QStringLiteral("Impressão do verso"));
    // Hidden until a front print reports a pending back file in cmdImprimir_Click.
    cmdImpVerso->setVisible(false);
    cmdVoltar = new QPushButton(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Voltar"), this);
    cmdVoltar->setObjectName(QStringLiteral("cmdVoltar"));
    cmdVoltar->setToolTip(QStringLiteral("Voltar para tela principal"));
    for (QPushButton* b : {cmdImprimir, cmdImpVerso, cmdVoltar}) {
        b->setMinimumHeight(30);
        b->setMinimumWidth(96);
        botoes->addWidget(b);
    }
    botoes->setContentsMargins(12, 0, 12, 0);
    coluna->addLayout(botoes);

    // Colours: the scheme, then the number boxes and the card label.
    Cores_Janela(this, lblDica);
    lblTitulo->setAutoFillBackground(true);
    Define_Cor_Fundo(lblTitulo, Config().cor_lista);
    Define_Cor_Texto(lblTitulo, Config().cor_frente);
    for (QLabel* l : {lblCartao, lblPosicao, lblCopias})
        Define_Cor_Texto(l, 0x000000);
    for (QLabel* l : {lblPosicao, lblCopias})
        Define_Cor_Fundo(l, 0xC0FFFF);
    Define_Cor_Fundo(lblCartao, 0xFFFFFF);

    // The recent card list is read once here and kept in recentes_, which Procurar and the recent
    // combo update.
    recentes_ = Le_Recentes(Lista_Recentes::Cartoes_Impressao);
    Mostra_Recentes(recentes_);
    cmbUltimos->view()->setMinimumWidth(400);

    // Opened from the designer: no card to choose, the window closes up.
    fraCartao->setVisible(Origem == static_cast<int16_t>(Origem_Impressao::Principal));
    // For the main-window origin Imprimir starts off until a card is chosen through Abre,
    // Procurar, a recent entry or a window activation with a card set.
    cmdImprimir->setEnabled(Origem != static_cast<int16_t>(Origem_Impressao::Principal));

    for (int i = 0; i < 3; ++i)
        connect(optFulano[i], &QRadioButton::clicked, this, [this, i] { Escolhe(i); });
    // The held arrows repeat at the pace of their auto-repeat.
    connect(cmdSetaUp, &QToolButton::clicked, this, [this] { Passo(copias_, lblCopias, +1); });
    connect(cmdSetaDown, &QToolButton::clicked, this, [this] { Passo(copias_, lblCopias, -1); });
    connect(cmdSetaUp2, &QToolButton::clicked, this, [this] { Passo(posicao_, lblPosicao, +1); });
    connect(cmdSetaDown2, &QToolButton::clicked, this, [this] { Passo(posicao_, lblPosicao, -1); });
    // Changing the people count also selects option 2, because the count only applies to that
    // choice.
    connect(cmdSetaUp3, &QToolButton::clicked, this, [this] {
        Passo(pessoas_, lblPessoas, +1);
        Escolhe(2);
    });
    connect(cmdSetaDown3, &QToolButton::clicked, this, [this] {
        Passo(pessoas_, lblPessoas, -1);
        Escolhe(2);
    });
    connect(cmdProcurar, &QPushButton::clicked, this, [this] { cmdProcurar_Click(); });
    connect(cmbUltimos, &QComboBox::activated, this, [this](int i) { cmbUltimos_Click(i); });
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { cmdImprimir_Click(); });
    connect(cmdImpVerso, &QPushButton::clicked, this, [this] { cmdImpVerso_Click(); });
    // close() goes through closeEvent, which can refuse while a run is in execution.
    connect(cmdVoltar, &QPushButton::clicked, this, [this] { close(); });

    adjustSize();
    // The size is fixed after the layout settles, so the window cannot be resized.
    setFixedSize(sizeHint());
    Centra_Na_Tela(this);
}

void frmOpcoesCartoes::Carrega_Captions() {
    // numeroAtual_ stays empty when the main window shows no person, and cmdImprimir_Click then
    // refuses to print.
    const Pessoa_Mostrada pessoa = Pessoa_Da_Principal();
    numeroAtual_ = pessoa.Numero;
    atual_ = pessoa.Dados;
    Fulano = pessoa.Nome;
    const int total = pessoa.Total;
    lblFulano->setText(QStringLiteral("Somente ") + Fulano);
    lblOutros->setText(QStringLiteral("Para todas as %1 pessoas").arg(total));
    // A name longer than 20 characters is cut to its first 18: a 25-character name shows 18
    // characters inside the parentheses.
    const QString curto = Fulano.size() > 20 ? Fulano.left(18) : Fulano;
    lblnPessoas->setText(QStringLiteral("Pessoas a partir da atual (") + curto + QLatin1Char(')'));
}

void frmOpcoesCartoes::Mostra_Recentes(const QStringList& entradas) {
    // Signals are blocked while the combo is rebuilt, so clearing and filling it fire nothing.
    const QSignalBlocker b(cmbUltimos);
    cmbUltimos->clear();
    // An empty first entry, which cmbUltimos_Click ignores.
    cmbUltimos->addItem(QString());
    for (const QString& e : entradas)
        cmbUltimos->addItem(e);
    // Index -1 leaves the combo showing no selection after each rebuild.
    cmbUltimos->setCurrentIndex(-1);
}

int frmOpcoesCartoes::Escolha() const {
    // Returns the first checked option; the options share one parent, so Qt's auto-exclusive radio
    // buttons allow at most one.
    for (int i = 0; i < 3; ++i)
        if (optFulano[i]->isChecked())
            return i;
    return -1;
}

void frmOpcoesCartoes::Escolhe(int opcao) {
    if (opcao >= 0 && opcao < 3)
        optFulano[opcao]->setChecked(true);
}

// Going up has no upper bound; going down stops at 1, so with valor 1 and delta -1 the value stays
// 1 and the box shows "1".
void frmOpcoesCartoes::Passo(int64_t& valor, QLabel* caixa, int delta) {
    if (delta > 0)
        ++valor;
    else if (valor > 1)
        --valor;
    caixa->setText(QString::number(valor));
}

Pedido_Impressao frmOpcoesCartoes::Pedido() const {
    Pedido_Impressao p;
    p.Origem = static_cast<Origem_Impressao>(Origem);
    // No choice (-1) becomes 0 here; cmdImprimir_Click checks Escolha before asking for a request.
    p.Quem = static_cast<Quem_Imprimir>(std::max(Escolha(), 0));
    p.Atual = atual_;
    // The 64-bit count is clamped, so a count above INT32_MAX is sent as INT32_MAX.
    p.Copias = static_cast<int32_t>(std::min<int64_t>(copias_, INT32_MAX));
    p.Posicao = posicao_;
    p.Pessoas = pessoas_;
    return p;
}

void frmOpcoesCartoes::Define_Cartao(const QString& caminho) {
    // Only records and shows the path; each caller enables Imprimir itself.
    cartao_ = caminho;
    lblCartao->setText(caminho);
    lblCartao->setToolTip(caminho);
}

void frmOpcoesCartoes::cmdProcurar_Click() {
    QString nome =
        Svc().AbrirArquivo(QStringLiteral("Abrir cartão"), Pasta_Cartoes(), QStringLiteral("*.vcb (*.vcb)"));
    // A cancelled or blank answer leaves the card and the list as they were.
    if (nome.trimmed().isEmpty())
        return;
    // A name without a suffix gets ".vcb": "festa" becomes "festa.vcb".
    if (QFileInfo(nome).suffix().isEmpty())
        nome += QStringLiteral(".vcb");
    Define_Cartao(nome);
    cmdImprimir->setEnabled(true);
    // The chosen card moves to the top of the stored recent list, and the combo is rebuilt from
    // it.
    recentes_ = Atualiza_Recentes(Lista_Recentes::Cartoes_Impressao, recentes_, nome);
    Mostra_Recentes(recentes_);
}

void frmOpcoesCartoes::cmbUltimos_Click(int indice) {
    // -1 is the combo's "no selection" index.
    if (indice < 0)
        return;
    const QString entrada = cmbUltimos->itemText(indice);
    // The empty first entry (or an empty recent entry) is no card.
    if (entrada.trimmed().isEmpty())
        return;
    // Something there that is no card file (a folder, a FIFO) is refused by the card reader.
    if (!QFileInfo::exists(entrada)) {
        MsgBox(QStringLiteral("Arquivo não existe mais."));
        return;
    }
    Define_Cartao(entrada);
    cmdImprimir->setEnabled(true);
    recentes_ = Atualiza_Recentes(Lista_Recentes::Cartoes_Impressao, recentes_, entrada);
    Mostra_Recentes(recentes_);
}

Desenho_Impressao* frmOpcoesCartoes::Desenho() const {
    // The main-window origin has no designer; for the other origins the opener is cast, which
    // gives null when it has gone or is no designer.
    if (Origem == static_cast<int16_t>(Origem_Impressao::Principal))
        return nullptr;
    return dynamic_cast<Desenho_Impressao*>(dono_.data());
}

void frmOpcoesCartoes::Solta_Impressao() {
    // Dropping the service and the pending back ends the main-window road, so the next print
    // creates a fresh service.
    impressao_.reset();
    versoPendente_.clear();
}

void frmOpcoesCartoes::cmdImprimir_Click() {
    // No person was shown when the window opened, so nothing can be printed and the window closes.
    if (!numeroAtual_) {
        MsgBox(QStringLiteral("Escolha uma pessoa na tela principal primeiro."));
        close();
        return;
    }
    if (Escolha() < 0) {
        MsgBox(QStringLiteral("Informe para quem deseja imprimir/visualizar."));
        return;
    }
    // The card checks apply only to the main-window road; the designer prints its own card.
    const bool principalRoad = Origem == static_cast<int16_t>(Origem_Impressao::Principal);
    if (principalRoad) {
        if (cartao_.isEmpty()) {
            MsgBox(QStringLiteral("Informe o nome do cartão."));
            return;
        }
        if (!QFileInfo::exists(cartao_)) {
            MsgBox(QStringLiteral("Cartão informado não encontrado."));
            return;
        }
    }
    // A run under way keeps its printer and its card: no second run.
    if (Impressao::Executando()) {
        MsgBox(Msg_Impressao_Em_Andamento, Icone::Exclamacao);
        return;
    }

    // The people: the current selection (the run keeps a clone and finds the current person in
    // it itself), or the shown person alone, printed from the value the window holds.
    if (!principalRoad) {
        // Without a designer the click does nothing and the window stays.
        if (Desenho_Impressao* desenho = Desenho()) {
            const Pedido_Impressao pedido = Pedido();
            desenho->Imprime(pedido, Selecao_Do_Pedido(pedido));
            close();
            // The window closes as soon as the request is handed to the designer; the override
            // cursor is then restored.
            QApplication::restoreOverrideCursor();
        }
        return;
    }

    // The main window's road: the card file read for this run alone.
    if (!impressao_)
        impressao_ = Impressao::Do_Programa();
    const Pedido_Impressao pedido = Pedido();
    const Impressao_Arquivo feito = impressao_->Imprime_Arquivo(cartao_, pedido, Selecao_Do_Pedido(pedido));
    if (!feito.Resultado)
        return;  // the card file was refused; its reader has said why and the window stays
    const Resultado_Impressao& r = *feito.Resultado;
    if (r.Estado == Estado_Impressao::Erro) {
        Solta_Impressao();
        // A refusal was shown as it stands already.
        if (!r.Recusa)
            MsgBox(r.Mensagem_Erro(), Icone::Critico);
        return;
    }
    // The front printed and the card has a back: the window keeps the service and waits for Imp.
    // Verso.
    if (!feito.Verso_Pendente.isEmpty()) {
        versoPendente_ = feito.Verso_Pendente;
        // Keeps changeEvent from turning Imprimir back on while the back is offered.
        versoOferecido_ = true;
        cmdImpVerso->setVisible(true);
        cmdImprimir->setEnabled(false);
        MsgBox(
            QStringLiteral("Este cartão possui verso.\rPara imprimir o verso, \rcoloque a folha no lado\r"
                           "inverso e clique em Imp. Verso."));
        return;
    }
    // Finished with no back to print: the service is released and the window closes.
    Solta_Impressao();
    close();
}

// Prints the pending back file on the same road by making it the card and running
// cmdImprimir_Click again.
void frmOpcoesCartoes::cmdImpVerso_Click() {
    if (versoPendente_.isEmpty())
        return;
    if (Impressao::Executando()) {
        MsgBox(Msg_Impressao_Em_Andamento, Icone::Exclamacao);
        return;
    }
    Define_Cartao(versoPendente_);
    // Checks that the window still exists after the run, which can close it, before touching its
    // members.
    QPointer<frmOpcoesCartoes> eu(this);
    cmdImprimir_Click();
    // When the window still holds the service, its progress window, if any, is closed.
    if (eu && impressao_) {
        if (frmImpressao* progresso = impressao_->Janela_Progresso())
            progresso->close();
    }
}

void frmOpcoesCartoes::changeEvent(QEvent* evento) {
    // Each time the window becomes active with a card set and no back offered, Imprimir is enabled
    // again.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && !cartao_.isEmpty() &&
        !versoOferecido_)
        cmdImprimir->setEnabled(true);
    QWidget::changeEvent(evento);
}

// The press still reaches the caption through the base filter; only the matching option is
// selected first.
bool frmOpcoesCartoes::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonPress) {
        if (objeto == lblFulano)
            Escolhe(0);
        else if (objeto == lblOutros)
            Escolhe(1);
        else if (objeto == lblnPessoas || objeto == lblPessoas)
            Escolhe(2);
    }
    return QWidget::eventFilter(objeto, evento);
}

void frmOpcoesCartoes::closeEvent(QCloseEvent* evento) {
    // The window that started a run stays until the run ends.
    Desenho_Impressao* desenho = Desenho();
    // Either print run, the window's own or the designer's card print, keeps the window open until
    // it ends.
    if ((impressao_ && impressao_->Em_Execucao()) ||
        (desenho && desenho->Impressao_Cartoes().Em_Execucao())) {
        evento->ignore();
        return;
    }
    evento->accept();
    // The cleanup below runs once, even when close is asked again later.
    if (fechado_)
        return;
    fechado_ = true;
    Solta_Impressao();
    if (aberta_ == this)
        aberta_ = nullptr;
    // The opener is enabled the same way Abre disabled it.
    if (Origem == static_cast<int16_t>(Origem_Impressao::Principal)) {
        Habilita_Principal(dono_, true);
    } else if (dono_) {
        // A preview window open over the designer keeps it disabled until it closes.
        if (!desenho || !desenho->Impressao_Cartoes().Janela_Previa())
            dono_->setEnabled(true);
    }
}

}  // namespace vestrel
