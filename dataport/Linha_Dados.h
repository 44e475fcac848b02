#pragma once
// Reading a separated text file as the import and the preview read it: the file's text (UTF-8
// when it is valid UTF-8 and not plain ASCII, otherwise Windows-1252), its lines (ended by
// LF, CR LF or CR), the columns of a line, and the conversion of a column's text to the value
// of a CLIENTES field.

#include "core/db/Conexao.h"

#include <QString>
#include <QStringList>

namespace vestrel::impexp {

// The text of a data file, decoded; false with `erro` when it cannot be read. `nulo`, when
// given, tells whether the file holds a NUL byte (a NUL character of the text).
bool Le_Texto_Dados(const QString& caminho, QString& texto, bool& utf8, QString* erro = nullptr,
                    bool* nulo = nullptr);
// Decodes the bytes of a data file (a UTF-8 byte-order mark is dropped).
QString Decodifica_Dados(const QByteArray& bytes, bool* utf8 = nullptr);

// The lines of a text, one after the other, without their ends.
class Linhas_Dados {
public:
    explicit Linhas_Dados(const QString& texto) : texto_(texto) {}
    // The next line; false at the end of the text.
    bool Proxima(QString& linha);
    // The same, as a view into the text (valid while the text lives and is not changed).
    bool Proxima(QStringView& linha);
    // Number of the line last given, from 1.
    int Numero() const { return numero_; }

private:
    const QString& texto_;
    qsizetype pos_ = 0;
    int numero_ = 0;
};

// The columns of a line cut at every occurrence of the separator (no quoting); an empty
// separator leaves the whole line as one column.
QStringList Separa_Colunas(const QString& linha, const QString& separador);
// The same into `colunas` (cleared first), as views into the line, without copying the text.
void Separa_Colunas(QStringView linha, QStringView separador, QList<QStringView>& colunas);

// The value to store for a column's text in a field of the given type: a date as dd/mm/yyyy (empty
// when the text holds no date), a number as the digits of the text ("0" without any), any other
// field's text unchanged; in every field without the NUL characters of the text (see Tem_Nulo).
QString Converte_Valor_Campo(const QString& texto, db::TipoCampo tipo);
// True when the text holds a NUL character, which the conversion takes out (and the import logs).
bool Tem_Nulo(QStringView texto);
// The date in a text as the import reads it: day/month/year with a two- or four-digit year, or
// year/month/day when the first piece has four digits; pieces may be cut by "/", "-" or, in
// the fixed places dd?mm?yy(yy), any character. The date may be followed by a time of day
// (h:mm or h:mm:ss, with AM or PM or without), which is dropped. Empty when it is no date.
QString Data_Importada(const QString& texto);

}  // namespace vestrel::impexp
