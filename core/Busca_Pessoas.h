#pragma once
// Searching the register and the selections the main window browses: the criterion of a search
// typed in the search panel, the search itself over a selection, and the selections of all the
// people by name and of the marked people. No widget; errors are thrown as db::ErroBanco.
//
//   const Criterio_Busca c = Monta_Criterio_Busca(Campo_Busca::Nome, "lucia mag", false);
//   if (Procura_Pessoa(rs, c, true)) ...   // rs is on the first match
// (The main window searches its selection through Selecao::Procura, core/Selecao.h.)

#include "core/Declara_Banco.h"

#include <QString>
#include <QVariantList>

namespace vestrel {

// The field searched, in the order of the search panel's options.
enum class Campo_Busca { Nome = 0, Observacao = 1, Numero = 2, Matricula = 3 };

// A condition over CLIENTES with its values bound as parameters.
struct Criterio_Busca {
    QString condicao = QStringLiteral("nome = ?");
    QVariantList valores{QStringLiteral("/@!")};  // at first a name no person has
    bool legivel = true;  // false: a pattern the old wildcards cannot read (an unclosed "["): finds nothing
};

// The criterion for `digitado`: the number at its start for Numero; for the others the text at the
// start of the field (trailing blanks aside) or, with `qualquerParte`, anywhere in it, wildcards
// typed keeping their meaning. The name is searched without accents (nome_sem_acento), letter case
// aside; a search from the start of the name uses the index of the accent-free name.
Criterio_Busca Monta_Criterio_Busca(Campo_Busca campo, const QString& digitado, bool qualquerParte);

// Moves the selection to the first person that meets the criterion, from its first row
// (`desdeInicio`) or from the row after the current one. False, the position unchanged, when none.
bool Procura_Pessoa(db::Recordset& selecao, const Criterio_Busca& criterio, bool desdeInicio);

// Every person, by name; the marked people (sel "S"), by name.
db::Recordset Selecao_Todas(const db::Conexao& banco);
db::Recordset Selecao_Marcadas(const db::Conexao& banco);
// The person with that number alone, as a read-only selection (empty when there is none).
db::Recordset Selecao_Pessoa(const db::Conexao& banco, qint32 numero);

// Makes sure the index the name search uses exists (an index on the upper-case accent-free name,
// built from the engine's own functions, so the file stays readable by other tools). A file that
// cannot be written is left as it is: the search is then only slower. True when the index exists.
bool Garante_Indice_Busca(const db::Conexao& banco);

}  // namespace vestrel
