#pragma once
// Internals of the recordsets: the shared data of a recordset and its clones, and the reading of
// an updatable query's statement.

#ifndef VESTREL_CAMADA_BANCO
#error \
    "the database layer is for core and the import/export rules: a window reaches the register through core's rules (core/Selecao.h, core/Banco.h)"
#endif

#include "core/db/Interno.h"
#include "core/db/Recordset.h"

#include <QHash>
#include <limits>
#include <vector>

namespace vestrel::db::detalhe {

constexpr qint64 kApagado = std::numeric_limits<qint64>::min();

struct DadosRecordset {
    std::shared_ptr<EstadoConexao> con;
    Recordset::Tipo tipo = Recordset::Tipo::Dynaset;
    QString sql;  // as given
    QVariantList parametros;
    QList<InfoCampo> campos;
    QHash<QString, int> indice;  // lower-case name -> field index

    // Dynaset
    QString tabela;      // base table, as named in the file
    QString sqlChaves;   // the keyset query
    QString sqlLinha;    // one row by rowid
    QString sqlInserir;  // prefix "INSERT INTO "T" "
    std::vector<qint64> chaves;
    int buracos = 0;

    // Snapshot
    std::vector<QVariantList> linhas;

    int Tamanho() const {
        return tipo == Recordset::Tipo::Dynaset ? static_cast<int>(chaves.size())
                                                : static_cast<int>(linhas.size());
    }
    bool Valida(int i) const {
        if (i < 0 || i >= Tamanho())
            return false;
        return tipo == Recordset::Tipo::Snapshot || chaves[i] != kApagado;
    }
    void MontaIndice() {
        indice.clear();
        for (int i = 0; i < campos.size(); ++i)
            indice.insert(campos[i].nome.toLower(), i);
    }
};

// Reads the statement of a dynaset (`sql`): its base table, fields, keyset query and the
// statements that read and add one row. Throws ErroBanco for a statement that cannot be updated.
void DefineDynaset(DadosRecordset& d);

}  // namespace vestrel::db::detalhe
