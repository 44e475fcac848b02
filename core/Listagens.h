#pragma once
// The two listings of the people of a selection, printed through Motor_Listagem:
// the full record of each person and the name listing.
//
// Both walk a clone of the selection (its current row does not move), let pending window
// events run once per person through `eventos` and stop when Cancela_Impressao is set.
// Database errors are thrown as db::ErroBanco, device errors as std::runtime_error.

#include "core/Declara_Banco.h"
#include "core/Motor_Listagem.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <utility>

namespace vestrel {

class Selecao;

// What the full record takes from the main window at print time.
struct Dados_Ficha {
    // Captions of the free-field labels 1 to 12 as the main window shows them (index 0 unused).
    std::array<QString, 13> rotulos;
    // The active groups as the main window lists them: number and name, in list order.
    QList<std::pair<int, QString>> grupos;
};

enum class Fim_Listagem { Completa, Cancelada, Sem_Impressora };

// The lines of one person's record (free fields and groups included), in print order:
// column, text and whether the line ends after it.
struct Item_Ficha {
    int coluna;
    QString texto;
    bool fim_linha;
};
QList<Item_Ficha> Itens_Ficha(const db::Recordset& pessoa, const db::Conexao& banco,
                              const Dados_Ficha& dados);

// "Grupos: " and the names of the person's active groups, " / " between them, in the order of
// the membership rows.
QString Linha_Grupos(int numero, const db::Conexao& banco, const QList<std::pair<int, QString>>& grupos);

// The full record of every person of `selecao`, under the header " Relatório", in the
// chosen font, ending with an empty line and the chosen font given back. With no printer:
// the message "Não existe impressora configurada para imprimir" and nothing printed.
Fim_Listagem Imp_Ficha(Motor_Listagem& motor, const db::Recordset& selecao, const db::Conexao& banco,
                       const Dados_Ficha& dados, const Fonte_Listagem& escolhida,
                       const std::function<void()>& eventos);

// The name listing: under the header " Dados selecionados ", a title row and one row per
// person of the chosen columns; no column can be chosen, so a selection with people prints
// the header and two empty lines once.
Fim_Listagem Imp_Colunas(Motor_Listagem& motor, const db::Recordset& selecao,
                         const std::function<void()>& eventos);

// The same over the people of a selection, on the register it comes from.
Fim_Listagem Imp_Ficha(Motor_Listagem& motor, const Selecao& selecao, const Dados_Ficha& dados,
                       const Fonte_Listagem& escolhida, const std::function<void()>& eventos);
Fim_Listagem Imp_Colunas(Motor_Listagem& motor, const Selecao& selecao, const std::function<void()>& eventos);

}  // namespace vestrel
