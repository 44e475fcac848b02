#pragma once
// The people of a print run over a recordset of CLIENTES: a clone of the caller's recordset,
// so the caller's position never moves.

#include "core/db/Recordset.h"
#include "designer/print/Interfaces_Impressao.h"

namespace vestrel {

class Pessoas_Recordset final : public Pessoas_Impressao {
public:
    explicit Pessoas_Recordset(const db::Recordset& origem) : rs_(origem.Clone()) {}

    void Primeiro() override {
        if (rs_.RecordCount() > 0)
            rs_.MoveFirst();
    }
    void Proximo() override {
        if (!rs_.Eof())
            rs_.MoveNext();
    }
    bool Fim() const override { return rs_.RecordCount() == 0 || rs_.Eof(); }
    int64_t Total() const override { return rs_.RecordCount(); }
    int64_t Posicao() const override { return rs_.AbsolutePosition(); }
    bool Localiza_Numero(int32_t numero) override {
        return rs_.FindFirst(QStringLiteral("numero = ?"), {numero});
    }
    // A column the recordset lacks reads as null.
    QVariant Campo(const QString& nome) const override {
        return rs_.TemCampo(nome) ? rs_.Campo(nome) : QVariant();
    }

    db::Recordset& Recordset() { return rs_; }

private:
    db::Recordset rs_;
};

}  // namespace vestrel
