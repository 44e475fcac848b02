// Speed of the main window on 100,000 people: from opening the database to the first person
// shown, saving a new person and a shown one, and deleting a person.

#include "apoio_bench.h"
#include "core/Banco.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Servicos.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "register/frmEntrada.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

using namespace vestrel;

namespace {

// Computed during static initialisation, before main.
const int kPessoas = bench::Tamanho(100000);

// The constructor fills the register, closes that connection, then creates the window and makes it
// the parameter loader. The destructor undoes this in reverse.
struct Ambiente {
    QTemporaryDir pasta;
    QString banco;
    // Every question answers Yes: the deletion goes through.
    bench::Servicos_Mudos servicos{Resposta::Sim};
    std::unique_ptr<frmEntrada> janela;

    Ambiente() {
        // The services are installed before any step that could ask a question.
        DefinirServicos(&servicos);
        Config().senha_banco = Senha_Banco_Padrao();
        Pasta_Dados = pasta.path() + QLatin1Char('/');
        banco = pasta.filePath(QStringLiteral("grande.dbk"));
        Cria_Banco_Arquivo(banco);
        auto con = db::Conexao::Abrir(banco, Config().senha_banco);
        db::Transacao t(con, true);
        // One Transacao covers every insert and is confirmed once after the loop.
        for (int i = 1; i <= kPessoas; ++i) {
            const QString nome = QStringLiteral("Pessoa Número %1").arg(i);
            con.Executar(
                QStringLiteral("INSERT INTO CLIENTES (numero, nome, nome_sem_acento, sel, cidade, cep, "
                               "telefone1, dtcadastro) VALUES (?, ?, ?, 'N', 'Recife', '50000-000', "
                               "'3333-0000', '2020-01-01')"),
                {i, nome, QStringLiteral("Pessoa Numero %1").arg(i)});
            // Every third person (3, 6, 9, …) gets a row in group 1: 33,333 of 100,000.
            if (i % 3 == 0)
                con.Executar(QStringLiteral(
                                 "INSERT INTO CLIENTES_GRUPOS (numero_cliente, numero_grupo) VALUES (?, 1)"),
                             {i});
        }
        t.Confirmar();
        // The fill connection is closed so that later Abre_Banco calls open the file themselves.
        con.Fechar();
        janela = std::make_unique<frmEntrada>();
        DefinirCarregadorParametros(janela.get());
    }
    // The loader is unset before the window it points to is destroyed.
    ~Ambiente() {
        DefinirCarregadorParametros(nullptr);
        janela.reset();
        Fecha_Banco();
        DefinirServicos(nullptr);
    }
};

Ambiente& Amb() {
    static Ambiente a;
    return a;
}

void BM_AbreEMostraPrimeira(benchmark::State& estado) {
    auto& a = Amb();
    for (auto _ : estado) {
        // Each iteration runs the whole path: the fields hidden, the file opened, the cursor at
        // the first person, the person shown.
        a.janela->Mostra_Campos(false);
        if (!Abre_Banco(a.banco))
            estado.SkipWithError("Abre_Banco falhou");
        Rs_Clientes.Vai_Para_Primeira();
        a.janela->Mostra_Pessoa();
    }
}
BENCHMARK(BM_AbreEMostraPrimeira)->Unit(benchmark::kMillisecond)->Iterations(10);

// The part of the above that is the encrypted file's own opening (key derivation and first read).
void BM_SoAbreConexao(benchmark::State& estado) {
    auto& a = Amb();
    for (auto _ : estado) {
        auto con = db::Conexao::Abrir(a.banco, Config().senha_banco);
        con.Fechar();
    }
}
BENCHMARK(BM_SoAbreConexao)->Unit(benchmark::kMillisecond)->Iterations(10);

// The database layer's own share: Abre_Banco without the window's parameter loading.
void BM_AbreSemJanela(benchmark::State& estado) {
    auto& a = Amb();
    // Removing the loader makes Abre_Banco skip the window's parameter loading. It is restored
    // afterwards for the later benchmarks.
    DefinirCarregadorParametros(nullptr);
    for (auto _ : estado)
        Abre_Banco(a.banco);
    DefinirCarregadorParametros(a.janela.get());
}
BENCHMARK(BM_AbreSemJanela)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SalvarNovaPessoa(benchmark::State& estado) {
    auto& a = Amb();
    // Opens the database if no earlier benchmark has, so this one also runs alone under a filter.
    if (!Banco_Aberto)
        Abre_Banco(a.banco);
    int n = 0;
    auto* nome = a.janela->findChild<QLineEdit*>(QStringLiteral("txtNome"));
    auto* salvar = a.janela->findChild<QPushButton*>(QStringLiteral("cmdGravar"));
    for (auto _ : estado) {
        estado.PauseTiming();
        a.janela->Executa_Comando(ComandoTecla::Novo);
        // ++n gives each new person a different name: "Nova Pessoa 1", "Nova Pessoa 2", …
        nome->setText(QStringLiteral("Nova Pessoa %1").arg(++n));
        estado.ResumeTiming();
        a.janela->Executa_Comando(ComandoTecla::Gravar);
        // A save button still enabled after Gravar counts as a refused save.
        if (salvar->isEnabled())
            estado.SkipWithError("Salvar recusado");
    }
}
BENCHMARK(BM_SalvarNovaPessoa)->Unit(benchmark::kMillisecond)->Iterations(50);

// Save of a person shown from the register, one box typed: her row read again and written.
void BM_SalvarPessoaMostrada(benchmark::State& estado) {
    auto& a = Amb();
    if (!Banco_Aberto)
        Abre_Banco(a.banco);
    int n = 0;
    auto* cidade = a.janela->findChild<QLineEdit*>(QStringLiteral("txtCidade"));
    auto* salvar = a.janela->findChild<QPushButton*>(QStringLiteral("cmdGravar"));
    // Positioned once, 2000 steps back from the last row. Every iteration saves that same person
    // with a new city.
    Rs_Clientes.Ultima();
    for (int i = 0; i < 2000; ++i)
        Rs_Clientes.Anterior();
    a.janela->Mostra_Pessoa();
    for (auto _ : estado) {
        estado.PauseTiming();
        cidade->setText(QStringLiteral("Cidade %1").arg(++n));
        estado.ResumeTiming();
        a.janela->Executa_Comando(ComandoTecla::Gravar);
        if (salvar->isEnabled())
            estado.SkipWithError("Salvar recusado");
    }
}
BENCHMARK(BM_SalvarPessoaMostrada)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_ExcluirPessoa(benchmark::State& estado) {
    auto& a = Amb();
    if (!Banco_Aberto)
        Abre_Banco(a.banco);
    for (auto _ : estado) {
        estado.PauseTiming();
        // Repositioned each time, untimed, because the previous iteration deleted the person
        // shown.
        Rs_Clientes.Ultima();
        for (int i = 0; i < 1000; ++i)
            Rs_Clientes.Anterior();
        a.janela->Mostra_Pessoa();
        estado.ResumeTiming();
        // The confirmation question is answered Yes by the Servicos_Mudos set up in Ambiente.
        a.janela->Executa_Comando(ComandoTecla::Excluir);
    }
}
BENCHMARK(BM_ExcluirPessoa)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

int main(int argc, char** argv) {
    bench::Casa_Temporaria casa;
    QApplication app(argc, argv);
    // Sets Brazilian Portuguese as the default QLocale before the window is built.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
