#pragma once
// The field table of the import/export program: the 42 person fields it knows (column of
// CLIENTES or pseudo-field, and the label shown), the free-field labels of the open database
// padded to their column's width, and the 40 importable fields offered by the positions
// window, read by the import and the preview and written by the export.

#include "core/db/Conexao.h"

#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>

namespace vestrel::impexp {

struct Entrada_Campo {
    QString Nome_Campo;  // column of CLIENTES, or GRUPOS, FOTO1, FOTO2, FOTO3, OCORR
    QString Rotulo;      // label shown to the user
};

struct Campo_Importavel_Slot {
    QString Rotulo;
    int16_t Indice = 0;  // entry of Tabela_Campos (1 to 42)
};

// Entries numbered from 1; 1 to Qtd_Campos in use once a database has been opened.
inline std::array<Entrada_Campo, 45> Tabela_Campos{};
inline int16_t Qtd_Campos = 0;
// Labels of campo1 to campo12 (numbered from 1), padded with blanks to their width.
inline std::array<QString, 13> Titulos_Campos{};
// Slots numbered from 1; 1 to Total_Importaveis in use.
inline std::array<Campo_Importavel_Slot, 45> Campo_Importavel{};
inline int16_t Total_Importaveis = 0;

// Back to the state before any database was opened (empty table and list).
void Limpa_Tabela_Campos();

// Fills the whole table; the free-field labels come from the PARAMETROS row of `banco`
// (a table without rows keeps the labels it had). An error reading PARAMETROS is thrown
// before anything changes.
void Monta_Tabela_Campos(const db::Conexao& banco);
// Reads the free-field labels into Titulos_Campos and entries 26 to 37.
void Carrega_Titulos_Campos(const db::Conexao& banco);
// Rebuilds the importable-field list from the table: every entry but dominio and GRUPOS.
void Monta_Campos_Importaveis();

// A field value as text padded with blanks to the field's width (Integer 5, Long 10, Date 10,
// Text its declared size, others 0); a null gives the width in blanks; nothing is cut.
QString Campo_Tamanho_Fixo(const QVariant& valor, const db::InfoCampo& campo);

// Label and number of the entry whose column name is exactly `nome`; "" and 0 when none.
QString Rotulo_do_Campo(const QString& nome);
int16_t Indice_do_Campo(const QString& nome);

// True for the photo pseudo-fields FOTO1, FOTO2 and FOTO3.
bool Campo_Foto(const QString& nome);
// Photo number (1 to 3) of a photo pseudo-field; 0 for any other name.
int Numero_Foto(const QString& nome);

}  // namespace vestrel::impexp
