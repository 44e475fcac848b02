// The designer window: opening a card of 200 objects with a 3000 x 2000 background and showing
// it on the design surface (read, every box composed, the background stretched, one paint), and
// one full repaint of the surface afterwards (the kept pictures copied).
//
// With 500 objects on a card: a press that picks an object (and the repaint that shows its
// contour), and one step of a drag (the move and the repaint).
//
// Set VESTREL_BENCH_DESENHO=<file.png> to keep the surface as last painted.

#include "apoio_bench.h"
#include "apoio_cartao.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "designer/editor/Grava_Cartao_Desenho.h"
#include "designer/editor/Superficie_Desenho.h"
#include "designer/editor/frmDesenho.h"
#include "designer/model/Arquivo_Cartao.h"
#include "designer/ui/Comandos_Impressao.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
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
        auto* d = new frmDesenho(Comandos_Impressao());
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
        j.Superficie()->repaint();
    }
    state.counters["objetos"] = j.Cartao_Atual().Total_Objetos;
}
BENCHMARK(BM_Abre_e_Mostra)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_Repinta(benchmark::State& state) {
    Ambiente& a = Amb();
    frmDesenho& j = Janela();
    if (j.Cartao_Atual().Total_Objetos != Total_Objetos_Bench)
        j.tb_Abrir(a.arquivo);
    j.Superficie()->repaint();
    for (auto _ : state)
        j.Superficie()->repaint();
    state.counters["pico_memoria_MiB"] = static_cast<double>(bench::Pico_Memoria_KiB()) / 1024.0;
    if (const char* png = std::getenv("VESTREL_BENCH_DESENHO"))
        j.Superficie()->Captura().save(QString::fromLocal8Bit(png));
}
BENCHMARK(BM_Repinta)->Unit(benchmark::kMillisecond)->UseRealTime();

// 500 objects: 10 columns by 50 rows of boxes with lines and frames among them, on a tall card.
frmDesenho& Janela_500() {
    static frmDesenho* j = [] {
        auto* d = new frmDesenho(Comandos_Impressao());
        d->resize(1280, 1000);
        d->show();
        Cartao& c = d->Cartao_Atual();
        c.Largura_Cartao = 90;
        c.Altura_Cartao = 140;
        for (int i = 0; i < 500; ++i) {
            const int x = (i % 10) * 33 + 2;
            const int y = (i / 10) * 10 + 2;
            const int16_t tipo = i % 5 == 3   ? Tipo_Objeto::RETA
                                 : i % 5 == 4 ? Tipo_Objeto::FORMAS
                                 : i % 5 == 0 ? Tipo_Objeto::CAMPO
                                              : Tipo_Objeto::TEXTO;
            Objeto_Cartao o = bench::Novo_Objeto(tipo, x, y, tipo == Tipo_Objeto::RETA ? 20 : 30, 9);
            o.Numero_Campo = 2;
            o.Texto = QStringLiteral("t%1").arg(i);
            c.Acrescenta_Objeto(o);
        }
        d->Ajusta_tamanho();
        d->Superficie()->Redesenha_Tudo();
        d->Superficie()->repaint();
        QApplication::processEvents();
        return d;
    }();
    return *j;
}

void Mouse(QWidget* w, QEvent::Type tipo, QPointF p) {
    QMouseEvent e(tipo, p, w->mapToGlobal(p), tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void BM_Pressiona_Escolhe(benchmark::State& state) {
    frmDesenho& j = Janela_500();
    Superficie_Desenho* s = j.Superficie();
    // Alternately the first box (found last, under 499 others in the search) and an empty
    // place, where every line and frame is measured.
    const QPointF pontos[] = {QPointF(5, 5), QPointF(330, 500)};
    int k = 0;
    for (auto _ : state) {
        const QPointF p = pontos[k++ % 2];
        Mouse(s, QEvent::MouseButtonPress, p);
        Mouse(s, QEvent::MouseButtonRelease, p);
        s->repaint();
    }
}
BENCHMARK(BM_Pressiona_Escolhe)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Passo_Arrasto(benchmark::State& state) {
    frmDesenho& j = Janela_500();
    Superficie_Desenho* s = j.Superficie();
    Mouse(s, QEvent::MouseButtonPress, QPointF(40, 40));
    int k = 0;
    for (auto _ : state) {
        Mouse(s, QEvent::MouseMove, QPointF(40 + (k % 40), 40 + (k % 30)));
        ++k;
        s->repaint();
    }
    Mouse(s, QEvent::MouseButtonRelease, QPointF(40, 40));
}
BENCHMARK(BM_Passo_Arrasto)->Unit(benchmark::kMillisecond)->UseRealTime();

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
