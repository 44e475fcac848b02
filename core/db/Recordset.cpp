/*
 * Implements the recordsets over a shared DadosRecordset. A dynaset holds a keyset of rowids read
 * once, and fetches each row by rowid when a field is asked for. It caches that one row until the
 * rowid or the connection's write counter (versao) changes. A snapshot holds every row in memory.
 * Deleted or forgotten rows stay in the keyset as holes (kApagado), counted in buracos and skipped
 * by every move. Writes go through AddNew or Edit, then DefinirCampo, then Update, which sends
 * only the changed fields. Clones share the data and so see each other's holes and added rows,
 * while Requery gives only this recordset a fresh copy.
 */
#include "core/db/Recordset.h"

#include "core/db/DadosRecordset.h"
#include "core/db/Interno.h"

#include <QDate>
#include <QHash>
#include <limits>
#include <unordered_set>
#include <vector>

namespace vestrel::db {

using detalhe::Comando;
using detalhe::EstadoConexao;

using detalhe::DadosRecordset;
using detalhe::DefineDynaset;
using detalhe::kApagado;

namespace {

// Sentinel position after the last row; -1 is the position before the first row. Between them,
// every value is an index into the keyset or row list.
constexpr int kEOF = std::numeric_limits<int>::max();

const QString kSemRegistro = QStringLiteral("Não há registro atual.");
const QString kSomenteLeitura =
    QStringLiteral("Não é possível atualizar. O banco de dados ou objeto é somente leitura.");
const QString kSemEdicao = QStringLiteral("Update ou CancelUpdate sem AddNew ou Edit.");
const QString kExcluido = QStringLiteral("O registro foi excluído.");

// Refills the keyset from scratch and resets the hole count, so a partial read from a failed first
// attempt is discarded on the retry.
void CarregaChaves(DadosRecordset& d) {
    const auto carrega = [&](const QString& sql) {
        d.chaves.clear();
        d.buracos = 0;
        Comando c(*d.con, sql, d.parametros);
        while (c.Passo())
            d.chaves.push_back(sqlite3_column_int64(c.Stmt(), 0));
    };
    try {
        carrega(d.sqlChaves);
    } catch (const ErroBanco& e) {
        // A damaged index must not keep the people from opening (the repair needs them open):
        // read the stored order from the table itself.
        if (e.Codigo() != SQLITE_CORRUPT || !d.sqlChaves.contains(QLatin1String(" ORDER BY +")))
            throw;
        QString direto = d.sqlChaves;
        direto.replace(QLatin1String(" ORDER BY +"), QLatin1String(" ORDER BY "));
        carrega(direto);
    }
}

// The fields come from the statement itself, by column name and declared type, so they are rebuilt
// on every load. Each value is then read as its field's type.
void CarregaLinhas(DadosRecordset& d) {
    d.linhas.clear();
    d.campos.clear();
    Comando c(*d.con, d.sql, d.parametros);
    const int n = c.Colunas();
    for (int i = 0; i < n; ++i) {
        InfoCampo info;
        info.nome = QString::fromUtf8(sqlite3_column_name(c.Stmt(), i));
        info.tipo = detalhe::TipoDeclarado(sqlite3_column_decltype(c.Stmt(), i), &info.tamanho);
        d.campos << info;
    }
    d.MontaIndice();
    while (c.Passo()) {
        QVariantList linha;
        linha.reserve(n);
        for (int i = 0; i < n; ++i)
            linha << c.Coluna(i, d.campos[i].tipo);
        d.linhas.push_back(std::move(linha));
    }
}

// Used by Abre only for its throw on a closed connection.
EstadoConexao& Con(const Conexao& conexao) {
    if (!conexao.Aberta())
        throw ErroBanco(QStringLiteral("O banco de dados está fechado."));
    return *conexao.Estado();
}

// Reads the rows: the keyset of a dynaset, every row of a snapshot.
void Carrega(DadosRecordset& d) {
    if (d.tipo == Recordset::Tipo::Dynaset)
        CarregaChaves(d);
    else
        CarregaLinhas(d);
}

// The data of a new recordset of the kind asked for, read from the connection.
std::shared_ptr<DadosRecordset> Abre(const Conexao& conexao, Recordset::Tipo tipo, const QString& sql,
                                     const QVariantList& parametros) {
    Con(conexao);
    auto d = std::make_shared<DadosRecordset>();
    d->con = conexao.Estado();
    d->tipo = tipo;
    d->sql = sql;
    d->parametros = parametros;
    // DefineDynaset must fill the table, fields and key query before Carrega, because
    // CarregaChaves runs sqlChaves.
    if (tipo == Recordset::Tipo::Dynaset)
        DefineDynaset(*d);
    Carrega(*d);
    return d;
}

}  // namespace

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;

Recordset Recordset::Dynaset(const Conexao& conexao, const QString& sql, const QVariantList& parametros) {
    Recordset rs;
    rs.dados_ = Abre(conexao, Tipo::Dynaset, sql, parametros);
    // A fresh keyset has no holes, so index 0 is a valid row. On an empty result the position is
    // -1 and both Bof and Eof are true.
    rs.posicao_ = rs.dados_->Tamanho() > 0 ? 0 : -1;
    return rs;
}

Recordset Recordset::Tabela(const Conexao& conexao, const QString& tabela) {
    return Dynaset(conexao, QStringLiteral("SELECT * FROM %1").arg(Identificador(tabela)));
}

Recordset Recordset::Snapshot(const Conexao& conexao, const QString& sql, const QVariantList& parametros) {
    Recordset rs;
    rs.dados_ = Abre(conexao, Tipo::Snapshot, sql, parametros);
    rs.posicao_ = rs.dados_->Tamanho() > 0 ? 0 : -1;
    return rs;
}

bool Recordset::Aberto() const {
    return dados_ != nullptr;
}

// Releases only this recordset's share of the data; clones keep theirs.
void Recordset::Fechar() {
    dados_.reset();
    posicao_ = -1;
    modo_ = ModoEdicao::Nenhum;
    cacheRowid_ = -1;
    cache_.clear();
}

void Recordset::Exigir() const {
    if (!dados_)
        throw ErroBanco(QStringLiteral("O conjunto de registros está fechado."));
    // Also catches a connection closed by Fechar through another Conexao copy, which leaves db
    // null for every holder.
    if (!dados_->con->db)
        throw ErroBanco(QStringLiteral("O banco de dados está fechado."));
}

Recordset::Tipo Recordset::TipoRecordset() const {
    return dados_ ? dados_->tipo : Tipo::Dynaset;
}
bool Recordset::Atualizavel() const {
    return dados_ && dados_->tipo == Tipo::Dynaset;
}
QString Recordset::TabelaBase() const {
    return dados_ ? dados_->tabela : QString();
}

bool Recordset::Bof() const {
    return !dados_ || RecordCount() == 0 || posicao_ < 0;
}
bool Recordset::Eof() const {
    return !dados_ || RecordCount() == 0 || posicao_ == kEOF;
}

// Any pending AddNew or Edit is dropped without writing. The loop always stops, because
// RecordCount > 0 guarantees at least one non-hole entry.
void Recordset::MoveFirst() {
    Exigir();
    modo_ = ModoEdicao::Nenhum;
    cacheRowid_ = -1;
    if (RecordCount() == 0) {
        posicao_ = -1;
        return;
    }
    int i = 0;
    while (!dados_->Valida(i))
        ++i;
    posicao_ = i;
}

void Recordset::MoveLast() {
    Exigir();
    modo_ = ModoEdicao::Nenhum;
    cacheRowid_ = -1;
    if (RecordCount() == 0) {
        posicao_ = -1;
        return;
    }
    int i = dados_->Tamanho() - 1;
    while (!dados_->Valida(i))
        --i;
    posicao_ = i;
}

void Recordset::MoveNext() {
    Exigir();
    if (Eof())
        throw ErroBanco(kSemRegistro);
    modo_ = ModoEdicao::Nenhum;
    cacheRowid_ = -1;
    const int n = dados_->Tamanho();
    // From -1 the search starts at 0. Example: keys [5, hole, 9] at position 0 move to 2; a
    // further MoveNext finds no valid index below 3 and sets kEOF.
    int i = posicao_ < 0 ? 0 : posicao_ + 1;
    while (i < n && !dados_->Valida(i))
        ++i;
    posicao_ = i < n ? i : kEOF;
}

void Recordset::MovePrevious() {
    Exigir();
    if (Bof())
        throw ErroBanco(kSemRegistro);
    modo_ = ModoEdicao::Nenhum;
    cacheRowid_ = -1;
    // Running off the front leaves -1 (Bof) without an error; only the next call throws.
    int i = posicao_ == kEOF ? dados_->Tamanho() - 1 : posicao_ - 1;
    while (i >= 0 && !dados_->Valida(i))
        --i;
    posicao_ = i;
}

int Recordset::RecordCount() const {
    if (!dados_)
        return 0;
    // Counts live rows: entries minus holes.
    return dados_->Tamanho() - dados_->buracos;
}

int Recordset::AbsolutePosition() const {
    if (!dados_ || !dados_->Valida(posicao_))
        return -1;
    if (dados_->buracos == 0)
        return posicao_;
    // With holes the live rows before the current one are counted. Example: keys [5, hole, 9, 12]
    // at position 3 give 2.
    int antes = 0;
    for (int i = 0; i < posicao_; ++i)
        antes += dados_->Valida(i) ? 1 : 0;
    return antes;
}

void Recordset::DefinirAbsolutePosition(int posicao) {
    Exigir();
    if (posicao < 0 || posicao >= RecordCount())
        throw ErroBanco(kSemRegistro);
    modo_ = ModoEdicao::Nenhum;
    cacheRowid_ = -1;
    if (dados_->buracos == 0) {
        posicao_ = posicao;
        return;
    }
    // The count starts at -1 so that the first live row matches position 0; the range check above
    // guarantees a match.
    int vivos = -1;
    for (int i = 0; i < dados_->Tamanho(); ++i) {
        if (dados_->Valida(i) && ++vivos == posicao) {
            posicao_ = i;
            return;
        }
    }
}

Marcador Recordset::Bookmark() const {
    Exigir();
    if (!dados_->Valida(posicao_))
        throw ErroBanco(kSemRegistro);
    // A dynaset bookmark is the rowid, so it can still be found after Requery. A snapshot bookmark
    // is a row index.
    return dados_->tipo == Tipo::Dynaset ? dados_->chaves[posicao_] : posicao_;
}

void Recordset::DefinirBookmark(Marcador marcador) {
    Exigir();
    int achado = -1;
    if (dados_->tipo == Tipo::Snapshot) {
        if (marcador >= 0 && marcador < dados_->Tamanho())
            achado = static_cast<int>(marcador);
    } else if (marcador != kApagado) {
        const auto& ch = dados_->chaves;
        // Search outwards from the current row: bookmarks are mostly near it.
        const int n = static_cast<int>(ch.size());
        // The search visits base, base-1, base+1, base-2, and so on, until it has covered the
        // whole keyset. A hole can never be a target, so the bookmark of a deleted row throws.
        const int base = (posicao_ >= 0 && posicao_ < n) ? posicao_ : 0;
        for (int k = 0; k < n && achado < 0; ++k) {
            if (base + k < n && ch[base + k] == marcador)
                achado = base + k;
            else if (base - k - 1 >= 0 && ch[base - k - 1] == marcador)
                achado = base - k - 1;
        }
    }
    if (achado < 0)
        throw ErroBanco(QStringLiteral("Indicador inválido."));
    modo_ = ModoEdicao::Nenhum;
    cacheRowid_ = -1;
    posicao_ = achado;
}

Marcador Recordset::LastModified() const {
    // The rowid of the last row inserted or updated through this recordset by Update.
    return ultimo_;
}

bool Recordset::Procura(const QString& criterio, const QVariantList& parametros, int inicio, int passo) {
    Exigir();
    DadosRecordset& d = *dados_;
    const int n = d.Tamanho();
    std::vector<char> casa;  // snapshot: per row
    std::unordered_set<qint64> rowids;
    if (d.tipo == Tipo::Dynaset) {
        // For a dynaset the criterion runs against the whole base table. A row only counts when
        // its rowid is also a live entry of this keyset.
        Comando c(*d.con,
                  QStringLiteral("SELECT rowid FROM %1 WHERE (%2)").arg(Identificador(d.tabela), criterio),
                  parametros);
        while (c.Passo())
            rowids.insert(sqlite3_column_int64(c.Stmt(), 0));
    } else {
        // The criterion is evaluated over the query's own rows, in the same order (its values
        // come first: the criterion stands first in the statement).
        QString sql = d.sql.trimmed();
        // A trailing semicolon would break the statement once it is wrapped as a subquery.
        if (sql.endsWith(QLatin1Char(';')))
            sql.chop(1);
        // Each result row is paired with the snapshot row at the same index, so this assumes the
        // query returns its rows in the order it did when loaded.
        Comando c(*d.con, QStringLiteral("SELECT (%1) FROM (%2)").arg(criterio, sql),
                  parametros + d.parametros);
        casa.reserve(n);
        while (c.Passo())
            casa.push_back(sqlite3_column_int(c.Stmt(), 0) != 0);
    }
    // A start outside 0..n-1 runs no iteration: FindNext from the last row or FindPrevious from -1
    // report no match. On no match the position is left where it was.
    for (int i = inicio; i >= 0 && i < n; i += passo) {
        const bool sim = d.tipo == Tipo::Dynaset ? (d.chaves[i] != kApagado && rowids.count(d.chaves[i]) > 0)
                                                 : (i < static_cast<int>(casa.size()) && casa[i]);
        if (sim) {
            modo_ = ModoEdicao::Nenhum;
            cacheRowid_ = -1;
            posicao_ = i;
            noMatch_ = false;
            return true;
        }
    }
    noMatch_ = true;
    return false;
}

bool Recordset::FindFirst(const QString& criterio, const QVariantList& parametros) {
    return Procura(criterio, parametros, 0, 1);
}

bool Recordset::FindNext(const QString& criterio, const QVariantList& parametros) {
    Exigir();
    // kEOF is tested first, because kEOF + 1 would overflow int. From -1 the search starts at row
    // 0.
    const int de = posicao_ == kEOF ? dados_->Tamanho() : posicao_ + 1;
    return Procura(criterio, parametros, de, 1);
}

bool Recordset::FindLast(const QString& criterio, const QVariantList& parametros) {
    Exigir();
    return Procura(criterio, parametros, dados_->Tamanho() - 1, -1);
}

bool Recordset::FindPrevious(const QString& criterio, const QVariantList& parametros) {
    Exigir();
    const int de = posicao_ == kEOF ? dados_->Tamanho() - 1 : posicao_ - 1;
    return Procura(criterio, parametros, de, -1);
}

bool Recordset::NoMatch() const {
    return noMatch_;
}

const QList<InfoCampo>& Recordset::Campos() const {
    static const QList<InfoCampo> vazio;
    return dados_ ? dados_->campos : vazio;
}

// Names are looked up in lower case, so the lookup ignores case. When two fields share a name, the
// index built by MontaIndice keeps the later one.
int Recordset::IndiceCampo(const QString& nome) const {
    if (!dados_)
        return -1;
    return dados_->indice.value(nome.toLower(), -1);
}

QVariant Recordset::Campo(const QString& nome) const {
    Exigir();
    const int i = IndiceCampo(nome);
    if (i < 0)
        throw ErroBanco(QStringLiteral("Item não encontrado nesta coleção. (%1)").arg(nome));
    return Campo(i);
}

QVariant Recordset::Campo(int indice) const {
    Exigir();
    const DadosRecordset& d = *dados_;
    if (indice < 0 || indice >= d.campos.size())
        throw ErroBanco(QStringLiteral("Item não encontrado nesta coleção. (%1)").arg(indice));
    // During AddNew or Edit the edit buffer is returned instead of the stored row; after AddNew,
    // unset fields are invalid QVariants.
    if (modo_ != ModoEdicao::Nenhum)
        return edicao_.at(indice);
    if (posicao_ < 0 || posicao_ >= d.Tamanho())
        throw ErroBanco(kSemRegistro);
    if (d.tipo == Tipo::Snapshot)
        return d.linhas[posicao_].at(indice);
    const qint64 rowid = d.chaves[posicao_];
    if (rowid == kApagado)
        throw ErroBanco(kExcluido);
    // The cached row is read again when another row is current or when any write on the connection
    // has bumped versao since the row was read.
    if (cacheRowid_ != rowid || cacheVersao_ != d.con->versao) {
        // Uses the connection's kept statement for sqlLinha, so moving row by row does not prepare
        // it again.
        Comando c(*d.con, d.sqlLinha, {rowid}, true);
        if (!c.Passo())
            throw ErroBanco(kExcluido);
        QVariantList valores;
        valores.reserve(d.campos.size());
        for (int i = 0; i < d.campos.size(); ++i)
            valores << c.Coluna(i, d.campos[i].tipo);
        cache_ = std::move(valores);
        cacheRowid_ = rowid;
        cacheVersao_ = d.con->versao;
    }
    return cache_.at(indice);
}

void Recordset::DefinirCampo(const QString& nome, const QVariant& valor) {
    Exigir();
    const int i = IndiceCampo(nome);
    if (i < 0)
        throw ErroBanco(QStringLiteral("Item não encontrado nesta coleção. (%1)").arg(nome));
    DefinirCampo(i, valor);
}

void Recordset::DefinirCampo(int indice, const QVariant& valor) {
    Exigir();
    if (dados_->tipo != Tipo::Dynaset)
        throw ErroBanco(kSomenteLeitura);
    if (modo_ == ModoEdicao::Nenhum)
        throw ErroBanco(kSemEdicao);
    if (indice < 0 || indice >= dados_->campos.size())
        throw ErroBanco(QStringLiteral("Item não encontrado nesta coleção. (%1)").arg(indice));
    edicao_[indice] = valor;
    // Only marked fields are written by Update; unmarked ones keep the stored value or the table
    // default.
    alterado_[indice] = true;
}

void Recordset::AddNew() {
    Exigir();
    if (dados_->tipo != Tipo::Dynaset)
        throw ErroBanco(kSomenteLeitura);
    const int n = dados_->campos.size();
    // The current position does not move; the new row is added to the keyset only by Update.
    edicao_ = QList<QVariant>(n);
    alterado_ = QList<bool>(n, false);
    modo_ = ModoEdicao::Inclusao;
}

void Recordset::Edit() {
    Exigir();
    if (dados_->tipo != Tipo::Dynaset)
        throw ErroBanco(kSomenteLeitura);
    // Clears the mode first, so that Campo reads the stored row and not a previous edit buffer. If
    // Campo throws, the recordset is left out of edit mode.
    modo_ = ModoEdicao::Nenhum;
    QList<QVariant> atuais;
    for (int i = 0; i < dados_->campos.size(); ++i)
        atuais << Campo(i);  // throws without a current row
    edicao_ = atuais;
    alterado_ = QList<bool>(atuais.size(), false);
    modo_ = ModoEdicao::Edicao;
}

void Recordset::Update() {
    Exigir();
    if (dados_->tipo != Tipo::Dynaset)
        throw ErroBanco(kSomenteLeitura);
    if (modo_ == ModoEdicao::Nenhum)
        throw ErroBanco(kSemEdicao);
    DadosRecordset& d = *dados_;
    QStringList nomes;
    QVariantList valores;
    for (int i = 0; i < d.campos.size(); ++i) {
        if (alterado_[i]) {
            nomes << Identificador(d.campos[i].nome);
            valores << edicao_[i];
        }
    }
    if (modo_ == ModoEdicao::Inclusao) {
        QString sql = d.sqlInserir;
        // With no field set, the row gets only defaults.
        if (nomes.isEmpty()) {
            sql += QStringLiteral("DEFAULT VALUES");
        } else {
            QStringList marcas;
            for (int i = 0; i < nomes.size(); ++i)
                marcas << QStringLiteral("?");
            // Example: with nome and idade changed this appends ("nome", "idade") VALUES (?, ?) to
            // the prefix, giving INSERT INTO "T" ("nome", "idade") VALUES (?, ?).
            sql += QStringLiteral("(%1) VALUES (%2)")
                       .arg(nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
        }
        {
            Comando c(*d.con, sql, valores, true);
            c.Passo();
        }
        // The rowid is read right after the insert and appended at the end of the keyset, so the
        // new row is reachable without Requery while the position stays put.
        const qint64 rowid = sqlite3_last_insert_rowid(d.con->db);
        d.chaves.push_back(rowid);
        ultimo_ = rowid;
        if (!sqlite3_get_autocommit(d.con->db)) {
            // Undone with its transaction: the row leaves the keyset as a hole.
            std::weak_ptr<DadosRecordset> fraco = dados_;
            const size_t indice = d.chaves.size() - 1;
            d.con->aoDesfazer.push_back([fraco, indice, rowid] {
                if (auto dados = fraco.lock()) {
                    // A hole is marked only when the slot still holds this rowid and the
                    // rolled-back row is really gone from the table.
                    if (indice < dados->chaves.size() && dados->chaves[indice] == rowid && dados->con->db &&
                        !Comando(*dados->con,
                                 QStringLiteral("SELECT 1 FROM %1 WHERE rowid = ?")
                                     .arg(Identificador(dados->tabela)),
                                 {rowid})
                             .Passo()) {
                        dados->chaves[indice] = kApagado;
                        ++dados->buracos;
                    }
                }
            });
        }
    } else {
        const qint64 rowid = (posicao_ >= 0 && posicao_ < d.Tamanho()) ? d.chaves[posicao_] : kApagado;
        if (rowid == kApagado)
            throw ErroBanco(kSemRegistro);
        // With nothing changed no statement runs, but LastModified still reports this row.
        if (!nomes.isEmpty()) {
            QStringList sets;
            for (const QString& n : nomes)
                sets << n + QStringLiteral(" = ?");
            valores << rowid;
            Comando c(*d.con,
                      QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                          .arg(Identificador(d.tabela), sets.join(QStringLiteral(", "))),
                      valores);
            c.Passo();
            // An UPDATE that changed no row means another program or connection deleted it.
            if (sqlite3_changes(d.con->db) == 0)
                throw ErroBanco(kExcluido);
        }
        ultimo_ = rowid;
    }
    modo_ = ModoEdicao::Nenhum;
    edicao_.clear();
    alterado_.clear();
    // Forces the next read to fetch the values just written.
    cacheRowid_ = -1;
}

// Needs no open recordset; it only drops the edit buffer and never moves the position.
void Recordset::CancelUpdate() {
    modo_ = ModoEdicao::Nenhum;
    edicao_.clear();
    alterado_.clear();
}

void Recordset::Delete() {
    Exigir();
    if (dados_->tipo != Tipo::Dynaset)
        throw ErroBanco(kSomenteLeitura);
    DadosRecordset& d = *dados_;
    if (!d.Valida(posicao_))
        throw ErroBanco(kSemRegistro);
    modo_ = ModoEdicao::Nenhum;
    const qint64 rowid = d.chaves[posicao_];
    {
        Comando c(*d.con, QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(Identificador(d.tabela)),
                  {rowid});
        c.Passo();
    }
    // The hole is marked only after the DELETE succeeded. The position stays on it, so Campo
    // throws until the next move, and MoveNext continues from the following entry.
    d.chaves[posicao_] = kApagado;
    ++d.buracos;
    cacheRowid_ = -1;
}

// Drops the current row from this keyset and its clones without touching the file. It does nothing
// for a snapshot or when there is no current row.
void Recordset::EsqueceAtual() {
    Exigir();
    DadosRecordset& d = *dados_;
    if (d.tipo != Tipo::Dynaset || !d.Valida(posicao_))
        return;
    modo_ = ModoEdicao::Nenhum;
    d.chaves[posicao_] = kApagado;
    ++d.buracos;
    cacheRowid_ = -1;
}

Recordset::ModoEdicao Recordset::EditMode() const {
    return modo_;
}

Recordset Recordset::Clone() const {
    Exigir();
    Recordset r;
    // Shares the data, not the position, edit buffer or row cache. A position on a hole is
    // replaced by the first live row, or by -1 when there is none.
    r.dados_ = dados_;
    if (dados_->Valida(posicao_)) {
        r.posicao_ = posicao_;
    } else {
        r.posicao_ = -1;
        if (r.RecordCount() > 0)
            r.MoveFirst();
    }
    return r;
}

void Recordset::Requery() {
    Exigir();
    // Copies the data so that clones keep their old keyset. The SQL, parameters, table and
    // statements carry over, and a dynaset keeps its fields while a snapshot rebuilds them.
    auto d = std::make_shared<DadosRecordset>(*dados_);
    Carrega(*d);
    dados_ = std::move(d);
    modo_ = ModoEdicao::Nenhum;
    noMatch_ = false;
    cacheRowid_ = -1;
    posicao_ = dados_->Tamanho() > 0 ? 0 : -1;
}

void Recordset::AcrescentaLinha(qint64 rowid) {
    Exigir();
    if (dados_->tipo != Tipo::Dynaset)
        throw ErroBanco(kSomenteLeitura);
    // The rowid is not checked against the table; it is meant for a row the caller inserted by
    // other means. The position moves onto it.
    dados_->chaves.push_back(rowid);
    modo_ = ModoEdicao::Nenhum;
    cacheRowid_ = -1;
    posicao_ = dados_->Tamanho() - 1;
}

qint64 Recordset::RowidAtual() const {
    if (!dados_ || dados_->tipo != Tipo::Dynaset || !dados_->Valida(posicao_))
        return -1;
    return dados_->chaves[posicao_];
}

std::vector<qint64> Recordset::Chaves() const {
    // Live rowids in keyset order; empty for a snapshot or a closed recordset.
    std::vector<qint64> chaves;
    if (!dados_ || dados_->tipo != Tipo::Dynaset)
        return chaves;
    chaves.reserve(static_cast<size_t>(RecordCount()));
    for (const qint64 c : dados_->chaves)
        if (c != kApagado)
            chaves.push_back(c);
    return chaves;
}

}  // namespace vestrel::db
