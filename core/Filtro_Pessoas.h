#pragma once
// The people filter: from the criteria of the filter window (mark, groups, sex, birth dates or
// birth months, two sort columns) it builds the statement of the new current selection.
//
// Two forms are built. `texto` is the statement in the old engine's dialect, exactly as the
// program always wrote it (DISTINCTROW, #mm/dd/yyyy# dates, Month()); it documents the choice
// and is what the old files and habits know. `sql` is what runs here: the same people in the same
// order as a plain updatable query over CLIENTES, one row per person, with every date and group
// number as a bound value. Two deliberate differences from the old statement:
//   - "Pertencem a" keeps the people who belong to every selected group (the old count rule kept
//     nobody for one group and people of any two for three); with no group selected and the
//     option "Grupo" it keeps, as the old count did, the people with two groups or more;
//   - the result always keeps every column of CLIENTES (the old membership join lost `usuario`).

#include "core/Declara_Banco.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace vestrel {

enum class Marca_Filtro { Todos = 0, Marcados = 1, Nao_Marcados = 2 };
enum class Modo_Grupos { Somar = 0, Pertencem_a = 1, Sem_Grupos = 2 };

struct Criterios_Filtro {
    Marca_Filtro marca = Marca_Filtro::Todos;
    // The group list had a current row (it was clicked since the window opened or "D").
    bool lista_grupos_ativa = false;
    QList<int> grupos;  // numbers of the selected groups, in list order
    Modo_Grupos modo_grupos = Modo_Grupos::Somar;
    QString sexo;                      // "", "M" or "F"
    QString nascimento1, nascimento2;  // valid dates as dd/mm/yyyy, or both blank
    bool usar_mes = false;
    QString ordem1, ordem2;    // CLIENTES columns to sort by ("" for none)
    bool opcao_grupo = false;  // the option "Grupo": only people with some group
    // Column names of the current selection, in order (for the old statement's column list).
    QStringList colunas;
};

struct Filtro_Montado {
    QString texto;            // the old engine's statement
    QString sql;              // the statement run here
    QVariantList parametros;  // its bound values
    bool filtrando = false;   // a mark, group, sex or birth condition is present (filter icon)
};

// Builds both statements. The dates must have been checked (Data_Valida) before.
Filtro_Montado Monta_Filtro(const Criterios_Filtro& c);

// The statement of the whole register in stored order (after "No" on an empty result).
QString Sql_Todas_Pessoas();

// The selections themselves, updatable: the filter's result, and the whole register in stored
// order. Database errors are thrown as db::ErroBanco.
db::Recordset Selecao_Filtrada(const db::Conexao& banco, const Filtro_Montado& f);
db::Recordset Selecao_Registro(const db::Conexao& banco);

}  // namespace vestrel
