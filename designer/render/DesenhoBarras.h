#pragma once
// Drawing of Code 39 and Interleaved 2 of 5 barcodes as rows of filled boxes, without
// antialiasing. Every width is in pixels of the target; positions accumulate unrounded and each
// element covers the whole pixels between its rounded left and right edges, so the next element
// starts exactly where the previous one ended.

#include <QImage>
#include <QList>
#include <QString>
#include <cstdint>

namespace vestrel {

// One element of a barcode: from X, Largura wide (target pixels, unrounded), in Cor.
struct Elemento_Barras {
    double X = 0;
    double Largura = 0;
    uint32_t Cor = 0;
    bool Barra = false;  // a bar (else a space or the closing box)
};

// The elements of the two symbologies from x, in drawing order, as the procedures below draw
// them (same arguments); an output that draws bars itself takes them from here.
QList<Elemento_Barras> Elementos_Codigo39(const QString& texto, double x, uint32_t corBarra,
                                          uint32_t corEspaco, double barraGrossa, double barraFina,
                                          double espacoGrosso, double espacoFino);
QList<Elemento_Barras> Elementos_2de5(const QString& texto, double x, uint32_t corBarra, uint32_t corEspaco,
                                      double barraGrossa, double barraFina, double espacoGrosso,
                                      double espacoFino);
// Fills each element over [y, y + altura), every edge rounded to the nearest pixel.
void Desenha_Elementos(const QList<Elemento_Barras>& elementos, QImage& alvo, double y, double altura);

// Code 39: start character, the text (upper case), stop character, then a white closing box one
// narrow space wide. Each character is preceded by one narrow space (the gap between characters);
// a wide space is drawn as two narrow spaces. Characters without a pattern ("#", "*", "@" and any
// other) draw nothing, not even their gap. The wide space width is accepted and not used.
void Desenha_Codigo39(const QString& texto, QImage& alvo, double x, double y, double altura,
                      uint32_t corBarra, uint32_t corEspaco, double barraGrossa, double barraFina,
                      double espacoGrosso, double espacoFino);

// Interleaved 2 of 5 of a text of digits: a "0" is put in front of an odd count; start "NNNN",
// the digit pairs (first digit in the bars, second in the spaces), stop "WNN", then a white
// closing box one narrow space wide.
void Desenha_2de5(const QString& texto, QImage& alvo, double x, double y, double altura, uint32_t corBarra,
                  uint32_t corEspaco, double barraGrossa, double barraFina, double espacoGrosso,
                  double espacoFino);

// The published patterns, nine elements bar/space alternating from a bar, 'w' wide and 'n'
// narrow; empty for a character Code 39 has no pattern for.
const char* Padrao_Codigo39(QChar c);
// Five elements 'w'/'n' of a digit in Interleaved 2 of 5; empty for a non-digit.
const char* Padrao_2de5(QChar c);

// Fills the box of whole pixels [x0, x1) x [y0, y1), clipped to the image (0x00BBGGRR colour).
void Preenche_Retangulo(QImage& alvo, int x0, int y0, int x1, int y1, uint32_t cor);

}  // namespace vestrel
