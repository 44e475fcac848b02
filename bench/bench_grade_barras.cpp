// Laying barcodes on a PDF page's pixel grid: the two codes of bench_impressao's card (an
// Interleaved 2 of 5 of 10 digits, 0.3/0.75 mm, and a Code 39 of 8 characters, 0.4/0.8 mm, on a
// card picture at 300 dpi) laid by Barras_Na_Pagina at 200 places on an A4 page, each a fraction
// of a pixel off the last, horizontal and turned down the page, and turned down and along a
// landscape sheet.
// Reports the time per code laid.

#include "apoio_bench.h"
#include "designer/print/Regras_Camadas.h"
#include "designer/render/Camadas_Cartao.h"
#include "designer/render/Tipos_Barras.h"

#include <benchmark/benchmark.h>
#include <QList>
#include <random>

using namespace vestrel;

namespace {

constexpr double Pixels_Por_Mm = 300 / 25.4;

Barras_Vetoriais Codigo(int16_t tipo, const QString& texto, double finaMm, double grossaMm,
                        int16_t orientacao) {
    const Tipo_Codigo_Barras* t = Tipo_Codigo_Barras_De(tipo);
    Barras_Vetoriais b;
    b.Tipo = tipo;
    b.Orientacao = orientacao;
    const double fina = finaMm * Pixels_Por_Mm, grossa = grossaMm * Pixels_Por_Mm;
    b.Elementos = t->Elementos(t->Filtra(texto), 0, 0, 0xFFFFFF, grossa, fina, grossa, fina);
    for (const Elemento_Barras& e : std::as_const(b.Elementos))
        b.Comprimento = std::max(b.Comprimento, e.X + e.Largura);
    b.Altura = 40;
    b.Origem = QPointF(100, orientacao == 1 ? b.Comprimento + 10 : 100);
    return b;
}

// The places: 200 corners of the card on an A4 page, each a 0.37 pixel (at 600 dpi) step off the
// last both ways.
QList<Posicao_Cartao_Pagina> Lugares() {
    QList<Posicao_Cartao_Pagina> lugares;
    const int n = bench::Tamanho(200);
    for (int k = 0; k < n; ++k) {
        Posicao_Cartao_Pagina p;
        p.X = 14.2 + k * 0.37 * 72 / 600;
        p.Y = 20.1 + k * 0.53 * 72 / 600;
        p.Escala_X = p.Escala_Y = 72.0 / 300;
        p.Altura_Pagina = 841.89;
        lugares.append(p);
    }
    return lugares;
}

// Lays each code at each place, every iteration; codes laid a second and the time a code takes.
template <std::size_t N>
void Dispoe_Em_Cada_Lugar(benchmark::State& state, const Barras_Vetoriais (&codigos)[N],
                          const QList<Posicao_Cartao_Pagina>& lugares) {
    int64_t codigosLaidos = 0;
    for (auto _ : state)
        for (const Posicao_Cartao_Pagina& p : lugares)
            for (const Barras_Vetoriais& b : codigos) {
                benchmark::DoNotOptimize(Barras_Na_Pagina(b, p));
                ++codigosLaidos;
            }
    state.counters["codigos_por_s"] = benchmark::Counter(double(codigosLaidos), benchmark::Counter::kIsRate);
    state.counters["tempo_por_codigo"] =
        benchmark::Counter(double(codigosLaidos), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// state.range(0): the orientation (0 horizontal, 2 down the page).
void BM_Bordas_Do_Codigo(benchmark::State& state) {
    const auto orientacao = static_cast<int16_t>(state.range(0));
    const Barras_Vetoriais codigos[] = {Codigo(25, QStringLiteral("0123456789"), 0.3, 0.75, orientacao),
                                        Codigo(39, QStringLiteral("VST04217"), 0.4, 0.8, orientacao)};
    Dispoe_Em_Cada_Lugar(state, codigos, Lugares());
}
BENCHMARK(BM_Bordas_Do_Codigo)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

// The same two codes turned down (state.range(0) 2) or along (0) an A4 landscape sheet (842 x 595
// points) at the same 200 places: laid for the renderers' pixel lines both on the sheet and on the
// portrait paper a printer's queue turns it onto, or, where no try reads at both, for the sheet
// alone. (Along the sheet, BM_Bordas_Do_Codigo/0 lays them for the sheet alone.)
void BM_Bordas_Folha_Deitada(benchmark::State& state) {
    const auto orientacao = static_cast<int16_t>(state.range(0));
    const Barras_Vetoriais codigos[] = {Codigo(25, QStringLiteral("0123456789"), 0.3, 0.75, orientacao),
                                        Codigo(39, QStringLiteral("VST04217"), 0.4, 0.8, orientacao)};
    QList<Posicao_Cartao_Pagina> lugares = Lugares();
    for (Posicao_Cartao_Pagina& p : lugares) {
        p.Altura_Pagina = 595;
        p.Largura_Pagina = 842;
    }
    Dispoe_Em_Cada_Lugar(state, codigos, lugares);
}
BENCHMARK(BM_Bordas_Folha_Deitada)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond);

// An Interleaved 2 of 5 of 0.4/1.2 mm and 16 digits turned down the landscape sheet at the same
// places: with every edge on the same side of both places of Ghostscript's lines no layout is
// foreseen to read there, so the code is laid by the tries after those, which let an edge lie
// between the two places.
void BM_Bordas_Folha_Deitada_Entre_Linhas(benchmark::State& state) {
    const Barras_Vetoriais codigos[] = {Codigo(25, QStringLiteral("2836224583629262"), 0.4, 1.2, 2)};
    QList<Posicao_Cartao_Pagina> lugares = Lugares();
    for (Posicao_Cartao_Pagina& p : lugares) {
        p.Altura_Pagina = 595;
        p.Largura_Pagina = 842;
    }
    Dispoe_Em_Cada_Lugar(state, codigos, lugares);
}
BENCHMARK(BM_Bordas_Folha_Deitada_Entre_Linhas)->Unit(benchmark::kMillisecond);

// 1,000 varied codes, from a fixed seed: either kind, narrow elements of 0.25 to 0.5 mm, wide ones
// 2 to 3 times as wide (to 0.05 mm), 6 to 14 characters of text, each direction, at any place on a page whose
// height is any number of points.
void BM_Codigos_Variados(benchmark::State& state) {
    std::mt19937_64 sorte(20261215);
    auto entre = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(sorte); };
    auto ate = [&](int n) { return static_cast<int>(sorte() % static_cast<uint64_t>(n)); };
    struct Caso {
        Barras_Vetoriais Codigo;
        Posicao_Cartao_Pagina Lugar;
    };
    QList<Caso> casos;
    const QString letras = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ -.$/+%");
    for (int k = 0; k < bench::Tamanho(1000); ++k) {
        const int16_t tipo = ate(2) ? 39 : 25;
        QString texto;
        for (int c = 6 + ate(9); c > 0; --c)
            texto += tipo == 25 ? QChar(u'0' + ate(10)) : letras[ate(static_cast<int>(letras.size()))];
        const double fina = 0.25 + 0.05 * ate(6);
        const double grossa = std::round(fina * entre(2, 3) / 0.05) * 0.05;
        Caso caso{Codigo(tipo, texto, fina, grossa, static_cast<int16_t>(ate(3))), {}};
        caso.Lugar.X = entre(5, 300);
        caso.Lugar.Y = entre(5, 500);
        caso.Lugar.Escala_X = caso.Lugar.Escala_Y = 72.0 / 300;
        caso.Lugar.Altura_Pagina = entre(500, 900);
        casos.append(caso);
    }
    for (auto _ : state)
        for (const Caso& c : std::as_const(casos))
            benchmark::DoNotOptimize(Barras_Na_Pagina(c.Codigo, c.Lugar));
    state.counters["tempo_por_codigo"] =
        benchmark::Counter(double(casos.size()) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Codigos_Variados)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
