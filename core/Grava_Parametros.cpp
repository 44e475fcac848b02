/*
 * Writes the one PARAMETROS row: an empty table gets a new row, otherwise the current row is
 * edited; the titles and defaults are set, the row is updated, and the twelve titles are read back
 * through Formata_Campo.
 */
#include "core/Grava_Parametros.h"

#include "core/ProcedimentosData.h"
#include "core/db/Recordset.h"

namespace vestrel {

std::array<QString, 13> Grava_Parametros(const db::Conexao& banco, const Valores_Parametros& p) {
    db::Recordset rs = db::Recordset::Tabela(banco, QStringLiteral("PARAMETROS"));
    // Eof and Bof together mean the table holds no row.
    const bool nova = rs.Eof() && rs.Bof();
    if (nova)
        rs.AddNew();
    else
        rs.Edit();
    for (int n = 1; n <= 12; ++n)
        rs.DefinirCampo(QStringLiteral("campo%1").arg(n), p.titulos[n]);
    rs.DefinirCampo(QStringLiteral("cidade"), p.cidade);
    rs.DefinirCampo(QStringLiteral("estado"), p.estado);
    rs.DefinirCampo(QStringLiteral("pais"), p.pais);
    if (p.grupo)
        rs.DefinirCampo(QStringLiteral("grupo"), *p.grupo);
    if (p.tipo_ocorrencia)
        rs.DefinirCampo(QStringLiteral("tipo_ocorrencia"), *p.tipo_ocorrencia);
    rs.Update();
    // A new row is made current so the titles read back are its own.
    if (nova)
        rs.DefinirBookmark(rs.LastModified());
    std::array<QString, 13> titulos;
    for (int n = 1; n <= 12; ++n)
        titulos[n] = Formata_Campo(rs.Campo(QStringLiteral("campo%1").arg(n)), QString());
    return titulos;
}

}  // namespace vestrel
