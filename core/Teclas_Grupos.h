#pragma once
// The keys F5 to F8 bound to groups: entry 0 of the array is F5, 3 is F8, and 0 means no group.
// The in-memory array is Config().FKey; the settings keys are FKey1 to FKey4.

#include <QString>
#include <array>
#include <cstdint>

namespace vestrel {

using Teclas_Grupos = std::array<int16_t, 4>;

// The suffix a group's list line carries for one key: " - (F6)" for entry 1.
QString Sufixo_Tecla(int tecla);
// The suffixes of every key bound to `grupo`, F5 first ("" when none).
QString Sufixos_Teclas(const Teclas_Grupos& teclas, int grupo);
// Binds key `tecla` (0 to 3) to `grupo`: the key leaves the group that held it, and the group
// keeps no other key.
void Atribui_Tecla(Teclas_Grupos& teclas, int tecla, int grupo);
// Clears every key bound to `grupo` (a deleted group keeps none, so a later group that gets
// the same number does not take a key over).
void Solta_Teclas(Teclas_Grupos& teclas, int grupo);
// Writes the four entries, as plain digits, to FKey1..FKey4 of section config.
void Grava_Teclas(const Teclas_Grupos& teclas);

}  // namespace vestrel
