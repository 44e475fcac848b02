// The print engine: cell geometry, the cell walk on PDF pages, totals and the ends of a run.

#include "core/Globais.h"
#include "designer/print/Motor_Impressao.h"
#include "designer/print/Saida_Paginada.h"
#include "support/FakeServicos.h"
#include "test_impressao_apoio.h"

#include <gtest/gtest.h>
#include <QPdfWriter>

using namespace vestrel;
using namespace vestrel::teste;

// Celula_Inicial turns a 1-based start cell into a row and column filled row by row. The expected
// values follow row = (p−1)/colunas+1 and column = (p−1)%colunas+1, so p=6 with 5 columns gives
// row 2, column 1, and p=5 with 2 columns gives row 3, column 1.
TEST(GeometriaImpressao, CelulaInicialSegueAsLinhas) {
    struct Caso {
        int p, colunas, linha, coluna;
    } casos[] = {{1, 5, 1, 1},  {5, 5, 1, 5}, {6, 5, 2, 1}, {7, 5, 2, 2},
                 {10, 5, 2, 5}, {5, 2, 3, 1}, {1, 1, 1, 1}};
    for (const Caso& c : casos) {
        const Celula r = Celula_Inicial(c.p, c.colunas);
        EXPECT_EQ(r, (Celula{c.linha, c.coluna})) << "p=" << c.p << " colunas=" << c.colunas;
    }
}

// The expected points put cell 1,1 of the 2x5 model at (5,10), with columns 40 apart and rows 55
// apart.
TEST(GeometriaImpressao, PosicaoDaCelulaEColunasEspelhadas) {
    const Modelo_Papel m = Modelo_2x5();
    EXPECT_EQ(Posicao_Celula(m, {1, 1}, false), QPointF(5, 10));
    EXPECT_EQ(Posicao_Celula(m, {2, 3}, false), QPointF(5 + 2 * 40, 10 + 55));
    // Mirrored: column 1 takes column 5's place, column 2 column 4's.
    EXPECT_EQ(Posicao_Celula(m, {1, 1}, true), QPointF(5 + 4 * 40, 10));
    // Mirrored, row 2, column 2 lands where column 4 would be: x = 5+3*40 = 125, while y keeps row
    // 2's 65.
    EXPECT_EQ(Posicao_Celula(m, {2, 2}, true), QPointF(5 + 3 * 40, 65));
}

// Sheets are counted from the start cell p at 10 cells a sheet. Five cards from cell 7 fill cells
// 7 to 10 and spill one onto a second sheet, while four fit. Backs beside double the cells, so 3
// cards from cell 6 need 6 of the 5 left. Duplex adds a back sheet for each front sheet, giving 6
// for a one-cell model. A model with no rows yields 0 sheets.
TEST(GeometriaImpressao, FolhasContadasAPartirDaCelulaInicial) {
    const Modelo_Papel m = Modelo_2x5();
    Modelo_Papel umaCelula = m;
    umaCelula.Linhas = 1;
    umaCelula.Colunas = 1;
    Modelo_Papel vazio = m;
    vazio.Linhas = 0;
    struct Caso {
        int64_t cartoes, p;
        const Modelo_Papel* modelo;
        Modo_Verso verso;
        int64_t folhas;
    } casos[] = {
        {3, 1, &m, Modo_Verso::Nenhum, 1},          {10, 1, &m, Modo_Verso::Nenhum, 1},
        {11, 1, &m, Modo_Verso::Nenhum, 2},         {5, 7, &m, Modo_Verso::Nenhum, 2},
        {4, 7, &m, Modo_Verso::Nenhum, 1},          {3, 1, &m, Modo_Verso::Ao_Lado, 1},
        {3, 6, &m, Modo_Verso::Ao_Lado, 2},         {3, 1, &m, Modo_Verso::Duplex, 2},
        {3, 1, &umaCelula, Modo_Verso::Duplex, 6},  {3, 1, &vazio, Modo_Verso::Nenhum, 0},
        {100000, 1, &m, Modo_Verso::Nenhum, 10000},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Total_Folhas(c.cartoes, c.p, *c.modelo, c.verso), c.folhas)
            << c.cartoes << " cartões da célula " << c.p;
}

// A card of 85 by 54 becomes an image of 643 by 408 pixels. Only the end of the preview question
// is checked, so its opening wording is not pinned.
TEST(GeometriaImpressao, TamanhoDaImagemDoCartaoEPergunta) {
    Modelo_Papel m;
    m.Largura = 85;
    m.Altura = 54;
    EXPECT_EQ(Tamanho_Cartao_Impressao(m), QSize(643, 408));
    EXPECT_TRUE(Pergunta_Paginas_Previa(5).endsWith(QStringLiteral("prévusualizar 5 páginas ?")));
}

TEST(VerificacaoImpressao, RecusaAntesDeDesenharEPessoasPorCopia) {
    // Five people; the current one, when found, at position `atual`.
    const Modelo_Papel m = Modelo_2x5();
    Modelo_Papel semColunas = m;
    semColunas.Colunas = 0;
    const std::optional<int64_t> nenhuma;
    struct Caso {
        const char* nome;
        const Modelo_Papel* modelo;
        Quem_Imprimir quem;
        int64_t posicao, pessoas, total;
        std::optional<int64_t> atual;
        const char* recusa;  // part of the refusal; "" none
        int64_t porCopia;
    } casos[] = {
        {"todos", &m, Quem_Imprimir::Todos, 1, 1, 5, nenhuma, "", 5},
        {"todos sem pessoa atual ainda valem", &m, Quem_Imprimir::Todos, 10, 1, 5, nenhuma, "", 5},
        {"nenhuma pessoa", &m, Quem_Imprimir::Todos, 1, 1, 0, nenhuma, "Não há pessoas para imprimir.", 0},
        {"modelo sem colunas", &semColunas, Quem_Imprimir::Todos, 1, 1, 5, nenhuma,
         "Modelo de papel inválido", 5},
        {"célula 0", &m, Quem_Imprimir::Todos, 0, 1, 5, nenhuma, "de 1 a 10.", 5},
        {"célula 11", &m, Quem_Imprimir::Atual, 11, 1, 5, 0, "de 1 a 10.", 1},
        {"atual não encontrada", &m, Quem_Imprimir::Atual, 1, 1, 5, nenhuma,
         "A pessoa atual não foi encontrada", 0},
        {"várias sem atual", &m, Quem_Imprimir::Varias, 1, 3, 5, nenhuma, "A pessoa atual não foi encontrada",
         0},
        {"atual", &m, Quem_Imprimir::Atual, 1, 3, 5, 4, "", 1},
        {"três da segunda", &m, Quem_Imprimir::Varias, 1, 3, 5, 1, "", 3},
        {"além do fim", &m, Quem_Imprimir::Varias, 1, 9, 5, 3, "", 2},
        {"zero vai ao fim", &m, Quem_Imprimir::Varias, 1, 0, 5, 1, "", 4},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Parametros_Impressao par;
        par.Quem = c.quem;
        par.Posicao = c.posicao;
        par.Pessoas = c.pessoas;
        const auto recusa = Recusa_Execucao(par, *c.modelo, c.total, c.atual);
        // An empty refusal text means the case must not be refused. Any other text must appear
        // inside the refusal.
        if (*c.recusa) {
            ASSERT_TRUE(recusa);
            EXPECT_TRUE(recusa->Texto.contains(QString::fromUtf8(c.recusa))) << recusa->Texto.toStdString();
        } else {
            // The streamed text is evaluated only when the check fails, that is when a refusal
            // exists, so the dereference never reaches an empty optional.
            EXPECT_FALSE(recusa) << recusa->Texto.toStdString();
        }
        EXPECT_EQ(Pessoas_Por_Copia(par, c.total, c.atual), c.porCopia);
    }
}

namespace {

// One PDF run. atual is a person number rather than a position, and esperado lists each printed
// cell as page, row,column = F or V with the person number, ordered by page, row and column.
struct Caso_Pdf {
    const char* nome;
    int quem;
    int copias;
    int64_t posicao;
    int64_t pessoas;
    std::optional<int32_t> atual;
    bool aoLado;
    bool duplex;
    bool versoCarregado;
    QStringList esperado;
};

class ImpressaoPdf : public ::testing::TestWithParam<Caso_Pdf> {};

}  // namespace

// Cells are checked on the written PDF itself. In the duplex case from cell 9, fronts 1 and 2 fill
// 2,4 and 2,5, and their backs land mirrored on page 2 at 2,2 and 2,1. The last three fronts start
// page 3 at 1,1, and their backs fill 1,5 down to 1,3 of page 4.
TEST_P(ImpressaoPdf, CartoesNasCelulasCertas) {
    const Caso_Pdf& caso = GetParam();
    FakeServicos svc;
    QTemporaryDir dir;
    const Modelo_Papel m = Modelo_2x5();
    Parametros_Impressao par;
    par.Modelo_Papel = Grava_Modelo(dir.path(), m);
    par.Copias = caso.copias;
    par.Posicao = caso.posicao;
    par.Pessoas = caso.pessoas;
    par.Numero_Atual = caso.atual;
    par.Origem = Origem_Impressao::Principal;
    // The expected cells show 0 printing only the current person, 1 everyone, and 2 a count of
    // people starting at the current one.
    par.Quem = static_cast<Quem_Imprimir>(caso.quem);
    par.Verso_ao_lado = caso.aoLado;
    par.Duplex = caso.duplex;
    par.Verso_Carregado = caso.versoCarregado;

    const QString pdf = dir.filePath(QStringLiteral("saida.pdf"));
    Cartao_Teste cartao;
    Motor_Impressao motor;
    Pessoas_Teste pessoas({1, 2, 3, 4, 5});
    Resultado_Impressao resultado;
    {
        QPdfWriter escritor(pdf);
        escritor.setPageSize(QPageSize(QPageSize::A4));
        escritor.setPageMargins(QMarginsF(0, 0, 0, 0));
        Saida_Paginada saida(escritor);
        resultado = motor.Imprimir_Cartao(cartao, pessoas, par, saida);
    }
    EXPECT_TRUE(resultado.Feita());
    // FakeServicos collects any message the engine would show, and a clean run must leave none.
    EXPECT_TRUE(svc.mensagens.isEmpty()) << svc.UltimaMensagem().toStdString();
    EXPECT_EQ(Celulas_Impressas(Le_Paginas_Pdf(pdf), m).join("; ").toStdString(),
              caso.esperado.join("; ").toStdString());
    // Cartao_Teste must count one anexacao only when backs go beside or in duplex, and none for a
    // loaded back alone. Its liberacoes must match its anexacoes in number.
    EXPECT_EQ(cartao.anexacoes, caso.aoLado || caso.duplex ? 1 : 0);
    EXPECT_EQ(cartao.liberacoes, cartao.anexacoes);
}

// The name generator gives each case its nome, which gtest requires to hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Motor, ImpressaoPdf,
    ::testing::Values(
        Caso_Pdf{"Celula1",
                 1,
                 1,
                 1,
                 1,
                 std::nullopt,
                 false,
                 false,
                 false,
                 {"p1 1,1=F1", "p1 1,2=F2", "p1 1,3=F3", "p1 1,4=F4", "p1 1,5=F5"}},
        Caso_Pdf{"Celula7",
                 1,
                 1,
                 7,
                 1,
                 std::nullopt,
                 false,
                 false,
                 false,
                 {"p1 2,2=F1", "p1 2,3=F2", "p1 2,4=F3", "p1 2,5=F4", "p2 1,1=F5"}},
        Caso_Pdf{"VersoAoLado",
                 2,
                 1,
                 1,
                 3,
                 1,
                 true,
                 false,
                 false,
                 {"p1 1,1=F1", "p1 1,2=V1", "p1 1,3=F2", "p1 1,4=V2", "p1 1,5=F3", "p1 2,1=V3"}},
        Caso_Pdf{"VersoCarregadoEspelhado", 2, 1, 1, 2, 1, false, false, true, {"p1 1,4=F2", "p1 1,5=F1"}},
        Caso_Pdf{"CopiasDaPessoaAtual",
                 0,
                 3,
                 1,
                 1,
                 2,
                 false,
                 false,
                 false,
                 {"p1 1,1=F2", "p1 1,2=F2", "p1 1,3=F2"}},
        Caso_Pdf{"NPessoasAlemDoFim",
                 2,
                 2,
                 1,
                 4,
                 3,
                 false,
                 false,
                 false,
                 {"p1 1,1=F3", "p1 1,2=F4", "p1 1,3=F5", "p1 1,4=F3", "p1 1,5=F4", "p1 2,1=F5"}},
        Caso_Pdf{"NPessoasZeroVaiAoFim", 2, 1, 1, 0, 4, false, false, false, {"p1 1,1=F4", "p1 1,2=F5"}},
        Caso_Pdf{"DuplexVersosAtrasDasFrentes",
                 1,
                 1,
                 9,
                 1,
                 std::nullopt,
                 false,
                 true,
                 false,
                 {"p1 2,4=F1", "p1 2,5=F2", "p2 2,1=V2", "p2 2,2=V1", "p3 1,1=F3", "p3 1,2=F4", "p3 1,3=F5",
                  "p4 1,3=V5", "p4 1,4=V4", "p4 1,5=V3"}}),
    [](const ::testing::TestParamInfo<Caso_Pdf>& i) { return std::string(i.param.nome); });
