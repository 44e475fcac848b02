/*
 * Builds and drives the progress window of a card print run. The engine talks to it through
 * Progresso_Impressao: Totais first sets the totals and the cell count that scales the bar, then
 * Cartao, Folha, Copia and Barra report progress, and Cancelada is polled between steps. Cancelada
 * runs pending window events so a Cancel click or a close can arrive. The cancelada_ and
 * terminada_ flags tell a close by the user, which cancels, from the engine's own close through
 * Fecha, which does not.
 */
#include "designer/ui/frmImpressao.h"

#include "core/Configuracao.h"
#include "core/Numeros.h"
#include "core/ui/Centra_Janela.h"
#include "core/ui/Cores.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace vestrel {

namespace {
constexpr int Largura_Barra_Px = 249;  // 3735 twips
constexpr int Altura_Barra_Px = 18;

// An empty name leaves the label's object name unset; vertical centring is always added to the
// horizontal alignment given.
QLabel* Rotulo(QWidget* pai, const QString& nome, const QString& texto, Qt::Alignment alinhamento) {
    auto* r = new QLabel(texto, pai);
    if (!nome.isEmpty())
        r->setObjectName(nome);
    r->setAlignment(alinhamento | Qt::AlignVCenter);
    return r;
}
}  // namespace

// The window is not deleted when closed, so after a user close the engine can still call Cancelada
// and Fecha on it.
frmImpressao::frmImpressao(QWidget* pai)
    : QWidget(pai, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmImpressao"));
    setWindowTitle(Nome_Programa);
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* externo = new QVBoxLayout(this);
    externo->setContentsMargins(8, 8, 8, 8);

    pnlPrinting = new QFrame(this);
    pnlPrinting->setObjectName(QStringLiteral("pnlPrinting"));
    pnlPrinting->setFrameShape(QFrame::Panel);
    pnlPrinting->setFrameShadow(QFrame::Sunken);
    externo->addWidget(pnlPrinting);

    auto* grade = new QGridLayout(pnlPrinting);
    grade->setContentsMargins(14, 10, 14, 12);
    grade->setHorizontalSpacing(6);
    grade->setVerticalSpacing(4);

    lblTitulo_ = Rotulo(pnlPrinting, QStringLiteral("lblTitulo"), QStringLiteral("Imprimindo cartões..."),
                        Qt::AlignHCenter);
    QFont negrito = lblTitulo_->font();
    negrito.setBold(true);
    lblTitulo_->setFont(negrito);
    grade->addWidget(lblTitulo_, 0, 0, 1, 3);

    // Each row holds the caption, the counter's object name and the total's object name; the rows
    // go to grid rows 1 to 3, under the title in row 0.
    const QString nomes[3][3] = {
        {QStringLiteral("Cartões:"), QStringLiteral("lblImCart"), QStringLiteral("lblImCartTot")},
        {QStringLiteral("Folhas:"), QStringLiteral("lblImPag"), QStringLiteral("lblImPagTot")},
        {QStringLiteral("Cópias:"), QStringLiteral("lblImCop"), QStringLiteral("lblImCopTot")}};
    QLabel* contadores[3];
    QLabel* totais[3];
    for (int i = 0; i < 3; ++i) {
        grade->addWidget(Rotulo(pnlPrinting, {}, nomes[i][0], Qt::AlignLeft), i + 1, 0);
        // Counters start at 0 and totals at "1" until Totais replaces the totals with "/N".
        contadores[i] = Rotulo(pnlPrinting, nomes[i][1], QStringLiteral("0"), Qt::AlignRight);
        contadores[i]->setMinimumWidth(80);
        totais[i] = Rotulo(pnlPrinting, nomes[i][2], QStringLiteral("1"), Qt::AlignLeft);
        totais[i]->setMinimumWidth(80);
        grade->addWidget(contadores[i], i + 1, 1);
        grade->addWidget(totais[i], i + 1, 2);
    }
    lblImCart = contadores[0];
    lblImPag = contadores[1];
    lblImCop = contadores[2];
    lblImCartTot = totais[0];
    lblImPagTot = totais[1];
    lblImCopTot = totais[2];

    pnlFundoProgress = new QFrame(pnlPrinting);
    pnlFundoProgress->setObjectName(QStringLiteral("pnlFundoProgress"));
    pnlFundoProgress->setFixedSize(Largura_Barra_Px, Altura_Barra_Px);
    pnlFundoProgress->setFrameShape(QFrame::NoFrame);
    pnlProgress = new QFrame(pnlFundoProgress);
    pnlProgress->setObjectName(QStringLiteral("pnlProgress"));
    // The strip starts 1 px wide, the same width Barra gives when no cell is done.
    pnlProgress->setGeometry(0, 0, 1, Altura_Barra_Px);
    // Two thin lines across the bar, as decoration.
    for (int y : {5, Altura_Barra_Px - 6}) {
        auto* linha = new QFrame(pnlFundoProgress);
        linha->setGeometry(0, y, Largura_Barra_Px, 1);
        linha->setStyleSheet(QStringLiteral("background-color: rgba(255,255,255,110);"));
        linha->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // The bar takes grid row 4, across all three columns.
    grade->addWidget(pnlFundoProgress, 4, 0, 1, 3, Qt::AlignHCenter);
    grade->setRowMinimumHeight(4, Altura_Barra_Px + 10);

    cmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar->setToolTip(QStringLiteral("Interrompe a impressão"));
    cmdCancelar->setMinimumWidth(100);
    externo->addWidget(cmdCancelar, 0, Qt::AlignHCenter);
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });

    Cores_Janela(this, lblTitulo_);
    pnlPrinting->setAutoFillBackground(true);
    Define_Cor_Fundo(pnlPrinting, 0xFFFFFF);
    Define_Cor_Texto(lblTitulo_, 0x000000);
    // Every label in the panel gets the same text colour: the title, the captions, the counters
    // and the totals.
    for (QLabel* r : pnlPrinting->findChildren<QLabel*>())
        Define_Cor_Texto(r, 0x000000);
    pnlFundoProgress->setAutoFillBackground(true);
    Define_Cor_Fundo(pnlFundoProgress, 0xFFC0C0);
    pnlProgress->setAutoFillBackground(true);
    Define_Cor_Fundo(pnlProgress, 0xFF0000);

    // The size is fixed at the laid-out size, so the window cannot be resized.
    adjustSize();
    setFixedSize(sizeHint());
    Centra_Na_Tela(this);
}

void frmImpressao::Mostra(QLabel* rotulo, const QString& texto) {
    rotulo->setText(texto);
    // repaint paints at once instead of waiting for the event loop, so a new number shows even
    // while the run is busy between polls.
    rotulo->repaint();
}

void frmImpressao::Totais(int64_t cartoes, int64_t folhas, int32_t copias, int64_t celulas) {
    Mostra(lblImCartTot, QStringLiteral("/") + QString::number(cartoes));
    Mostra(lblImPagTot, QStringLiteral("/") + QString::number(folhas));
    Mostra(lblImCopTot, QStringLiteral("/") + QString::number(copias));
    // Kept at 1 or more so Barra never divides by zero; a run reporting 0 cells scales as if it
    // had 1.
    celulasRun_ = std::max<int64_t>(celulas, 1);
}

void frmImpressao::Cartao(int64_t n) {
    Mostra(lblImCart, QString::number(n));
}

void frmImpressao::Folha(int64_t n) {
    Mostra(lblImPag, QString::number(n));
}

void frmImpressao::Copia(int32_t n) {
    Mostra(lblImCop, QString::number(n));
}

void frmImpressao::Barra(int64_t celulasFeitas) {
    // Out-of-range counts are clamped first. For example, 4 of 12 cells gives 4 × 249 / 12 = 83
    // px; all cells give the full 249 px; none gives the 1 px minimum.
    const int64_t feitas = std::clamp<int64_t>(celulasFeitas, 0, celulasRun_);
    const int largura =
        std::max(1, static_cast<int>(Arredonda(double(feitas) * Largura_Barra_Px / double(celulasRun_))));
    // The strip is resized and repainted only when its pixel width changes, so reports that move
    // it less than a pixel cost nothing.
    if (pnlProgress->width() != largura) {
        pnlProgress->resize(largura, Altura_Barra_Px);
        pnlFundoProgress->repaint();
    }
}

int frmImpressao::Largura_Barra() const {
    return pnlProgress->width();
}

int frmImpressao::Largura_Total_Barra() const {
    return Largura_Barra_Px;
}

// processEvents delivers a pending Cancel click or close, whose closeEvent sets cancelada_, before
// the flag is read.
bool frmImpressao::Cancelada() {
    QCoreApplication::processEvents();
    return cancelada_;
}

// terminada_ is set before close() so that the closeEvent this triggers is not taken as a cancel.
void frmImpressao::Fecha() {
    terminada_ = true;
    close();
}

// Cancel only closes the window; the cancel itself is recorded by closeEvent.
void frmImpressao::cmdCancelar_Click() {
    close();
}

void frmImpressao::closeEvent(QCloseEvent* evento) {
    // While the run goes on, closing the window is its Cancel: no run is left without one.
    if (!terminada_)
        cancelada_ = true;
    QWidget::closeEvent(evento);
}

}  // namespace vestrel
