// Speed of card files: writing and reading a side of many objects, with and without an
// embedded background, and the paper-model reader.

#include "core/Servicos.h"
#include "designer/model/Arquivo_Cartao.h"
#include "designer/model/Modelo_Papel.h"

#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cstdlib>

using namespace vestrel;

namespace {

// Objects alternate: odd indices are texts and even ones are fields. X cycles through 0..299. With
// comFundo, the card gets a flat-coloured 1004 x 638 background.
Cartao Cartao_De(int objetos, bool comFundo) {
    Cartao c;
    c.Lado = QStringLiteral("F");
    c.Modelo_Papel = QStringLiteral("/modelos/a4.vpm");
    if (comFundo) {
        c.Fundo = QImage(1004, 638, QImage::Format_RGB32);  // 85 x 54 mm at 300 dpi
        c.Fundo.fill(qRgb(200, 220, 240));
    }
    for (int i = 0; i < objetos; ++i) {
        Objeto_Cartao o;
        o.Tipo = (i % 2) ? Tipo_Objeto::TEXTO : Tipo_Objeto::CAMPO;
        o.Numero_Campo = 2;
        o.Fonte = QStringLiteral("Arial");
        o.Fonte_Texto = QStringLiteral("Arial");
        o.Texto = QStringLiteral("Nome do titular");
        o.X = static_cast<int16_t>(i % 300);
        o.Largura = 120;
        o.Altura = 20;
        c.Acrescenta_Objeto(o);
    }
    return c;
}

// range(0) is the object count and range(1) switches the background on. The three cases are 20
// objects without a background, 20 with one, and 1000 without one.
void BM_Monta_Cartao(benchmark::State& estado) {
    const Cartao c = Cartao_De(static_cast<int>(estado.range(0)), estado.range(1) != 0);
    for (auto _ : estado) {
        QByteArray b;
        benchmark::DoNotOptimize(Monta_dados_Cartao(c, b));
    }
}
BENCHMARK(BM_Monta_Cartao)->Args({20, 0})->Args({20, 1})->Args({1000, 0})->Unit(benchmark::kMillisecond);

// The bytes are built once, outside the loop, so only reading is timed. The "bytes" counter shows
// how large each case's data is.
void BM_Le_Cartao(benchmark::State& estado) {
    QByteArray b;
    Monta_dados_Cartao(Cartao_De(static_cast<int>(estado.range(0)), estado.range(1) != 0), b);
    for (auto _ : estado) {
        Cartao c;
        QString lado;
        benchmark::DoNotOptimize(Le_dados_Cartao_Bytes(b, QStringLiteral("b.vcb"), lado, false, c));
    }
    estado.counters["bytes"] = static_cast<double>(b.size());
}
BENCHMARK(BM_Le_Cartao)->Args({20, 0})->Args({20, 1})->Args({1000, 0})->Unit(benchmark::kMillisecond);

// The model is written once into a temporary folder, then read on every iteration. Decimal texts
// use commas, as in "3,5" and "12,5".
void BM_Le_Modelo_Papel(benchmark::State& estado) {
    QTemporaryDir dir;
    const QString arq = dir.filePath(QStringLiteral("m.vpm"));
    Textos_Modelo_Papel t{QStringLiteral("5"),    QStringLiteral("2"),  QStringLiteral("0"),
                          QStringLiteral("3,5"),  QStringLiteral("85"), QStringLiteral("54"),
                          QStringLiteral("12,5"), QStringLiteral("10"), 0};
    Grava_Modelo_Papel(arq, t);
    for (auto _ : estado) {
        Modelo_Papel m;
        benchmark::DoNotOptimize(Le_Modelo_Papel(arq, m));
    }
}
BENCHMARK(BM_Le_Modelo_Papel)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // An overwrite flag of 0 keeps any platform already set in the environment and otherwise
    // selects offscreen, so images can be built without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
