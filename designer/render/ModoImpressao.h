#pragma once
// Print quality and the card-size check of a paper model.
//
// The print quality (setting tipo_impressao, 1 to 4) is the stretch mode with which every picture
// is shrunk or enlarged while printing cards: 1 black on white, 2 white on black, 3 colour on
// colour, 4 halftone. Shrinking, 1 keeps the darker pixels, 2 the lighter ones, 3 drops pixels and 4
// averages them (Estica_Imagem.h stretches a picture in each).

#include <QString>
#include <Qt>
#include <cstdint>

namespace vestrel {

// The print quality of every run, whichever window starts it, and of the designer's drawing: the
// setting tipo_impressao, read when it is needed. One of 0 (never chosen) becomes 4 (halftone) and
// is saved in the settings store.
int16_t Qualidade_Impressao();

// The print quality when the designer loads (Qualidade_Impressao). Returns the entry of the
// quality list to select (tipo_impressao - 1), or -1 when none is to be selected.
int Verifica_Tipo_Impressao();

// How a painter stretches a picture in the given mode where no pixels are gathered
// (Estica_Juntando): smooth for halftone, pixel by pixel for the others.
Qt::TransformationMode Transformacao_Impressao(int16_t modo);

// Warns ("Modelo de papel apropriado ?") when the design's card size differs from the paper
// model's card size by more than 3 mm in width or height. A model that cannot be read counts as
// 0 x 0 mm. Returns the warning text shown ("" when none).
QString Verifica_Compatibilidade_Modelo_Cartao(double Largura_Cartao, double Altura_Cartao,
                                               const QString& caminhoModelo);

}  // namespace vestrel
