#pragma once
// The field catalogue: the program's one numbered list of person fields (a CLIENTES column or a
// pseudo-field, and the label shown to the user), with the twelve free-field labels, and the
// defaults for new people. Both are read from the PARAMETROS row of a database
// (Le_Parametros_Banco) and kept for the open database in Tabela_Campos and Padroes_Pessoa
// (the open register, core/Cadastro.h). The register, the filter, the listings, the renderer and the
// import/export program all use this one value.
//
//   Tabela_Campos[2].Campo            "nome"
//   Tabela_Campos[26].Rotulo          label of campo1 (from PARAMETROS)
//   Tabela_Campos.Titulos_Campos[1]   the same label, as the settings window edits it
//   Tabela_Campos.Qtd_Campos()        42
//
// Entries 1 to 25: the fixed person fields; 26 to 37: campo1..campo12; 38 GRUPOS, 39 to 41
// FOTO1..FOTO3, 42 OCORR. The fixed part comes from the column table (Colunas_Clientes.h).

#include "core/Declara_Banco.h"
#include "core/Pessoa.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace vestrel {

// One entry of the field catalogue: the CLIENTES column (or pseudo-field) and its label.
struct Entrada_Catalogo {
    QString Campo;
    QString Rotulo;
};

struct Catalogo_Campos {
    QList<Entrada_Catalogo> Entradas;  // entry n at index n - 1
    // Labels of campo1 to campo12 (numbered from 1), without a colon; empty for a null label.
    std::array<QString, 13> Titulos_Campos{};
    // Which of those labels are null in PARAMETROS (the main window then shows "Campo<k>").
    std::array<bool, 13> Titulos_Nulos{};

    // Entry n (1 upwards); an empty entry outside the catalogue.
    const Entrada_Catalogo& operator[](int n) const;
    // The column / label of entry n ("" when there is no such entry).
    QString Coluna(int n) const;
    QString Rotulo(int n) const;
    // Entries in use (42 once built; 0 before any database was opened).
    int Qtd_Campos() const { return static_cast<int>(Entradas.size()); }
    // The entry number of a column or pseudo-field (letter case aside); 0 when none.
    int Numero(const QString& campo) const;
    // The twelve free-field labels in order (campo1 first), as they stand: what the designer puts
    // into positions 25 to 36 of its field list, where a label may carry a marker the card
    // renderer reads (the first-name marker). Every caller that loads the designer takes them here.
    QStringList Titulos_Livres() const;

    // The whole catalogue with the given free-field labels (index 1 to 12).
    static Catalogo_Campos Monta(const std::array<QString, 13>& titulos);
    // The catalogue with empty free-field labels: what holds before a database is opened.
    static Catalogo_Campos Padrao();
};

// Defaults for a new person, from PARAMETROS (empty / 0 when null).
struct Padroes_Novo {
    QString Cidade;
    QString Estado;
    QString Pais;
    int16_t Grupo = 0;
    int16_t Tipo_Ocorrencia = 0;
};

// A new person as the register starts one: the default city, state and country, nothing else.
// (Its default group, padroes.Grupo, is a membership, joined when the person is saved.)
Pessoa Pessoa_Nova(const Padroes_Novo& padroes);

struct Parametros_Banco {
    Catalogo_Campos Catalogo;
    Padroes_Novo Padroes;
};

// Reads the free-field labels and the defaults of the PARAMETROS row of `banco` and builds the
// catalogue. A database without a PARAMETROS row gives null labels and empty defaults. Throws
// db::ErroBanco on an engine error.
Parametros_Banco Le_Parametros_Banco(const db::Conexao& banco);

// The catalogue and the defaults of the database last opened: the open register's, written by
// Usa_Cadastro (core/Cadastro.h) only.
inline Catalogo_Campos Tabela_Campos = Catalogo_Campos::Padrao();
inline Padroes_Novo Padroes_Pessoa;

}  // namespace vestrel
