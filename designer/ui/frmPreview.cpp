/*
 * Shows print-preview pages in a fixed viewport over the designer. Define_Paginas takes the pages,
 * Previsualizar fills the page combo and shows page 1, and cmbPagina_Click draws a chosen page at
 * the viewport's top-left corner. The page image can be dragged inside the viewport and the banner
 * drags the window, both through eventFilter. Closing releases the pages and enables, activates
 * and focuses the designer again.
 */
#include "designer/ui/frmPreview.h"
#include "core/ui/Faixa_Titulo.h"

#include "core/Configuracao.h"
#include "core/Numeros.h"
#include "core/ui/Centra_Janela.h"
#include "core/ui/Cores.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace vestrel {

namespace {
// The viewport keeps this size; a larger page is partly hidden and can be dragged to show the
// rest.
constexpr int Largura_Viewport = 900;
constexpr int Altura_Viewport = 620;
}  // namespace

frmPreview::frmPreview(QWidget* desenho, QWidget* pai)
    : QWidget(pai, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      desenho_(desenho) {
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(Nome_Programa + QStringLiteral(" - PRÉ-VISUALIZAÇÃO"));

    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 8);
    coluna->setSpacing(6);

    lblTitulo = Faixa_Titulo(this, Nome_Programa + QStringLiteral(" - PRÉ-VISUALIZAÇÃO"), "lblTitulo");
    lblTitulo->setCursor(Qt::SizeAllCursor);
    lblTitulo->installEventFilter(this);
    coluna->addWidget(lblTitulo);

    auto* linhaPagina = new QHBoxLayout;
    linhaPagina->setContentsMargins(10, 0, 10, 0);
    cmbPagina = new QComboBox(this);
    cmbPagina->setObjectName(QStringLiteral("cmbPagina"));
    cmbPagina->setMinimumWidth(140);
    cmbPagina->setAccessibleDescription(QStringLiteral("Página"));
    linhaPagina->addWidget(cmbPagina);
    linhaPagina->addStretch();
    coluna->addLayout(linhaPagina);

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFixedSize(Largura_Viewport, Altura_Viewport);
    auto* linhaViewport = new QHBoxLayout;
    linhaViewport->setContentsMargins(10, 0, 10, 0);
    linhaViewport->addWidget(Picture1);
    coluna->addLayout(linhaViewport);

    picPreview = new QLabel(Picture1);
    picPreview->setObjectName(QStringLiteral("picPreview"));
    picPreview->setCursor(Qt::OpenHandCursor);
    picPreview->installEventFilter(this);

    auto* linhaBotoes = new QHBoxLayout;
    linhaBotoes->setContentsMargins(10, 0, 10, 0);
    cmdImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    cmdImprimir->setObjectName(QStringLiteral("cmdImprimir"));
    cmdImprimir->hide();
    cmdAjuda = new QPushButton(QStringLiteral("Ajuda"), this);
    cmdAjuda->setObjectName(QStringLiteral("cmdAjuda"));
    cmdAjuda->hide();
    cmdVoltar = new QPushButton(QStringLiteral("Voltar"), this);
    cmdVoltar->setObjectName(QStringLiteral("cmdVoltar"));
    cmdVoltar->setToolTip(QStringLiteral("Voltar para tela principal"));
    cmdVoltar->setMinimumWidth(110);
    linhaBotoes->addStretch();
    linhaBotoes->addWidget(cmdImprimir);
    linhaBotoes->addWidget(cmdAjuda);
    linhaBotoes->addWidget(cmdVoltar);
    coluna->addLayout(linhaBotoes);

    // Any change of the shown page draws it; the signal is blocked while Previsualizar refills the
    // combo.
    connect(cmbPagina, &QComboBox::currentIndexChanged, this, [this](int i) { cmbPagina_Click(i); });
    // Choosing the page already shown puts it back at the corner too.
    connect(cmbPagina, &QComboBox::activated, this, [this](int i) {
        // currentIndexChanged does not fire for the same index, so this compares the 1-based page
        // shown with the chosen index.
        if (i + 1 == paginaMostrada_)
            cmbPagina_Click(i);
    });
    connect(cmdVoltar, &QPushButton::clicked, this, [this] { cmdVoltar_Click(); });

    // Colours: the scheme, the list colour behind the pages, a banner in the list colour.
    auto* referencia = new QLabel(this);
    referencia->hide();
    Cores_Janela(this, referencia);
    Picture1->setAutoFillBackground(true);
    Define_Cor_Fundo(Picture1, Config().cor_lista);
    lblTitulo->setAutoFillBackground(true);
    Define_Cor_Fundo(lblTitulo, Config().cor_lista);
    Define_Cor_Texto(lblTitulo, Config().cor_frente);

    Mostra_Modelo();
    adjustSize();
    setFixedSize(sizeHint());
    Centra_Na_Tela(this);
}

// The white template page, shown until a page is chosen.
void frmPreview::Mostra_Modelo() {
    // A white page in A4 proportion: a width of 700 gives 700 * 297 / 210 = 990 pixels of height.
    QPixmap branco(Paginas_Previa::Largura_Pagina, Paginas_Previa::Largura_Pagina * 297 / 210);
    branco.fill(Qt::white);
    picPreview->setPixmap(branco);
    picPreview->resize(branco.size());
    picPreview->move(0, 0);
    picPreview->show();
    // 0 means the template is shown, not a numbered page.
    paginaMostrada_ = 0;
}

void frmPreview::Define_Paginas(std::shared_ptr<Paginas_Previa> paginas) {
    paginas_ = std::move(paginas);
    // The count is 0 when no pages are given.
    Paginas = paginas_ ? paginas_->Paginas() : 0;
}

void frmPreview::Previsualizar() {
    // Blocked so filling the combo does not draw every page; page 1 is drawn once below, and with
    // no pages the template stays.
    const QSignalBlocker bloqueio(cmbPagina);
    cmbPagina->clear();
    for (int64_t n = 1; n <= Paginas; ++n)
        cmbPagina->addItem(QStringLiteral("Página ") + QString::number(n));
    if (cmbPagina->count() > 0) {
        cmbPagina->setCurrentIndex(0);
        cmbPagina_Click(0);
    }
}

void frmPreview::cmbPagina_Click(int indice) {
    if (indice < 0 || !paginas_)
        return;
    // Combo indices are 0-based and pages 1-based: index 0 asks for page 1.
    const int64_t n = indice + 1;
    const QImage pagina = paginas_->Pagina(n);
    // A page that cannot be drawn leaves the current view as it is.
    if (pagina.isNull())
        return;
    picPreview->setPixmap(QPixmap::fromImage(pagina));
    picPreview->resize(pagina.size());
    // Each new page starts at the corner, dropping any drag offset.
    picPreview->move(0, 0);
    picPreview->show();
    paginaMostrada_ = n;
}

QPoint frmPreview::Posicao_Pagina() const {
    // The label's position in the viewport, that is, the offset the drag has given the page.
    return picPreview->pos();
}

bool frmPreview::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == picPreview) {
        switch (evento->type()) {
            case QEvent::MouseButtonPress: {
                auto* m = static_cast<QMouseEvent*>(evento);
                // The grab point is kept in label coordinates; (0,0) counts as none, so a press
                // only records it when none is held.
                if (inicioArrasto_.isNull()) {
                    const QPointF p = m->position();
                    inicioArrasto_ =
                        QPoint(static_cast<int>(Arredonda(p.x())), static_cast<int>(Arredonda(p.y())));
                }
                picPreview->setCursor(Qt::ClosedHandCursor);
                return true;
            }
            case QEvent::MouseMove: {
                auto* m = static_cast<QMouseEvent*>(evento);
                if (m->buttons() == Qt::LeftButton && !inicioArrasto_.isNull()) {
                    const QPoint p(static_cast<int>(Arredonda(m->position().x())),
                                   static_cast<int>(Arredonda(m->position().y())));
                    // The point moves with the label, so the label shifts by the pointer's move
                    // since the grab: grab (50,40), pointer now at (60,45) moves it by (10,5).
                    picPreview->move(picPreview->pos() + p - inicioArrasto_);
                }
                return true;
            }
            case QEvent::MouseButtonRelease:
                // Resets the grab point to (0,0), the "no drag" value checked above.
                inicioArrasto_ = QPoint(0, 0);
                picPreview->setCursor(Qt::OpenHandCursor);
                return true;
            default:
                break;
        }
    } else if (objeto == lblTitulo &&
               (evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::MouseMove ||
                evento->type() == QEvent::MouseButtonRelease)) {
        // The banner moves the window, as a title bar does.
        auto* m = static_cast<QMouseEvent*>(evento);
        switch (evento->type()) {
            case QEvent::MouseButtonPress:
                if (m->button() == Qt::LeftButton) {
                    // The platform's own window move is tried first; the manual drag below is used
                    // only when it is refused.
                    if (windowHandle() && windowHandle()->startSystemMove())
                        return true;
                    arrastandoJanela_ = true;
                    // The offset from the frame's corner: press at (500,300) with the frame at
                    // (400,250) keeps (100,50), so a move to (520,310) puts the window at
                    // (420,260).
                    arrastoJanela_ = m->globalPosition().toPoint() - frameGeometry().topLeft();
                    return true;
                }
                break;
            case QEvent::MouseMove:
                if (arrastandoJanela_ && (m->buttons() & Qt::LeftButton)) {
                    move(m->globalPosition().toPoint() - arrastoJanela_);
                    return true;
                }
                break;
            case QEvent::MouseButtonRelease:
                arrastandoJanela_ = false;
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void frmPreview::cmdVoltar_Click() {
    close();
}

void frmPreview::closeEvent(QCloseEvent* evento) {
    // The release runs once, even when close is asked more than once; the close itself is always
    // accepted.
    if (!fechando_) {
        fechando_ = true;
        // Release the pages, then give the designer back.
        paginas_.reset();
        Paginas = 0;
        picPreview->clear();
        if (desenho_) {
            desenho_->setEnabled(true);
            desenho_->activateWindow();
            desenho_->setFocus();
        }
    }
    evento->accept();
}

}  // namespace vestrel
