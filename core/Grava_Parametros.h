#pragma once
// The one row of PARAMETROS: the titles of the twelve free fields and the defaults a new
// person gets (city, state, country, group, occurrence type).

#include "core/Declara_Banco.h"

#include <QString>
#include <array>
#include <optional>

namespace vestrel {

struct Valores_Parametros {
    std::array<QString, 13> titulos;  // campo1 to campo12 (index 0 unused)
    QString cidade;
    QString estado;
    QString pais;
    std::optional<int> grupo;            // left as stored when not given
    std::optional<int> tipo_ocorrencia;  // left as stored when not given
};

// Writes the row (adding it when the table has none) and gives back the titles as stored
// ("" for a null). A value the table refuses (a text longer than its field) is thrown as
// db::ErroBanco and nothing is written.
std::array<QString, 13> Grava_Parametros(const db::Conexao& banco, const Valores_Parametros& p);

}  // namespace vestrel
