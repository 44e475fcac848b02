// The design area of the designer: the viewport `picGrande` with the surface `picFundo`, its
// scroll bars, the rulers in millimetres, and the places of the panels.

#include "designer/editor/Superficie_Desenho.h"
#include "designer/editor/frmDesenho.h"

#include "core/Numeros.h"
#include "core/ui/Cores.h"
#include "designer/model/Tamanho_Cartao.h"
#include "designer/render/Estica_Imagem.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QToolBar>

namespace vestrel {

namespace {

// Pixel thickness of both rulers. The corner box lblReguas is this square, and each ruler is
// offset by it from the other's strip.
constexpr int Espessura_Regua = 25;
// Pixel thickness of both scroll bars. lblScroll is a square of this size that fills the corner
// where the two bars meet.
constexpr int Espessura_Rolagem = 17;
// The designed places of the panels (the smallest screen the designer is laid out for). On a
// larger window the panels keep their designed sizes against the right and bottom edges, so the
// design area grows with the window.
constexpr int Esquerda_Painel_Objeto = 588;
constexpr int Topo_Painel_Cartao = 450;
constexpr int Largura_Painel_Objeto = 214;
constexpr int Altura_Painel_Cartao = 104;
// Ruler background grey, also given to the corner box so that it matches the rulers.
constexpr uint32_t Cinza_Regua = 0xE0E0E0;

// Millimetres to whole pixels: the value from Mm_Para_Pixels rounded to the nearest integer.
int Px(double mm) {
    return static_cast<int>(Arredonda(Mm_Para_Pixels(mm)));
}

QFont Fonte_Regua() {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(11);
    f.setBold(true);
    return f;
}

// Horizontal ruler, 200 mm: a short mark every millimetre, a long one every fifth, and each
// centimetre's number centred on its mark, embossed.
QPixmap Regua_Horizontal(int comprimento) {
    QPixmap img(comprimento, Espessura_Regua);
    img.fill(CorParaQColor(Cinza_Regua));
    QPainter p(&img);
    const QFont fonte = Fonte_Regua();
    p.setFont(fonte);
    const QFontMetricsF m(fonte);
    const double h = m.height();
    const int topo = static_cast<int>(Arredonda(h - 2));
    const int base = topo + static_cast<int>(Arredonda(h));
    // The pixel length of one millimetre, taken from the rounded length of all 200 mm. Positions
    // add up as doubles and each mark is rounded on its own, so the marks do not drift. If Px(200)
    // is 756, a step is 3.78, and the 10th mark falls at 37.8, which rounds to 38.
    const double passo = static_cast<double>(Px(200)) / 200.0;
    double pos = 0;
    // Twenty centimetres of ten marks each. After the inner loop, x holds the centimetre's own
    // (10th) mark, where the number is centred.
    for (int n = 1; n <= 20; ++n) {
        int x = 0;
        for (int mm = 1; mm <= 10; ++mm) {
            pos += passo;
            x = static_cast<int>(Arredonda(pos));
            p.setPen(Qt::black);
            // The 5th and 10th millimetre marks start at topo. The others start 4 px lower, so
            // they are shorter.
            p.drawLine(x, (mm == 5 || mm == 10) ? topo : topo + 4, x, base);
        }
        const QString t = QString::number(n);
        // The number is centred on the mark. For example, a rounded advance of 13 gives 13 / 2 = 6
        // pixels to the left of x, by integer division.
        const int esquerda = x - static_cast<int>(Arredonda(m.horizontalAdvance(t))) / 2;
        // White first, then the same text in black one pixel right and down, which gives the
        // embossed look.
        p.setPen(Qt::white);
        p.drawText(QPointF(esquerda, m.ascent()), t);
        p.setPen(Qt::black);
        p.drawText(QPointF(esquerda + 1, 1 + m.ascent()), t);
    }
    return img;
}

// Vertical ruler, 300 mm.
QPixmap Regua_Vertical(int comprimento) {
    QPixmap img(Espessura_Regua, comprimento);
    img.fill(CorParaQColor(Cinza_Regua));
    QPainter p(&img);
    const QFont fonte = Fonte_Regua();
    p.setFont(fonte);
    const QFontMetricsF m(fonte);
    const int direita = Espessura_Regua;
    // The marks end at the right edge. Their left end leaves room for the width of two digits, so
    // the numbers up to 30 fit to the left of the long marks.
    const int esquerdaMarca =
        direita - static_cast<int>(Arredonda(m.horizontalAdvance(QStringLiteral("33"))));
    const double passo = static_cast<double>(Px(300)) / 300.0;
    double pos = 0;
    for (int n = 1; n <= 30; ++n) {
        int y = 0;
        for (int mm = 1; mm <= 10; ++mm) {
            pos += passo;
            y = static_cast<int>(Arredonda(pos));
            p.setPen(Qt::black);
            p.drawLine((mm == 5 || mm == 10) ? esquerdaMarca : esquerdaMarca + 4, y, direita, y);
        }
        const QString t = QString::number(n);
        // The number's box is centred vertically on the centimetre mark, and its text is drawn
        // from its baseline at topo + ascent.
        const int topo = y - static_cast<int>(Arredonda(m.height())) / 2;
        p.setPen(Qt::white);
        p.drawText(QPointF(0, topo + m.ascent()), t);
        p.setPen(Qt::black);
        p.drawText(QPointF(1, topo + 1 + m.ascent()), t);
    }
    return img;
}

}  // namespace

void frmDesenho::Monta_Superficie() {
    const QString dica = QStringLiteral("Escala aproximada em milimetros (na impressão)");
    picReguaHoriz = new QLabel(this);
    picReguaHoriz->setObjectName(QStringLiteral("picReguaHoriz"));
    picReguaHoriz->setToolTip(dica);
    picReguaVert = new QLabel(this);
    picReguaVert->setObjectName(QStringLiteral("picReguaVert"));
    picReguaVert->setToolTip(dica);
    lblReguas = new QLabel(this);
    lblReguas->setObjectName(QStringLiteral("lblReguas"));
    lblReguas->setAutoFillBackground(true);
    Define_Cor_Fundo(lblReguas, Cinza_Regua);

    picGrande = new QWidget(this);
    picGrande->setObjectName(QStringLiteral("picGrande"));
    picGrande->setAutoFillBackground(true);
    Define_Cor_Fundo(picGrande, 0x00FFFF);  // yellow
    picGrande->setVisible(false);
    // The surface is a child of the viewport, so moving it to negative offsets scrolls it under
    // the viewport's clipping.
    picFundo = new Superficie_Desenho(picGrande);
    picFundo->setAccessibleName(QStringLiteral("Desenho do cartão"));

    hscr = new QScrollBar(Qt::Horizontal, this);
    hscr->setObjectName(QStringLiteral("hscr"));
    vscr = new QScrollBar(Qt::Vertical, this);
    vscr->setObjectName(QStringLiteral("vscr"));
    // Both bars start with no range. Ajusta_Area sets their maximum to the overflow of the card.
    for (QScrollBar* s : {hscr, vscr}) {
        s->setMinimum(0);
        s->setMaximum(0);
        s->setPageStep(100);
        s->setSingleStep(1);
        s->setVisible(false);
    }
    // Dragging the thumb does what a change does: the surface follows the thumb.
    connect(hscr, &QScrollBar::valueChanged, this, [this] { hscr_Change(); });
    connect(vscr, &QScrollBar::valueChanged, this, [this] { vscr_Change(); });
    lblScroll = new QLabel(this);
    lblScroll->setObjectName(QStringLiteral("lblScroll"));
    lblScroll->setAutoFillBackground(true);
    Define_Cor_Fundo(lblScroll, 0xC0C0C0);
    lblScroll->resize(Espessura_Rolagem, Espessura_Rolagem);
    lblScroll->setVisible(false);
}

void frmDesenho::Desenha_Reguas() {
    // Fixed pixmap lengths, independent of the card. The scroll handlers slide these labels under
    // the corner box.
    picReguaHoriz->setPixmap(Regua_Horizontal(1100));
    picReguaHoriz->resize(1100, Espessura_Regua);
    picReguaVert->setPixmap(Regua_Vertical(1400));
    picReguaVert->resize(Espessura_Regua, 1400);
}

void frmDesenho::Posiciona_Paineis() {
    // Does nothing until the object panel exists.
    if (!picPropriedades)
        return;
    // The panel keeps its designed width against the right edge. At width 1000 this is max(588,
    // 786) = 786. At width 700 it stays at 588 and, being at least 214 wide, runs past the window.
    const int esquerda = std::max(Esquerda_Painel_Objeto, width() - Largura_Painel_Objeto);
    const int topo = std::max(Topo_Painel_Cartao, height() - Altura_Painel_Cartao);
    picPropriedades->setGeometry(esquerda, 0, std::max(width() - esquerda, Largura_Painel_Objeto),
                                 std::max(height(), topo));
    // The card panel spans at least 803 px and is at least 100 high, whatever the window size.
    picPropriedadesCartao->setGeometry(0, topo, std::max(width(), 803), std::max(height() - topo, 100));
    // The edit strip reaches down to the top of the card panel.
    picTlbEdicao->resize(picTlbEdicao->width(), topo - picTlbEdicao->y());
    picTlbArquivo->resize(std::max(width(), 800), picTlbArquivo->height());
    // The panels lie over the toolbar strips and the rulers; the card panel over the object panel.
    picPropriedades->raise();
    picPropriedadesCartao->raise();
}

// Reads the places of the panels and strips, so it needs Posiciona_Paineis to have run first.
void frmDesenho::Posiciona_Area() {
    const int direitaBarra = picTlbEdicao->x() + picTlbEdicao->width();
    const int baseBarra = picTlbArquivo->y() + picTlbArquivo->height();
    picReguaVert->move(direitaBarra, baseBarra + Espessura_Regua);
    picReguaHoriz->move(direitaBarra + Espessura_Regua, baseBarra);
    picGrande->move(picReguaHoriz->x(), picReguaVert->y());
    // The bars are placed with zero length first, because each bar's length depends on where the
    // other starts. The two resizes below then make hscr end at vscr and vscr end at hscr.
    hscr->setGeometry(picReguaHoriz->x(), picPropriedadesCartao->y() - Espessura_Rolagem, 0,
                      Espessura_Rolagem);
    vscr->setGeometry(picPropriedades->x() - Espessura_Rolagem, picReguaVert->y(), Espessura_Rolagem, 0);
    hscr->resize(vscr->x() - hscr->x(), Espessura_Rolagem);
    vscr->resize(Espessura_Rolagem, hscr->y() - vscr->y());
    lblReguas->setGeometry(picReguaVert->x(), picReguaHoriz->y(), Espessura_Regua, Espessura_Regua);
    // The pixels left for the viewport between the edit strip plus the vertical ruler and the
    // vertical bar. Ajusta_Area compares the card against this.
    larguraVisivel_ = vscr->x() - picTlbEdicao->width() - Espessura_Regua;
    alturaVisivel_ = hscr->y() - (picTlbArquivo->y() + picTlbArquivo->height() + Espessura_Regua);
    // The corner box and the strips stay over a ruler scrolled past them.
    lblReguas->raise();
    picTlbArquivo->raise();
    picTlbEdicao->raise();
    picPropriedades->raise();
    picPropriedadesCartao->raise();
}

void frmDesenho::Ajusta_tamanho() {
    picPropriedadesCartao->Mostra_Tamanho(cartao_.Largura_Cartao, cartao_.Altura_Cartao);
    limpa_Quadro();
    Ajusta_Area();
}

void frmDesenho::Ajusta_Area() {
    // A card of zero size still gets a 1×1 surface.
    const int w = std::max(Px(cartao_.Largura_Cartao), 1);
    const int h = std::max(Px(cartao_.Altura_Cartao), 1);
    picFundo->setGeometry(0, 0, w, h);
    Mostra_Area(true);
    hscr->setVisible(false);
    vscr->setVisible(false);
    lblScroll->setVisible(false);
    picGrande->resize(w, h);
    // When either side overflows, both bars and the corner box are shown together. The overflow
    // becomes the range. For a card 1000 px wide in 700 visible pixels, the maximum is 300, and
    // the thumb at 300 puts the surface at x = -300.
    if (w > larguraVisivel_) {
        picGrande->resize(larguraVisivel_, picGrande->height());
        hscr->setVisible(true);
        vscr->setVisible(true);
        lblScroll->setVisible(true);
        hscr->setMaximum(w - larguraVisivel_);
        hscr->setEnabled(true);
    } else {
        hscr->setMaximum(0);
        hscr->setEnabled(false);
    }
    if (h > alturaVisivel_) {
        picGrande->resize(picGrande->width(), alturaVisivel_);
        hscr->setVisible(true);
        vscr->setVisible(true);
        lblScroll->setVisible(true);
        vscr->setMaximum(h - alturaVisivel_);
        vscr->setEnabled(true);
    } else {
        vscr->setMaximum(0);
        vscr->setEnabled(false);
    }
    // setValue emits valueChanged only when the value changes. The handlers are therefore called
    // directly, so the surface and rulers are re-placed even when a bar was already at 0.
    hscr->setValue(0);
    vscr->setValue(0);
    hscr_Change();
    vscr_Change();
    // The bars are re-placed against the viewport's actual edges, replacing the places
    // Posiciona_Area gave them.
    hscr->setGeometry(picGrande->x(), picGrande->y() + picGrande->height(), picGrande->width(),
                      Espessura_Rolagem);
    vscr->setGeometry(picGrande->x() + picGrande->width(), picGrande->y(), Espessura_Rolagem,
                      picGrande->height());
    lblScroll->move(vscr->x(), hscr->y());
}

void frmDesenho::Ajusta_Imagem_Fundo() {
    const QImage& real = cartao_.Fundo;
    // Without a picture, or with a surface of no size, any earlier background is removed.
    if (real.isNull() || picFundo->width() < 1 || picFundo->height() < 1) {
        picFundo->Remove_Fundo();
        return;
    }
    // Stretched over the whole surface; the picture's proportions are not kept.
    picFundo->Define_Fundo(Estica_Imagem(real, picFundo->size(), picFundo->Contexto().Modo_Impressao)
                               .convertToFormat(QImage::Format_RGB32));
}

// The surface moves left by the thumb's value. The ruler moves by the same amount from the corner
// box's right edge, so its zero stays over the card's left edge. A value of 120 puts both 120 px
// to the left.
void frmDesenho::hscr_Change() {
    picFundo->move(-hscr->value(), picFundo->y());
    picReguaHoriz->move(lblReguas->x() + lblReguas->width() - hscr->value(), picReguaHoriz->y());
}

// The same as hscr_Change, vertically, measured from the corner box's bottom edge.
void frmDesenho::vscr_Change() {
    picFundo->move(picFundo->x(), -vscr->value());
    picReguaVert->move(picReguaVert->x(), lblReguas->y() + lblReguas->height() - vscr->value());
}

}  // namespace vestrel
