/*
 * Paints one side of a card and forwards the mouse on it. Pinta fills the repaint area white,
 * draws the background unscaled at the origin, then draws each live object from index 1 upward,
 * with the selection contour and handles last. Box pictures are kept in caixas_, with prontas_
 * saying which ones are current; Imagem_Objeto composes them only when needed, and
 * Redesenha_Objeto and Redesenha_Tudo mark them stale. A press picks a target through Alvo_Em and
 * keeps it in alvo_ until the last button is released, and every event for that target goes to the
 * Mouse_Superficie listener.
 */
#include "designer/editor/Superficie_Desenho.h"

#include "designer/model/Vistas_Objeto.h"

#include "designer/model/Geometria_Objetos.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace vestrel {

// Opaque painting is allowed because Pinta fills the whole requested area first. Mouse tracking
// delivers moves with no button held, which the hover cursor needs.
Superficie_Desenho::Superficie_Desenho(QWidget* pai) : QWidget(pai) {
    setObjectName(QStringLiteral("picFundo"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
}

// The card is not owned. Every kept picture is dropped because its index refers to the previous
// card.
void Superficie_Desenho::Define_Cartao(const Cartao* cartao) {
    cartao_ = cartao;
    Redesenha_Tudo();
}

void Superficie_Desenho::Redesenha_Tudo() {
    // Both lists are emptied together; Imagem_Objeto and Redesenha_Objeto grow them again as
    // indices are used.
    caixas_.clear();
    prontas_.clear();
    update();
}

// A negative index is ignored. The lists grow to i + 1 with new entries not ready (size 3 and i =
// 5 gives size 6, entries 3 to 5 stale). The picture is only dropped here and is composed again by
// Imagem_Objeto at the next paint.
void Superficie_Desenho::Redesenha_Objeto(int i) {
    if (i < 0)
        return;
    if (prontas_.size() <= i) {
        prontas_.resize(i + 1, false);
        caixas_.resize(i + 1);
    }
    prontas_[i] = false;
    caixas_[i] = QImage();
    // The old and the new place both need painting: the whole surface is repainted, which
    // only copies the kept pictures.
    update();
}

// With no card or an index outside Objetos, this returns a shared null image. The reference points
// into caixas_, so it should be used before anything resizes or clears the lists.
const QImage& Superficie_Desenho::Imagem_Objeto(int i) {
    static const QImage vazia;
    if (!cartao_ || i < 0 || i >= cartao_->Objetos.size())
        return vazia;
    if (prontas_.size() <= i) {
        prontas_.resize(i + 1, false);
        caixas_.resize(i + 1);
    }
    if (!prontas_[i]) {
        // Composition reads the shared contexto_, which holds the print mode, marker colours and
        // field list the window sets, and uses the shared buffer_.
        caixas_[i] = Imagem_Objeto_Tela(cartao_->Objetos[i], contexto_, buffer_);
        prontas_[i] = true;
    }
    return caixas_[i];
}

// The picture is drawn unscaled at (0,0), so the caller passes it already stretched to the
// surface.
void Superficie_Desenho::Define_Fundo(const QImage& fundoEsticado) {
    fundo_ = fundoEsticado;
    update();
}

void Superficie_Desenho::Pinta(QPainter& p, const QRect& area) {
    p.fillRect(area, Qt::white);
    if (!fundo_.isNull())
        p.drawImage(QPoint(0, 0), fundo_);
    if (!cartao_)
        return;
    // The bound is the smaller of Total_Objetos and the last list index. For example,
    // Total_Objetos 10 with 6 records gives 5. Index 0 is never painted.
    const int ultimo = std::min<int>(cartao_->Total_Objetos, static_cast<int>(cartao_->Objetos.size()) - 1);
    for (int i = 1; i <= ultimo; ++i) {
        if (!cartao_->Objeto_Vivo(i))
            continue;
        const Objeto_Cartao& o = cartao_->Objetos[i];
        // Lines and shapes are drawn directly, with no kept picture and no area test.
        if (o.Tipo == Tipo_Objeto::RETA || o.Tipo == Tipo_Objeto::FORMAS) {
            Desenha_Objeto_Tela(p, o, QImage());
            continue;
        }
        const QRect caixa = Le_Caixa(o).Retangulo();
        // Boxes outside the repaint area are skipped, so their pictures are not composed.
        if (!area.intersects(caixa))
            continue;
        const QImage& imagem = Imagem_Objeto(i);
        if (!imagem.isNull() && imagem.size() != caixa.size()) {
            // A box being resized shows its old drawing until it is composed again at its size.
            p.save();
            // The clip stops a larger old picture from spilling out of the new box, and the white
            // fill covers what a smaller one leaves bare.
            p.setClipRect(caixa);
            p.fillRect(caixa, Qt::white);
            p.drawImage(caixa.topLeft(), imagem);
            p.restore();
            continue;
        }
        Desenha_Objeto_Tela(p, o, imagem);
    }
    Pinta_Selecao(p);
}

void Superficie_Desenho::Pinta_Selecao(QPainter& p) {
    // Antialiasing is off so the 1-pixel dashed contour and the handles stay on whole pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    if (Contorno_Visivel) {
        QPen borda(QColor(64, 64, 64), 1, Qt::DashLine);
        p.setPen(borda);
        p.setBrush(Qt::NoBrush);
        // Shrinking by one keeps the right and bottom edges of the 1-pixel pen inside Contorno.
        p.drawRect(Contorno.adjusted(0, 0, -1, -1));
        for (int k = 0; k < 8; ++k) {
            // Handles 3, 4 and 5 are drawn darker; mouseMoveEvent gives these same handles the
            // resize cursors.
            const bool redimensiona = k == 3 || k == 4 || k == 5;
            const QColor cor = redimensiona ? QColor(128, 128, 128) : QColor(192, 192, 192);
            const QRectF r(lblQ[k], QSizeF(Lado_Alca, Lado_Alca));
            p.fillRect(r, cor);
            p.setPen(QColor(32, 32, 32));
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
    }
    if (Alcas_Reta_Visiveis) {
        for (const QPointF& a : lblR1) {
            const QRectF r(a, QSizeF(Lado_Alca, Lado_Alca));
            p.fillRect(r, QColor(96, 96, 96));
        }
    }
}

// Indices below 1, indices past the list and empty boxes are ignored. The filled picture is
// flagged ready, so Imagem_Objeto does not compose over it until Redesenha_Objeto clears the flag.
void Superficie_Desenho::Mostra_Marcador(int i, uint32_t cor) {
    if (!cartao_ || i < 1 || i >= cartao_->Objetos.size())
        return;
    if (prontas_.size() <= i) {
        prontas_.resize(i + 1, false);
        caixas_.resize(i + 1);
    }
    const Caixa_Objeto c = Le_Caixa(cartao_->Objetos[i]);
    if (c.Largura < 1 || c.Altura < 1)
        return;
    QImage img(c.Largura, c.Altura, QImage::Format_RGB32);
    // The low byte is red, then green, then blue. For example, 15790280 (0xF0F0C8) gives red 200,
    // green 240, blue 240.
    img.fill(QColor(cor & 0xFF, (cor >> 8) & 0xFF, (cor >> 16) & 0xFF));
    caixas_[i] = img;
    prontas_[i] = true;
    update();
}

// While moverFixo_ is set, the hover code in mouseMoveEvent returns early, so this cursor stays.
void Superficie_Desenho::Ponteiro_Mover(bool mover) {
    moverFixo_ = mover;
    setCursor(mover ? Qt::SizeAllCursor : Qt::ArrowCursor);
}

// Selection handles are tested from 7 down to 0, then line handles from 1 down to 0, so the higher
// index wins where handles overlap. A box counts only when Caixa_Em gives more than 0; otherwise
// the surface gets index 0.
Superficie_Desenho::Alvo Superficie_Desenho::Alvo_Em(QPointF ponto, int& indice) const {
    auto dentro = [&ponto](const QPointF& canto) { return Na_Alca(canto, ponto); };
    if (Contorno_Visivel)
        for (int k = 7; k >= 0; --k)
            if (dentro(lblQ[k])) {
                indice = k;
                return Alvo::Alca;
            }
    if (Alcas_Reta_Visiveis)
        for (int k = 1; k >= 0; --k)
            if (dentro(lblR1[k])) {
                indice = k;
                return Alvo::Alca_Reta;
            }
    if (cartao_) {
        indice = Caixa_Em(*cartao_, ponto);
        if (indice > 0)
            return Alvo::Caixa;
    }
    indice = 0;
    return Alvo::Fundo;
}

void Superficie_Desenho::mousePressEvent(QMouseEvent* evento) {
    if (!ouvinte_ || !cartao_)
        return;
    const QPointF p = evento->position();
    // A target is picked only when none is held, so a second button pressed during a drag reaches
    // the first target.
    if (alvo_ == Alvo::Nenhum)
        alvo_ = Alvo_Em(p, alvoIndice_);
    switch (alvo_) {
        case Alvo::Alca:
            ouvinte_->lblQ_MouseDown(alvoIndice_, evento->buttons(), p - lblQ[alvoIndice_]);
            break;
        case Alvo::Alca_Reta:
            ouvinte_->lblR1_MouseDown(alvoIndice_, evento->buttons(), p - lblR1[alvoIndice_]);
            break;
        case Alvo::Caixa: {
            // The corner is read from the current record, so positions follow the box as it moves.
            const QPoint canto = Le_Caixa(cartao_->Objetos[alvoIndice_]).Retangulo().topLeft();
            ouvinte_->pic_MouseDown(alvoIndice_, evento->buttons(), p - QPointF(canto));
            break;
        }
        case Alvo::Fundo:
            ouvinte_->picFundo_MouseDown(evento->buttons(), p);
            break;
        case Alvo::Nenhum:
            break;
    }
}

void Superficie_Desenho::mouseMoveEvent(QMouseEvent* evento) {
    if (!ouvinte_ || !cartao_)
        return;
    const QPointF p = evento->position();
    if (alvo_ == Alvo::Nenhum) {
        // Hovering: the pointer of what lies under it.
        if (moverFixo_)
            return;
        int k = 0;
        Qt::CursorShape forma = Qt::ArrowCursor;
        if (Alvo_Em(p, k) == Alvo::Alca)
            forma = k == 3   ? Qt::SizeHorCursor
                    : k == 4 ? Qt::SizeFDiagCursor
                    : k == 5 ? Qt::SizeVerCursor
                             : Qt::ArrowCursor;
        if (cursor().shape() != forma)
            setCursor(forma);
        return;
    }
    switch (alvo_) {
        case Alvo::Alca:
            ouvinte_->lblQ_MouseMove(alvoIndice_, evento->buttons(), p - lblQ[alvoIndice_]);
            break;
        case Alvo::Alca_Reta:
            ouvinte_->lblR1_MouseMove(alvoIndice_, evento->buttons(), p - lblR1[alvoIndice_]);
            break;
        case Alvo::Caixa:
            // The index is checked against the list before the record is read; when it is out of
            // range, the move is dropped.
            if (alvoIndice_ < cartao_->Objetos.size()) {
                const QPoint canto = Le_Caixa(cartao_->Objetos[alvoIndice_]).Retangulo().topLeft();
                ouvinte_->pic_MouseMove(alvoIndice_, evento->buttons(), p - QPointF(canto));
            }
            break;
        case Alvo::Fundo:
            ouvinte_->picFundo_MouseMove(evento->buttons(), p);
            break;
        case Alvo::Nenhum:
            break;
    }
}

void Superficie_Desenho::mouseReleaseEvent(QMouseEvent* evento) {
    if (!ouvinte_ || !cartao_ || alvo_ == Alvo::Nenhum)
        return;
    // The drag ends with the last button let go.
    if (evento->buttons() != Qt::NoButton)
        return;
    // The target is copied and cleared before the listener is called, so the handler runs with no
    // drag held.
    const Alvo alvo = alvo_;
    const int i = alvoIndice_;
    alvo_ = Alvo::Nenhum;
    alvoIndice_ = 0;
    switch (alvo) {
        case Alvo::Alca:
            ouvinte_->lblQ_MouseUp(i);
            break;
        case Alvo::Alca_Reta:
            ouvinte_->lblR1_MouseUp(i);
            break;
        case Alvo::Caixa: {
            // The position stays (0,0) when the index is past the list.
            QPointF dentro;
            if (i < cartao_->Objetos.size())
                dentro = evento->position() - QPointF(Le_Caixa(cartao_->Objetos[i]).Retangulo().topLeft());
            ouvinte_->pic_MouseUp(i, dentro);
            break;
        }
        case Alvo::Fundo:
            ouvinte_->picFundo_MouseUp();
            break;
        case Alvo::Nenhum:
            break;
    }
}

void Superficie_Desenho::paintEvent(QPaintEvent* evento) {
    QPainter p(this);
    Pinta(p, evento->rect());
}

// The image is at least 1 x 1, so a zero-size widget still gives a valid image.
QImage Superficie_Desenho::Captura() {
    QImage img(std::max(width(), 1), std::max(height(), 1), QImage::Format_RGB32);
    QPainter p(&img);
    Pinta(p, img.rect());
    return img;
}

}  // namespace vestrel
