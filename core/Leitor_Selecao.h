#pragma once
// The rows of a selection read in order with a cursor of its own, for the widget-free readers
// that step through people outside the main window's cursor (the print engine): the selection's
// own cursor never moves. It reads the same rows, by position and by column name, and names
// nothing of the database layer. Errors are thrown as db::ErroBanco.
//
//   Leitor_Selecao l(Rs_Clientes);
//   for (l.Primeiro(); !l.Fim(); l.Proximo())
//       Desenha(l.Campo("nome"));

#include "core/Declara_Banco.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace vestrel {

class Selecao;

class Leitor_Selecao {
public:
    // Over the rows of `selecao`, on the row its cursor is on (on the first one when it has
    // none). Throws db::ErroBanco when the selection is closed or its register cannot be read.
    explicit Leitor_Selecao(const Selecao& selecao);
    ~Leitor_Selecao();
    Leitor_Selecao(Leitor_Selecao&&) noexcept;
    Leitor_Selecao& operator=(Leitor_Selecao&&) noexcept;

    // To the first row (past the end when there is none) / the next one (nothing past the end).
    void Primeiro();
    void Proximo();
    // Past the last row, or no rows.
    bool Fim() const;
    int Total() const;
    // The position of the row under the cursor, from 0.
    int Posicao() const;
    // To the first row whose person has that number; false when none has.
    bool Localiza_Numero(qint32 numero);
    // The value of a column of the row under the cursor; null for a column the rows lack.
    QVariant Campo(const QString& nome) const;

private:
    std::unique_ptr<db::Recordset> rs_;
};

}  // namespace vestrel
