/*
 * Keeps the F5 to F8 bindings so that each group holds at most one key, and turns them into
 * list-line suffixes and stored settings.
 */
#include "core/Teclas_Grupos.h"

#include "core/Configuracao.h"

namespace vestrel {

QString Sufixo_Tecla(int tecla) {
    return QStringLiteral(" - (F%1)").arg(tecla + 5);
}

QString Sufixos_Teclas(const Teclas_Grupos& teclas, int grupo) {
    QString s;
    // Group 0 is skipped, because unbound entries also hold 0.
    for (int k = 0; k < 4; ++k)
        if (grupo != 0 && teclas[k] == grupo)
            s += Sufixo_Tecla(k);
    return s;
}

void Atribui_Tecla(Teclas_Grupos& teclas, int tecla, int grupo) {
    if (tecla < 0 || tecla > 3)
        return;
    // Cleared first so the group ends up with only this key.
    Solta_Teclas(teclas, grupo);
    teclas[tecla] = static_cast<int16_t>(grupo);
}

void Solta_Teclas(Teclas_Grupos& teclas, int grupo) {
    for (int16_t& t : teclas)
        if (t == grupo)
            t = 0;
}

void Grava_Teclas(const Teclas_Grupos& teclas) {
    for (int k = 0; k < 4; ++k)
        Config_Gravar(QStringLiteral("config"), QStringLiteral("FKey%1").arg(k + 1),
                      QString::number(teclas[k]));
}

}  // namespace vestrel
