#pragma once
// The text buffer in which every TEXTO and CAMPO object is composed upright before it is copied,
// rotated for the vertical orientations, into its target: the object's box on the design surface
// or the card picture of a print run. Also the frames drawn around such objects and the outline of
// FORMAS shapes at print scale.
//
// The buffer is an off-screen picture at 96 pixels per inch (font sizes in points convert to
// pixels as on the design surface) whose background is pure white whatever the desktop theme, so
// that transparent objects drop exactly the pixels that stayed untouched.

#include "designer/model/Objeto_Cartao.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace vestrel {

// Lets pending window events run during long copies (every 50 pixel columns). Empty: none run;
// the window that runs a print gives one, worker threads none.
using Bomba_Eventos = std::function<void()>;

// Design-surface pixels per inch, whatever the screen.
inline constexpr double Pixels_Por_Polegada = 96.0;
inline double Mm_Para_Pixels(double mm) {
    return mm * Pixels_Por_Polegada / 25.4;
}
inline double Pixels_Para_Mm(double px) {
    return px * 25.4 / Pixels_Por_Polegada;
}

// A white 32-bit picture at 96 pixels per inch, at least 1 x 1 pixels.
QImage Imagem_Branca(int largura, int altura);

class Buffer_Texto {
public:
    static constexpr uint32_t Cor_Fundo = 0xFFFFFF;

    Buffer_Texto();

    // Clears the buffer to its background and puts the drawing position at (0, 0).
    void Limpa();
    // Gives the buffer a size in whole pixels (at least 1 x 1), cleared.
    void Dimensiona(int largura, int altura);

    int Largura() const { return imagem_.width(); }
    int Altura() const { return imagem_.height(); }
    const QImage& Imagem() const { return imagem_; }
    QImage& Imagem() { return imagem_; }

    // Font and pen state.
    QString Nome_Fonte = QStringLiteral("Arial");
    int Tamanho_Fonte = 8;  // points
    bool Negrito = false;
    bool Italico = false;
    bool Texto_Transparente = false;  // off: text runs paint their cells with the background first
    uint32_t Cor_Texto = 0;           // text and pen colour (0x00BBGGRR)
    int Largura_Caneta = 1;
    double Pos_X = 0;  // drawing position: top-left corner of the next text run
    double Pos_Y = 0;

    // The font in force, sized for the buffer's resolution.
    QFont Fonte() const;
    // Width of a text and height of its line in the font in force, in pixels.
    double Largura_Texto(const QString& texto) const;
    double Altura_Texto(const QString& texto) const;
    // Writes a text run at the drawing position and moves the position past it.
    void Escreve(const QString& texto);

    // Font set-up: an empty (blank) name or a size of 0 or less keeps the current one; the
    // transparent flag is accepted and the text is always written opaque.
    void Prepara_picVertical2(const QString& FontName, int FontSize, int FontBold, int FontItalic,
                              int FontTransparent, uint32_t ForeColor);
    // Copies the font settings of another buffer (the design box's font).
    void Prepara_picVertical(const Buffer_Texto& outro);

private:
    // The font and its metrics for the font in force and the buffer's resolution, made anew only
    // when one of them changes.
    const QFontMetricsF& Metricas() const;

    QImage imagem_;
    // What a buffer keeps between the objects it composes: the pictures of the last sizes asked
    // for (a card's objects take turns) and the font in force with its metrics. Not copied: a
    // copy (a drawing thread's renderer) makes its own.
    struct Guardados {
        Guardados() = default;
        Guardados(const Guardados&) {}
        Guardados& operator=(const Guardados&) {
            Imagens.clear();
            Metricas.reset();
            Fonte.reset();
            return *this;
        }
        QList<QImage> Imagens;
        QString Nome;
        int Tamanho = 0;
        bool Negrito = false;
        bool Italico = false;
        int Dpi = 0;
        std::optional<QFont> Fonte;
        std::optional<QFontMetricsF> Metricas;
    };
    mutable Guardados guardados_;
};

// Sizing at screen scale: the box's size, width and height exchanged for a vertical orientation.
void Inicializa_picVertical(Buffer_Texto& buffer, int larguraCaixa, int alturaCaixa, int16_t Orientacao);
// Sizing at print scale: Largura x Escala_X by Altura x Escala_Y (exchanged when vertical).
void Inicializa_picVertical2(Buffer_Texto& buffer, const Objeto_Cartao& obj, double Escala_X,
                             double Escala_Y);

// Draws the object's frame (Tipo_Moldura) into the buffer with pen Espessura in Cor_Linha. For a
// CAMPO the top edge sits a quarter of the title line's height down, and the title font stays in
// the buffer. Style 0 (and any unknown style) draws nothing and changes nothing.
void Moldura_Objeto(Buffer_Texto& buffer, const Objeto_Cartao& obj, double Escala_X);

// Copy at screen scale into the object's box: orientation 0 paints the buffer at (0, 0); any other
// code rotates every pixel (code 2 clockwise, any other counter-clockwise). No transparency.
void Vertical_Horizontal(const Buffer_Texto& buffer, QImage& caixa, int16_t Orientacao,
                         const Bomba_Eventos& bomba);

// Copy at print scale into the card picture at (Xp, Yp) floored: orientation 0 as it is, 1 a
// quarter turn counter-clockwise, 2 clockwise, any other code copies nothing. With
// Fundo_Transparente set, pure white pixels are skipped. Pixels outside the picture are dropped.
void Vertical_Horizontal2(const Buffer_Texto& buffer, QImage& destino, const Objeto_Cartao& obj, double Xp,
                          double Yp, const Bomba_Eventos& bomba);

// The card pixels the object's box holds wholly past the buffer Vertical_Horizontal2 put at (Xp, Yp),
// filled as the buffer's blank (left alone with Fundo_Transparente, whose blank is not copied). The
// buffer lies at the floor of the box's place with its size rounded, so a box whose end falls
// within a pixel may hold one more row or column, the last wholly its own: left unpainted, it
// showed what lay under the box between it and the object after it.
void Completa_Caixa2(const Buffer_Texto& buffer, QImage& destino, const Objeto_Cartao& obj, double Xp,
                     double Yp, double Escala_X, double Escala_Y);

// Outline of a FORMAS object on the card picture at (Xo, Yo): its size quantised to whole
// millimetres of the scaled design, corners by Tipo_Moldura (1 square, 2 0.2 x height, 3/4/5 10,
// 20 and 30 pixels), pen Espessura pixels in Cor_Linha; the inside stays untouched.
void Desenha_Moldura(QImage& destino, const Objeto_Cartao& obj, double Xo, double Yo, double Escala_X,
                     double Escala_Y);

}  // namespace vestrel
