#pragma once
// Recordsets: the old engine's updatable "dynaset" and read-only "snapshot".
//
// Dynaset: opening captures the ordered keyset (the rowids of the base table's rows the query
// gives); field values are read fresh by rowid when asked (a row is re-read whenever this
// program changed anything through the same connection, and at every move), so changes made
// through a clone, another recordset or a plain statement are seen. Only one row's values are
// held at a time. The statement is SQLite's dialect, of the form
//     select [distinct] <columns> from <base table> [joins] [where ...] [group by ...] [order by ...]
// <columns> is `*`, `<table>.*` or a list of the base table's columns (optionally prefixed with
// the table name); the rows are those of the base table that the statement gives, each once,
// in the statement's order (stored order when it has no `order by`). Updates go to the base
// table by rowid, so the result of a join with CLIENTES_GRUPOS is updatable through CLIENTES.
//
// Snapshot: runs any query and copies its rows; read-only.
//
// Positions follow the old engine (Bof()/Eof()): both true on an empty recordset; MoveNext past the
// last row gives EOF, MovePrevious before the first gives BOF. A deleted row leaves a hole that
// the moves skip. Reading a field with no current row throws "Não há registro atual.".
//
// Field access by name (case-insensitive, as the old engine): Campo("nome") returns a QVariant
// (see Conexao.h for the value kinds, null = invalid QVariant); DefinirCampo("nome", valor)
// between AddNew()/Edit() and Update(). A text longer than its field's size, or a number out of
// its field's range, is refused by the database at Update() with an ErroBanco. A date field
// takes a QDate (or QDateTime) or null; turning a date box's text into one is the form's work,
// and any text on a date field is refused at Update().
//
// Recordset is movable, not copyable; Clone() gives a second recordset sharing the keyset.

#ifndef VESTREL_CAMADA_BANCO
#error \
    "the database layer is for core and the import/export rules: a window reaches the register through core's rules (core/Selecao.h, core/Banco.h)"
#endif

#include "core/db/Conexao.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace vestrel::db {

namespace detalhe {
struct DadosRecordset;
}

// Bookmark of a row: stays valid for the life of the recordset and its clones.
using Marcador = qint64;

class Recordset {
public:
    enum class Tipo { Dynaset, Snapshot };
    enum class ModoEdicao { Nenhum, Edicao, Inclusao };

    Recordset();  // closed
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // Updatable recordset over a query of one base table (see above).
    static Recordset Dynaset(const Conexao& conexao, const QString& sql, const QVariantList& parametros = {});
    // Updatable recordset over a whole table, stored order ("select * from <tabela>").
    static Recordset Tabela(const Conexao& conexao, const QString& tabela);
    // Read-only copy of the rows of any query.
    static Recordset Snapshot(const Conexao& conexao, const QString& sql,
                              const QVariantList& parametros = {});

    bool Aberto() const;
    void Fechar();
    Tipo TipoRecordset() const;
    bool Atualizavel() const;    // a dynaset
    QString TabelaBase() const;  // the base table of a dynaset, as named in the file

    // Position. MoveFirst/MoveLast on an empty recordset leave it at BOF and EOF; MoveNext at
    // EOF and MovePrevious at BOF throw "Não há registro atual." as the old engine did.
    bool Bof() const;  // the old BOF (EOF is a C macro, hence these names)
    bool Eof() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    // Live rows (holes left by Delete not counted), O(1).
    int RecordCount() const;
    // 0-based position of the current row among the live rows; -1 at BOF/EOF.
    int AbsolutePosition() const;
    void DefinirAbsolutePosition(int posicao);  // throws when out of range
    Marcador Bookmark() const;                  // throws with no current row
    void DefinirBookmark(Marcador marcador);    // throws for a deleted or unknown row
    Marcador LastModified() const;              // the row last added or changed here

    // Search with a criterion: a WHERE fragment over the base table's columns (or, in a
    // snapshot, over the query's columns), with its typed values as bound parameters, e.g.
    //   rs.FindFirst("nome_sem_acento LIKE ?", {EscapaLike(texto) + "*"});
    //   rs.FindFirst("numero = ?", {n});
    // FindFirst searches from the first row, FindNext from the row after the current one,
    // FindLast/FindPrevious backwards. Found: true and it becomes the current row. Not found:
    // false, NoMatch() true and the current row is unchanged (as the old engine).
    bool FindFirst(const QString& criterio, const QVariantList& parametros = {});
    bool FindNext(const QString& criterio, const QVariantList& parametros = {});
    bool FindLast(const QString& criterio, const QVariantList& parametros = {});
    bool FindPrevious(const QString& criterio, const QVariantList& parametros = {});
    bool NoMatch() const;

    // Fields of the recordset, in order, with types and declared sizes.
    const QList<InfoCampo>& Campos() const;
    int IndiceCampo(const QString& nome) const;  // -1 when there is no such field
    bool TemCampo(const QString& nome) const { return IndiceCampo(nome) >= 0; }
    // Value of a field of the current row (while editing: the value being edited).
    // An unknown name throws "Item não encontrado nesta coleção." followed by the name.
    QVariant Campo(const QString& nome) const;
    QVariant Campo(int indice) const;
    // Sets a field of the row being edited or added.
    void DefinirCampo(const QString& nome, const QVariant& valor);
    void DefinirCampo(int indice, const QVariant& valor);

    // Editing (dynaset only). AddNew starts a new row with every field null; Edit starts
    // editing the current row; Update writes it (insert or update by rowid), CancelUpdate
    // drops it. After AddNew+Update the current row stays where it was, and the new row is
    // appended to the keyset (reach it with DefinirBookmark(LastModified()) or MoveLast()).
    // Delete removes the current row; it stays current (reading it throws) until a move.
    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();
    // The current row leaves the keyset as Delete leaves it, the table untouched: for a row
    // another program deleted. Nothing without a current row.
    void EsqueceAtual();
    ModoEdicao EditMode() const;

    // A second recordset over the same keyset (or copied rows) with its own position: on the
    // same row as this one, or on the first row when this one has no current row.
    Recordset Clone() const;
    // Runs the query again (a fresh keyset) and moves to the first row.
    void Requery();

    // A row of the base table added by other means than this recordset (a plain INSERT) joins
    // the keyset after its last row and becomes the current row (dynaset only).
    void AcrescentaLinha(qint64 rowid);

    // The rowid of the current row of a dynaset (-1 without one).
    qint64 RowidAtual() const;
    // The rowids of the live rows of a dynaset, in order (what the moves visit); empty for a
    // snapshot or a closed recordset.
    std::vector<qint64> Chaves() const;

private:
    void Exigir() const;
    bool Procura(const QString& criterio, const QVariantList& parametros, int inicio, int passo);
    std::shared_ptr<detalhe::DadosRecordset> dados_;
    int posicao_ = -1;  // keyset index; -1 BOF, size() EOF
    bool noMatch_ = false;
    ModoEdicao modo_ = ModoEdicao::Nenhum;
    QList<QVariant> edicao_;  // values being edited (one per field)
    QList<bool> alterado_;    // which of them were set
    Marcador ultimo_ = -1;
    // cache of the current row's values
    mutable qint64 cacheRowid_ = -1;
    mutable qint64 cacheVersao_ = -1;
    mutable QVariantList cache_;
};

}  // namespace vestrel::db
