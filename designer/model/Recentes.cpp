/*
 * Keeps per-list recent-file entries in the settings section "recentes", one key per entry.
 * Le_Recentes reads all five entries, and Atualiza_Recentes brings the window's entries to exactly
 * five, puts the path first and writes every key back.
 */
#include "designer/model/Recentes.h"

#include "core/Configuracao.h"

namespace vestrel {

namespace {
const QString Secao = QStringLiteral("recentes");
}

QString Chave_Recente(Lista_Recentes lista, int entrada) {
    // The enum value is the first key's number. For example, Modelos_Papel (21) entry 3 gives 23,
    // so the key is "cartao_aberto23", and Cartoes_Desenho entry 1 gives "cartao_aberto01".
    const int numero = static_cast<int>(lista) + entrada - 1;
    return QStringLiteral("cartao_aberto") + QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0'));
}

QStringList Le_Recentes(Lista_Recentes lista) {
    QStringList entradas;
    for (int i = 1; i <= Total_Recentes; ++i) {
        entradas << Config_Ler(Secao, Chave_Recente(lista, i));
    }
    return entradas;
}

QStringList Atualiza_Recentes(Lista_Recentes lista, const QStringList& entradas, const QString& arq) {
    QStringList novas = entradas.mid(0, Total_Recentes);
    // Padding to five keeps removeAt valid at index 4 when fewer entries were passed, so the
    // result always has five entries after the prepend.
    while (novas.size() < Total_Recentes) {
        novas << QString();
    }
    qsizetype k = novas.indexOf(arq);  // exact and case-sensitive
    if (k < 0) {
        k = Total_Recentes - 1;  // the last one drops out
    }
    novas.removeAt(k);
    novas.prepend(arq);
    for (int i = 1; i <= Total_Recentes; ++i) {
        Config_Gravar(Secao, Chave_Recente(lista, i), novas[i - 1]);
    }
    return novas;
}

}  // namespace vestrel
