#pragma once
// The database the import/export program works on: opening a file and taking it into use as a
// whole (connection, path, group list, count and field table), so that a file that cannot be
// opened leaves the previous database in use everywhere.

#include "core/Tabela_Campos.h"
#include "core/db/Conexao.h"

#include <QList>
#include <QString>
#include <cstdint>

namespace vestrel::impexp {

struct Grupo_Ativo {
    QString nome;
    int16_t numero = 0;
};

struct Banco_Dados {
    QList<Grupo_Ativo> grupos;  // active groups with a name, in stored order
    qint64 total = 0;           // people in CLIENTES
    Catalogo_Campos catalogo;   // its field catalogue with padded labels (Catalogo_Dados)
};

// Opens `caminho` and, only when every step succeeded, makes it the database in use:
// Db_Atual, Caminho_Banco and Banco_Aberto; returns its groups, count and catalogue (a
// PARAMETROS without rows keeps the free-field labels of `anterior`, the catalogue in use).
// Throws db::ErroBanco (with nothing changed) when the file cannot be opened or read.
Banco_Dados Abre_Banco_Dados(const QString& caminho, const Catalogo_Campos& anterior = {});

// Sets Pasta_Fotos from Caminho_Banco (Pasta_Fotos_Banco, core/Pessoa.h) and creates it (and its "imagens"
// parent) when missing; a folder that cannot be made is left for the photo copies to report.
void Cria_Pasta_Imagens();

}  // namespace vestrel::impexp
