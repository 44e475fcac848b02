/*
 * Moves panels with the mouse by keeping a grab point inside the panel and placing the panel so
 * that point stays under the cursor, in the parent's coordinates. A drag can begin on the panel's
 * own surface, either at the press when arrastaNoClique is set or at the first move with the left
 * button alone. It can also begin on the handle, which passes global positions into IniciaArrasto,
 * SegueArrasto and TerminaArrasto. Every move asks podeMover again. When podeMover is unset or
 * returns false, or another button is also held, the drag stops at once.
 */
#include "register/PainelMovel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

namespace vestrel {

PainelMovel::PainelMovel(QWidget* pai) : QFrame(pai) {}

void PainelMovel::DefinirImagem(const QImage& imagem) {
    imagem_ = imagem;
    update();
}

void PainelMovel::paintEvent(QPaintEvent* e) {
    QFrame::paintEvent(e);
    if (!imagem_.isNull()) {
        QPainter p(this);
        p.drawImage(QPoint(0, 0), imagem_);
    }
}

void PainelMovel::IniciaArrasto(const QPoint& global) {
    arrastando_ = true;
    // The grab point is kept in the panel's own coordinates and subtracted from the cursor in the
    // parent's coordinates. Grabbed at (10, 5) with the cursor at parent point (200, 100), the
    // panel moves to (190, 95).
    pega_ = mapFromGlobal(global);
    raise();
}

void PainelMovel::SegueArrasto(const QPoint& global) {
    // A panel with no parent has no coordinates to move within, so it stays where it is.
    if (!arrastando_ || !parentWidget())
        return;
    move(parentWidget()->mapFromGlobal(global) - pega_);
}

void PainelMovel::mousePressEvent(QMouseEvent* e) {
    // The grab point is taken at every press, even when the drag does not start here. A drag that
    // begins at the first move therefore still holds the point where the button went down.
    pega_ = e->position().toPoint();
    arrastando_ = false;
    if (arrastaNoClique && e->buttons() == Qt::LeftButton && Pode())
        IniciaArrasto(e->globalPosition().toPoint());
    QFrame::mousePressEvent(e);
}

void PainelMovel::mouseMoveEvent(QMouseEvent* e) {
    // The comparison is exact: with the right button held as well as the left, this is not a drag,
    // and any drag in progress ends.
    if (e->buttons() != Qt::LeftButton || !Pode()) {
        arrastando_ = false;
        return;
    }
    if (!arrastando_) {
        arrastando_ = true;
        raise();
    }
    SegueArrasto(e->globalPosition().toPoint());
}

void PainelMovel::mouseReleaseEvent(QMouseEvent* e) {
    arrastando_ = false;
    QFrame::mouseReleaseEvent(e);
}

AlcaMovel::AlcaMovel(PainelMovel* painel, int indice) : QWidget(painel), painel_(painel), indice_(indice) {
    setGeometry(0, 0, 15, 14);
    setCursor(Qt::SizeAllCursor);
    setToolTip(QStringLiteral("Arraste para mover"));
    hide();
}

void AlcaMovel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(5, 4), 8);
    g.setColorAt(0, QColor(255, 255, 200));
    g.setColorAt(1, QColor(230, 190, 0));
    p.setBrush(g);
    p.setPen(QColor(120, 90, 0));
    p.drawEllipse(QRectF(1, 1, 12, 12));
}

void AlcaMovel::mousePressEvent(QMouseEvent* e) {
    arrastando_ = false;
    // The press only records where the button went down. A click with no movement never raises or
    // moves the panel; the first move passes this point to IniciaArrasto, so the panel is grabbed
    // where the press was.
    inicio_ = e->globalPosition().toPoint();
    e->accept();
}

void AlcaMovel::mouseMoveEvent(QMouseEvent* e) {
    // podeMover is checked for being set before it is called; an unset one means the panel may not
    // move.
    const bool pode = painel_->podeMover && painel_->podeMover();
    if (e->buttons() != Qt::LeftButton || !pode) {
        arrastando_ = false;
        return;
    }
    if (!arrastando_) {
        painel_->IniciaArrasto(inicio_);
        arrastando_ = true;
    }
    painel_->SegueArrasto(e->globalPosition().toPoint());
}

void AlcaMovel::mouseReleaseEvent(QMouseEvent*) {
    arrastando_ = false;
    painel_->TerminaArrasto();
}

}  // namespace vestrel
