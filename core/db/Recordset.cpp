#include "core/db/Recordset.h"

namespace vestrel::db {

namespace detalhe {
struct DadosRecordset {};
}  // namespace detalhe

namespace {
[[noreturn]] void Falta() {
    throw ErroBanco(QStringLiteral("Não há registro atual."));
}
}  // namespace

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset Recordset::Dynaset(const Conexao&, const QString&, const QVariantList&) {
    Falta();
}
Recordset Recordset::Tabela(const Conexao&, const QString&) {
    Falta();
}
Recordset Recordset::Snapshot(const Conexao&, const QString&, const QVariantList&) {
    Falta();
}
bool Recordset::Aberto() const {
    return false;
}
void Recordset::Fechar() {
    dados_.reset();
}
Recordset::Tipo Recordset::TipoRecordset() const {
    return Tipo::Dynaset;
}
bool Recordset::Atualizavel() const {
    return false;
}
QString Recordset::TabelaBase() const {
    return {};
}
bool Recordset::Bof() const {
    return true;
}
bool Recordset::Eof() const {
    return true;
}
void Recordset::MoveFirst() {
    Falta();
}
void Recordset::MoveLast() {
    Falta();
}
void Recordset::MoveNext() {
    Falta();
}
void Recordset::MovePrevious() {
    Falta();
}
int Recordset::RecordCount() const {
    return 0;
}
int Recordset::AbsolutePosition() const {
    return -1;
}
void Recordset::DefinirAbsolutePosition(int) {
    Falta();
}
Marcador Recordset::Bookmark() const {
    Falta();
}
void Recordset::DefinirBookmark(Marcador) {
    Falta();
}
Marcador Recordset::LastModified() const {
    return ultimo_;
}
bool Recordset::FindFirst(const QString&, const QVariantList&) {
    return false;
}
bool Recordset::FindNext(const QString&, const QVariantList&) {
    return false;
}
bool Recordset::FindLast(const QString&, const QVariantList&) {
    return false;
}
bool Recordset::FindPrevious(const QString&, const QVariantList&) {
    return false;
}
bool Recordset::NoMatch() const {
    return noMatch_;
}
const QList<InfoCampo>& Recordset::Campos() const {
    static const QList<InfoCampo> vazio;
    return vazio;
}
int Recordset::IndiceCampo(const QString&) const {
    return -1;
}
QVariant Recordset::Campo(const QString&) const {
    Falta();
}
QVariant Recordset::Campo(int) const {
    Falta();
}
void Recordset::DefinirCampo(const QString&, const QVariant&) {
    Falta();
}
void Recordset::DefinirCampo(int, const QVariant&) {
    Falta();
}
void Recordset::AddNew() {
    Falta();
}
void Recordset::Edit() {
    Falta();
}
void Recordset::Update() {
    Falta();
}
void Recordset::CancelUpdate() {}
void Recordset::Delete() {
    Falta();
}
Recordset::ModoEdicao Recordset::EditMode() const {
    return modo_;
}
Recordset Recordset::Clone() const {
    Falta();
}
void Recordset::Requery() {
    Falta();
}
qint64 Recordset::RowidAtual() const {
    return -1;
}
void Recordset::Exigir(bool) const {}
bool Recordset::Procura(const QString&, const QVariantList&, int, int) {
    return false;
}

}  // namespace vestrel::db
