/*
 * Builds the fixed-size about dialog by placing every label and button at absolute coordinates on
 * a white window, then paints 3D frames around four areas whose tops come from the shared Topo_
 * constants. Colours are kept as 0x00BBGGRR integers and turned into CSS by Css. An event filter
 * installed on the dialog and on its children swallows every key event and turns a mouse release
 * on lblLink into a click. The two buttons open pages through Svc().AbrirComPrograma; the version
 * button first takes a count from Conta_Checagem_Versao and passes it into the URL.
 */
#include "dialogs/frmAbout.h"

#include "core/Configuracao.h"
#include "core/Informacao.h"
#include "core/Servicos.h"
#include "core/Versao.h"
#include "core/ui/Borda3D.h"
#include "core/ui/Botoes_Falados.h"
#include "core/ui/Centra_Janela.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace vestrel {

namespace {

// Colours written as the program keeps them (0x00BBGGRR).
QString Css(uint32_t cor) {
    // The low byte becomes the first pair of hex digits, so the stored order is reversed into
    // #RRGGBB: Laranja 0x0080FF gives "#ff8000". Each byte is padded to two digits, so 0x00C000
    // gives "#00c000".
    return QStringLiteral("#%1%2%3")
        .arg(cor & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((cor >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((cor >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

// These constants use the same 0x00BBGGRR order, so Azul_Escuro 0xC00000 holds its value in the
// blue byte and comes out as "#0000c0".
constexpr uint32_t Verde = 0x00C000;
constexpr uint32_t Prata = 0xC0C0C0;
constexpr uint32_t Azul_Escuro = 0xC00000;
constexpr uint32_t Laranja = 0x0080FF;

// Tops of the framed parts, in pixels.
constexpr int Topo_Logo = 26;
// The labels take these tops for their geometry and paintEvent takes them for the frames, so
// changing one moves a part and its frame together.
constexpr int Topo_Freeware = 112;
constexpr int Topo_Site = 192;

// The transparent background lets the window's white palette show through behind the coloured
// text.
QLabel* Rotulo(QWidget* pai, const char* nome, const QString& texto, const QRect& lugar, const QFont& fonte,
               uint32_t cor) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QLatin1String(nome));
    l->setGeometry(lugar);
    l->setFont(fonte);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(Css(cor)));
    return l;
}

QFont Fonte(const QString& familia, double pontos, bool negrito, bool sublinhado = false) {
    QFont f(familia);
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    f.setUnderline(sublinhado);
    return f;
}

}  // namespace

// Paints a rounded card inset 4 pixels with a diagonal green gradient, a light photo box with a
// head and shoulders, three white bars and the program name in capitals across the bottom 22
// pixels. Every size is derived from the card: for the 128x74 logo the card is 120x66 and the
// photo box about 29.7 wide by 39.6 high.
QPixmap frmAbout::Logo_Produto(const QSize& tamanho) {
    QPixmap p(tamanho);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QRectF cartao = QRectF(p.rect()).adjusted(4, 4, -4, -4);
    QLinearGradient fundo(cartao.topLeft(), cartao.bottomRight());
    fundo.setColorAt(0, QColor(0x00, 0x48, 0x24));
    fundo.setColorAt(1, QColor(0x3a, 0x8a, 0x5c));
    QPainterPath borda;
    borda.addRoundedRect(cartao, 8, 8);
    g.fillPath(borda, fundo);
    // A photo and the lines of a card.
    const qreal h = cartao.height();
    const QRectF foto(cartao.left() + 8, cartao.top() + 8, h * 0.45, h * 0.6);
    g.setBrush(QColor(0xe8, 0xf0, 0xe8));
    g.setPen(Qt::NoPen);
    g.drawRoundedRect(foto, 3, 3);
    g.setBrush(QColor(0x00, 0x48, 0x24));
    g.drawEllipse(QPointF(foto.center().x(), foto.top() + foto.height() * 0.38), foto.width() * 0.2,
                  foto.width() * 0.2);
    // The angles are in sixteenths of a degree, so 0 to 180*16 keeps the upper half of the
    // ellipse, drawn as shoulders under the head.
    g.drawChord(QRectF(foto.left() + foto.width() * 0.15, foto.top() + foto.height() * 0.62,
                       foto.width() * 0.7, foto.height() * 0.7),
                0, 180 * 16);
    g.setBrush(QColor(255, 255, 255, 200));
    // Each bar starts 8 pixels right of the photo, sits 12 pixels below the previous one and is 10
    // pixels shorter.
    for (int i = 0; i < 3; ++i)
        g.drawRect(QRectF(foto.right() + 8, foto.top() + 6 + i * 12,
                          cartao.right() - foto.right() - 18 - i * 10, 5));
    g.setPen(Qt::white);
    g.setFont(Fonte(QStringLiteral("Arial"), 11, true));
    g.drawText(QRectF(cartao.left(), cartao.bottom() - 22, cartao.width(), 20), Qt::AlignCenter,
               Nome_Programa.toUpper());
    return p;
}

frmAbout::frmAbout(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("frmAbout"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(Nome_Programa + QStringLiteral(" - SOBRE"));
    // The fixed 331x295 matches the absolute geometry below: the caption fills y 0 to 22 and
    // asxPowerBanner1 fills y 281 to 295, the bottom edge.
    setFixedSize(331, 295);
    setAutoFillBackground(true);
    QPalette branco = palette();
    branco.setColor(QPalette::Window, Qt::white);
    setPalette(branco);

    lblFormCaption = Rotulo(this, "lblFormCaption", Nome_Programa + QStringLiteral(" - SOBRE"),
                            QRect(0, 0, 331, 22), Fonte(QStringLiteral("Arial"), 12, true), 0xFFFFFF);
    lblFormCaption->setIndent(8);
    // This stylesheet replaces the one Rotulo set: white text on a black-to-silver gradient; the
    // bottom banner runs the same colours the other way.
    lblFormCaption->setStyleSheet(
        QStringLiteral("color: white; background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                       "stop:0 black, stop:1 %1);")
            .arg(Css(Prata)));
    asxPowerBanner1 = new QLabel(this);
    asxPowerBanner1->setObjectName(QStringLiteral("asxPowerBanner1"));
    asxPowerBanner1->setGeometry(0, 281, 331, 14);
    asxPowerBanner1->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                                                  "stop:0 %1, stop:1 black);")
                                       .arg(Css(Prata)));

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setGeometry(9, Topo_Logo, 128, 74);
    // Called after setGeometry, so imgLogo->size() is already 128x74 and the pixmap fills the
    // label exactly.
    imgLogo->setPixmap(Logo_Produto(imgLogo->size()));

    const QString interna = Versao_Interna();
    lblTitulo = Rotulo(this, "lblTitulo", Nome_Programa, QRect(162, 32, 145, 22),
                       Fonte(QStringLiteral("MS Sans Serif"), 9.75, true), 0x000000);
    lblTitulo->setToolTip(interna);
    Label2 = Rotulo(this, "Label2", QStringLiteral("Versão:"), QRect(162, 56, 55, 18),
                    Fonte(QStringLiteral("MS Sans Serif"), 8.25, false), 0x000000);
    Label2->setToolTip(interna);
    lblVersao = Rotulo(this, "lblVersao", Versao_Exibida(), QRect(218, 56, 60, 18),
                       Fonte(QStringLiteral("Verdana"), 8.25, true), Azul_Escuro);
    lblVersao->setToolTip(interna);
    lblCopy = Rotulo(this, "lblCopy", QStringLiteral("© Orvane - todos os direitos reservados"),
                     QRect(158, 76, 152, 26), Fonte(QStringLiteral("MS Sans Serif"), 7.5, true), Laranja);
    lblCopy->setWordWrap(true);

    const QString freeware = Nome_Programa + QStringLiteral(
                                                 " é freeware: pode ser usado livremente, sem nenhum "
                                                 "pagamento e sem nenhuma garantia.");
    const QFont arial = Fonte(QStringLiteral("Arial"), 9.75, true);
    // lblTeste is the same text one pixel right and down, in silver; raising the green Label6
    // keeps it on top, so the silver copy reads as its shadow.
    lblTeste = Rotulo(this, "lblTeste", freeware, QRect(21, Topo_Freeware + 1, 282, 66), arial, Prata);
    Label6 = Rotulo(this, "Label6", freeware, QRect(20, Topo_Freeware, 282, 66), arial, Verde);
    for (QLabel* l : {lblTeste, Label6}) {
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignCenter);
    }
    Label6->raise();
    lblTeste->repaint();

    lblVeja = Rotulo(this, "lblVeja",
                     QStringLiteral("Ajuda on-line, contato, suporte, agradecimentos e mais no site:"),
                     QRect(10, Topo_Site, 300, 14), Fonte(QStringLiteral("Arial"), 7.5, true), Azul_Escuro);
    // The label opens the product page through the event filter, while its tool tip shows the
    // download page address.
    lblLink = Rotulo(this, "lblLink", Endereco_Fabricante(), QRect(10, Topo_Site + 14, 300, 15),
                     Fonte(QStringLiteral("Verdana"), 8.25, true, true), Laranja);
    lblLink->setToolTip(Url_Pagina_Download().toString());
    lblLink->setCursor(Qt::PointingHandCursor);
    lblLink->installEventFilter(this);

    cmdVerificVersao = new QPushButton(QStringLiteral("Check\n&Version"), this);
    cmdVerificVersao->setObjectName(QStringLiteral("cmdVerificVersao"));
    cmdVerificVersao->setToolTip(
        QStringLiteral("Abre página no navegador informando a versão mais nova do programa."));
    cmdVerificVersao->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    cmdVerificVersao->setGeometry(10, 233, 104, 40);
    cmdVerificVersao->setAutoDefault(false);
    cmdVerificVersao->setStyleSheet(
        QStringLiteral(
            "QPushButton { background: %1; color: white; font-weight: bold; border: 1px solid #006000;"
            " border-radius: 4px; } QPushButton:hover { background: #60e060; }")
            .arg(Css(Verde)));
    cmdOK = new QPushButton(this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setToolTip(QStringLiteral("Voltar para tela principal"));
    cmdOK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    cmdOK->setIconSize(QSize(24, 24));
    cmdOK->setGeometry(140, 236, 52, 36);
    cmdOK->setAutoDefault(false);

    connect(cmdVerificVersao, &QPushButton::clicked, this, &frmAbout::cmdVerificVersao_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);

    // Every key is taken before any control sees it: only cmdOK closes the window.
    installEventFilter(this);
    // The filter reaches only children that exist at this point, so this loop must stay after
    // every control is created. With the dialog filtered too, Esc never reaches QDialog and does
    // not close the window.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    Nomeia_Botoes_Pela_Dica(this);
    Centra_Na_Tela(this);
}

void frmAbout::paintEvent(QPaintEvent* evento) {
    QDialog::paintEvent(evento);
    QPainter g(this);
    // The frames enclose the logo, the title and version block, the freeware text and the site
    // lines; the logo frame's vertical values 24 and 104 bracket imgLogo's 26 to 100.
    Borda_3D(5, Topo_Logo - 2, 141, Topo_Logo + 78, g, 0);
    Borda_3D(153, Topo_Logo - 2, 313, Topo_Logo + 78, g, 0);
    Borda_3D(5, Topo_Freeware - 3, 313, Topo_Freeware + 72, g, 0);
    Borda_3D(5, Topo_Site - 2, 313, Topo_Site + 31, g, 0);
}

bool frmAbout::eventFilter(QObject* objeto, QEvent* evento) {
    const QEvent::Type tipo = evento->type();
    // ShortcutOverride is taken along with presses and releases; returning true stops the event
    // before its target sees it.
    if (tipo == QEvent::KeyPress || tipo == QEvent::ShortcutOverride || tipo == QEvent::KeyRelease) {
        evento->accept();
        return true;
    }
    if (objeto == lblLink && tipo == QEvent::MouseButtonRelease) {
        lblLink_Click();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void frmAbout::cmdVerificVersao_Click() {
    // The count is stored before the page is opened; the shell's answer is not examined.
    const int n = Conta_Checagem_Versao();
    Svc().AbrirComPrograma(Url_Checagem_Versao(n));
}

void frmAbout::lblLink_Click() {
    Svc().AbrirComPrograma(Url_Pagina_Produto());
}

void frmAbout::cmdOK_Click() {
    // accept() ends the modal run with QDialog::Accepted.
    accept();
}

}  // namespace vestrel
