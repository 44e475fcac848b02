// Rendering one card for each of 1,000 people of a 100,000-person database: a photo, two texts
// (fixed and serial), two fields (one framed with a title, one vertical date), an Interleaved 2 of 5
// barcode, a shape frame and a background, into a card picture at print scale (85 x 54 mm at twice
// 96 pixels per inch). Reports cards per second and the process's peak resident memory.
//
// Set VESTREL_BENCH_CARTAO=<file.png> to keep the last card drawn.

#include "apoio_bench.h"
#include "apoio_cartao.h"
#include "core/Banco.h"
#include "core/Configuracao.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "designer/model/Objeto_Cartao.h"
#include "designer/print/Pessoas_Selecao.h"
#include "designer/render/Renderizador_Cartao.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

using namespace vestrel;

namespace {

// Only the first Pessoas_Por_Passada people of the Total_Pessoas register are drawn in each pass.
const int Total_Pessoas = bench::Tamanho(100000);
const int Pessoas_Por_Passada = bench::Tamanho(1000);

// Holds its own connection rather than the program's current database, along with the one card
// side drawn and the field list the renderer is given.
struct Ambiente {
    QTemporaryDir dir;
    db::Conexao banco;
    Cartao lado;
    QStringList lista;

    Ambiente() {
        const QString arquivo = dir.filePath(QStringLiteral("bench.dbk"));
        Cria_Banco_Arquivo(arquivo);
        banco = db::Conexao::Abrir(arquivo, Config().senha_banco);
        // A recursive CTE counts i from 1 to Total_Pessoas, so one statement inserts everyone. For
        // i = 3 it gives 'Pessoa Número 3' and matrícula printf('%08d', 21) = '00000021'. The
        // birth offset i % 15000 repeats every 15,000 people.
        const QString gera =
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ") +
            QString::number(Total_Pessoas) + QStringLiteral(") ");
        banco.Executar(
            gera + QStringLiteral("INSERT INTO CLIENTES (numero, nome, nome_sem_acento, cidade, estado, cep, "
                                  "dtnascimento, matricula, sel) "
                                  "SELECT i, 'Pessoa Número ' || i, 'Pessoa Numero ' || i, 'Recife', 'PE', "
                                  "'50000-000', date('1970-01-01', '+' || (i % 15000) || ' days'), "
                                  "printf('%08d', i * 7), 'N' FROM n"));

        // Photos of the people drawn.
        bench::Gera_Fotos(dir.filePath(QStringLiteral("fotos")), Pessoas_Por_Passada);

        lista = Lista_Campos({});
        lado.Fundo = bench::Fundo_Degrade();

        // A slot is put in before the objects, so the seven appended objects sit at indices 1 to
        // 7.
        lado.Objetos.resize(1);
        auto novo = [&](int16_t tipo, int x, int y, int w, int h) {
            Objeto_Cartao o = bench::Novo_Objeto(tipo, x, y, w, h);
            o.Sequencia = static_cast<int16_t>(lado.Objetos.size());
            return o;
        };
        Objeto_Cartao foto = novo(Tipo_Objeto::FOTO, 10, 40, 80, 100);
        foto.Foto_Num = 1;
        Objeto_Cartao titulo = novo(Tipo_Objeto::TEXTO, 10, 8, 300, 24);
        titulo.Texto = QStringLiteral("CARTÃO DE IDENTIFICAÇÃO");
        titulo.Tamanho_Fonte_Texto = 12;
        titulo.Negrito_Texto = -1;
        titulo.Fundo_Transparente = 1;
        Objeto_Cartao serial = novo(Tipo_Objeto::TEXTO, 240, 180, 70, 18);
        serial.Funcao = Funcao_Texto::Serial;
        serial.Cor = 1;
        serial.Texto_Ate = QStringLiteral("1");
        serial.Tamanho_Fonte = 6;
        Objeto_Cartao nome = novo(Tipo_Objeto::CAMPO, 100, 45, 200, 34);
        nome.Numero_Campo = 2;
        nome.Texto = QStringLiteral("Nome");
        nome.Tamanho_Fonte = 11;
        nome.Tipo_Moldura = 2;
        nome.Dim_Automatico = 1;
        nome.Cor_Linha = 0x804000;
        Objeto_Cartao nascimento = novo(Tipo_Objeto::CAMPO, 300, 40, 18, 110);
        nascimento.Numero_Campo = 20;
        nascimento.Orientacao = 1;
        nascimento.Fundo_Transparente = 1;
        Objeto_Cartao barras = novo(Tipo_Objeto::CAMPO, 100, 100, 190, 40);
        barras.Numero_Campo = 23;
        barras.Funcao = 25;
        barras.Digitos = 10;
        barras.Tipo_Digito = 1;
        barras.Cor_Espaco = 0xFFFFFF;
        // Thick bars and spaces are 0.75 and thin ones 0.3, a ratio of 2.5 to 1.
        barras.Barra_Grossa = barras.Espaco_Grosso = 0.75f;
        barras.Barra_Fina = barras.Espaco_Fino = 0.3f;
        Objeto_Cartao moldura = novo(Tipo_Objeto::FORMAS, 4, 4, 313, 196);
        moldura.Tipo_Moldura = 2;
        moldura.Espessura = 2;
        moldura.Cor_Linha = 0x804000;
        for (const auto& o : {moldura, foto, titulo, serial, nome, nascimento, barras})
            lado.Objetos.append(o);
        // Counts the appended objects only: a size of 8, less the leading slot, gives 7.
        lado.Total_Objetos = static_cast<int16_t>(lado.Objetos.size() - 1);
    }
};

// Built once, on first call; main calls it before the benchmarks, so the database and photos are
// never timed.
Ambiente& Amb() {
    static Ambiente a;
    return a;
}

// The renderer, its settings and the card picture are set up once and reused by every pass.
void BM_Cartoes(benchmark::State& state) {
    Ambiente& a = Amb();
    Renderizador_Cartao r;
    r.Lista_Campos = a.lista;
    r.Pasta_Fotos = a.dir.filePath(QStringLiteral("fotos"));
    // Design units map to the 643 × 408 picture, that is, 85 × 54 mm at 192 pixels per inch.
    // Horizontally 643 / 321 ≈ 2.003, vertically 408 / 204 = 2.0.
    r.Escala_X = 643.0 / 321.0;
    r.Escala_Y = 408.0 / 204.0;
    r.Modo_Impressao = 4;
    // One picture is reused for every card and filled white before each one, so the previous card
    // never shows through.
    QImage cartao = Renderizador_Cartao::Nova_Imagem_Cartao(643, 408);
    int64_t cartoes = 0;
    for (auto _ : state) {
        r.Inicio_Execucao(7);
        // The selection is rebuilt from the whole CLIENTES table in every pass, so each pass
        // starts again from the first person.
        const Selecao selecao = Selecao::De(
            a.banco, db::Recordset::Tabela(a.banco, QStringLiteral("CLIENTES")), Selecao::Origem::Registro);
        Pessoas_Selecao pessoa(selecao);
        // Stops after Pessoas_Por_Passada cards, or earlier if the selection runs out; Proximo
        // advances the person after each card.
        for (int n = 0; n < Pessoas_Por_Passada && !pessoa.Fim(); ++n, pessoa.Proximo()) {
            cartao.fill(Qt::white);
            r.Desenha_Lado(cartao, a.lado, false, false, pessoa);
            ++cartoes;
        }
        r.Fim_Execucao();
    }
    // kIsRate divides the card total by the elapsed time: 3,000 cards over 6 s gives 500 per
    // second.
    state.counters["cartoes_por_s"] =
        benchmark::Counter(static_cast<double>(cartoes), benchmark::Counter::kIsRate);
    // The peak is reported in KiB and divided by 1024 to give MiB.
    state.counters["pico_memoria_MiB"] = static_cast<double>(bench::Pico_Memoria_KiB()) / 1024.0;
    if (const char* png = std::getenv("VESTREL_BENCH_CARTAO"))
        cartao.save(QString::fromLocal8Bit(png));
}
BENCHMARK(BM_Cartoes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    // The last argument 0 keeps any platform the caller already set. Otherwise the offscreen
    // platform lets the run go on without a display; this must come before QGuiApplication.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    Amb();  // the database and photos are made before timing
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
