#pragma once
// Print quality and the card-size check of a paper model.
//
// The print quality (setting tipo_impressao, 1 to 4) is the stretch mode with which every picture
// is shrunk or enlarged while printing cards: 1 black on white, 2 white on black, 3 colour on
// colour, 4 halftone. Halftone averages pixels (smooth scaling); the other three pick pixels.

#include <QString>
#include <Qt>
#include <cstdint>

namespace vestrel {

// The stretch mode in force; set from tipo_impressao when the designer loads.
inline int16_t Modo_Impressao = 0;

// The platform family as the quality choice knows it: 0 16-bit extension, 1 the old consumer
// family, 2 the newer family (-1 unknown). This platform answers as the newer family.
int16_t Plataforma_Windows();

// Decides the print quality when the designer loads: a tipo_impressao of 0 (never chosen) becomes
// 4 on the newer platform family (1 on any other known or unknown one) and is saved in the settings
// store; then Modo_Impressao takes it. Returns the entry of the quality list to select
// (tipo_impressao - 1), or -1 when none is to be selected.
int Verifica_Tipo_Impressao();

// How a picture is stretched in the given mode.
Qt::TransformationMode Transformacao_Impressao(int16_t modo);

// Warns ("Modelo de papel apropriado ?") when the design's card size differs from the paper
// model's card size by more than 3 mm in width or height. A model that cannot be read counts as
// 0 x 0 mm. Returns the warning text shown ("" when none).
QString Verifica_Compatibilidade_Modelo_Cartao(double Largura_Cartao, double Altura_Cartao,
                                               const QString& caminhoModelo);

}  // namespace vestrel
