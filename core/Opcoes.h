#pragma once
// The option settings as the settings window stores them, and the small text rules of that
// window: its titles without the colon and the typed webcam sizes.

#include <QString>
#include <cstdint>

namespace vestrel {

// The caption of a free-field label without its closing colon: trimmed of blanks; a text that
// does not end with ":" (an empty one included) gives "".
QString Tira2p(const QString& s);

// A webcam size as typed: the number at the start of the text (blanks skipped, a point as the
// decimal separator, 0 when there is none), made whole with halves to the even neighbour.
// A number not above 0, or one above 32,767, gives `padrao`.
int16_t Tamanho_Digitado(const QString& texto, int16_t padrao);

// Writes the option keys of section "config" that the settings window owns, from Config(), in
// their order (folders, remember boxes, photos, webcam, card and logo, names, colours, modes,
// editor, company name; `proteger` always "False"), then deletes `proteger2` when it exists.
void Grava_Opcoes();

}  // namespace vestrel
