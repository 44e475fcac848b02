#pragma once
// The people of a print run made of one person held as a value (the person shown in the main
// window): nothing is read from the database.

#include "core/Pessoa.h"
#include "designer/print/Interfaces_Impressao.h"

#include <utility>

namespace vestrel {

class Pessoas_Valor final : public Pessoas_Impressao {
public:
    explicit Pessoas_Valor(Pessoa pessoa) : pessoa_(std::move(pessoa)) {}

    void Primeiro() override { fim_ = false; }
    void Proximo() override { fim_ = true; }
    bool Fim() const override { return fim_; }
    int64_t Total() const override { return 1; }
    int64_t Posicao() const override { return 0; }
    bool Localiza_Numero(int32_t numero) override {
        fim_ = !(pessoa_.numero && *pessoa_.numero == numero);
        return !fim_;
    }
    // A column the person does not carry reads as null.
    QVariant Campo(const QString& nome) const override { return Valor_Coluna(pessoa_, nome); }

private:
    Pessoa pessoa_;
    bool fim_ = false;
};

}  // namespace vestrel
