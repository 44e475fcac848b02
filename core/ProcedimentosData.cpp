/*
 * Turns typed dates and database field values into display text. Data_Valida checks dd/mm/yy input
 * and widens it to a full year using the clock of Svc(). Texto_Campo and Formata_Campo both pass a
 * value through EhData and DataDoValor to decide whether it is a date, and otherwise fall back to
 * TextoSimples. Formata_Campo chooses date, number (FormataNumero) or digit-mask (CabeNaMascara)
 * handling from the shape of the format. Nothing keeps state between calls.
 */
#include "core/ProcedimentosData.h"

#include "core/Servicos.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace vestrel {
namespace {

bool DigitoAscii(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Number made of the ASCII digits of texto[inicio, inicio+qtd); -1 when one is not a digit.
int Numero(const QString& texto, qsizetype inicio, qsizetype qtd) {
    int n = 0;
    for (qsizetype i = inicio; i < inicio + qtd; ++i) {
        if (i >= texto.size() || !DigitoAscii(texto[i]))
            return -1;
        // Callers here pass two or four digits, so n stays well inside int.
        n = n * 10 + (texto[i].unicode() - '0');
    }
    return n;
}

bool TipoData(const QVariant& v) {
    const int id = v.metaType().id();
    return id == QMetaType::QDate || id == QMetaType::QDateTime;
}

// With a declared Data column, the value counts as a date whatever it holds. With Automatico, only
// a QDate or QDateTime value does, so ISO text in an untyped column stays text.
bool EhData(const QVariant& v, TipoCampo tipo) {
    return tipo == TipoCampo::Data || (tipo == TipoCampo::Automatico && TipoData(v));
}

// The date a field value holds: QDate, QDateTime, or text as stored ("yyyy-mm-dd", with
// or without a time) or as shown ("dd/mm/yyyy"). Invalid when it holds none.
QDate DataDoValor(const QVariant& v) {
    switch (v.metaType().id()) {
        case QMetaType::QDate:
            return v.toDate();
        case QMetaType::QDateTime:
            return v.toDateTime().date();
        default:
            break;
    }
    const QString t = v.toString().trimmed();
    // Only the first ten characters are parsed, so stored text with a time after the date still
    // yields the date. The stored form is tried before the shown form.
    QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        d = QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy"));
    return d;
}

QString TextoDeReal(double v) {
    // Uses fifteen significant digits in 'g' form, so 0.1 shows as "0,1" and not as a long binary
    // expansion. Very large or very small values may take an exponent.
    QString s = QString::number(v, 'g', 15);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

// The value as plain text (not null): numbers as plain digits, reals with a decimal comma.
QString TextoSimples(const QVariant& v, TipoCampo tipo) {
    if (EhData(v, tipo)) {
        const QDate d = DataDoValor(v);
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : v.toString();
    }
    switch (v.metaType().id()) {
        case QMetaType::Double:
        case QMetaType::Float:
            return TextoDeReal(v.toDouble());
        case QMetaType::Bool:
            return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        default:
            return v.toString();
    }
}

// A number format of the "0" / "#" / "," / "." kind, written with the Brazilian separators.
QString FormataNumero(double valor, const QString& formato) {
    // The first and last format characters bound the number body, and whatever lies before and
    // after is copied as a literal prefix and suffix. Formata_Campo only calls this with a format
    // holding "0", so primeiro is always found.
    qsizetype primeiro = -1, ultimo = -1;
    for (qsizetype i = 0; i < formato.size(); ++i) {
        const QChar c = formato[i];
        if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') ||
            c == QLatin1Char('.')) {
            if (primeiro < 0)
                primeiro = i;
            ultimo = i;
        }
    }
    const QString prefixo = formato.left(primeiro);
    const QString suffixo = formato.mid(ultimo + 1);
    const QString corpo = formato.mid(primeiro, ultimo - primeiro + 1);
    const qsizetype ponto = corpo.indexOf(QLatin1Char('.'));
    const QString parteInteira = ponto < 0 ? corpo : corpo.left(ponto);
    const QString parteFracao = ponto < 0 ? QString() : corpo.mid(ponto + 1);
    // For "#,##0.00", splitting the body at the dot gives "#,##0" and "00". That means two fixed
    // decimals, at most two decimals, at least one integer digit, and grouping on.
    const int casasFixas = static_cast<int>(parteFracao.count(QLatin1Char('0')));
    const int casasMax = casasFixas + static_cast<int>(parteFracao.count(QLatin1Char('#')));
    const int minInteiros = static_cast<int>(parteInteira.count(QLatin1Char('0')));
    const bool agrupar = parteInteira.contains(QLatin1Char(','));

    const bool negativo = valor < 0;
    QString numero = QString::number(std::fabs(valor), 'f', casasMax);
    QString inteiros = numero.section(QLatin1Char('.'), 0, 0);
    QString fracao = numero.section(QLatin1Char('.'), 1, 1);
    // Optional "#" decimals are dropped when they are zero: with "0.##", 2 becomes "2" and 1.5
    // becomes "1,5".
    while (fracao.size() > casasFixas && fracao.endsWith(QLatin1Char('0')))
        fracao.chop(1);
    // With no "0" in the integer part, a zero integer disappears, so "#.00" shows 0.5 as ",50".
    if (inteiros == QLatin1String("0") && minInteiros == 0)
        inteiros.clear();
    while (inteiros.size() < minInteiros)
        inteiros.prepend(QLatin1Char('0'));
    if (agrupar)
        for (qsizetype i = inteiros.size() - 3; i > 0; i -= 3)
            inteiros.insert(i, QLatin1Char('.'));
    QString r = inteiros;
    if (!fracao.isEmpty())
        r += QLatin1Char(',') + fracao;
    // The minus sign is added only when a nonzero digit remains, so -0.001 with "0.00" shows
    // "0,00".
    if (negativo && r.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        r.prepend(QLatin1Char('-'));
    return prefixo + r + suffixo;
}

bool CabeNaMascara(const QString& texto, const QString& mascara) {
    if (texto.size() != mascara.size())
        return false;
    for (qsizetype i = 0; i < mascara.size(); ++i) {
        // Lengths must be equal, a "#" in the mask must meet an ASCII digit, and every other mask
        // character must match exactly.
        if (mascara[i] == QLatin1Char('#') ? !DigitoAscii(texto[i]) : texto[i] != mascara[i])
            return false;
    }
    return true;
}

}  // namespace

bool Valor_Nulo(const QVariant& valor) {
    return !valor.isValid() || valor.isNull();
}

bool Data_Valida(QString& texto) {
    const QString t = texto.trimmed();
    const qsizetype n = t.size();
    if (n != 8 && n != 10)
        return false;
    // Two-digit day, two-digit month and a two- or four-digit year separated by "/".
    // (A leading zero day also answers no here, as a zero value always did.)
    if (t[2] != QLatin1Char('/') || t[5] != QLatin1Char('/'))
        return false;
    // Numero answers -1 for any non-digit, so signs or inner blanks fail the check.
    const int dia = Numero(t, 0, 2);
    const int mes = Numero(t, 3, 2);
    int ano = Numero(t, 6, n - 6);
    if (dia < 0 || mes < 0 || ano < 0)
        return false;
    if (n == 8) {
        // Sliding century: a year not above this year's last two digits is in this century.
        const int atual = Svc().Agora().date().year() % 100;
        // For example, when the current year ends in 25, a typed 25 becomes 2025 and a typed 26
        // becomes 1926.
        ano += ano <= atual ? 2000 : 1900;
    }
    // QDate::isValid also rejects a day or month of 0 and days past the end of the month,
    // including 29 February outside leap years.
    if (ano < 1900 || ano > 2090 || !QDate::isValid(ano, mes, dia))
        return false;
    // Only the short form is rewritten. A valid ten-character date leaves texto exactly as typed,
    // including any blanks around it.
    if (n == 8)
        texto = QStringLiteral("%1/%2/%3")
                    .arg(dia, 2, 10, QLatin1Char('0'))
                    .arg(mes, 2, 10, QLatin1Char('0'))
                    .arg(ano, 4, 10, QLatin1Char('0'));
    return true;
}

QString Data_Americana(const QString& data) {
    // Positions are fixed: the separator comes from index 2 and the parts from indexes 0, 3 and 6.
    const QString sep = data.mid(2, 1);
    return data.mid(3, 2) + sep + data.mid(0, 2) + sep + data.mid(6, 4);
}

QString Texto_Campo(const QVariant& valor, TipoCampo tipo) {
    if (EhData(valor, tipo)) {
        if (Valor_Nulo(valor))
            return Data_Vazia;
        const QDate d = DataDoValor(valor);
        // Text that parses as no date is shown as it stands, except blank text, which shows the
        // empty date box.
        if (!d.isValid())
            return valor.toString().trimmed().isEmpty() ? Data_Vazia : valor.toString();
        return d.toString(QStringLiteral("dd/MM/yyyy"));
    }
    if (Valor_Nulo(valor))
        return QString();
    return TextoSimples(valor, tipo);
}

QString Formata_Campo(const QVariant& valor, const QString& formato, TipoCampo tipo) {
    const bool nulo = Valor_Nulo(valor);
    if (formato == QLatin1String("dd/mm/yyyy")) {
        if (nulo)
            return Data_Vazia;
        const QDate d = DataDoValor(valor);
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : TextoSimples(valor, tipo);
    }
    if (formato.contains(QLatin1Char('0'))) {
        if (nulo)
            return FormataNumero(0, formato);
        bool ok = false;
        // Text is read with Brazilian separators, so "1.234,5" parses as 1234.5, while other types
        // convert directly. A value that cannot be parsed falls back to its plain text.
        const double v = valor.metaType().id() == QMetaType::QString
                             ? QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(valor.toString(), &ok)
                             : valor.toDouble(&ok);
        return ok ? FormataNumero(v, formato) : TextoSimples(valor, tipo);
    }
    if (!formato.isEmpty()) {
        if (nulo)
            return formato;
        const QString texto = TextoSimples(valor, tipo);
        if (CabeNaMascara(texto, formato))
            return texto;
        QString zeros = formato;
        zeros.replace(QLatin1Char('#'), QLatin1Char('0'));
        return zeros;
    }
    return nulo ? QString() : TextoSimples(valor, tipo);
}

}  // namespace vestrel
