#pragma once
// Picture, colour and printer procedures shared by the windows: JPEG save, crop, fit into
// a box, gradient, colour channels and printer presence. Widget-free: the windows hand in
// their pictures and sizes and put the results back into their boxes.

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>

namespace vestrel {

// Saves the picture as a JPEG file at quality 80, written to a temporary file in the same
// folder and renamed into place, so a failed save leaves nothing behind. An existing target
// is refused unless `substituir` is set, in which case it is replaced only once the new file
// is complete. False with a Portuguese reason in `erro` on failure.
bool Grava_Jpeg(const QImage& imagem, const QString& caminho, QString* erro = nullptr,
                bool substituir = false);

// The part of the picture that starts at (x, y) and measures largura x altura, drawn at
// (0, 0) of a picture of that size; what lies outside the source shows `fundo`.
// A null picture when the size is not positive.
QImage Corta_Foto(const QImage& foto, int x, int y, int largura, int altura, const QColor& fundo = Qt::white);

// Size the target box takes when the source picture is fitted into it. Not proportional:
// the target keeps its size. Proportional: h = source height x target width / source width
// (halves to even); when h fits the target's height the box becomes h high, otherwise
// w = source width x target height / source height and the box becomes w wide.
// An empty source or target leaves the target as it is.
QSize Encaixa_Tamanho(const QSize& alvo, const QSize& fonte, bool proporcional);

// Draws the source into the target box: `alvo` becomes the box's new size (a fit only ever
// shrinks it) and the result is the box's new picture, drawn from its top-left corner.
// A null picture, with `alvo` unchanged, when the source is empty.
QImage Encaixa_Imagem(const QImage& fonte, QSize& alvo, bool proporcional);

// Paints a two-colour gradient: direction exactly "H" draws horizontal lines (top to
// bottom), anything else vertical ones (left to right). Line t (1..N) gets the colour
// first + t x (second - first) / N, so line N has the second colour and row or column 0
// keeps what it had.
void Degrade(QImage& superficie, const QString& direcao, int r1, int g1, int b1, int r2, int g2, int b2);

// Splits a 24-bit colour (red in the low byte) into its channels.
void Separa_RGB(int16_t& vermelho, int16_t& verde, int16_t& azul, uint32_t cor);

// True when a printer (or PDF output) is available.
bool Tem_Impressora();

}  // namespace vestrel
