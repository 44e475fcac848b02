#pragma once
// Fixed-width fields: the building blocks of card and paper-model files. Every field is a run
// of Windows-1252 characters of a width known to writer and reader, with no separators;
// numbers are zero-filled text, reals carry the decimal comma.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace vestrel {

// Number masks.
inline const QString Mascara_Integer = QStringLiteral("00000");      // 16-bit integers
inline const QString Mascara_Long = QStringLiteral("0000000000");    // 32-bit integers
inline const QString Mascara_Milimetros = QStringLiteral("000.00");  // mm, two decimals

// The text made exactly `largura` characters long: padded with spaces, or cut after the
// warning "Campo muito grande, campo será truncado.".
QString Texto_Fixo(const QString& texto, int largura);

// The value written with the mask (zero-filled, sign inside the width, reals with the decimal
// comma). A real with more decimals than the mask's gets as many as the width holds, so that
// it reads back the same ("0,00075" becomes ",00075"). A value that does not fit is cut to the
// mask's width (or rounded) after a warning.
QString Numero_Fixo(double valor, const QString& mascara);

// Appends the text's Windows-1252 bytes. False (nothing appended) when the text holds a
// character Windows-1252 cannot.
bool Grava_Bytes(QByteArray& destino, const QString& texto);

// Reads fixed-width fields from bytes held in memory, never past their end.
class Leitor_Fixo {
public:
    explicit Leitor_Fixo(QByteArray dados) : dados_(std::move(dados)) {}
    qsizetype Posicao() const { return pos_; }
    qsizetype Restante() const { return dados_.size() - pos_; }
    // The next n bytes; false (and nothing consumed) when fewer remain.
    bool Le_Bytes(qsizetype n, QByteArray& saida);
    bool Pula(qsizetype n);

private:
    QByteArray dados_;
    qsizetype pos_ = 0;
};

// Reads one field of |largura| bytes into the target. Widths 5 and 10 are plain numbers
// (blanks ignored, all blanks read as 0); any other width into a number is a real with a
// decimal comma or point; a text target gets the bytes without leading and trailing spaces.
// False when the bytes run out, the text is not a number or the value does not fit the
// target; the target is then unchanged.
bool Le_Campo_Fixo(Leitor_Fixo& leitor, QString& alvo, int largura);
bool Le_Campo_Fixo(Leitor_Fixo& leitor, int16_t& alvo, int largura);
bool Le_Campo_Fixo(Leitor_Fixo& leitor, int32_t& alvo, int largura);
bool Le_Campo_Fixo(Leitor_Fixo& leitor, float& alvo, int largura);

// The number conversions of the readers, on their own.
// Plain number: optional sign and digits, blanks ignored; all blanks is 0.
bool Converte_Numero_Simples(const QString& texto, double& valor);
// Real with a decimal comma or point (blanks around it ignored); must be finite.
bool Converte_Real(const QString& texto, double& valor);

}  // namespace vestrel
