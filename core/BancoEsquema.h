#pragma once
// The layout of the person database: its nine tables with their fields in order, types and
// sizes, and the one index `ind1` of five of them. Cria_Banco builds a file from it, the
// upgrade adds the three newer CLIENTES fields with it, and the import reads field sizes here.

#include "core/Declara_Banco.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace vestrel {

struct CampoEsquema {
    QString nome;
    db::TipoCampo tipo;
    int tamanho;  // characters of a Text field; 0 otherwise
};

struct TabelaEsquema {
    QString nome;
    std::vector<CampoEsquema> campos;
    QStringList indice;  // fields of `ind1`, in order; empty when the table has no index
};

// The tables in the order of creation.
const std::vector<TabelaEsquema>& Esquema_Banco();
const TabelaEsquema& Esquema_Tabela(const QString& nome);  // exact name; throws std::out_of_range

// Column definition of one field for CREATE TABLE / ALTER TABLE ... ADD COLUMN: the declared type
// (LONG, SHORT, DATETIME, TEXT(n)) and a CHECK constraint, named "<tabela>.<campo>", that keeps
// the old engine's limits: text length in characters, 32- and 16-bit integer ranges, ISO dates.
QString Definicao_Campo(const QString& tabela, const CampoEsquema& campo);

}  // namespace vestrel
