#pragma once
// Internals of the database layer shared by the connection and the recordsets.
// The only place (with Comparacao.cpp) that calls the sqlite3 API.

#ifndef VESTREL_CAMADA_BANCO
#error \
    "the database layer is for core and the import/export rules: a window reaches the register through core's rules (core/Selecao.h, core/Banco.h)"
#endif

#include "core/db/Conexao.h"

#include <sqlite3.h>
#include <QVariant>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vestrel::db::detalhe {

struct EstadoConexao {
    sqlite3* db = nullptr;
    QString caminho;
    // Bumped on every statement that may write and on every rollback, so recordsets know when
    // the row they hold may have changed.
    qint64 versao = 0;
    std::unordered_map<std::string, sqlite3_stmt*> cache;
    // Rows added through recordsets inside the open transaction: a rollback takes them out of
    // their keysets again.
    std::vector<std::function<void()>> aoDesfazer;
    // Work buffer of Ligar: a text parameter encoded as UTF-8 before sqlite copies it.
    QByteArray textoUtf8;
    // The descriptor that holds the connection's shared lock on its file (Uso_Exclusivo.h);
    // -1 for a connection under an exclusive hold, or on a file system without such locks.
    int trava = -1;

    ~EstadoConexao();
    void Fechar();
    sqlite3* Db() const;
    [[noreturn]] void Falha(int codigo) const;
    // A prepared statement kept for the life of the connection (reset before it is handed out);
    // null when the cache is full (the caller then prepares its own).
    sqlite3_stmt* Preparado(const QString& sql);
    static constexpr size_t kMaxGuardados = 256;
};

// Opens `caminho` and takes a shared lock on it for a connection: the descriptor, or -1 where
// the file system has no advisory locks. Throws ErroBanco (busy) while a program holds the file
// for itself alone, and when the file cannot be opened.
int TravaCompartilhada(const QString& caminho);
// True when the lock `fd` is on the file named `caminho` now (always where there is no lock).
bool MesmoArquivo(int fd, const QString& caminho);
// Lets go of a lock TravaCompartilhada took (nothing for -1); `fd` becomes -1.
void SoltaTrava(int& fd);

// The key to give the engine for the file `caminho` (its salt read through `fd` when that is
// not -1): the password already stretched over the file's salt, in the engine's raw form. The
// engine would otherwise stretch it on its first read, which it makes holding a read lock on
// the file; the stretching is slow by design (seconds on a loaded machine), and no other
// program could commit for as long as it lasted. Here it is done before the engine touches the
// file. A file without a salt yet, an empty password and a password written as a raw key are
// left to the engine (the password as it is).
QByteArray ChaveDoArquivo(int fd, const QString& caminho, const QString& senha);

// The declared type of a column turned into the old engine's field type.
TipoCampo TipoDeclarado(const char* declarado, int* tamanho);
// Binds parameters 1..n; throws when their count does not match the statement. Texts are
// copied by sqlite, or, given `textos`, encoded into it and bound in place: the caller then
// keeps `textos` unchanged until the statement has run and its values are cleared.
void Ligar(EstadoConexao& e, sqlite3_stmt* st, const QVariantList& parametros, QByteArray* textos = nullptr);
// Reads a column of the current row, as the given field type (Nenhum: by the stored value).
QVariant Ler(sqlite3_stmt* st, int coluna, TipoCampo tipo);
// Steps a statement: true with a row, false when done; throws on an error.
bool Passo(EstadoConexao& e, sqlite3_stmt* st);

// A statement that is reset (cached) or finalized (not cached) when it goes out of scope.
class Comando {
public:
    Comando(EstadoConexao& e, const QString& sql, const QVariantList& parametros = {}, bool guardado = false);
    ~Comando();
    Comando(const Comando&) = delete;
    Comando& operator=(const Comando&) = delete;
    bool Passo() { return detalhe::Passo(e_, st_); }
    QVariant Coluna(int i, TipoCampo tipo = TipoCampo::Nenhum) const { return Ler(st_, i, tipo); }
    QVariant ColunaDeclarada(int i) const;
    int Colunas() const { return sqlite3_column_count(st_); }
    sqlite3_stmt* Stmt() const { return st_; }

private:
    EstadoConexao& e_;
    sqlite3_stmt* st_ = nullptr;
    bool guardado_;
};

}  // namespace vestrel::db::detalhe
