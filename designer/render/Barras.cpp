/*
 * Turns a free text into the exact string a barcode encodes. The text is first filtered by the
 * symbology's own rule, then fitted to a fixed length by left zero padding or by keeping the
 * rightmost characters, and then an optional check digit is appended. All three check digits share
 * one weighted sum, taken from the rightmost character with the weights repeating. They differ
 * only in their weights, in whether each product's digits are added, and in the final reduction.
 */
#include "designer/render/Barras.h"

#include "core/Numeros.h"
#include "designer/render/Tipos_Barras.h"

#include <initializer_list>

namespace vestrel {

namespace {

// A non-digit counts 0, so any letter left in the text adds nothing to the check sums.
int Valor_Caractere(QChar c) {
    const ushort u = c.unicode();
    return (u >= '0' && u <= '9') ? u - '0' : 0;
}

bool Caractere_Codigo39(QChar c) {
    const ushort u = c.unicode();
    if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9'))
        return true;
    switch (u) {
        case ' ':
        case '#':
        case '$':
        case '%':
        case '+':
        case '-':
        case '/':
        case '.':
        case '*':
        case '@':
            return true;
        default:
            return false;
    }
}

// The digits' values from the right, times the weights taken in turn (repeating). With
// `somaAlgarismos` each product counts as the sum of its own digits.
int Soma_Ponderada(const QString& texto, std::initializer_list<int> pesos, bool somaAlgarismos) {
    int soma = 0;
    const int* peso = pesos.begin();
    for (qsizetype i = texto.size() - 1; i >= 0; --i) {
        const int p = Valor_Caractere(texto[i]) * *peso;
        // Folding gives the digit sum of a two-digit product, e.g. 7 x 2 = 14 counts 1 + 4 = 5.
        soma += somaAlgarismos ? p / 10 + p % 10 : p;
        if (++peso == pesos.end())
            peso = pesos.begin();
    }
    return soma;
}

// What brings a sum up to the next multiple of 10 (0 when it is one).
int16_t Complemento_10(int soma) {
    // Example: a sum of 37 leaves r = 7 and gives 3; a sum of 40 gives 0.
    const int r = soma % 10;
    return static_cast<int16_t>(r == 0 ? 0 : 10 - r);
}

}  // namespace

QString Somente_Digitos(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto)
        if (c.unicode() >= '0' && c.unicode() <= '9')
            r += c;
    return r;
}

QString Texto_Codigo39(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    // Letter by letter: a letter without a capital of its own ("ß") stays as it is and is dropped.
    for (QChar c : texto)
        if (Caractere_Codigo39(c.toUpper()))
            r += c.toUpper();
    return r;
}

QString Ajusta_Digitos(const QString& texto, int tamanho) {
    if (tamanho <= 0)
        return {};
    if (texto.size() < tamanho)
        return QString(tamanho - texto.size(), QLatin1Char('0')) + texto;
    if (texto.size() > tamanho)
        return texto.right(tamanho);
    return texto;
}

QString Ajusta_Digitos(const QString& texto, const QString& modelo) {
    return Ajusta_Digitos(texto, static_cast<int>(modelo.size()));
}

int16_t Digito_Verificador_GS1(const QString& texto) {
    // Example: "123" from the right gives 3x3 + 2x1 + 1x3 = 14, so the digit is 6.
    return Complemento_10(Soma_Ponderada(texto, {3, 1}, false));
}

int16_t Digito_Verificador_Luhn(const QString& texto) {
    return Complemento_10(Soma_Ponderada(texto, {2, 1}, true));
}

int16_t Digito_Verificador_Mod11(const QString& texto) {
    // Example: "12" gives 2x2 + 1x3 = 7, so d = 4. A remainder of 0 or 1 gives 11 or 10, and both
    // become 0.
    const int d = 11 - Soma_Ponderada(texto, {2, 3, 4, 5, 6, 7, 8}, false) % 11;
    return static_cast<int16_t>(d >= 10 ? 0 : d);
}

bool Numero_Valido(const QString& texto) {
    if (texto.isEmpty())
        return false;
    bool ok = false;
    // A text that fails to parse and one that parses as zero both give false.
    const double v = LerReal(texto, &ok);
    return ok && v != 0.0;
}

QString Prepara_Texto_Barras(const QString& texto, int16_t Funcao, int16_t Digitos, int16_t Tipo_Digito) {
    QString t = texto;
    // A Funcao with no registered type leaves the text unfiltered.
    if (const Tipo_Codigo_Barras* tipo = Tipo_Codigo_Barras_De(Funcao))
        t = tipo->Filtra(t);

    const bool comDigito = Tipo_Digito >= 1 && Tipo_Digito <= 3;
    // Digitos counts the appended digit: with 8 and a check digit, the data is fitted to 7
    // characters and the digit makes 8.
    if (Digitos > 0)
        t = Ajusta_Digitos(t, Digitos - (comDigito ? 1 : 0));
    if (comDigito) {
        int16_t d = 0;
        switch (Tipo_Digito) {
            case 1:
                d = Digito_Verificador_GS1(t);
                break;
            case 2:
                d = Digito_Verificador_Luhn(t);
                break;
            default:
                d = Digito_Verificador_Mod11(t);
                break;
        }
        // Every branch yields 0 to 9, so this appends exactly one digit character.
        t += QChar(u'0' + d);
    }
    return t;
}

}  // namespace vestrel
