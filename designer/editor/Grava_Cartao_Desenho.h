#pragma once
// The designer's save of the side being edited: the card writer, then what it has to tell the
// user shown as the designer shows it.

#include "designer/model/Arquivo_Cartao.h"

namespace vestrel {

// Saves the side (Grava_Arquivo_Cartao) and shows why nothing was saved, or after a save the
// paper-model warning (*avisouModelo true then: the designer puts the focus on it). A CAMPO
// object without its field also leaves Status_Impressao at 1.
bool Grava_dados_Cartao(Cartao& cartao, bool* avisouModelo = nullptr);

}  // namespace vestrel
