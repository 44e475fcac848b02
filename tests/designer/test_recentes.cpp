/*
 * Checks the recent-files lists: Atualiza_Recentes puts a file at the top of a five-entry list,
 * moving it up if present or dropping the fifth if new, and stores it; Le_Recentes reads it back.
 * Each of the three lists keeps its entries under its own five keys in the recentes section.
 */
#include "core/Configuracao.h"
#include "designer/model/Recentes.h"

#include <gtest/gtest.h>

using namespace vestrel;

namespace {

TEST(Recentes, RegraDeAtualizacao) {
    const QStringList cheia{"a", "b", "c", "d", "e"};
    struct Caso {
        const char* nome;
        QStringList antes;
        QString arq;
        QStringList depois;
    };
    // Matching is case-sensitive, so "A" is new beside "a"; empty entries are kept like any other.
    const Caso casos[] = {
        {"ja no topo", cheia, "a", cheia},
        {"terceira sobe", cheia, "c", {"c", "a", "b", "d", "e"}},
        {"ultima sobe", cheia, "e", {"e", "a", "b", "c", "d"}},
        {"nova derruba a quinta", cheia, "f", {"f", "a", "b", "c", "d"}},
        {"caixa diferente e outra", cheia, "A", {"A", "a", "b", "c", "d"}},
        {"primeira vez", {"", "", "", "", ""}, "x", {"x", "", "", "", ""}},
        {"entradas vazias no meio", {"a", "", "b", "", ""}, "b", {"b", "a", "", "", ""}},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Atualiza_Recentes(Lista_Recentes::Modelos_Papel, c.antes, c.arq), c.depois) << c.nome;
        // Reading back after each update shows the list was stored, not only returned.
        EXPECT_EQ(Le_Recentes(Lista_Recentes::Modelos_Papel), c.depois) << c.nome;
    }
}

TEST(Recentes, TresListasComSuasChaves) {
    const struct {
        Lista_Recentes lista;
        const char* primeira;
        const char* ultima;
    } listas[] = {{Lista_Recentes::Cartoes_Desenho, "cartao_aberto01", "cartao_aberto05"},
                  {Lista_Recentes::Modelos_Papel, "cartao_aberto21", "cartao_aberto25"},
                  {Lista_Recentes::Cartoes_Impressao, "cartao_aberto31", "cartao_aberto35"}};
    for (const auto& l : listas) {
        // The list starts empty whatever ran before in this process.
        const int primeira = QString::fromLatin1(l.primeira).right(2).toInt();
        // The first key's last two digits, 01, 21 or 31, start its block; e.g. keys
        // cartao_aberto21 to 25 are deleted for the paper models.
        for (int k = primeira; k < primeira + 5; ++k)
            Config_Apagar(QStringLiteral("recentes"),
                          QStringLiteral("cartao_aberto%1").arg(k, 2, 10, QLatin1Char('0')));
        const QString marca = QLatin1String(l.primeira) + QStringLiteral("/x.vcb");
        // The file name carries the first key's name, so each list's entry differs from the
        // others'.
        Atualiza_Recentes(l.lista, Le_Recentes(l.lista), marca);
        EXPECT_EQ(Config_Ler(QStringLiteral("recentes"), QLatin1String(l.primeira)), marca);
        // All five keys are written every time.
        EXPECT_TRUE(
            Config_Ler(QStringLiteral("recentes"), QLatin1String(l.ultima), QStringLiteral("?")).isEmpty());
    }
    // Lists do not share entries.
    EXPECT_EQ(Le_Recentes(Lista_Recentes::Cartoes_Impressao).first(),
              QStringLiteral("cartao_aberto31/x.vcb"));
    // Each list still holds its own entry after all three were updated.
    EXPECT_EQ(Le_Recentes(Lista_Recentes::Cartoes_Desenho).first(), QStringLiteral("cartao_aberto01/x.vcb"));
}

}  // namespace
