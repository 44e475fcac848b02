#include "core/db/Conexao.h"

#include "core/db/Comparacao.h"
#include "core/db/Interno.h"

#include <unistd.h>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringEncoder>
#include <QTemporaryFile>
#include <algorithm>
#include <limits>

namespace vestrel::db {

namespace detalhe {

namespace {
const QString kFechado = QStringLiteral("O banco de dados está fechado.");

// The engine's text of the last failure (ErroBanco words it in Portuguese).
QString Descreve(sqlite3* db, int codigo) {
    return QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(codigo));
}
}  // namespace

EstadoConexao::~EstadoConexao() {
    Fechar();
}

void EstadoConexao::Fechar() {
    for (auto& [sql, st] : cache)
        sqlite3_finalize(st);
    cache.clear();
    if (db) {
        if (sqlite3_close(db) != SQLITE_OK)
            sqlite3_close_v2(db);
        db = nullptr;
    }
    // Only once the engine has let go of the file: then this connection no longer uses it.
    SoltaTrava(trava);
    ++versao;
}

sqlite3* EstadoConexao::Db() const {
    if (!db)
        throw ErroBanco(kFechado);
    return db;
}

void EstadoConexao::Falha(int codigo) const {
    // A write refused because the file under the connection no longer has its name (another
    // program moved it away or put another file in its place) is not a read-only file: it is
    // told apart, by the engine when it noticed, or else by the file the name gives now.
    if ((codigo & 0xff) == SQLITE_READONLY && db &&
        (sqlite3_extended_errcode(db) == SQLITE_READONLY_DBMOVED || !MesmoArquivo(trava, caminho)))
        throw ErroBanco(Descreve(db, codigo), SQLITE_READONLY_DBMOVED);
    throw ErroBanco(Descreve(db, codigo), codigo);
}

sqlite3_stmt* EstadoConexao::Preparado(const QString& sql) {
    const std::string chave = sql.toStdString();
    auto it = cache.find(chave);
    if (it != cache.end()) {
        sqlite3_reset(it->second);
        sqlite3_clear_bindings(it->second);
        return it->second;
    }
    if (cache.size() >= kMaxGuardados)
        return nullptr;
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v2(Db(), chave.c_str(), static_cast<int>(chave.size()), &st, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        Falha(rc);
    }
    if (!st)
        throw ErroBanco(QStringLiteral("Comando vazio."));
    cache.emplace(chave, st);
    return st;
}

TipoCampo TipoDeclarado(const char* declarado, int* tamanho) {
    *tamanho = 0;
    if (!declarado)
        return TipoCampo::Nenhum;
    const QString d = QString::fromUtf8(declarado).trimmed().toUpper();
    if (d.startsWith(QLatin1String("LONG")) || d == QLatin1String("INTEGER") || d == QLatin1String("INT")) {
        *tamanho = 4;
        return TipoCampo::Long;
    }
    if (d.startsWith(QLatin1String("SHORT")) || d.startsWith(QLatin1String("SMALLINT"))) {
        *tamanho = 2;
        return TipoCampo::Integer;
    }
    if (d.startsWith(QLatin1String("DATE"))) {
        *tamanho = 8;
        return TipoCampo::Date;
    }
    if (d.startsWith(QLatin1String("TEXT")) || d.startsWith(QLatin1String("VARCHAR")) ||
        d.startsWith(QLatin1String("CHAR"))) {
        const int a = d.indexOf(QLatin1Char('('));
        const int f = d.indexOf(QLatin1Char(')'));
        *tamanho = (a > 0 && f > a) ? d.mid(a + 1, f - a - 1).trimmed().toInt() : 255;
        return TipoCampo::Text;
    }
    if (d.startsWith(QLatin1String("REAL")) || d.startsWith(QLatin1String("DOUBLE")) ||
        d.startsWith(QLatin1String("FLOAT"))) {
        *tamanho = 8;
        return TipoCampo::Double;
    }
    return TipoCampo::Nenhum;
}

void Ligar(EstadoConexao& e, sqlite3_stmt* st, const QVariantList& parametros, QByteArray* textos) {
    const int esperados = sqlite3_bind_parameter_count(st);
    if (esperados != parametros.size())
        throw ErroBanco(QStringLiteral("O comando espera %1 parâmetro(s) e recebeu %2.")
                            .arg(esperados)
                            .arg(parametros.size()));
    QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    // Texts bound in place share one buffer, sized once for all of them so none moves.
    char* livre = nullptr;
    if (textos) {
        qsizetype espaco = 0;
        for (const QVariant& v : parametros)
            if (v.typeId() == QMetaType::QString)
                espaco += utf8.requiredSpace(static_cast<const QString*>(v.constData())->size());
        if (textos->size() < espaco)
            textos->resize(espaco);
        livre = textos->data();
    }
    for (int i = 0; i < parametros.size(); ++i) {
        const QVariant& v = parametros.at(i);
        const int n = i + 1;
        int rc = SQLITE_OK;
        if (!v.isValid() || v.isNull()) {
            // A null QString is still a text: bind it as the empty text.
            if (v.typeId() == QMetaType::QString)
                rc = sqlite3_bind_text(st, n, "", 0, SQLITE_STATIC);
            else
                rc = sqlite3_bind_null(st, n);
        } else {
            switch (v.typeId()) {
                case QMetaType::Bool:
                    rc = sqlite3_bind_int(st, n, v.toBool() ? 1 : 0);
                    break;
                case QMetaType::Int:
                case QMetaType::Short:
                case QMetaType::UShort:
                case QMetaType::UInt:
                case QMetaType::Long:
                case QMetaType::LongLong:
                case QMetaType::ULong:
                case QMetaType::ULongLong:
                case QMetaType::Char:
                case QMetaType::SChar:
                case QMetaType::UChar:
                    rc = sqlite3_bind_int64(st, n, v.toLongLong());
                    break;
                case QMetaType::Double:
                case QMetaType::Float:
                    rc = sqlite3_bind_double(st, n, v.toDouble());
                    break;
                case QMetaType::QDate: {
                    const QByteArray t = v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
                    rc = sqlite3_bind_text(st, n, t.constData(), t.size(), SQLITE_TRANSIENT);
                    break;
                }
                case QMetaType::QDateTime: {
                    const QByteArray t =
                        v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
                    rc = sqlite3_bind_text(st, n, t.constData(), t.size(), SQLITE_TRANSIENT);
                    break;
                }
                case QMetaType::QByteArray: {
                    const QByteArray b = v.toByteArray();
                    rc = sqlite3_bind_blob(st, n, b.constData(), b.size(), SQLITE_TRANSIENT);
                    break;
                }
                case QMetaType::QString: {
                    // Encoded into a reused buffer, without a converted copy of the variant or
                    // a new array per value.
                    const QString& texto = *static_cast<const QString*>(v.constData());
                    if (livre) {
                        char* const inicio = livre;
                        livre = utf8.appendToBuffer(inicio, texto);
                        rc = sqlite3_bind_text64(st, n, inicio, static_cast<sqlite3_uint64>(livre - inicio),
                                                 SQLITE_STATIC, SQLITE_UTF8);
                        break;
                    }
                    const qsizetype espaco = utf8.requiredSpace(texto.size());
                    if (e.textoUtf8.size() < espaco)
                        e.textoUtf8.resize(espaco);
                    char* const inicio = e.textoUtf8.data();
                    const char* const fim = utf8.appendToBuffer(inicio, texto);
                    rc = sqlite3_bind_text64(st, n, inicio, static_cast<sqlite3_uint64>(fim - inicio),
                                             SQLITE_TRANSIENT, SQLITE_UTF8);
                    break;
                }
                default: {
                    const QByteArray t = v.toString().toUtf8();
                    rc = sqlite3_bind_text(st, n, t.constData(), t.size(), SQLITE_TRANSIENT);
                    break;
                }
            }
        }
        if (rc != SQLITE_OK)
            e.Falha(rc);
    }
}

QVariant Ler(sqlite3_stmt* st, int coluna, TipoCampo tipo) {
    const int t = sqlite3_column_type(st, coluna);
    if (t == SQLITE_NULL)
        return {};
    switch (tipo) {
        case TipoCampo::Long:
        case TipoCampo::Integer:
            if (t == SQLITE_INTEGER)
                return QVariant(static_cast<int>(sqlite3_column_int64(st, coluna)));
            break;
        case TipoCampo::Date:
            if (t == SQLITE_TEXT) {
                const char* bruto = reinterpret_cast<const char*>(sqlite3_column_text(st, coluna));
                const int tamanho = sqlite3_column_bytes(st, coluna);
                // The stored form yyyy-mm-dd, read without a format parser (long reads have many).
                if (tamanho == 10 && bruto[4] == '-' && bruto[7] == '-') {
                    int partes[3] = {0, 0, 0};
                    const int inicio[3] = {0, 5, 8}, fim[3] = {4, 7, 10};
                    bool digitos = true;
                    for (int p = 0; p < 3 && digitos; ++p)
                        for (int i = inicio[p]; i < fim[p]; ++i) {
                            if (bruto[i] < '0' || bruto[i] > '9') {
                                digitos = false;
                                break;
                            }
                            partes[p] = partes[p] * 10 + (bruto[i] - '0');
                        }
                    if (digitos)
                        return QVariant(QDate(partes[0], partes[1], partes[2]));
                }
                const QString s = QString::fromUtf8(bruto, tamanho);
                if (s.size() == 10)
                    return QVariant(QDate::fromString(s, QStringLiteral("yyyy-MM-dd")));
                QDateTime dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                if (dt.isValid())
                    return QVariant(dt);
                return QVariant(s);
            }
            break;
        case TipoCampo::Text:
            if (t == SQLITE_TEXT)
                return QVariant(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, coluna)),
                                      sqlite3_column_bytes(st, coluna)));
            break;
        default:
            break;
    }
    switch (t) {
        case SQLITE_INTEGER:
            return QVariant(static_cast<qlonglong>(sqlite3_column_int64(st, coluna)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(st, coluna));
        case SQLITE_BLOB:
            return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, coluna)),
                                       sqlite3_column_bytes(st, coluna)));
        default:
            return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, coluna)),
                                              sqlite3_column_bytes(st, coluna)));
    }
}

bool Passo(EstadoConexao& e, sqlite3_stmt* st) {
    if (!sqlite3_stmt_readonly(st))
        ++e.versao;
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The error of the step is reported by reset in the legacy interface; prepare_v2 gives it here.
    e.Falha(rc);
}

Comando::Comando(EstadoConexao& e, const QString& sql, const QVariantList& parametros, bool guardado)
    : e_(e), guardado_(guardado) {
    if (guardado)
        st_ = e.Preparado(sql);
    guardado_ = st_ != nullptr;
    if (!st_) {
        const QByteArray texto = sql.toUtf8();
        const int rc = sqlite3_prepare_v2(e.Db(), texto.constData(), texto.size(), &st_, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(st_);
            st_ = nullptr;
            e.Falha(rc);
        }
        if (!st_)  // only blanks or a comment
            throw ErroBanco(QStringLiteral("Comando vazio."));
    }
    try {
        Ligar(e, st_, parametros);
    } catch (...) {
        if (!guardado_)
            sqlite3_finalize(st_);
        throw;
    }
}

Comando::~Comando() {
    if (guardado_) {
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
    } else {
        sqlite3_finalize(st_);
    }
}

QVariant Comando::ColunaDeclarada(int i) const {
    int tamanho = 0;
    return Ler(st_, i, TipoDeclarado(sqlite3_column_decltype(st_, i), &tamanho));
}

}  // namespace detalhe

using detalhe::Comando;
using detalhe::EstadoConexao;

namespace {

// `trava`: the descriptor of the file's shared lock, when the connection has one; its salt is read
// through it, so the key is for the file the connection holds.
std::shared_ptr<EstadoConexao> Abre(const QString& caminho, const QString& senha, int flags, int trava = -1) {
    // Stretched first: the engine's reads of the file then hold their lock only for the read.
    const QByteArray chave = detalhe::ChaveDoArquivo(trava, caminho, senha);
    auto e = std::make_shared<EstadoConexao>();
    e->caminho = caminho;
    const QByteArray arquivo = caminho.toUtf8();
    const int rc = sqlite3_open_v2(arquivo.constData(), &e->db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString desc = QString::fromUtf8(e->db ? sqlite3_errmsg(e->db) : sqlite3_errstr(rc));
        e->Fechar();
        throw ErroBanco(desc, rc);
    }
    sqlite3_extended_result_codes(e->db, 0);
    if (sqlite3_key(e->db, chave.constData(), chave.size()) != SQLITE_OK)
        e->Falha(sqlite3_errcode(e->db));
    // The file format is SQLCipher 3.4's defaults (the library Debian ships here is 3.4.1, so they
    // are its own); a later SQLCipher reads and writes that format once told so.
    {
        Comando versao(*e, QStringLiteral("PRAGMA cipher_version"));
        if (versao.Passo() && versao.Coluna(0).toString().section(QLatin1Char('.'), 0, 0).toInt() >= 4)
            Comando(*e, QStringLiteral("PRAGMA cipher_compatibility = 3")).Passo();
    }
    // Part of the file format: it is not stored in the file, so every connection sets it.
    Comando(*e, QStringLiteral("PRAGMA cipher_page_size = 4096")).Passo();
    sqlite3_busy_timeout(e->db, 5000);
    // Room for the decrypted pages of a register of some 200,000 people, so repeated searches
    // and sorts do not decrypt the file again (the memory is taken only as pages are read).
    Comando(*e, QStringLiteral("PRAGMA cache_size = -65536")).Passo();
    detalhe::RegistrarComparacao(e->db);
    return e;
}

}  // namespace

QString EscapaLike(const QString& texto) {
    QString r;
    r.reserve(texto.size() + 8);
    for (const QChar c : texto) {
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#') || c == QLatin1Char('['))
            r += QLatin1Char('[') + c + QLatin1Char(']');
        else
            r += c;
    }
    return r;
}

int ComparaTexto(const QString& a, const QString& b) {
    const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
    return detalhe::ComparaUtf8(ua.constData(), ua.size(), ub.constData(), ub.size());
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

Conexao Conexao::Abrir(const QString& caminho, const QString& senha) {
    // First of all: a file another program holds for itself alone (a repair about to replace it)
    // is refused here. The engine then opens the same file, unless the name was given to another
    // one meanwhile (the repair's replacement), which is refused as well.
    const QString trocado = QStringLiteral("database file was replaced while it was being opened");
    int trava = detalhe::TravaCompartilhada(caminho);
    std::shared_ptr<EstadoConexao> e;
    try {
        e = Abre(caminho, senha, SQLITE_OPEN_READWRITE, trava);
    } catch (const ErroBanco&) {
        // The key is made from the salt of the file under the lock: another file given the name
        // meanwhile does not take it, and is told apart from a wrong password here.
        const bool mesmo = detalhe::MesmoArquivo(trava, caminho);
        detalhe::SoltaTrava(trava);
        if (!mesmo)
            throw ErroBanco(trocado, SQLITE_BUSY);
        throw;
    } catch (...) {
        detalhe::SoltaTrava(trava);
        throw;
    }
    e->trava = trava;
    if (!detalhe::MesmoArquivo(trava, caminho))
        throw ErroBanco(trocado, SQLITE_BUSY);
    // Probe: a wrong key or a file that is not a database fails here, before anything is written.
    Comando(*e, QStringLiteral("SELECT count(*) FROM sqlite_master")).Passo();
    return Conexao(std::move(e));
}

Conexao Conexao::AbrirSemTrava(const QString& caminho, const QString& senha) {
    auto e = Abre(caminho, senha, SQLITE_OPEN_READWRITE);
    // Probe: a wrong key or a file that is not a database fails here, before anything is written.
    Comando(*e, QStringLiteral("SELECT count(*) FROM sqlite_master")).Passo();
    return Conexao(std::move(e));
}

Conexao Conexao::Criar(const QString& caminho, const QString& senha) {
    if (QFileInfo::exists(caminho) || QFileInfo(caminho).isSymLink())
        throw ErroBanco(QStringLiteral("Já existe um arquivo com este nome."));
    auto e = Abre(caminho, senha, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // Write the first page now, so the file is a keyed database from the start.
    Conexao nova(std::move(e));
    nova.Executar(QStringLiteral("CREATE TABLE \"_v\"(x); DROP TABLE \"_v\""));
    nova.estado_->trava = detalhe::TravaCompartilhada(caminho);
    return nova;
}

bool Conexao::Aberta() const {
    return estado_ && estado_->db;
}
QString Conexao::Caminho() const {
    return estado_ ? estado_->caminho : QString();
}

void Conexao::Fechar() {
    if (estado_)
        estado_->Fechar();
    estado_.reset();
}

namespace {
EstadoConexao& Exige(const std::shared_ptr<EstadoConexao>& e) {
    if (!e || !e->db)
        throw ErroBanco(detalhe::kFechado);
    return *e;
}
}  // namespace

int Conexao::Executar(const QString& sql, const QVariantList& parametros) const {
    EstadoConexao& e = Exige(estado_);
    if (!parametros.isEmpty()) {
        // Statements with values are mostly repeated with other values: keep them prepared.
        Comando c(e, sql, parametros, true);
        while (c.Passo()) {
        }
        return sqlite3_changes(e.db);
    }
    // Several statements, one after the other.
    const QByteArray texto = sql.toUtf8();
    const char* p = texto.constData();
    const char* fim = p + texto.size();
    while (p < fim) {
        sqlite3_stmt* st = nullptr;
        const char* resto = nullptr;
        const int rc = sqlite3_prepare_v2(e.db, p, static_cast<int>(fim - p), &st, &resto);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(st);
            e.Falha(rc);
        }
        p = resto;
        if (!st)
            continue;
        try {
            detalhe::Ligar(e, st, {});
            while (detalhe::Passo(e, st)) {
            }
        } catch (...) {
            sqlite3_finalize(st);
            throw;
        }
        sqlite3_finalize(st);
    }
    return sqlite3_changes(e.db);
}

QVariant Conexao::Valor(const QString& sql, const QVariantList& parametros) const {
    Comando c(Exige(estado_), sql, parametros);
    if (!c.Passo() || c.Colunas() == 0)
        return {};
    return c.ColunaDeclarada(0);
}

QList<QVariantList> Conexao::Linhas(const QString& sql, const QVariantList& parametros) const {
    Comando c(Exige(estado_), sql, parametros);
    QList<QVariantList> linhas;
    while (c.Passo()) {
        QVariantList linha;
        for (int i = 0; i < c.Colunas(); ++i)
            linha << c.ColunaDeclarada(i);
        linhas << linha;
    }
    return linhas;
}

void Conexao::Percorrer(const QString& sql, const std::function<void(const QVariantList&)>& linha,
                        const QVariantList& parametros) const {
    Comando c(Exige(estado_), sql, parametros, true);
    // The declared types are read once for the statement, not once per value.
    std::vector<TipoCampo> tipos(static_cast<size_t>(c.Colunas()));
    for (int i = 0; i < c.Colunas(); ++i) {
        int tamanho = 0;
        tipos[static_cast<size_t>(i)] =
            detalhe::TipoDeclarado(sqlite3_column_decltype(c.Stmt(), i), &tamanho);
    }
    QVariantList valores;
    while (c.Passo()) {
        valores.clear();
        for (int i = 0; i < c.Colunas(); ++i)
            valores << c.Coluna(i, tipos[static_cast<size_t>(i)]);
        linha(valores);
    }
}

qint64 Conexao::UltimoRowid() const {
    return sqlite3_last_insert_rowid(Exige(estado_).db);
}

QStringList Conexao::Tabelas() const {
    Comando c(
        Exige(estado_),
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT GLOB 'sqlite_*' "
                       "ORDER BY rowid"));
    QStringList nomes;
    while (c.Passo())
        nomes << c.Coluna(0).toString();
    return nomes;
}

bool Conexao::ExisteTabela(const QString& nome) const {
    return Tabelas().contains(nome, Qt::CaseSensitive);
}

QList<InfoCampo> Conexao::Campos(const QString& tabela) const {
    EstadoConexao& e = Exige(estado_);
    Comando c(e, QStringLiteral("PRAGMA table_info(%1)").arg(Identificador(tabela)));
    QList<InfoCampo> campos;
    while (c.Passo()) {
        InfoCampo info;
        info.nome = c.Coluna(1).toString();
        const QByteArray tipo = c.Coluna(2).toString().toUtf8();
        info.tipo = detalhe::TipoDeclarado(tipo.constData(), &info.tamanho);
        campos << info;
    }
    if (campos.isEmpty())
        throw ErroBanco(QStringLiteral("no such table: %1").arg(tabela), SQLITE_ERROR);
    return campos;
}

void Conexao::Iniciar(bool imediata) const {
    Executar(imediata ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
}

void Conexao::Confirmar() const {
    Executar(QStringLiteral("COMMIT"));
    estado_->aoDesfazer.clear();
}

void Conexao::Desfazer() const {
    EstadoConexao& e = Exige(estado_);
    if (!sqlite3_get_autocommit(e.db))
        Executar(QStringLiteral("ROLLBACK"));
    ++e.versao;
    const auto desfazer = std::move(e.aoDesfazer);
    e.aoDesfazer.clear();
    for (const auto& f : desfazer) {
        try {
            f();
        } catch (const ErroBanco&) {
        }
    }
}

bool Conexao::EmTransacao() const {
    return Aberta() && !sqlite3_get_autocommit(estado_->db);
}

qint32 Conexao::InserirComNovoNumero(const QString& tabela, const QString& campo,
                                     const std::function<void(qint32)>& inserir) const {
    const bool propria = !EmTransacao();
    if (propria)
        Iniciar(true);
    try {
        const QVariant maior =
            Valor(QStringLiteral("SELECT max(%1) FROM %2").arg(Identificador(campo), Identificador(tabela)));
        const qint64 atual = maior.isValid() ? maior.toLongLong() : 0;
        if (atual >= std::numeric_limits<qint32>::max())
            throw ErroBanco(QStringLiteral("Não há mais números livres em %1.%2.").arg(tabela, campo));
        const qint32 numero = static_cast<qint32>(atual + 1);
        inserir(numero);
        if (propria)
            Confirmar();
        return numero;
    } catch (...) {
        if (propria) {
            try {
                Desfazer();
            } catch (...) {
            }
        }
        throw;
    }
}

void Conexao::CopiarPara(const QString& destino) const {
    EstadoConexao& origem = Exige(estado_);
    if (QFileInfo::exists(destino) || QFileInfo(destino).isSymLink())
        throw ErroBanco(QStringLiteral("Já existe um arquivo com este nome."));
    if (sqlite3_get_autocommit(origem.db) == 0)
        throw ErroBanco(QStringLiteral("Há uma transação aberta nesta conexão."));
    // A read transaction: while it holds the file no other connection can commit, and a
    // write left half-done by a program that stopped is rolled back by the first read. The
    // file is then exactly the last committed database.
    Comando(origem, QStringLiteral("BEGIN")).Passo();
    auto fim = qScopeGuard([&origem] { sqlite3_exec(origem.db, "ROLLBACK", nullptr, nullptr, nullptr); });
    Comando(origem, QStringLiteral("SELECT count(*) FROM sqlite_master")).Passo();
    // The bytes are read through the engine's own handle of the file (a second handle closed
    // in this process would drop the engine's locks); pages stay encrypted as they are, with
    // the file's own salt, so the copy opens with the same password.
    sqlite3_file* arquivo = nullptr;
    if (sqlite3_file_control(origem.db, "main", SQLITE_FCNTL_FILE_POINTER, &arquivo) != SQLITE_OK ||
        !arquivo || !arquivo->pMethods)
        throw ErroBanco(QStringLiteral("Não foi possível ler %1.").arg(origem.caminho));
    sqlite3_int64 tamanho = 0;
    if (arquivo->pMethods->xFileSize(arquivo, &tamanho) != SQLITE_OK)
        throw ErroBanco(QStringLiteral("Não foi possível ler %1.").arg(origem.caminho));

    // The work file has a name of its own in the target's folder and is renamed into place.
    QTemporaryFile trabalho(destino + QStringLiteral(".XXXXXX"));
    if (!trabalho.open())
        throw ErroBanco(
            QStringLiteral("Não foi possível gravar %1: %2").arg(destino, trabalho.errorString()));
    constexpr int kPedaco = 1 << 20;
    QByteArray bloco(kPedaco, Qt::Uninitialized);
    for (sqlite3_int64 lido = 0; lido < tamanho;) {
        const int n = static_cast<int>(std::min<sqlite3_int64>(kPedaco, tamanho - lido));
        if (arquivo->pMethods->xRead(arquivo, bloco.data(), n, lido) != SQLITE_OK)
            throw ErroBanco(QStringLiteral("Não foi possível ler %1.").arg(origem.caminho));
        if (trabalho.write(bloco.constData(), n) != n)
            throw ErroBanco(
                QStringLiteral("Não foi possível gravar %1: %2").arg(destino, trabalho.errorString()));
        lido += n;
    }
    if (!trabalho.flush() || ::fsync(trabalho.handle()) != 0)
        throw ErroBanco(
            QStringLiteral("Não foi possível gravar %1: %2").arg(destino, trabalho.errorString()));
    trabalho.close();
    fim.dismiss();
    Comando(origem, QStringLiteral("COMMIT")).Passo();
    // rename never replaces an existing file: a name taken meanwhile fails here.
    if (!QFile::rename(trabalho.fileName(), destino))
        throw ErroBanco(QStringLiteral("Não foi possível gravar %1.").arg(destino));
    trabalho.setAutoRemove(false);
}

Instrucao::Instrucao(const Conexao& conexao, const QString& sql) : conexao_(conexao) {
    EstadoConexao& e = Exige(conexao_.Estado());
    const QByteArray texto = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v2(e.db, texto.constData(), texto.size(), &st, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        e.Falha(rc);
    }
    if (!st)
        throw ErroBanco(QStringLiteral("Comando vazio."));
    st_ = st;
}

Instrucao::~Instrucao() {
    sqlite3_finalize(static_cast<sqlite3_stmt*>(st_));
}

int Instrucao::Executar(const QVariantList& parametros) {
    EstadoConexao& e = Exige(conexao_.Estado());
    auto* st = static_cast<sqlite3_stmt*>(st_);
    sqlite3_reset(st);
    // The texts are bound in place from textos_ and the statement runs at once; afterwards
    // its values are cleared, so it never keeps pointers into the buffer.
    auto fim = qScopeGuard([st] {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    });
    detalhe::Ligar(e, st, parametros, &textos_);
    while (detalhe::Passo(e, st)) {
    }
    fim.dismiss();
    sqlite3_reset(st);
    const int alteradas = sqlite3_changes(e.db);
    sqlite3_clear_bindings(st);
    return alteradas;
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
