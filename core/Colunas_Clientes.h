#pragma once
// The columns of the person table CLIENTES, once: name, type, size, the entry of the field
// catalogue that names it and its fixed label. The schema (BancoEsquema), the fixed entries of
// the field catalogue (Tabela_Campos.h), the date-column test and the main window's boxes are
// all built from this table, so a person's columns are listed nowhere else.

#include "core/Declara_Banco.h"

#include <QString>
#include <vector>

namespace vestrel {

struct Coluna_Cliente {
    QString nome;        // column name, lower case
    db::TipoCampo tipo;  // Long, Integer, Date or Text
    int tamanho;         // characters of a Text column; 0 otherwise
    int catalogo;        // entry of the field catalogue (1 to 37); 0 for the columns it leaves out
    QString rotulo;      // fixed catalogue label; empty for campo1..campo12 (labelled per database)

    bool Data() const;
};

// Every column of CLIENTES in the table's order (the order CREATE TABLE uses).
const std::vector<Coluna_Cliente>& Colunas_Clientes();

// The column of that name (letter case aside), or null.
const Coluna_Cliente* Coluna_Clientes(const QString& nome);

// True when `nome` is a date column of CLIENTES (dtnascimento, dtcadastro, dtadesao), letter
// case aside.
bool Coluna_Data(const QString& nome);

// Name of free field k (1 to 12): "campo<k>".
QString Coluna_Campo_Livre(int k);

// Catalogue entries of the person columns run from 1 to this; 26 to 37 are campo1..campo12.
inline constexpr int Ultima_Entrada_Coluna = 37;
inline constexpr int Primeira_Entrada_Livre = 26;

}  // namespace vestrel
