/*
 * Panel helpers that turn typed or stored values into the ones an object keeps. They keep no state
 * of their own, so they can be called in any order.
 */
#include "designer/model/Edicao_Objeto.h"

#include "core/Numeros.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vestrel {

QString Formata_Numero_Teste(const QString& texto, int digitos) {
    QString r = texto;
    bool ok = false;
    const QString limpo = texto.trimmed();
    // Blank text is not parsed, so `ok` stays false and the text comes back unchanged.
    const double v = limpo.isEmpty() ? 0.0 : LerReal(limpo, &ok);
    // The 1e15 bound keeps the value well inside the range of long long before it is rounded.
    if (ok && digitos > 0 && std::abs(v) < 1e15) {
        const long long n = Arredonda(v);
        r = QString::number(n < 0 ? -n : n).rightJustified(digitos, QLatin1Char('0'));
        if (n < 0)
            r.prepend(QLatin1Char('-'));
    }
    if (digitos > 0 && r.size() > digitos)
        r = r.right(digitos);
    return r;
}

bool Troca_Largura_Altura(int16_t de, int16_t para) {
    auto vertical = [](int16_t o) { return o == 1 || o == 2; };
    return (de == 0 && vertical(para)) || (vertical(de) && para == 0);
}

int16_t Passo_Espessura(int valor, bool subir) {
    int v = valor;
    if (subir)
        v = std::min(v + 1, static_cast<int>(std::numeric_limits<int16_t>::max()));
    else if (v > 1)
        --v;
    // The clamp also lifts an input of 0 or less to 1. For example, 0 stepped down stays 0 and is
    // returned as 1.
    return static_cast<int16_t>(std::clamp(v, 1, static_cast<int>(std::numeric_limits<int16_t>::max())));
}

long long Inteiro_da_Caixa(const QString& texto, long long minimo, long long maximo) {
    long long n = 0;
    for (QChar c : texto.trimmed()) {
        // The second test stops at non-ASCII digits, which isDigit also accepts. "12ab" gives 12,
        // and empty text gives 0 before the clamp.
        if (!c.isDigit() || c.unicode() > '9')
            break;
        n = n * 10 + (c.unicode() - '0');
        if (n > maximo)
            return maximo;
    }
    return std::clamp(n, minimo, maximo);
}

int16_t Tamanho_Fonte_Inteiro(double pontos) {
    // Clamping before rounding keeps the result inside int16_t, and a negative size becomes 0.
    const long long n = Arredonda(std::clamp(pontos, 0.0, 32767.0));
    return static_cast<int16_t>(n);
}

}  // namespace vestrel
