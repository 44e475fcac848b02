// The tries that lay a code's edges on the grid (Bordas_Do_Codigo, Grade_Barras.h): the layout
// search at several limits, each layout judged by its foresight, the first foreseen to read taken.

#include "designer/print/Grade_Barras.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vestrel {

namespace {

// The tries of Bordas_Do_Codigo at the given limits; `lido` says whether the layout given is one
// foreseen to read in every rendering.
QList<double> Tentativas_Do_Codigo(const QList<Elemento_Grade>& elementos, double inicio,
                                   Limites_Grade limites, double derivaFolgada, int multiplos, bool& lido) {
    lido = false;
    double menor = std::numeric_limits<double>::infinity();
    for (const Elemento_Grade& e : elementos)
        menor = std::min(menor, e.Largura);
    const double deriva = limites.Deriva;
    const double folga = limites.Folga;
    struct Tentativa {
        int Multiplo;
        double Deriva;
        bool Estreita;                // every edge within a quarter step of its line
        bool Menos_Estreito = false;  // narrow elements may render a pixel narrower
        double Escala = 1;            // the code laid this much shorter or longer, about its middle
    };
    const Tentativa tentativas[] = {{1, deriva, false},
                                    {1, derivaFolgada, false},
                                    {2, deriva, false},
                                    {2, derivaFolgada, false},
                                    {0, deriva, false},
                                    {1, deriva, true},
                                    {1, derivaFolgada, true},
                                    {2, deriva, true},
                                    {1, 2 * derivaFolgada, false},
                                    {2, 2 * derivaFolgada, false},
                                    {1, derivaFolgada, false, true},
                                    {1, 2 * derivaFolgada, false, true},
                                    {1, derivaFolgada, false, true, 0.99},
                                    {1, derivaFolgada, false, true, 0.98},
                                    {1, 2 * derivaFolgada, false, true, 0.99},
                                    {1, 2 * derivaFolgada, false, true, 0.98}};
    // The layout foreseen to be misread least often (the first of those), and the first whose
    // whole characters are all foreseen to read (where only a start or stop is foreseen misread,
    // zbarimg still reads many such codes the other way along, from the stop).
    QList<double> menosFalhas, paresLidos;
    int falhasMenos = std::numeric_limits<int>::max();
    for (const Tentativa t : tentativas) {
        if (t.Multiplo == 1 && menor < 2)
            continue;
        limites.Multiplo_Toque = t.Multiplo;
        limites.Deriva = t.Deriva;
        limites.Pixels_Desvio_Largo = t.Deriva > deriva ? 1 : 0;
        limites.Pixels_A_Menos_Estreito = t.Menos_Estreito ? 1 : 0;
        limites.Folga = t.Estreita ? std::min(folga, 0.24) : folga;
        // A code laid shorter keeps each element within the tolerance of its own width (the
        // search's tolerance is what is left of it), and its middle where it was.
        QList<Elemento_Grade> escalados;
        Limites_Grade limitesEscala = limites;
        double inicioEscala = inicio;
        if (t.Escala != 1) {
            double comprimento = 0;
            escalados = elementos;
            for (Elemento_Grade& e : escalados) {
                comprimento += e.Largura;
                limitesEscala.Tolerancia = std::min(limitesEscala.Tolerancia,
                                                    limites.Tolerancia - e.Largura * std::abs(1 - t.Escala));
                e.Largura *= t.Escala;
            }
            if (limitesEscala.Tolerancia <= 0)
                continue;
            inicioEscala = inicio + comprimento * (1 - t.Escala) / 2;
        }
        // The layout, judged by the search that laid it.
        const QList<Elemento_Grade>& dispostos = t.Escala != 1 ? escalados : elementos;
        Falhas_Previstas previstas;
        QList<double> bordas = Bordas_Na_Grade(dispostos, inicioEscala, limitesEscala, multiplos, previstas);
        if (bordas.isEmpty())
            continue;
        const int falhas = previstas.Caracteres, avulsas = previstas.Avulsas;
        if (falhas == 0) {
            lido = true;
            return bordas;
        }
        if (falhas == avulsas && paresLidos.isEmpty())
            paresLidos = bordas;
        if (falhas < falhasMenos) {
            falhasMenos = falhas;
            menosFalhas = bordas;
        }
    }
    return paresLidos.isEmpty() ? menosFalhas : paresLidos;
}

}  // namespace

QList<double> Bordas_Do_Codigo(const QList<Elemento_Grade>& elementos, double inicio, Limites_Grade limites,
                               double derivaFolgada, int multiplos, bool* prevista) {
    bool lido = false;
    bool& lidoDado = prevista ? *prevista : lido;
    // Where the page may be turned, a layout foreseen to read at both places of each renderer's
    // lines, its elements within their tolerance or else within the wider one for both places (a
    // narrow element of 0.4-0.45 mm at 150 dpi, 2.36-2.66 pixels, turned up or down the sheet mostly
    // leaves no room for both within the first), first with every edge on the same side of both
    // places, then with edges let lie between them (Lados_Desiguais: an Interleaved 2 of 5 of
    // 0.4/1.2 mm or a Code 39 of 0.5/1 mm turned up or down the sheet runs out of its place
    // otherwise); first on the paper turned either way, then for the turn a queue makes by default
    // alone; where no try gives one, the layout for the page as it is, as if it were not.
    constexpr double Nenhuma = std::numeric_limits<double>::quiet_NaN();
    if (std::isfinite(limites.Linha_Toque_Virada) || std::isfinite(limites.Linha_Centros_Virada)) {
        for (const bool ambas : {true, false})
            for (const bool desiguais : {false, true})
                for (const double tolerancia : {limites.Tolerancia, limites.Tolerancia_Virada}) {
                    // For the turn a queue makes by default alone, the other turn's place left out;
                    // nothing to try where that leaves none, or leaves out none (the first tries were so).
                    Limites_Grade tentadas = limites;
                    tentadas.Lados_Desiguais = desiguais;
                    double& outra = limites.Toque_Na_Virada_Padrao ? tentadas.Linha_Centros_Virada
                                                                   : tentadas.Linha_Toque_Virada;
                    const double padrao = limites.Toque_Na_Virada_Padrao ? limites.Linha_Toque_Virada
                                                                         : limites.Linha_Centros_Virada;
                    if (!ambas && (!std::isfinite(outra) || !std::isfinite(padrao)))
                        continue;
                    if (!ambas)
                        outra = Nenhuma;
                    if (desiguais && !std::isfinite(tentadas.Linha_Toque_Virada) &&
                        !std::isfinite(tentadas.Linha_Centros_Virada))
                        continue;
                    if (tolerancia != limites.Tolerancia && !(tolerancia > limites.Tolerancia))
                        continue;
                    tentadas.Tolerancia = tolerancia;
                    QList<double> bordas =
                        Tentativas_Do_Codigo(elementos, inicio, tentadas, derivaFolgada, multiplos, lidoDado);
                    if (lidoDado)
                        return bordas;
                }
        limites.Linha_Toque_Virada = limites.Linha_Centros_Virada = Nenhuma;
    }
    return Tentativas_Do_Codigo(elementos, inicio, limites, derivaFolgada, multiplos, lidoDado);
}

}  // namespace vestrel
