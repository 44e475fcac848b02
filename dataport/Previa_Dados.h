#pragma once
// The preview of an import: the first five people of a data file as the import would read
// them, each as its name and one line per marked field ("<column, 15 wide>-<value>").

#include "dataport/Posicoes.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vestrel::impexp {

struct Pessoa_Previa {
    QStringList linhas;  // the marked fields with their converted values
    QString nome;        // "sem nome" when none; empty for a person whose line failed
    bool completa = false;
};

struct Previa {
    QList<Pessoa_Previa> pessoas;
    QString erro;  // description of the fault that stopped the reading; empty when none
    // A refusal said on its own: the file could not be read (no regular file, too large) or is in
    // a text encoding the program does not read (no line was read), or lines shown hold values the
    // register cannot take or broken UTF-8 characters (the people are shown). Empty when none.
    QString recusa;
};

// Reads up to five people from the data file with the column map and its e-mail options; a
// missing file gives no people and no error. A refusal names the fields by their titles in
// `catalogo` (the open register's, as the positions window shows them).
Previa Le_Previa(const QString& arquivo, const Mapa_Colunas& mapa, const QString& separador, bool maiusculo,
                 const Catalogo_Campos& catalogo = Catalogo_Campos::Padrao());

}  // namespace vestrel::impexp
