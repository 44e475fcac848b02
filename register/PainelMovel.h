#pragma once
// The movable panels of the main window and their drag handles (small yellow balls).
// A panel moves with the mouse while the window's move mode is on: a drag with the left
// button alone over the panel's own surface or its handle carries the panel along.

#include <QFrame>
#include <QImage>
#include <functional>

namespace vestrel {

class PainelMovel : public QFrame {
    Q_OBJECT
public:
    explicit PainelMovel(QWidget* pai = nullptr);

    // Asked at every drag: may the panel move now?
    std::function<bool()> podeMover;
    // The drag starts at the press already (otherwise at the first move with the button down).
    bool arrastaNoClique = false;

    // A picture drawn from the top-left corner (photo boxes); an empty one clears it.
    void DefinirImagem(const QImage& imagem);
    const QImage& Imagem() const { return imagem_; }

    // Used by the handles: start, follow and end a drag from a global mouse position.
    void IniciaArrasto(const QPoint& global);
    void SegueArrasto(const QPoint& global);
    void TerminaArrasto() { arrastando_ = false; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool Pode() const { return podeMover && podeMover(); }
    QImage imagem_;
    bool arrastando_ = false;
    QPoint pega_;  // grab point inside the panel
};

// The handle of one panel (15 x 14, at its top-left corner, hidden until move mode).
class AlcaMovel : public QWidget {
    Q_OBJECT
public:
    AlcaMovel(PainelMovel* painel, int indice);
    int Indice() const { return indice_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    PainelMovel* painel_;
    int indice_;
    bool arrastando_ = false;
    QPoint inicio_;  // where the button went down
};

}  // namespace vestrel
