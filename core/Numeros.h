#pragma once
// Number helpers shared by every subsystem.

#include <QColor>
#include <QString>
#include <cmath>
#include <cstdint>

namespace vestrel {

// Rounds halves to the even neighbour, as the system does wherever it converts to whole numbers.
inline long long Arredonda(double valor) {
    return static_cast<long long>(std::nearbyint(valor));  // default FE_TONEAREST: ties to even
}

// Colours are 24-bit values with red in the low byte (0x00BBGGRR).
inline QColor CorParaQColor(uint32_t cor) {
    return QColor(static_cast<int>(cor & 0xFF), static_cast<int>((cor >> 8) & 0xFF),
                  static_cast<int>((cor >> 16) & 0xFF));
}
inline uint32_t QColorParaCor(const QColor& c) {
    return static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
           (static_cast<uint32_t>(c.blue()) << 16);
}

// Reads a real number written with a decimal comma or point; *ok false when it is not one.
double LerReal(const QString& texto, bool* ok = nullptr);
// Writes a real number with the decimal comma the stored files carry.
QString RealComVirgula(double valor, int casas);

}  // namespace vestrel
