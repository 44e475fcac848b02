#include "core/db/Conexao.h"

namespace vestrel::db {

namespace detalhe {
struct EstadoConexao {};
}  // namespace detalhe

namespace {
[[noreturn]] void Falta() {
    throw ErroBanco(QStringLiteral("O banco de dados está fechado."));
}
}  // namespace

QString EscapaLike(const QString& texto) {
    return texto;
}
int ComparaTexto(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive);
}
QString Identificador(const QString& nome) {
    QString n = nome;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

Conexao::Conexao() = default;
Conexao::~Conexao() = default;
Conexao::Conexao(const Conexao&) = default;
Conexao& Conexao::operator=(const Conexao&) = default;
Conexao::Conexao(Conexao&&) noexcept = default;
Conexao& Conexao::operator=(Conexao&&) noexcept = default;
Conexao::Conexao(std::shared_ptr<detalhe::EstadoConexao> estado) : estado_(std::move(estado)) {}
Conexao Conexao::Abrir(const QString&, const QString&) {
    Falta();
}
Conexao Conexao::Criar(const QString&, const QString&) {
    Falta();
}
bool Conexao::Aberta() const {
    return false;
}
QString Conexao::Caminho() const {
    return {};
}
void Conexao::Fechar() {
    estado_.reset();
}
int Conexao::Executar(const QString&, const QVariantList&) const {
    Falta();
}
QVariant Conexao::Valor(const QString&, const QVariantList&) const {
    Falta();
}
QList<QVariantList> Conexao::Linhas(const QString&, const QVariantList&) const {
    Falta();
}
qint64 Conexao::UltimoRowid() const {
    return 0;
}
QStringList Conexao::Tabelas() const {
    Falta();
}
bool Conexao::ExisteTabela(const QString&) const {
    Falta();
}
QList<InfoCampo> Conexao::Campos(const QString&) const {
    Falta();
}
void Conexao::Iniciar(bool) const {
    Falta();
}
void Conexao::Confirmar() const {
    Falta();
}
void Conexao::Desfazer() const {
    Falta();
}
bool Conexao::EmTransacao() const {
    return false;
}
qint32 Conexao::InserirComNovoNumero(const QString&, const QString&,
                                     const std::function<void(qint32)>&) const {
    Falta();
}

Transacao::Transacao(const Conexao& conexao, bool imediata) : conexao_(conexao) {
    conexao_.Iniciar(imediata);
    ativa_ = true;
}
Transacao::~Transacao() {
    if (ativa_) {
        try {
            conexao_.Desfazer();
        } catch (...) {
        }
    }
}
void Transacao::Confirmar() {
    conexao_.Confirmar();
    ativa_ = false;
}

}  // namespace vestrel::db
