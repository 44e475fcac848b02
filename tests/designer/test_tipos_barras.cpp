// Each barcode kind of the table lays out its own characters: the structure its entry gives cuts
// the elements it draws into whole characters, each holding as many wide elements as the
// kind's reader rule expects, one for each character the code carries; the page layout reads the
// characters from there, so a kind whose entry disagrees with what it draws shows here.

#include "designer/model/Objeto_Cartao.h"
#include "designer/render/DesenhoBarras.h"
#include "designer/render/Tipos_Barras.h"

#include <gtest/gtest.h>
#include <QMap>

using namespace vestrel;

namespace {

TEST(EstruturaBarras, CadaTipoCortaOsSeusElementosEmCaracteresInteiros) {
    // The whole characters a text gives: Code 39 its characters with the start and the stop,
    // Interleaved 2 of 5 its pairs of digits (the start and stop are no whole characters).
    const struct {
        int16_t tipo;
        QString texto;
        int inteiros;
    } casos[] = {
        {Tipo_Barras::Code39, QStringLiteral("A1 -$%Z9"), 10},
        {Tipo_Barras::Code39, QString(), 2},
        {Tipo_Barras::I2x5, QStringLiteral("0123456789"), 5},
        {Tipo_Barras::I2x5, QStringLiteral("90"), 1},
    };
    ASSERT_EQ(Tipos_Codigo_Barras().size(), 2u) << "um tipo novo precisa de um caso aqui";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        const Tipo_Codigo_Barras* tipo = Tipo_Codigo_Barras_De(c.tipo);
        ASSERT_NE(tipo, nullptr);
        const Estrutura_Barras& e = tipo->Estrutura;
        // Narrow 1 and wide 3 (a Code 39 wide space comes as two narrow ones); the spaces
        // between two bars as one, as the page lays them.
        struct Elemento {
            double largura;
            bool barra;
        };
        QList<Elemento> elementos;
        for (const Elemento_Barras& b : tipo->Elementos(c.texto, 0, 0, 0xFFFFFF, 3, 1, 3, 1)) {
            if (!b.Barra && !elementos.isEmpty() && !elementos.last().barra)
                elementos.last().largura += b.Largura;
            else
                elementos.append({b.Largura, b.Barra});
        }
        // For each character, its elements (gaps left out) and how many of them are wide.
        QMap<int, std::pair<int, int>> caracteres;
        for (qsizetype i = 0; i < elementos.size(); ++i)
            if (!e.E_Intervalo(i)) {
                auto& [n, largos] = caracteres[e.Caractere(i)];
                ++n;
                largos += elementos[i].largura > 1.5 ? 1 : 0;
            }
        int inteiros = 0;
        for (auto it = caracteres.cbegin(); it != caracteres.cend(); ++it)
            if (it->first == e.Zbar.Elementos) {
                ++inteiros;
                EXPECT_EQ(it->second, e.Zbar.Largos) << "caractere " << it.key();
            }
        EXPECT_EQ(inteiros, c.inteiros);
    }
}

}  // namespace
