#pragma once
// Recent-file lists: five full paths per list, most recent first, kept in section "recentes"
// of the settings store under "cartao_aberto" and a two-digit number.

#include <QString>
#include <QStringList>

namespace vestrel {

// The three lists; the value is the number of the first key.
enum class Lista_Recentes {
    Cartoes_Desenho = 1,     // designer: cartao_aberto01..05
    Modelos_Papel = 21,      // paper-model window: cartao_aberto21..25
    Cartoes_Impressao = 31,  // print options: cartao_aberto31..35
};

inline constexpr int Total_Recentes = 5;

// Key of entry 1..5 of a list.
QString Chave_Recente(Lista_Recentes lista, int entrada);

// The five entries of a list as stored (missing keys are empty).
QStringList Le_Recentes(Lista_Recentes lista);

// Puts `arq` at the top of the five entries (the window's current entries): an entry equal
// to it (exact, case-sensitive) moves up, otherwise the fifth is dropped. All five are written
// to the list's keys. Returns the new entries for the window to show.
QStringList Atualiza_Recentes(Lista_Recentes lista, const QStringList& entradas, const QString& arq);

}  // namespace vestrel
