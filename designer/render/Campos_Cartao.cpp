/*
 * Two stateless lookups: the database column named by a designer field-list position, and the list
 * entry that a value selects under a matching mode.
 */
#include "designer/render/Campos_Cartao.h"

#include "core/Numeros.h"

namespace vestrel {

QString NomeCampo(int campo_numero, const QStringList& listaCampos, const Catalogo_Campos& catalogo) {
    if (campo_numero >= Primeiro_Campo_Livre && campo_numero <= Ultimo_Campo_Livre) {
        // Position 25 reads catalogue entry 26 and, when that column is empty, falls back to
        // "campo1"; position 36 reads entry 37 or falls back to "campo12".
        const QString coluna = catalogo.Coluna(campo_numero + 1);
        return coluna.isEmpty() ? QStringLiteral("campo%1").arg(campo_numero - Primeiro_Campo_Livre + 1)
                                : coluna;
    }
    if (campo_numero < 0 || campo_numero >= listaCampos.size())
        return {};
    return listaCampos[campo_numero];
}

int Indice_Seleciona_Combo(const QStringList& entradas, const QVariant& valor, int modo) {
    const QString texto = valor.toString();
    // Only a numeric value compares as a number; a text must equal the entry.
    bool valorNumerico = false;
    double numero = 0.0;
    switch (valor.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Float:
        case QMetaType::Double:
            numero = valor.toDouble(&valorNumerico);
            break;
        default:
            break;
    }
    for (int i = 0; i < entradas.size(); ++i) {
        const QString& e = entradas[i];
        // Modes 0 and 3 to 10 match nothing, so the loop ends with -1; mode 13 compares the first
        // three characters.
        if (modo == 2) {
            if (e == texto)
                return i;
            bool entradaNumerica = false;
            const double n = LerReal(e, &entradaNumerica);
            if (valorNumerico && entradaNumerica && n == numero)
                return i;
        } else if (modo == 1) {
            if (e.left(1) == texto.left(1))
                return i;
        } else if (modo > 10) {
            const int n = modo - 10;
            if (e.left(n) == texto.left(n))
                return i;
        }
    }
    return -1;
}

}  // namespace vestrel
