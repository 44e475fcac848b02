#pragma once
// A masked box whose text, as the rest of the code sees it, is its display text
// (for a date, "  /  /    " when empty).

#include <QLineEdit>

namespace vestrel {

class CaixaMascara : public QLineEdit {
    Q_OBJECT
public:
    explicit CaixaMascara(QWidget* pai = nullptr, const QString& mascara = QStringLiteral("99/99/9999"));
    // The display text: literals and blanks included.
    QString Texto() const;
    // Sets the text through the mask (digits fill the blanks in order).
    void DefinirTexto(const QString& texto);
    // The text with the mask's blanks, e.g. "  /  /    ".
    QString TextoVazio() const;
};

// Data_Valida over a masked date box: checks its display text and, when a two-digit year
// was typed and the date is valid, rewrites the box with the four-digit year.
bool Data_Valida(QLineEdit& caixa);

}  // namespace vestrel
