// The designer window: opening a card of 200 objects with a 3000 x 2000 background and showing
// it on the design surface (read, every box composed, the background stretched, one paint), and
// one full repaint of the surface afterwards (the kept pictures copied).
//
// Set VESTREL_BENCH_DESENHO=<file.png> to keep the surface as last painted.

#include "apoio_bench.h"
#include "apoio_cartao.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "designer/editor/Superficie_Desenho.h"
#include "designer/editor/frmDesenho.h"
#include "designer/model/Arquivo_Cartao.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

using namespace vestrel;

namespace {

constexpr int Total_Objetos_Bench = 200;

struct Ambiente {
    QTemporaryDir dir;
    QString arquivo;

    Ambiente() {
        Pasta_Dados = dir.path() + QLatin1Char('/');
        arquivo = dir.filePath(QStringLiteral("grande.vcb"));
        Cartao c;
        c.Lado = QStringLiteral("F");
        c.Arquivo_Cartao = arquivo;
        c.Modelo_Papel = arquivo;  // any existing file: no warning
        QImage fundo = bench::Fundo_Degrade().scaled(3000, 2000);
        c.Fundo = fundo;
        QImage figura(120, 80, QImage::Format_RGB32);
        figura.fill(QColor(40, 120, 200));
        // Ten columns by twenty rows of small objects of every kind over the card.
        for (int i = 0; i < Total_Objetos_Bench; ++i) {
            const int x = (i % 10) * 31 + 2;
            const int y = (i / 10) * 10 + 2;
            Objeto_Cartao o;
            switch (i % 8) {
                case 0:
                    o = bench::Novo_Objeto(Tipo_Objeto::TEXTO, x, y, 60, 16);
                    o.Texto = QStringLiteral("Texto %1").arg(i);
                    break;
                case 1:
                    o = bench::Novo_Objeto(Tipo_Objeto::CAMPO, x, y, 80, 20);
                    o.Numero_Campo = 2;
                    o.Texto = QStringLiteral("Nome");
                    o.Tipo_Moldura = 1;
                    break;
                case 2:
                    o = bench::Novo_Objeto(Tipo_Objeto::CAMPO, x, y, 100, 24);
                    o.Numero_Campo = 1;
                    o.Funcao = Tipo_Barras::I2x5;
                    o.Digitos = 6;
                    o.Cor_Espaco = 0xFFFFFF;
                    o.Barra_Grossa = o.Espaco_Grosso = 0.75f;
                    o.Barra_Fina = o.Espaco_Fino = 0.3f;
                    break;
                case 3:
                    o = bench::Novo_Objeto(Tipo_Objeto::CAMPO, x, y, 18, 60);
                    o.Numero_Campo = 20;
                    o.Orientacao = 1;
                    break;
                case 4:
                    o = bench::Novo_Objeto(Tipo_Objeto::RETA, x, y, 40, 10);
                    break;
                case 5:
                    o = bench::Novo_Objeto(Tipo_Objeto::FORMAS, x, y, 50, 30);
                    o.Forma = 4;
                    break;
                case 6:
                    o = bench::Novo_Objeto(Tipo_Objeto::IMAGEM, x, y, 40, 30);
                    o.Imagem = figura;
                    break;
                default:
                    o = bench::Novo_Objeto(Tipo_Objeto::FOTO, x, y, 30, 40);
                    o.Foto_Num = 1;
                    break;
            }
            c.Acrescenta_Objeto(o);
        }
        if (!Grava_dados_Cartao(c))
            std::abort();
    }
};

Ambiente& Amb() {
    static Ambiente a;
    return a;
}

frmDesenho& Janela() {
    static frmDesenho* j = [] {
        auto* d = new frmDesenho();
        d->resize(1280, 1000);
        d->show();
        QApplication::processEvents();
        return d;
    }();
    return *j;
}

void BM_Abre_e_Mostra(benchmark::State& state) {
    Ambiente& a = Amb();
    frmDesenho& j = Janela();
    for (auto _ : state) {
        if (!j.tb_Abrir(a.arquivo))
            state.SkipWithError("card refused");
        j.picFundo->repaint();
    }
    state.counters["objetos"] = j.Cartao_Atual().Total_Objetos;
}
BENCHMARK(BM_Abre_e_Mostra)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_Repinta(benchmark::State& state) {
    Ambiente& a = Amb();
    frmDesenho& j = Janela();
    if (j.Cartao_Atual().Total_Objetos != Total_Objetos_Bench)
        j.tb_Abrir(a.arquivo);
    j.picFundo->repaint();
    for (auto _ : state)
        j.picFundo->repaint();
    state.counters["pico_memoria_MiB"] = static_cast<double>(bench::Pico_Memoria_KiB()) / 1024.0;
    if (const char* png = std::getenv("VESTREL_BENCH_DESENHO"))
        j.picFundo->Captura().save(QString::fromLocal8Bit(png));
}
BENCHMARK(BM_Repinta)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    bench::Casa_Temporaria casa;
    QApplication app(argc, argv);
    bench::Servicos_Mudos servicos(Resposta::Nao);
    DefinirServicos(&servicos);
    Amb();  // the card file is written before timing
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
