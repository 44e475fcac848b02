/*
 * Wraps one recordset of people and its connection, kept in d_, in the moves, counts and lookups
 * the windows use. Each factory runs its query and hands the rows to De, which also records the
 * origin and the filter flag. Every other method reads or moves that one recordset. Entra_Pessoa
 * and Sai_Se_Excluida adjust its rows in place, and Reconsulta runs its query again.
 */
#include "core/Selecao.h"

#include "core/Filtro_Pessoas.h"
#include "core/Selecao_Banco.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"

#include <algorithm>
#include <utility>

namespace vestrel {

Selecao::Selecao() : d_(std::make_unique<Dados>()) {}
Selecao::~Selecao() = default;

// The source gets a fresh, empty Dados rather than null, so d_ can be dereferenced in every object
// and a moved-from selection reads as closed.
Selecao::Selecao(Selecao&& outra) noexcept
    : d_(std::exchange(outra.d_, std::make_unique<Dados>())),
      origem_(std::exchange(outra.origem_, Origem::Nenhuma)),
      filtrada_(std::exchange(outra.filtrada_, false)) {}

Selecao& Selecao::operator=(Selecao&& outra) noexcept {
    if (this != &outra) {
        d_ = std::exchange(outra.d_, std::make_unique<Dados>());
        origem_ = std::exchange(outra.origem_, Origem::Nenhuma);
        filtrada_ = std::exchange(outra.filtrada_, false);
    }
    return *this;
}

bool Selecao::Aberta() const {
    return d_->rs.Aberto();
}

int Selecao::Total() const {
    return d_->rs.RecordCount();
}

bool Selecao::No_Inicio() const {
    return d_->rs.Bof();
}

bool Selecao::No_Fim() const {
    return d_->rs.Eof();
}

int Selecao::Posicao() const {
    return d_->rs.AbsolutePosition() + 1;
}

Selecao Selecao::De(const db::Conexao& banco, db::Recordset pessoas, Origem origem, bool filtrada) {
    Selecao s;
    s.d_->banco = banco;
    s.d_->rs = std::move(pessoas);
    // A recordset that is not open is recorded as Nenhuma, so De_Onde never names a query for a
    // closed selection.
    s.origem_ = s.d_->rs.Aberto() ? origem : Origem::Nenhuma;
    s.filtrada_ = filtrada;
    return s;
}

Selecao Selecao::Do_Registro(const db::Conexao& banco) {
    return De(banco, Selecao_Registro(banco), Origem::Registro);
}

Selecao Selecao::Todas(const db::Conexao& banco) {
    return De(banco, Selecao_Todas(banco), Origem::Todas);
}

Selecao Selecao::Marcadas(const db::Conexao& banco) {
    return De(banco, Selecao_Marcadas(banco), Origem::Marcadas, true);
}

Selecao Selecao::Do_Filtro(const db::Conexao& banco, const Filtro_Montado& filtro) {
    return De(banco, Selecao_Filtrada(banco, filtro), Origem::Filtro, filtro.filtrando);
}

void Selecao::Fecha() {
    d_->rs.Fechar();
    d_->banco = db::Conexao();
    origem_ = Origem::Nenhuma;
    filtrada_ = false;
}

bool Selecao::Tem_Atual() const {
    // Without counting the rows before it: a row deleted here has no row number any more.
    if (!d_->rs.Aberto() || d_->rs.Bof() || d_->rs.Eof())
        return false;
    // Between the ends, a snapshot always counts as being on a person. Any other recordset also
    // needs a row id of 0 or more, which the cursor lacks on a row deleted through it.
    return d_->rs.TipoRecordset() == db::Recordset::Tipo::Snapshot || d_->rs.RowidAtual() >= 0;
}

Pessoa Selecao::Pessoa_Atual() const {
    return Tem_Atual() ? Pessoa_do_Registro(d_->rs) : Pessoa();
}

std::optional<qint32> Selecao::Numero_Atual() const {
    if (!Tem_Atual())
        return std::nullopt;
    const QVariant n = d_->rs.Campo(QStringLiteral("numero"));
    if (!n.isValid() || n.isNull())
        return std::nullopt;
    return n.toInt();
}

bool Selecao::Primeira() {
    if (!d_->rs.Aberto() || d_->rs.Bof() || Vazia())
        return false;
    d_->rs.MoveFirst();
    return true;
}

bool Selecao::Anterior() {
    if (!d_->rs.Aberto() || d_->rs.Bof() || Vazia())
        return false;
    d_->rs.MovePrevious();
    // Stepping back from the first row lands before it, so the cursor is put on the first row
    // again and the button stops there instead of leaving the people.
    if (d_->rs.Bof())
        d_->rs.MoveFirst();
    return true;
}

bool Selecao::Proxima() {
    if (!d_->rs.Aberto() || d_->rs.Eof() || Vazia())
        return false;
    d_->rs.MoveNext();
    if (d_->rs.Eof())
        d_->rs.MoveLast();
    return true;
}

bool Selecao::Ultima() {
    if (!d_->rs.Aberto() || d_->rs.Eof() || Vazia())
        return false;
    d_->rs.MoveLast();
    return true;
}

bool Selecao::Vai_Para_Primeira() {
    if (!d_->rs.Aberto() || Vazia())
        return false;
    d_->rs.MoveFirst();
    return true;
}

bool Selecao::Vai_Para_Numero(qint32 numero) {
    if (!d_->rs.Aberto())
        return false;
    return d_->rs.FindFirst(QStringLiteral("numero = ?"), {numero});
}

bool Selecao::Procura(const Criterio_Busca& criterio, bool desdeInicio) {
    return Procura_Pessoa(d_->rs, criterio, desdeInicio);
}

void Selecao::Entra_Pessoa(qint32 numero) {
    if (!d_->rs.Aberto() || !d_->rs.Atualizavel())
        return;
    // A row just added is the last one of the table: found by its row number, not by a search
    // of the whole table (numero has no index); any other is searched for.
    const QString tabela = d_->rs.TabelaBase();
    // Example: after person 42 is saved as the row with the largest rowid, say 10, this returns 10
    // without a scan. If the largest row belongs to someone else it returns nothing, and the scan
    // below runs.
    QVariant rowid = d_->banco.Valor(
        QStringLiteral("SELECT rowid FROM %1 WHERE rowid = (SELECT max(rowid) FROM %1) AND numero = ?")
            .arg(tabela),
        {numero});
    if (!rowid.isValid() || rowid.isNull())
        rowid =
            d_->banco.Valor(QStringLiteral("SELECT rowid FROM %1 WHERE numero = ?").arg(tabela), {numero});
    if (!rowid.isValid() || rowid.isNull())
        return;
    d_->rs.AcrescentaLinha(rowid.toLongLong());
}

void Selecao::Sai_Se_Excluida() {
    if (!Tem_Atual() || !d_->rs.Atualizavel())
        return;
    // Valor gives an invalid QVariant when the query returns no row, so only a row that has
    // vanished sends the cursor's row out of the selection.
    const QVariant existe = d_->banco.Valor(
        QStringLiteral("SELECT 1 FROM %1 WHERE rowid = ?").arg(d_->rs.TabelaBase()), {d_->rs.RowidAtual()});
    if (!existe.isValid())
        d_->rs.EsqueceAtual();
}

db::Recordset* Selecao::Linha_Da_Pessoa(qint32 numero) {
    // Numero_Atual is an optional: with no number it compares unequal to any numero, so a person
    // without a number never has her row handed out.
    if (!Tem_Atual() || !d_->rs.Atualizavel() || Numero_Atual() != numero)
        return nullptr;
    return &d_->rs;
}

Selecao::Contagem Selecao::Conta() {
    if (!d_->rs.Aberto() || d_->rs.Eof())
        return {};
    // Example: with the cursor on the third row the position is 2, so registro is 3. Before the
    // first row, or on a position below 0, p is 0, so registro is 1.
    const int p = d_->rs.Bof() ? 0 : std::max(0, d_->rs.AbsolutePosition());
    // Moving to the last row and then the first leaves the cursor on the first person, as the
    // banner count expects. The total is read after both moves.
    d_->rs.MoveLast();
    d_->rs.MoveFirst();
    return {p + 1, d_->rs.RecordCount()};
}

Selecao::Contagem Selecao::Conta_Mantendo() {
    if (!Tem_Atual())
        return Conta();
    // Conta leaves the cursor on the first person, so the bookmark is saved before it and restored
    // after. The place is then read again from the restored cursor.
    const db::Marcador atual = d_->rs.Bookmark();
    Contagem c = Conta();
    d_->rs.DefinirBookmark(atual);
    c.registro = Posicao();
    return c;
}

void Selecao::Reconsulta() {
    if (d_->rs.Aberto())
        d_->rs.Requery();
}

QStringList Selecao::Colunas() const {
    QStringList nomes;
    if (!d_->rs.Aberto())
        return nomes;
    for (const db::InfoCampo& campo : d_->rs.Campos())
        nomes << campo.nome;
    return nomes;
}

}  // namespace vestrel
