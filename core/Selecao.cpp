#include "core/Selecao.h"

#include "core/Filtro_Pessoas.h"

#include <algorithm>

namespace vestrel {

Selecao Selecao::De(const db::Conexao& banco, db::Recordset pessoas, Origem origem, bool filtrada) {
    Selecao s;
    s.banco_ = banco;
    s.rs_ = std::move(pessoas);
    s.origem_ = s.rs_.Aberto() ? origem : Origem::Nenhuma;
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
    rs_.Fechar();
    banco_ = db::Conexao();
    origem_ = Origem::Nenhuma;
    filtrada_ = false;
}

bool Selecao::Tem_Atual() const {
    // Without counting the rows before it: a row deleted here has no row number any more.
    if (!rs_.Aberto() || rs_.Bof() || rs_.Eof())
        return false;
    return rs_.TipoRecordset() == db::Recordset::Tipo::Snapshot || rs_.RowidAtual() >= 0;
}

Pessoa Selecao::Pessoa_Atual() const {
    return Tem_Atual() ? Pessoa_do_Registro(rs_) : Pessoa();
}

std::optional<qint32> Selecao::Numero_Atual() const {
    if (!Tem_Atual())
        return std::nullopt;
    const QVariant n = rs_.Campo(QStringLiteral("numero"));
    if (!n.isValid() || n.isNull())
        return std::nullopt;
    return n.toInt();
}

bool Selecao::Primeira() {
    if (!rs_.Aberto() || rs_.Bof() || Vazia())
        return false;
    rs_.MoveFirst();
    return true;
}

bool Selecao::Anterior() {
    if (!rs_.Aberto() || rs_.Bof() || Vazia())
        return false;
    rs_.MovePrevious();
    if (rs_.Bof())
        rs_.MoveFirst();
    return true;
}

bool Selecao::Proxima() {
    if (!rs_.Aberto() || rs_.Eof() || Vazia())
        return false;
    rs_.MoveNext();
    if (rs_.Eof())
        rs_.MoveLast();
    return true;
}

bool Selecao::Ultima() {
    if (!rs_.Aberto() || rs_.Eof() || Vazia())
        return false;
    rs_.MoveLast();
    return true;
}

bool Selecao::Vai_Para_Primeira() {
    if (!rs_.Aberto() || Vazia())
        return false;
    rs_.MoveFirst();
    return true;
}

bool Selecao::Vai_Para_Numero(qint32 numero) {
    if (!rs_.Aberto())
        return false;
    return rs_.FindFirst(QStringLiteral("numero = ?"), {numero});
}

bool Selecao::Procura(const Criterio_Busca& criterio, bool desdeInicio) {
    return Procura_Pessoa(rs_, criterio, desdeInicio);
}

void Selecao::Entra_Pessoa(qint32 numero) {
    if (!rs_.Aberto() || !rs_.Atualizavel())
        return;
    // A row just added is the last one of the table: found by its row number, not by a search
    // of the whole table (numero has no index); any other is searched for.
    const QString tabela = rs_.TabelaBase();
    QVariant rowid = banco_.Valor(
        QStringLiteral("SELECT rowid FROM %1 WHERE rowid = (SELECT max(rowid) FROM %1) AND numero = ?")
            .arg(tabela),
        {numero});
    if (!rowid.isValid() || rowid.isNull())
        rowid = banco_.Valor(QStringLiteral("SELECT rowid FROM %1 WHERE numero = ?").arg(tabela), {numero});
    if (!rowid.isValid() || rowid.isNull())
        return;
    rs_.AcrescentaLinha(rowid.toLongLong());
}

db::Recordset* Selecao::Linha_Da_Pessoa(qint32 numero) {
    if (!Tem_Atual() || !rs_.Atualizavel() || Numero_Atual() != numero)
        return nullptr;
    return &rs_;
}

Selecao::Contagem Selecao::Conta() {
    if (!rs_.Aberto() || rs_.Eof())
        return {};
    const int p = rs_.Bof() ? 0 : std::max(0, rs_.AbsolutePosition());
    rs_.MoveLast();
    rs_.MoveFirst();
    return {p + 1, rs_.RecordCount()};
}

Selecao::Contagem Selecao::Conta_Mantendo() {
    if (!Tem_Atual())
        return Conta();
    const db::Marcador atual = rs_.Bookmark();
    Contagem c = Conta();
    rs_.DefinirBookmark(atual);
    c.registro = Posicao();
    return c;
}

void Selecao::Reconsulta() {
    if (rs_.Aberto())
        rs_.Requery();
}

QStringList Selecao::Colunas() const {
    QStringList nomes;
    if (!rs_.Aberto())
        return nomes;
    for (const db::InfoCampo& campo : rs_.Campos())
        nomes << campo.nome;
    return nomes;
}

}  // namespace vestrel
