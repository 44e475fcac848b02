#pragma once
// The people of a print run from a selection, read through core's view of its rows with a cursor
// of its own, so the selection's cursor never moves.

#include "core/Leitor_Selecao.h"
#include "designer/print/Interfaces_Impressao.h"

namespace vestrel {

class Pessoas_Selecao final : public Pessoas_Impressao {
public:
    // Throws db::ErroBanco when the selection is closed or cannot be read.
    explicit Pessoas_Selecao(const Selecao& origem) : leitor_(origem) {}

    void Primeiro() override { leitor_.Primeiro(); }
    void Proximo() override { leitor_.Proximo(); }
    bool Fim() const override { return leitor_.Fim(); }
    int64_t Total() const override { return leitor_.Total(); }
    int64_t Posicao() const override { return leitor_.Posicao(); }
    bool Localiza_Numero(int32_t numero) override { return leitor_.Localiza_Numero(numero); }
    // A column the rows lack reads as null.
    QVariant Campo(const QString& nome) const override { return leitor_.Campo(nome); }

private:
    Leitor_Selecao leitor_;
};

}  // namespace vestrel
