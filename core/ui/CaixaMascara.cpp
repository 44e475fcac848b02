/*
 * A line edit held to an input mask, whose text is read and written through its display text, and
 * a check that rewrites a masked date box in place.
 */
#include "core/ui/CaixaMascara.h"

#include "core/ProcedimentosData.h"

namespace vestrel {

CaixaMascara::CaixaMascara(QWidget* pai, const QString& mascara) : QLineEdit(pai) {
    // The blank character is a space, so an empty date reads "  /  /    ".
    setInputMask(mascara + QStringLiteral("; "));
}

QString CaixaMascara::Texto() const {
    return displayText();
}

void CaixaMascara::DefinirTexto(const QString& texto) {
    setText(texto);
}

QString CaixaMascara::TextoVazio() const {
    QString vazio;
    // Builds the empty display from the mask part before ';': mask letters become the space blank,
    // the case markers and '!' vanish, and literals stay. So "99/99/9999" gives "  /  /    ".
    const QString m = inputMask().section(QLatin1Char(';'), 0, 0);
    for (qsizetype i = 0; i < m.size(); ++i) {
        const QChar c = m[i];
        if (c == QLatin1Char('\\')) {
            // An escaped character stands for itself.
            if (++i < m.size())
                vazio += m[i];
        } else if (QStringLiteral("AaNnXx90Dd#HhBb").contains(c)) {
            vazio += QLatin1Char(' ');
        } else if (c != QLatin1Char('>') && c != QLatin1Char('<') && c != QLatin1Char('!')) {
            vazio += c;
        }
    }
    return vazio;
}

bool Data_Valida(QLineEdit& caixa) {
    QString texto = caixa.displayText();
    const QString antes = texto;
    // Data_Valida on the string may rewrite it, for example turning a two-digit year into four
    // digits; the box is written back only when that happened and the date is valid.
    const bool valida = Data_Valida(texto);
    if (valida && texto != antes)
        caixa.setText(texto);
    return valida;
}

}  // namespace vestrel
