#pragma once
// The design surface `picFundo`: one side of the card at screen scale. It paints the
// background stretched over its whole area and then every live object of the card model in
// index order (the print order), lines and frames included. Each object box is composed once
// (Escreve_Objeto) and kept until the object changes; a repaint only copies the kept pictures.
// Hit-testing and the selection contour work in the same design pixels as the model.

#include "designer/model/Objeto_Cartao.h"
#include "designer/render/BufferTexto.h"
#include "designer/render/Desenho_Tela.h"

#include <QImage>
#include <QList>
#include <QWidget>
#include <array>

class QMouseEvent;

namespace vestrel {

// The mouse on the surface as the designer sees it: presses, moves and releases on an object's
// box, on a selection handle, on a line-end handle, or on the surface itself (where no box is).
// Positions inside a box or handle are relative to its top-left corner; on the surface they are
// surface pixels. A press decides which of them gets the moves and the release that follow.
class Mouse_Superficie {
public:
    virtual ~Mouse_Superficie() = default;
    virtual void pic_MouseDown(int indice, Qt::MouseButtons botoes, QPointF dentro) = 0;
    virtual void pic_MouseMove(int indice, Qt::MouseButtons botoes, QPointF dentro) = 0;
    virtual void pic_MouseUp(int indice, QPointF dentro) = 0;
    virtual void lblQ_MouseDown(int alca, Qt::MouseButtons botoes, QPointF dentro) = 0;
    virtual void lblQ_MouseMove(int alca, Qt::MouseButtons botoes, QPointF dentro) = 0;
    virtual void lblQ_MouseUp(int alca) = 0;
    virtual void lblR1_MouseDown(int alca, Qt::MouseButtons botoes, QPointF dentro) = 0;
    virtual void lblR1_MouseMove(int alca, Qt::MouseButtons botoes, QPointF dentro) = 0;
    virtual void lblR1_MouseUp(int alca) = 0;
    virtual void picFundo_MouseDown(Qt::MouseButtons botoes, QPointF ponto) = 0;
    virtual void picFundo_MouseMove(Qt::MouseButtons botoes, QPointF ponto) = 0;
    virtual void picFundo_MouseUp() = 0;
};

class Superficie_Desenho : public QWidget {
    Q_OBJECT
public:
    explicit Superficie_Desenho(QWidget* pai = nullptr);

    // The card shown (not owned; the designer's document).
    void Define_Cartao(const Cartao* cartao);
    Contexto_Tela& Contexto() { return contexto_; }

    // Composes the box of object i again from its record and repaints its place.
    void Redesenha_Objeto(int i);
    // Forgets every composed box (a new design) and repaints.
    void Redesenha_Tudo();
    // The kept box picture of object i (composed on demand); null for lines and frames.
    const QImage& Imagem_Objeto(int i);

    // The background as it is drawn on the surface (the stretched picture); null: none.
    void Define_Fundo(const QImage& fundoEsticado);
    void Remove_Fundo() { Define_Fundo(QImage()); }
    const QImage& Fundo() const { return fundo_; }

    // Renders the whole surface as it is shown (for tests and benchmarks).
    QImage Captura();

    // Shows object i with its marker colour until it is first composed (a new box).
    void Mostra_Marcador(int i, uint32_t cor);

    // ---- the selection on the surface ----
    void Define_Ouvinte(Mouse_Superficie* ouvinte) { ouvinte_ = ouvinte; }
    // The contour `imgContorno` and its eight handles `lblQ` (top-left corners, 5 x 5).
    QRectF Contorno;
    std::array<QPointF, 8> lblQ{};
    bool Contorno_Visivel = false;
    // The line-end handles `lblR1` (top-left corners, 5 x 5).
    std::array<QPointF, 2> lblR1{};
    bool Alcas_Reta_Visiveis = false;
    // The four-way move pointer while a picked line or frame is held.
    void Ponteiro_Mover(bool mover);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    void Pinta(QPainter& p, const QRect& area);
    void Pinta_Selecao(QPainter& p);
    enum class Alvo { Nenhum, Caixa, Alca, Alca_Reta, Fundo };
    // What lies under a point: a handle first, then a box, then the surface.
    Alvo Alvo_Em(QPointF ponto, int& indice) const;

    Mouse_Superficie* ouvinte_ = nullptr;
    Alvo alvo_ = Alvo::Nenhum;  // what the press went to, until the release
    int alvoIndice_ = 0;
    bool moverFixo_ = false;

    const Cartao* cartao_ = nullptr;
    Contexto_Tela contexto_;
    Buffer_Texto buffer_;
    QImage fundo_;
    QList<QImage> caixas_;
    QList<bool> prontas_;
};

}  // namespace vestrel
