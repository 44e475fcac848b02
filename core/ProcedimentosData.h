#pragma once
// Dates typed in masked boxes and the display text of database field values.
// Stateless; none shows a message.

#include <QString>
#include <QVariant>

namespace vestrel {

// Text of the empty masked date box.
inline const QString Data_Vazia = QStringLiteral("  /  /    ");

// Checks a date typed as dd/mm/yy or dd/mm/yyyy (blanks around it ignored): a real calendar
// date from 1900 to 2090. A two-digit year not above the current year's last two digits
// (clock of Svc()) is 20yy, otherwise 19yy; when such a date is valid, `texto` is rewritten
// as dd/mm/yyyy. Never fails: odd input answers false and leaves the text alone.
bool Data_Valida(QString& texto);

// "dd/mm/yyyy" -> "mm/dd/yyyy", keeping the input's own separator.
QString Data_Americana(const QString& data);

// True for a field value that is missing or null.
bool Valor_Nulo(const QVariant& valor);

// Declared kind of a column, for values that carry no type of their own (a null).
enum class TipoCampo { Automatico, Texto, Numero, Data };

// Display text of a field value: a date as dd/mm/yyyy ("  /  /    " when null), anything
// else as text ("" when null). Dates may arrive as QDate, QDateTime or stored ISO text.
// With TipoCampo::Automatico a value is a date when its QVariant type is QDate/QDateTime.
QString Texto_Campo(const QVariant& valor, TipoCampo tipo = TipoCampo::Automatico);

// Display text of a field value through a format: exactly "dd/mm/yyyy" is a date format;
// a format holding "0" is a number format ("0000", "#,##0.00"); any other non-empty format
// is a mask where "#" stands for a digit ("#####-###": a value that does not fit shows the
// mask with zeros, a null shows the mask itself); an empty format gives the plain text.
QString Formata_Campo(const QVariant& valor, const QString& formato, TipoCampo tipo = TipoCampo::Automatico);

}  // namespace vestrel
