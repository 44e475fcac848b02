#pragma once
// The field catalogue: the program's one numbered list of person fields (database column or
// pseudo-field, and the label shown to the user), the free-field titles and the defaults
// for new people, all taken from the database last opened. Header-only, so that every
// window and both programs can read it.

#include <QString>
#include <array>
#include <cstdint>

namespace vestrel {

struct Campo_Tabela {
    QString Campo;   // column of CLIENTES, or GRUPOS, FOTO1, FOTO2, FOTO3, OCORR
    QString Rotulo;  // label shown to the user
};

// Entries numbered from 1; room for 44, 1 to Qtd_Campos in use.
inline std::array<Campo_Tabela, 45> Tabela_Campos{};
inline int16_t Qtd_Campos = 0;
// Labels of campo1 to campo12 (numbered from 1), without a colon; empty for a null label.
inline std::array<QString, 13> Titulos_Campos{};

// Defaults for a new person, from PARAMETROS.
inline QString Cidade_Padrao;
inline QString Estado_Padrao;
inline QString Pais_Padrao;
inline int16_t Grupo_Padrao = 0;

// State of the main window shared with the other windows.
inline int Total_Registros = 0;    // people in the current selection, as last counted
inline bool Alterou_Nome = false;  // the name box changed since the person was shown or saved

// Rebuilds entries 1 to 42 (the labels of 26 to 37 from Titulos_Campos) and Qtd_Campos.
inline void Monta_Tabela_Campos() {
    static const char* const fixos[25][2] = {
        {"numero", "n.cadast."},
        {"nome", "nome"},
        {"observacao", "observação"},
        {"sexo", "sexo"},
        {"logradouro", "logr."},
        {"rua", "rua"},
        {"numero_casa", "núm.casa"},
        {"complemento", "compl."},
        {"cidade", "cidade"},
        {"estado", "estado"},
        {"pais", "pais"},
        {"cep", "cep"},
        {"bairro", "bairro"},
        {"ddd", "ddd"},
        {"telefone1", "telefone1"},
        {"telefone2", "telefone2"},
        {"fax", "fax"},
        {"celular", "celular"},
        {"email", "e-mail"},
        {"dominio", "dominio do e-mail"},
        {"dtnascimento", "dt.nascim."},
        {"dtcadastro", "dt.cadast."},
        {"sel", "marcado"},
        {"matricula", "matrícula"},
        {"dtadesao", "dt.adesão"},
    };
    for (int i = 0; i < 25; ++i)
        Tabela_Campos[i + 1] = {QString::fromUtf8(fixos[i][0]), QString::fromUtf8(fixos[i][1])};
    for (int k = 1; k <= 12; ++k)
        Tabela_Campos[25 + k] = {QStringLiteral("campo%1").arg(k), Titulos_Campos[k]};
    Tabela_Campos[38] = {QStringLiteral("GRUPOS"), QStringLiteral("GRUPOS")};
    Tabela_Campos[39] = {QStringLiteral("FOTO1"), QStringLiteral("FOTO 1")};
    Tabela_Campos[40] = {QStringLiteral("FOTO2"), QStringLiteral("FOTO 2")};
    Tabela_Campos[41] = {QStringLiteral("FOTO3"), QStringLiteral("FOTO 3")};
    Tabela_Campos[42] = {QStringLiteral("OCORR"), QStringLiteral("Ocorrências")};
    Qtd_Campos = 42;
}

}  // namespace vestrel
