#pragma once
// The import/export program's view of the field catalogue (core/Tabela_Campos.h): the catalogue
// with the free-field labels padded to their column's width, as the positions list, the
// positions file and the export's header show them, and the importable fields over it.

#include "core/Declara_Banco.h"
#include "core/Tabela_Campos.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace vestrel::impexp {

// The catalogue of `banco` with the labels of campo1..campo12 read from its PARAMETROS row and
// padded with blanks to their column's width (a null label is all blanks). A PARAMETROS without
// rows keeps the free-field labels of `anterior`. Throws db::ErroBanco when PARAMETROS cannot be
// read or lacks a free-field column.
Catalogo_Campos Catalogo_Dados(const db::Conexao& banco,
                               const Catalogo_Campos& anterior = Catalogo_Campos::Padrao());

// The entries the positions list offers, in catalogue order: every one but dominio and GRUPOS.
QList<int> Campos_Importaveis(const Catalogo_Campos& catalogo);

// The entry whose column name is exactly `nome` (letter case counts); 0 when none.
int Numero_Exato(const Catalogo_Campos& catalogo, const QString& nome);

// A field value as text padded with blanks to the field's width (Integer 5, Long 10, Date 10,
// Text its declared size, others 0); a null gives the width in blanks; nothing is cut.
QString Campo_Tamanho_Fixo(const QVariant& valor, const db::InfoCampo& campo);

// A field as the positions window names it, for every message that names one: the text of its
// line in the positions list, without the blanks around it ("fld 1" for campo1 so titled,
// "e-mail" for email), or its column name when that text is blank (an untitled free field) or the
// catalogue has no such column.
QString Titulo_Campo(const Catalogo_Campos& catalogo, const QString& campo);

// True for the photo pseudo-fields FOTO1, FOTO2 and FOTO3.
bool Campo_Foto(const QString& nome);
// Photo number (1 to 3) of a photo pseudo-field; 0 for any other name.
int Numero_Foto(const QString& nome);

}  // namespace vestrel::impexp
