// Printing cards: a run for the people of a database to a PDF file and a 100-sheet preview, on a
// paper model of 5 rows x 2 columns of 85 x 54 mm cards. The card holds a background, a photo,
// a fixed text, a serial number, a framed name field, a vertical date, an Interleaved 2 of 5
// barcode of the person's number and a Code 39 of a text field (8 characters, 0.4/0.8 mm bars).
// Reports wall and CPU seconds (the whole process: the PDF is encoded on worker threads), cards
// per second, the PDF's size, the packed preview's size and the process's peak resident memory
// (run one benchmark per process to read its own peak).
//
// The runs to a PDF take the drawing threads as their second argument: 1 draws every card on the
// run's thread, 0 one thread a core. BM_Impressao_Cancelar measures how long a run of 10,000
// people takes to stop after its progress object says it was cancelled.
//
// Set VESTREL_BENCH_PDF=<file.pdf> to keep the PDF of the last run, VESTREL_BENCH_10000=1 to add
// the runs of 10,000 people (its set-up makes 10,000 photos).

#include "apoio_bench.h"
#include "apoio_cartao.h"
#include "core/Banco.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Servicos.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "designer/model/Objeto_Cartao.h"
#include "designer/print/Montador_Impressao.h"
#include "designer/print/Motor_Impressao.h"
#include "designer/print/Paginas_Previa.h"
#include "designer/print/Saida_Paginada.h"
#include "designer/print/Saida_Pdf.h"
#include "designer/render/Renderizador_Cartao.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>

using namespace vestrel;

namespace {

bool Com_10000() {
    const char* v = std::getenv("VESTREL_BENCH_10000");
    return v && *v && *v != '0';
}

int Total_Pessoas() {
    return bench::Tamanho(Com_10000() ? 10000 : 1000);
}

// CPU seconds of the whole process (every thread), user and system.
double Cpu_Processo_s() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    auto s = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return s(uso.ru_utime) + s(uso.ru_stime);
}

struct Ambiente {
    QTemporaryDir dir;
    db::Conexao banco;
    Selecao pessoas;
    Cartao cartao;
    QString modelo;

    Ambiente() {
        const QString arquivo = dir.filePath(QStringLiteral("bench.dbk"));
        if (Config().senha_banco.isEmpty())
            Config().senha_banco = Senha_Banco_Padrao();
        Cria_Banco_Arquivo(arquivo);
        banco = db::Conexao::Abrir(arquivo, Config().senha_banco);
        banco.Executar(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ") +
            QString::number(Total_Pessoas()) +
            QStringLiteral(") INSERT INTO CLIENTES (numero, nome, nome_sem_acento, dtnascimento, "
                           "matricula, sel) SELECT i, 'Pessoa Número ' || i, 'Pessoa Numero ' || i, "
                           "date('1970-01-01', '+' || (i % 15000) || ' days'), printf('%08d', i * 7), "
                           "'N' FROM n"));
        pessoas = Selecao::De(
            banco, db::Recordset::Dynaset(banco, QStringLiteral("select * from CLIENTES order by numero")),
            Selecao::Origem::Filtro);

        bench::Gera_Fotos(dir.filePath(QStringLiteral("fotos")), Total_Pessoas());

        Modelo_Papel m;
        m.Linhas = 5;
        m.Colunas = 2;
        m.Espaco_Linhas = 2;
        m.Espaco_Colunas = 4;
        m.Largura = 85;
        m.Altura = 54;
        m.Margem_Esquerda = 10;
        m.Margem_Superior = 8;
        modelo = dir.filePath(QStringLiteral("a4_5x2.vpm"));
        QFile f(modelo);
        if (f.open(QIODevice::WriteOnly))
            f.write(Bytes_Modelo_Papel(m));
        f.close();

        cartao.Lado = QStringLiteral("F");
        cartao.Modelo_Papel = modelo;
        cartao.Fundo = bench::Fundo_Degrade();
        Objeto_Cartao foto = bench::Novo_Objeto(Tipo_Objeto::FOTO, 10, 40, 80, 100);
        foto.Foto_Num = 1;
        Objeto_Cartao titulo = bench::Novo_Objeto(Tipo_Objeto::TEXTO, 10, 8, 300, 24);
        titulo.Texto = QStringLiteral("CARTÃO DE IDENTIFICAÇÃO");
        titulo.Tamanho_Fonte_Texto = 12;
        titulo.Negrito_Texto = -1;
        titulo.Fundo_Transparente = 1;
        Objeto_Cartao serial = bench::Novo_Objeto(Tipo_Objeto::TEXTO, 240, 180, 70, 18);
        serial.Funcao = Funcao_Texto::Serial;
        serial.Cor = 1;
        serial.Texto_Ate = QStringLiteral("1");
        Objeto_Cartao nome = bench::Novo_Objeto(Tipo_Objeto::CAMPO, 100, 45, 200, 34);
        nome.Numero_Campo = 2;
        nome.Texto = QStringLiteral("Nome");
        nome.Tamanho_Fonte = 11;
        nome.Tipo_Moldura = 2;
        nome.Dim_Automatico = 1;
        Objeto_Cartao nascimento = bench::Novo_Objeto(Tipo_Objeto::CAMPO, 300, 40, 18, 110);
        nascimento.Numero_Campo = 20;
        nascimento.Orientacao = 1;
        nascimento.Fundo_Transparente = 1;
        Objeto_Cartao barras = bench::Novo_Objeto(Tipo_Objeto::CAMPO, 100, 100, 190, 40);
        barras.Numero_Campo = 1;  // numero
        barras.Funcao = 25;
        barras.Digitos = 10;
        barras.Cor_Espaco = 0xFFFFFF;
        barras.Barra_Grossa = barras.Espaco_Grosso = 0.75f;
        barras.Barra_Fina = barras.Espaco_Fino = 0.3f;
        Objeto_Cartao codigo39 = bench::Novo_Objeto(Tipo_Objeto::CAMPO, 10, 150, 205, 40);
        codigo39.Numero_Campo = 23;  // matricula, 8 characters
        codigo39.Funcao = 39;
        codigo39.Cor_Espaco = 0xFFFFFF;
        codigo39.Barra_Grossa = codigo39.Espaco_Grosso = 0.8f;
        codigo39.Barra_Fina = codigo39.Espaco_Fino = 0.4f;
        for (const auto& o : {foto, titulo, serial, nome, nascimento, barras, codigo39})
            cartao.Acrescenta_Objeto(o);
    }
};

Ambiente& Amb() {
    static Ambiente a;
    return a;
}

double Pico_Memoria_MiB() {
    return static_cast<double>(bench::Pico_Memoria_KiB()) / 1024.0;
}

Parametros_Impressao Parametros(int pessoas) {
    Parametros_Impressao par;
    par.Modelo_Papel = Amb().modelo;
    par.Pessoas = bench::Tamanho(pessoas);
    par.Quem = Quem_Imprimir::Varias;
    par.Numero_Atual = 1;
    return par;
}

// The printing engine over the sample card, the photos taken from the throw-away folder.
struct Impressao {
    std::unique_ptr<Execucao_Impressao> execucao;
    Motor_Impressao motor;

    explicit Impressao(Ambiente& a) {
        Resultado_Impressao falha;
        execucao = Montador_Impressao()
                       .Cartao_Do_Desenho(a.cartao)
                       .Pasta_Fotos(a.dir.filePath(QStringLiteral("fotos")))
                       .Pessoas(a.pessoas)
                       .Monta(falha);
        if (!execucao)
            throw std::runtime_error("a execução de impressão não foi montada");
    }

    // Prints the first par.Pessoas people of the sample database to `saida` with `linhas` drawing
    // threads (0: one a core); the cards printed.
    int64_t Imprime(int origem, Parametros_Impressao par, Saida_Impressao& saida, int linhas = 0,
                    Progresso_Impressao* progresso = nullptr) {
        par.Origem = static_cast<Origem_Impressao>(origem);
        motor.Linhas_Desenho = linhas;
        return motor.Imprimir_Cartao(execucao->Fonte(), execucao->Pessoas(), par, saida, progresso).Celulas;
    }
};

// The figures of a run to a PDF file: wall and process CPU seconds, cards per second, the file's
// size and the peak memory.
void Conta_Pdf(benchmark::State& state, int64_t cartoes, const QString& pdf, double parede, double cpu) {
    state.counters["parede_s"] = parede;
    state.counters["cpu_s"] = cpu;
    state.counters["cartoes_por_s"] = benchmark::Counter(double(cartoes), benchmark::Counter::kIsRate);
    state.counters["pdf_MiB"] = double(QFileInfo(pdf).size()) / (1024.0 * 1024.0);
    state.counters["pico_memoria_MiB"] = Pico_Memoria_MiB();
}

// state.range(0) people printed to a PDF file, as a print to a PDF file runs: the file
// written directly, the card pictures compressed losslessly on worker threads.
void BM_Impressao_Pdf(benchmark::State& state) {
    Ambiente& a = Amb();
    Impressao imp(a);
    const QString pdf = a.dir.filePath(QStringLiteral("cartoes.pdf"));
    const auto par = Parametros(static_cast<int>(state.range(0)));
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                         QPageLayout::Millimeter);
    int64_t cartoes = 0;
    double parede = 0, cpu = 0;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        const double cpuInicio = Cpu_Processo_s();
        Saida_Pdf saida(pdf, a4);
        cartoes += imp.Imprime(2, par, saida, static_cast<int>(state.range(1)));
        saida.Encerra();
        cpu += Cpu_Processo_s() - cpuInicio;
        parede += std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    }
    Conta_Pdf(state, cartoes, pdf, parede, cpu);
    if (const char* destino = std::getenv("VESTREL_BENCH_PDF")) {
        QFile::remove(QString::fromLocal8Bit(destino));
        QFile::copy(pdf, QString::fromLocal8Bit(destino));
    }
}
BENCHMARK(BM_Impressao_Pdf)
    ->Args({1000, 1})
    ->Args({1000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// The same run through Qt's own PDF engine (QPdfWriter, lossless pictures), for comparison.
void BM_Impressao_QPdfWriter(benchmark::State& state) {
    Ambiente& a = Amb();
    Impressao imp(a);
    const QString pdf = a.dir.filePath(QStringLiteral("cartoes_qt.pdf"));
    const auto par = Parametros(static_cast<int>(state.range(0)));
    int64_t cartoes = 0;
    double parede = 0, cpu = 0;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        const double cpuInicio = Cpu_Processo_s();
        {
            QPdfWriter escritor(pdf);
            escritor.setPageSize(QPageSize(QPageSize::A4));
            Saida_Paginada saida(escritor);
            cartoes += imp.Imprime(2, par, saida);
        }
        cpu += Cpu_Processo_s() - cpuInicio;
        parede += std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    }
    Conta_Pdf(state, cartoes, pdf, parede, cpu);
}
BENCHMARK(BM_Impressao_QPdfWriter)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The same run with an output that drops the cards: the share of drawing the cards.
void BM_Impressao_Sem_Saida(benchmark::State& state) {
    struct Saida_Nula final : Saida_Impressao {
        void Prepara(bool, bool) override {}
        QSizeF Pagina_mm() const override { return {210, 297}; }
        void Nova_Folha(int64_t) override {}
        void Desenha_Cartao(const QImage&, const QRectF&) override {}
        void Termina() override {}
    } saida;
    Impressao imp(Amb());
    const auto par = Parametros(static_cast<int>(state.range(0)));
    int64_t cartoes = 0;
    double cpu = 0;
    for (auto _ : state) {
        const double cpuInicio = Cpu_Processo_s();
        cartoes += imp.Imprime(2, par, saida, static_cast<int>(state.range(1)));
        cpu += Cpu_Processo_s() - cpuInicio;
    }
    state.counters["cpu_s"] = cpu;
    state.counters["cartoes_por_s"] = benchmark::Counter(double(cartoes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Impressao_Sem_Saida)
    ->Args({1000, 1})
    ->Args({1000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// A run to a PDF whose progress object says "cancelled" 300 ms after the start: the time from
// then until the engine returns (`parada_ms`), and the cards handed over.
void BM_Impressao_Cancelar(benchmark::State& state) {
    struct Progresso_Cancela final : Progresso_Impressao {
        std::chrono::steady_clock::time_point inicio = std::chrono::steady_clock::now();
        std::optional<std::chrono::steady_clock::time_point> cancelada;
        bool Cancelada() override {
            if (!cancelada && std::chrono::steady_clock::now() - inicio > std::chrono::milliseconds(300))
                cancelada = std::chrono::steady_clock::now();
            return cancelada.has_value();
        }
        void Totais(int64_t, int64_t, int32_t, int64_t) override {}
        void Cartao(int64_t) override {}
        void Folha(int64_t) override {}
        void Copia(int32_t) override {}
        void Barra(int64_t) override {}
        void Fecha() override {}
    };
    Ambiente& a = Amb();
    Impressao imp(a);
    const QString pdf = a.dir.filePath(QStringLiteral("cancelada.pdf"));
    const auto par = Parametros(Total_Pessoas());
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                         QPageLayout::Millimeter);
    double parada = 0;
    int64_t cartoes = 0;
    for (auto _ : state) {
        Progresso_Cancela progresso;
        Saida_Pdf saida(pdf, a4);
        cartoes = imp.Imprime(2, par, saida, static_cast<int>(state.range(0)), &progresso);
        const auto fim = std::chrono::steady_clock::now();
        if (progresso.cancelada)
            parada = std::chrono::duration<double, std::milli>(fim - *progresso.cancelada).count();
    }
    state.counters["parada_ms"] = parada;
    state.counters["cartoes"] = double(cartoes);
}
BENCHMARK(BM_Impressao_Cancelar)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// A preview of 100 sheets (1,000 people, 10 cards a sheet).
void BM_Previa_100_Folhas(benchmark::State& state) {
    Impressao imp(Amb());
    const auto par = Parametros(1000);
    int64_t guardado = 0, paginas = 0;
    for (auto _ : state) {
        Paginas_Previa previa(QSizeF(200, 287));
        imp.Imprime(3, par, previa, static_cast<int>(state.range(0)));
        guardado = previa.Bytes_Guardados();
        paginas = previa.Paginas();
    }
    state.counters["paginas"] = double(paginas);
    state.counters["previa_MiB"] = double(guardado) / (1024.0 * 1024.0);
    state.counters["pico_memoria_MiB"] = Pico_Memoria_MiB();
}
BENCHMARK(BM_Previa_100_Folhas)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    bench::Casa_Temporaria casa;
    QGuiApplication app(argc, argv);
    bench::Servicos_Mudos servicos(Resposta::Sim);
    servicos.impressora = true;
    DefinirServicos(&servicos);
    Amb();  // the database, photos and card are made before timing
    if (Com_10000())
        benchmark::RegisterBenchmark("BM_Impressao_Pdf", BM_Impressao_Pdf)
            ->Args({10000, 1})
            ->Args({10000, 0})
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DefinirServicos(nullptr);
    return 0;
}
