/*
 * Holds the database layer's connection in a heap object so that code outside core needs only its
 * declaration. Every constructor and assignment copies, moves or assigns into that object rather
 * than swapping pointers, and each query forwards to it.
 */
#include "core/Conexao_Cadastro.h"

#include "core/db/Recordset.h"

#include "core/db/Conexao.h"

namespace vestrel {

Conexao_Cadastro::Conexao_Cadastro() : c_(std::make_unique<db::Conexao>()) {}
Conexao_Cadastro::Conexao_Cadastro(const db::Conexao& conexao) : c_(std::make_unique<db::Conexao>(conexao)) {}
Conexao_Cadastro::~Conexao_Cadastro() = default;
Conexao_Cadastro::Conexao_Cadastro(const Conexao_Cadastro& outra)
    : c_(std::make_unique<db::Conexao>(*outra.c_)) {}

Conexao_Cadastro& Conexao_Cadastro::operator=(const Conexao_Cadastro& outra) {
    *c_ = *outra.c_;
    return *this;
}

// A moved-from handle is closed, as the layer's own is.
Conexao_Cadastro::Conexao_Cadastro(Conexao_Cadastro&& outra) noexcept
    : c_(std::make_unique<db::Conexao>(std::move(*outra.c_))) {}

// Moves the handle's contents but leaves outra.c_ allocated, so c_ stays non-null even in a
// moved-from object; the move constructor keeps the same rule.
Conexao_Cadastro& Conexao_Cadastro::operator=(Conexao_Cadastro&& outra) noexcept {
    *c_ = std::move(*outra.c_);
    return *this;
}

Conexao_Cadastro& Conexao_Cadastro::operator=(const db::Conexao& conexao) {
    *c_ = conexao;
    return *this;
}

bool Conexao_Cadastro::Aberta() const {
    return c_->Aberta();
}

void Conexao_Cadastro::Fecha() {
    c_->Fechar();
}

bool Conexao_Cadastro::Mesma(const Conexao_Cadastro& outra) const {
    // Sameness is decided only by comparing the two handles' Estado() values.
    return c_->Estado() == outra.c_->Estado();
}

}  // namespace vestrel
