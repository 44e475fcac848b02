#pragma once
// The export: the people of the database, or the members of one group, written to a
// separated text file (Windows-1252, CR LF) with a header line of field labels.

#include "core/Declara_Banco.h"
#include "core/Tabela_Campos.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

namespace vestrel::impexp {

// Catalogue entries of the exported columns: the importable fields but the photos and OCORR (36).
QList<int> Colunas_Exportadas(const Catalogo_Campos& catalogo);
// The header: the labels of the exported columns joined by ";".
QString Cabecalho_Exportacao(const Catalogo_Campos& catalogo);

// Writes the file through a temporary file renamed into place at the end, so a failed export
// leaves an earlier file whole. grupo 0 exports every person; any other number the members of
// that group. Every value is followed by `separador`; dates are dd/mm/yyyy, numbers plain
// digits, nulls empty. `contador` is told the number of people written after each one.
// Returns that number. Throws Erro_Dados or db::ErroBanco.
// `catalogo` is the open database's (Catalogo_Dados), whose labels make the header.
int Exportar_Arquivo(const db::Conexao& banco, const Catalogo_Campos& catalogo, int16_t grupo,
                     const QString& separador, const QString& caminho,
                     const std::function<void(int)>& contador = {});

}  // namespace vestrel::impexp
