#include "core/ui/CaixaMascara.h"

namespace vestrel {

CaixaMascara::CaixaMascara(QWidget* pai, const QString& mascara) : QLineEdit(pai) {
    // The blank character is a space, so an empty date reads "  /  /    ".
    setInputMask(mascara + QStringLiteral("; "));
}

QString CaixaMascara::Texto() const { return displayText(); }

void CaixaMascara::DefinirTexto(const QString& texto) { setText(texto); }

QString CaixaMascara::TextoVazio() const {
    QString vazio;
    const QString m = inputMask().section(QLatin1Char(';'), 0, 0);
    for (QChar c : m) {
        if (QStringLiteral("AaNnXx90Dd#HhBb").contains(c))
            vazio += QLatin1Char(' ');
        else if (c != QLatin1Char('\\') && c != QLatin1Char('>') && c != QLatin1Char('<') && c != QLatin1Char('!'))
            vazio += c;
    }
    return vazio;
}

}  // namespace vestrel
