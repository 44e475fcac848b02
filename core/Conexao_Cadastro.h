#pragma once
// The connection to a register as the windows and the register values hold it: a handle whose
// copies share one open connection, that says whether it is open, closes, and is handed as it is
// to core's rules, which take it as the database layer's connection. Nothing of the layer can be
// done through it outside the libraries allowed to use the layer (core/Declara_Banco.h).
//
//   Db_Atual = db::Conexao::Abrir(caminho, senha);   // in core
//   Le_Grupos(Db_Atual);                             // in a window: core's rule reads it

#include "core/Declara_Banco.h"

#include <memory>

namespace vestrel {

class Conexao_Cadastro {
public:
    Conexao_Cadastro();  // closed
    // Shares `conexao` (a copy of the layer's handle).
    Conexao_Cadastro(const db::Conexao& conexao);  // NOLINT: a connection is one where it is taken
    ~Conexao_Cadastro();
    Conexao_Cadastro(const Conexao_Cadastro& outra);
    Conexao_Cadastro& operator=(const Conexao_Cadastro& outra);
    Conexao_Cadastro(Conexao_Cadastro&& outra) noexcept;
    Conexao_Cadastro& operator=(Conexao_Cadastro&& outra) noexcept;
    Conexao_Cadastro& operator=(const db::Conexao& conexao);

    bool Aberta() const;
    // Closes it for every copy (idempotent).
    void Fecha();
    // Both are the same open connection (copies of one another); two closed ones are too.
    bool Mesma(const Conexao_Cadastro& outra) const;

    // For core's rules: the layer's connection (usable only where the layer's headers are).
    operator const db::Conexao&() const { return *c_; }
    const db::Conexao* operator->() const { return c_.get(); }
    const db::Conexao& operator*() const { return *c_; }

private:
    std::unique_ptr<db::Conexao> c_;  // never null
};

}  // namespace vestrel
