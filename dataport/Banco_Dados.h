#pragma once
// The register the import/export program works on: opening a file as a value of its own (the
// connection, path, photo folder and field catalogue, core/Cadastro.h) with its group list and
// count, so that a file that cannot be opened leaves the register in use as it was. Nothing here
// touches the main program's open register.

#include "core/Cadastro.h"
#include "core/Tabela_Campos.h"

#include <QList>
#include <QString>
#include <cstdint>

namespace vestrel::impexp {

struct Grupo_Ativo {
    QString nome;
    int16_t numero = 0;
};

struct Banco_Dados {
    // The register: its catalogue has the padded labels of Catalogo_Dados; the new-person
    // defaults are not read (this program makes no person by hand).
    Cadastro cadastro;
    QList<Grupo_Ativo> grupos;  // active groups with a name, in stored order
    qint64 total = 0;           // people in CLIENTES
};

// Opens `caminho` and reads its groups, count and catalogue (a PARAMETROS without rows keeps the
// free-field labels of `anterior`, the catalogue in use); the work folder a killed import left
// is first set aside to be finished once the window is up (Reserva_Importacao_Interrompida,
// core/Conclusao_Fotos.h). Throws
// db::ErroBanco when the file cannot be opened or read; the connection of a failed open is
// closed again.
Banco_Dados Abre_Banco_Dados(const QString& caminho, const Catalogo_Campos& anterior = {});

// Creates the photo folder `pastaFotos` (and its "imagens" parent) when missing; a folder that
// cannot be made is left for the photo copies to report.
void Cria_Pasta_Imagens(const QString& pastaFotos);

}  // namespace vestrel::impexp
