/*
 * Lets code step through a selection's rows with its own cursor. The constructor clones the
 * selection's records, so moving this reader never moves the selection's cursor.
 */
#include "core/Leitor_Selecao.h"

#include "core/Selecao_Banco.h"
#include "core/db/Recordset.h"

namespace vestrel {

Leitor_Selecao::Leitor_Selecao(const Selecao& selecao)
    : rs_(std::make_unique<db::Recordset>(Acesso_Selecao::Registros(selecao).Clone())) {}

Leitor_Selecao::~Leitor_Selecao() = default;
Leitor_Selecao::Leitor_Selecao(Leitor_Selecao&&) noexcept = default;
Leitor_Selecao& Leitor_Selecao::operator=(Leitor_Selecao&&) noexcept = default;

void Leitor_Selecao::Primeiro() {
    // Skipped when there are no rows, where moving to the first row would fail; Fim() is then
    // already true.
    if (rs_->RecordCount() > 0)
        rs_->MoveFirst();
}

void Leitor_Selecao::Proximo() {
    // Does nothing past the end, so extra calls are harmless.
    if (!rs_->Eof())
        rs_->MoveNext();
}

bool Leitor_Selecao::Fim() const {
    return rs_->RecordCount() == 0 || rs_->Eof();
}

int Leitor_Selecao::Total() const {
    return rs_->RecordCount();
}

int Leitor_Selecao::Posicao() const {
    return rs_->AbsolutePosition();
}

bool Leitor_Selecao::Localiza_Numero(qint32 numero) {
    return rs_->FindFirst(QStringLiteral("numero = ?"), {numero});
}

QVariant Leitor_Selecao::Campo(const QString& nome) const {
    // Checking the column first gives a null value instead of an error for a column the rows do
    // not have.
    return rs_->TemCampo(nome) ? rs_->Campo(nome) : QVariant();
}

}  // namespace vestrel
