#pragma once
// Fonts named by card files: whether the system has them and which one stands in for them.

#include <QString>

namespace vestrel {

// True when a GUI application runs (fonts and the pointer can be asked for); false under a
// plain core application or none.
bool Ha_Interface();

// True when the font system gives a face for the family: an installed family of that name,
// or one the font configuration maps the name to (Arial to Liberation Sans, for example),
// rather than the generic fallback every unknown name gets. Without a GUI application
// nothing can be asked and every name counts as found.
bool Fonte_Existe(const QString& nome);

// The first found of "Arial", "Microsoft Sans Serif", "Courier New", "Times New Roman",
// else the first family the font system offers.
QString Fonte_Padrao();

}  // namespace vestrel
