// Speed of the import/export program on 100,000 people: the export of the whole register to a
// separated text file.

#include "apoio_bench.h"

#include "core/Banco.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/ProcedimentosTexto.h"
#include "dataport/Exportacao.h"
#include "dataport/Tabela_Campos_Dados.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <random>

using namespace vestrel;

namespace {

const QString kSenha = QStringLiteral("senha-do-teste-de-velocidade");

const char* const kNomes[] = {"Maria", "José",     "Ana",    "João",    "Antônio", "Francisca", "Carlos",
                              "Paulo", "Adriana",  "Lucas",  "Márcia",  "Pedro",   "Aline",     "Conceição",
                              "André", "Patrícia", "Fábio",  "Letícia", "Raimundo", "Sebastião"};
const char* const kSobrenomes[] = {"Silva",  "Santos",   "Oliveira", "Souza", "Araújo",  "Gonçalves",
                                   "Simões", "Magalhães", "Brandão", "Lima",  "Ferreira", "Costa"};

// A register of `quantas` people with most fields filled, made once per size.
struct Registro {
    std::unique_ptr<QTemporaryDir> pasta = std::make_unique<QTemporaryDir>();
    QString banco;
    db::Conexao con;

    explicit Registro(int quantas) {
        banco = pasta->filePath(QStringLiteral("bench.dbk"));
        Config().senha_banco = kSenha;
        Cria_Banco_Arquivo(banco);
        con = db::Conexao::Abrir(banco, kSenha);
        std::mt19937 g(4321);
        auto sorteia = [&g](const auto& lista) {
            return QString::fromUtf8(lista[std::uniform_int_distribution<size_t>(0, std::size(lista) - 1)(g)]);
        };
        db::Transacao t(con, true);
        for (int i = 1; i <= quantas; ++i) {
            const QString nome = sorteia(kNomes) + QLatin1Char(' ') + sorteia(kSobrenomes) + QLatin1Char(' ') +
                                 sorteia(kSobrenomes);
            const QString email = sorteia(kNomes).toLower() + QString::number(i) + QStringLiteral("@exemplo.com.br");
            con.Executar(QStringLiteral(
                             "INSERT INTO CLIENTES (numero, nome, nome_sem_acento, sexo, logradouro, rua, numero_casa, "
                             "cidade, bairro, estado, pais, cep, ddd, telefone1, celular, email, dominio, dtnascimento, "
                             "dtcadastro, sel, matricula, campo1, campo2) VALUES (?, ?, ?, ?, 'R.', 'das Flores', ?, "
                             "'São Paulo', 'Centro', 'SP', 'Brasil', '01310-100', '11', '3333-4444', '99999-8888', ?, "
                             "'exemplo.com.br', ?, '2026-12-01', 'N', ?, 'Turma A', 'Manhã')"),
                         {i, nome, Tira_Acentos(nome), (i % 2) ? QStringLiteral("M") : QStringLiteral("F"),
                          QString::number(i % 2000), email, QDate(1950, 1, 1).addDays(i % 20000),
                          QStringLiteral("M%1").arg(i, 8, 10, QLatin1Char('0'))});
        }
        t.Confirmar();
        impexp::Monta_Tabela_Campos(con);
        impexp::Monta_Campos_Importaveis();
    }
};

Registro& RegistroDe(int quantas) {
    static std::map<int, std::unique_ptr<Registro>> registros;
    auto& r = registros[quantas];
    if (!r)
        r = std::make_unique<Registro>(quantas);
    return *r;
}

// The export of every person, with the default separator.
void BM_Exportar(benchmark::State& estado) {
    Registro& r = RegistroDe(static_cast<int>(estado.range(0)));
    impexp::Monta_Tabela_Campos(r.con);
    impexp::Monta_Campos_Importaveis();
    const QString saida = r.pasta->filePath(QStringLiteral("saida.csv"));
    int total = 0;
    for (auto _ : estado)
        total = impexp::Exportar_Arquivo(r.con, 0, QStringLiteral(";"), saida);
    estado.counters["pessoas_s"] = benchmark::Counter(static_cast<double>(total) * estado.iterations(),
                                                      benchmark::Counter::kIsRate);
    estado.counters["arquivo_MiB"] = static_cast<double>(QFile(saida).size()) / (1024.0 * 1024.0);
    estado.counters["pico_MiB"] = static_cast<double>(bench::Pico_Memoria_KiB()) / 1024.0;
}
BENCHMARK(BM_Exportar)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    bench::Casa_Temporaria casa;
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
