#pragma once
// Who has a register file open. Every connection (Conexao::Abrir, Conexao::Criar) holds a
// shared advisory lock (flock) on its file for as long as it is open, in this program and in
// the import/export program alike, so a program can tell whether the file is in use anywhere
// else. A file open elsewhere does not stop a rename on this platform: whatever replaces a
// register file (the repair) first takes it for itself alone here, and fails while any
// connection, of any program, this one's included, has it open.
//
// The locks belong to an open file: two connections of one program each hold their own, and a
// program that stops, however it stops, lets go of them. The engine's own locks (the reads and
// writes of a transaction) are another mechanism and are not changed by these.
//
//   Fecha_Banco();                                   // our own connection first
//   db::Uso_Exclusivo uso = db::Uso_Exclusivo::Tomar(caminho);   // throws while in use elsewhere
//   db::Conexao con = uso.Abrir(senha);              // works on the file under the hold
//   ...
//   con.Fechar();
//   uso.Liberar();

#ifndef VESTREL_CAMADA_BANCO
#error \
    "the database layer is for core and the import/export rules: a window reaches the register through core's rules (core/Selecao.h, core/Banco.h)"
#endif

#include "core/db/Conexao.h"

#include <QString>

namespace vestrel::db {

class Uso_Exclusivo {
public:
    Uso_Exclusivo() = default;  // holds nothing
    ~Uso_Exclusivo();
    Uso_Exclusivo(Uso_Exclusivo&& outro) noexcept;
    Uso_Exclusivo& operator=(Uso_Exclusivo&& outro) noexcept;
    Uso_Exclusivo(const Uso_Exclusivo&) = delete;
    Uso_Exclusivo& operator=(const Uso_Exclusivo&) = delete;

    // Takes the file `caminho` for this holder alone, without waiting. Throws ErroBanco with
    // the engine's "busy" code (ErroBanco::Ocupado) while any connection has it open, and
    // ErroBanco when the file cannot be opened.
    static Uso_Exclusivo Tomar(const QString& caminho);

    bool Tomado() const { return arquivo_ >= 0; }
    QString Caminho() const { return caminho_; }

    // A connection to the file under this hold (it takes no lock of its own). Close it before
    // the hold is let go.
    Conexao Abrir(const QString& senha) const;

    // Lets go of the file; idempotent.
    void Liberar();

private:
    int arquivo_ = -1;  // the descriptor that holds the lock
    QString caminho_;
};

}  // namespace vestrel::db
