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

namespace vestrel {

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

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    void Pinta(QPainter& p, const QRect& area);

    const Cartao* cartao_ = nullptr;
    Contexto_Tela contexto_;
    Buffer_Texto buffer_;
    QImage fundo_;
    QList<QImage> caixas_;
    QList<bool> prontas_;
};

}  // namespace vestrel
