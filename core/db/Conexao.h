#pragma once
// A connection to a password-protected database file (SQLCipher through the sqlite3 C API).
//
// Every connection is keyed with the database password and `PRAGMA cipher_page_size = 4096`,
// keeps the rollback journal (the .dbk file alone is always the whole database), waits a few
// seconds on a file held by another program (busy timeout), and registers the text comparison
// of the old engine:
//   - the collation TEXTO (see kColacao): case-insensitive, accented capitals folded too, and
//     accented letters sorted beside their base letter ("Álvaro" between "Alvaro" and "Alvo");
//     use it as `order by nome COLLATE TEXTO` or `nome = ? COLLATE TEXTO`;
//   - LIKE with the old wildcards: `*` any run, `?` one character, `#` one digit, `[abc]`,
//     `[a-z]`, `[!abc]`; case-insensitive like TEXTO. `%` and `_` are plain characters.
//     Escape typed text with EscapaLike() when it must match literally.
// The schema never refers to either, so the file stays readable by the sqlcipher tool.
//
// Opening stretches the password into the file's key before the engine takes any lock on the
// file: the stretching is slow by design, and another program's commit, which waits for every
// reader of the file, never waits for it.
//
// Values (QVariant) in both directions:
//   null                 <-> an invalid QVariant (QVariant()); test with !v.isValid() or v.isNull()
//   Long / Integer        -> int
//   Text                  -> QString (an empty text stays empty, distinct from null)
//   Date                  -> QDate, or QDateTime when the stored value has a time
//   other expressions     -> qlonglong, double, QString or QByteArray by the stored value
// Parameters bind QString as text (a null QString binds as the empty text), QDate as
// "yyyy-MM-dd", QDateTime as "yyyy-MM-dd hh:mm:ss", integers, doubles, bool as 0/1,
// QByteArray as a blob, an invalid QVariant as null.
//
// Errors throw ErroBanco. Conexao is a cheap handle: copies share the same open connection;
// Fechar() closes it for every copy (recordsets on it then throw).

#ifndef VESTREL_CAMADA_BANCO
#error \
    "the database layer is for core and the import/export rules: a window reaches the register through core's rules (core/Selecao.h, core/Banco.h)"
#endif

#include "core/db/ErroBanco.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace vestrel::db {

namespace detalhe {
struct EstadoConexao;
}

// Field types with the old engine's type codes.
enum class TipoCampo : int {
    Nenhum = 0,
    Integer = 3,  // 16-bit signed integer
    Long = 4,     // 32-bit signed integer
    Double = 7,   // a real number (only computed columns)
    Date = 8,     // date (and time)
    Text = 10,    // text of at most `tamanho` characters
};

struct InfoCampo {
    QString nome;
    TipoCampo tipo = TipoCampo::Nenhum;
    int tamanho = 0;  // declared size of a Text field (characters); 4 Long, 2 Integer, 8 Date
};

// Name of the collation of the old engine, registered on every connection.
inline constexpr const char* kColacao = "TEXTO";

// Makes typed text match itself literally in a LIKE pattern (brackets the wildcards).
QString EscapaLike(const QString& texto);

// Collation used by TEXTO, exposed for code that sorts outside the database:
// negative, zero or positive like strcmp.
int ComparaTexto(const QString& a, const QString& b);

class Uso_Exclusivo;

class Conexao {
public:
    Conexao();  // closed
    ~Conexao();
    Conexao(const Conexao&);
    Conexao& operator=(const Conexao&);
    Conexao(Conexao&&) noexcept;
    Conexao& operator=(Conexao&&) noexcept;

    // Opens an existing file read-write (shared), keys it and reads it once, so that a wrong
    // password or a file that is not a database throws here ("file is not a database").
    // Nothing is written to a refused file. The connection says that it uses the file (a shared
    // lock, see Uso_Exclusivo.h) until it is closed; a file a program holds for itself alone is
    // refused with ErroBanco::Ocupado.
    static Conexao Abrir(const QString& caminho, const QString& senha);
    // Creates a new keyed database; throws when a file of that name exists or the folder
    // is missing.
    static Conexao Criar(const QString& caminho, const QString& senha);

    bool Aberta() const;
    QString Caminho() const;
    void Fechar();  // idempotent

    // Runs one statement (or several separated by ";" when there are no parameters).
    // Returns the number of rows changed by the last statement.
    int Executar(const QString& sql, const QVariantList& parametros = {}) const;
    // First column of the first row; an invalid QVariant when there is no row or it is null.
    QVariant Valor(const QString& sql, const QVariantList& parametros = {}) const;
    // Every row of a query, each as its column values (small results only).
    QList<QVariantList> Linhas(const QString& sql, const QVariantList& parametros = {}) const;
    // Every row of a query handed to `linha` one at a time, nothing kept (large results).
    void Percorrer(const QString& sql, const std::function<void(const QVariantList&)>& linha,
                   const QVariantList& parametros = {}) const;
    qint64 UltimoRowid() const;

    // Schema.
    QStringList Tabelas() const;                   // names as created, in creation order
    bool ExisteTabela(const QString& nome) const;  // exact name, case-sensitive
    // Fields of a table in order with types and sizes; throws "no such table: X" when the
    // table does not exist (the name is matched as the engine does, without regard to case).
    QList<InfoCampo> Campos(const QString& tabela) const;

    // Transactions. Iniciar(true) takes the write lock at once (BEGIN IMMEDIATE).
    void Iniciar(bool imediata = false) const;
    void Confirmar() const;
    void Desfazer() const;
    bool EmTransacao() const;

    // Takes a new number as "largest plus one" (1 on an empty table) of `campo` in `tabela`
    // and runs `inserir(numero)`, which must insert the row that uses it, both in one
    // BEGIN IMMEDIATE transaction, so two programs never take the same number. Inside an
    // open transaction (a bulk import, begun with Iniciar(true) so that it holds the write lock)
    // it just uses that transaction. Returns the number.
    qint32 InserirComNovoNumero(const QString& tabela, const QString& campo,
                                const std::function<void(qint32)>& inserir) const;

    // Writes a whole copy of this database into the new file `destino`: the file's bytes,
    // read under a read transaction, so the copy is the last committed state even while another
    // connection is writing (a write transaction still open elsewhere is not in it). The copy
    // opens with the same password. Made in a work file beside `destino` and renamed into
    // place; an existing `destino` is never replaced (that throws, as every failure does, with
    // nothing left behind). Throws when this connection is inside a transaction.
    void CopiarPara(const QString& destino) const;

    // Internal: the shared state recordsets keep.
    const std::shared_ptr<detalhe::EstadoConexao>& Estado() const { return estado_; }

private:
    friend class Uso_Exclusivo;
    explicit Conexao(std::shared_ptr<detalhe::EstadoConexao> estado);
    // Abrir without the shared lock, for a holder of the file alone.
    static Conexao AbrirSemTrava(const QString& caminho, const QString& senha);
    std::shared_ptr<detalhe::EstadoConexao> estado_;
};

// A statement prepared once and run many times with other values (a bulk import), without
// looking it up again each time. Lives no longer than its connection.
class Instrucao {
public:
    Instrucao(const Conexao& conexao, const QString& sql);
    ~Instrucao();
    Instrucao(const Instrucao&) = delete;
    Instrucao& operator=(const Instrucao&) = delete;
    // Runs it with these values; returns the number of rows changed.
    int Executar(const QVariantList& parametros);

private:
    Conexao conexao_;
    void* st_ = nullptr;  // the engine's statement
    QByteArray textos_;   // the text values of a run, encoded
};

// Rolls a transaction back unless Confirmar() was called.
class Transacao {
public:
    explicit Transacao(const Conexao& conexao, bool imediata = false);
    ~Transacao();
    void Confirmar();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;

private:
    Conexao conexao_;
    bool ativa_ = false;
};

// Quotes a table or field name for a statement ("nome" with inner quotes doubled).
QString Identificador(const QString& nome);

}  // namespace vestrel::db
