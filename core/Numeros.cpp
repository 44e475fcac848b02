/*
 * Converts between real numbers and text that uses a decimal comma. Reading trims the text and
 * accepts a comma or a point, and writing uses a comma.
 */
#include "core/Numeros.h"

namespace vestrel {

double LerReal(const QString& texto, bool* ok) {
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool certo = false;
    const double v = t.toDouble(&certo);
    if (ok)
        *ok = certo;
    return certo ? v : 0.0;
}

QString RealComVirgula(double valor, int casas) {
    QString s = QString::number(valor, 'f', casas);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

}  // namespace vestrel
