// The cards of a run drawn on worker threads come out exactly as drawn on one thread: the same
// card pictures, byte for byte, in the same cells of the same sheets, for serial and random
// numbers, photos, copies, a start cell, backs beside or in duplex, a number of people from the
// current one that runs past the end of the selection, and a cancel. And a PDF printed either
// way renders the same.

#include "core/Pessoa.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "designer/model/Arquivo_Cartao.h"
#include "designer/model/Objeto_Cartao.h"
#include "designer/model/Vistas_Objeto.h"
#include "designer/print/Cartao_Renderizado.h"
#include "designer/print/Motor_Impressao.h"
#include "designer/print/Saida_Pdf.h"
#include "designer/render/Renderizador_Cartao.h"
#include "support/FakeServicos.h"
#include "test_impressao_apoio.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace vestrel;
using namespace vestrel::teste;

namespace {

// People numbered as given, with a name and a birth date.
Pessoas_Teste Pessoas_Com_Dados(QList<int> numeros) {
    return Pessoas_Teste(std::move(numeros), [](int n, const QString& nome) -> QVariant {
        if (nome == QLatin1String("nome"))
            return QStringLiteral("Pessoa Número %1").arg(n);
        if (nome == QLatin1String("dtnascimento"))
            return QDate(1980, 1, 1).addDays(n * 37);
        return {};
    });
}

// Records what the engine sends: sheets opened and each card with its cell.
struct Saida_Gravada final : Saida_Impressao {
    void Prepara(bool, bool) override {}
    QSizeF Pagina_mm() const override { return {210, 297}; }
    void Nova_Folha(int64_t n) override { eventos << QStringLiteral("folha %1").arg(n); }
    void Desenha_Cartao(const QImage& cartao, const QRectF& mm) override {
        eventos << QStringLiteral("cartão %1,%2").arg(mm.x()).arg(mm.y());
        cartoes << cartao.copy();
    }
    void Termina() override { eventos << QStringLiteral("fim"); }
    QStringList eventos;
    QList<QImage> cartoes;
};

// Stops the run once the given number of cards were handed over.
struct Progresso_Que_Cancela final : Progresso_Impressao {
    explicit Progresso_Que_Cancela(int64_t apos) : apos_(apos) {}
    bool Cancelada() override { return apos_ > 0 && cartoes_ >= apos_; }
    void Totais(int64_t, int64_t, int32_t, int64_t) override {}
    void Cartao(int64_t n) override { cartoes_ = n; }
    void Folha(int64_t) override {}
    void Copia(int32_t) override {}
    void Barra(int64_t) override {}
    void Fecha() override {}

private:
    int64_t apos_;
    int64_t cartoes_ = 0;
};

// The threads of the process now (their ids, from /proc/self/task).
QSet<QString> Linhas_Do_Processo() {
    const QStringList ids =
        QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return QSet<QString>(ids.begin(), ids.end());
}

// Notes every thread of the process alive at each card handed over.
struct Progresso_Que_Conta_Linhas final : Progresso_Impressao {
    bool Cancelada() override { return false; }
    void Totais(int64_t, int64_t, int32_t, int64_t) override {}
    void Cartao(int64_t) override { vistas.unite(Linhas_Do_Processo()); }
    void Folha(int64_t) override {}
    void Copia(int32_t) override {}
    void Barra(int64_t) override {}
    void Fecha() override {}
    QSet<QString> vistas;
};

Objeto_Cartao Objeto(int16_t tipo, int x, int y, int w, int h) {
    Objeto_Cartao o;
    o.Tipo = tipo;
    o.X = static_cast<int16_t>(x);
    o.Y = static_cast<int16_t>(y);
    o.Largura = static_cast<int16_t>(w);
    o.Altura = static_cast<int16_t>(h);
    o.Espessura = 1;
    o.Fonte = o.Fonte_Texto = QStringLiteral("Arial");
    o.Tamanho_Fonte = o.Tamanho_Fonte_Texto = 9;
    o.Cor_Espaco = 0xFFFFFF;
    return o;
}

Objeto_Cartao Numerado(int16_t funcao, int x, int y, int inicio, const QString& passoOuLimite) {
    Objeto_Cartao o = Objeto(Tipo_Objeto::TEXTO, x, y, 90, 18);
    o.Funcao = funcao;
    Grava(o, Vista_Numeracao{inicio, passoOuLimite, 0, false, false});
    o.Tamanho_Fonte_Texto = 9;
    return o;
}

// A front with a background, a photo, serial and random numbers, a name, a vertical date and a
// barcode; a back with its own serial number and the name.
struct Cartoes {
    QTemporaryDir dir;
    Cartao cartao;
    Modelo_Papel modelo = Modelo_Crachas();

    Cartoes() {
        for (int n = 1; n <= 12; ++n) {
            QImage foto(120, 160, QImage::Format_RGB32);
            foto.fill(QColor::fromHsv(n * 29 % 360, 150, 210));
            QPainter(&foto).fillRect(30, 40, 60, 70, QColor(250, 220, 190));
            foto.save(Caminho_Foto(dir.path(), n, 1), "JPG", 90);
        }
        const QString arquivoModelo = Grava_Modelo(dir.path(), modelo);

        Cartao verso;
        verso.Lado = QStringLiteral("V");
        verso.Modelo_Papel = arquivoModelo;
        verso.ArqCartaoVerso = dir.filePath(QStringLiteral("c_Verso.vcb"));
        verso.Acrescenta_Objeto(Numerado(Funcao_Texto::Serial, 20, 20, 500, QStringLiteral("3")));
        Objeto_Cartao nomeVerso = Objeto(Tipo_Objeto::CAMPO, 20, 60, 220, 30);
        nomeVerso.Numero_Campo = 2;
        verso.Acrescenta_Objeto(nomeVerso);
        Avisos_Gravacao avisos;
        EXPECT_TRUE(Grava_Arquivo_Cartao(verso, avisos));

        cartao.Lado = QStringLiteral("F");
        cartao.Modelo_Papel = arquivoModelo;
        cartao.ArqCartaoVerso = verso.ArqCartaoVerso;
        QImage fundo(1004, 638, QImage::Format_RGB32);
        QPainter p(&fundo);
        QLinearGradient g(0, 0, 1004, 638);
        g.setColorAt(0, QColor(230, 240, 255));
        g.setColorAt(1, QColor(180, 200, 240));
        p.fillRect(fundo.rect(), g);
        p.end();
        cartao.Fundo = fundo;
        Objeto_Cartao foto = Objeto(Tipo_Objeto::FOTO, 10, 40, 80, 100);
        foto.Foto_Num = 1;
        Objeto_Cartao nome = Objeto(Tipo_Objeto::CAMPO, 100, 45, 200, 34);
        nome.Numero_Campo = 2;
        nome.Texto = QStringLiteral("Nome");
        nome.Tipo_Moldura = 2;
        Objeto_Cartao nascimento = Objeto(Tipo_Objeto::CAMPO, 300, 40, 18, 110);
        nascimento.Numero_Campo = 20;
        nascimento.Orientacao = 1;
        nascimento.Fundo_Transparente = 1;
        Objeto_Cartao barras = Objeto(Tipo_Objeto::CAMPO, 100, 100, 190, 40);
        barras.Numero_Campo = 1;
        barras.Funcao = Tipo_Barras::I2x5;
        barras.Digitos = 8;
        barras.Barra_Grossa = barras.Espaco_Grosso = 0.75f;
        barras.Barra_Fina = barras.Espaco_Fino = 0.3f;
        for (const Objeto_Cartao& o :
             {foto, Numerado(Funcao_Texto::Serial, 200, 170, 100, QStringLiteral("2")),
              Numerado(Funcao_Texto::Aleatorio, 100, 170, 1, QStringLiteral("999")), nome, nascimento, barras,
              Numerado(Funcao_Texto::Serial, 10, 170, 1, QStringLiteral("1"))})
            cartao.Acrescenta_Objeto(o);
    }

    // One run with the given number of drawing threads.
    Resultado_Impressao Imprime(int linhas, Parametros_Impressao par, Saida_Impressao& saida,
                                int64_t cancelaApos, const QList<int>& numeros) {
        Renderizador_Cartao renderizador;
        renderizador.Pasta_Fotos = dir.path();
        renderizador.Semente = 1234;
        Cartao_Renderizado fonte(cartao, renderizador);
        Motor_Impressao motor;
        motor.Linhas_Desenho = linhas;
        par.Modelo_Papel = cartao.Modelo_Papel;
        Pessoas_Teste pessoas = Pessoas_Com_Dados(numeros);
        Progresso_Que_Cancela progresso(cancelaApos);
        return motor.Imprimir_Cartao(fonte, pessoas, par, saida, &progresso);
    }
};

struct Caso_Paralelo {
    const char* nome;
    Quem_Imprimir quem;
    int64_t pessoas;  // Quem_Imprimir::Varias
    int32_t copias;
    int64_t posicao;
    bool aoLado, duplex;
    int64_t cancelaApos;  // 0: never
    int64_t celulas;      // cells the run fills
};

const Caso_Paralelo Casos_Paralelos[] = {
    {"Todos_Copias_Posicao", Quem_Imprimir::Todos, 0, 2, 4, false, false, 0, 24},
    {"VersoAoLado", Quem_Imprimir::Todos, 0, 1, 1, true, false, 0, 24},
    {"Duplex", Quem_Imprimir::Todos, 0, 1, 3, false, true, 0, 24},
    {"VariasAteOFimDaSelecao", Quem_Imprimir::Varias, 10, 2, 1, false, false, 0, 8},
    {"AtualTresCopias", Quem_Imprimir::Atual, 1, 3, 2, true, false, 0, 6},
    {"Cancelada", Quem_Imprimir::Todos, 0, 3, 1, false, false, 7, 7},
};

void PrintTo(const Caso_Paralelo& c, std::ostream* os) {
    *os << c.nome;
}

class ImpressaoParalela : public ::testing::TestWithParam<Caso_Paralelo> {};

TEST_P(ImpressaoParalela, MesmosCartoesNasMesmasCelulasQueNumaLinha) {
    const Caso_Paralelo& c = GetParam();
    FakeServicos svc;
    Cartoes cartoes;
    Parametros_Impressao par;
    par.Quem = c.quem;
    par.Pessoas = c.pessoas;
    par.Copias = c.copias;
    par.Posicao = c.posicao;
    par.Verso_ao_lado = c.aoLado;
    par.Duplex = c.duplex;
    par.Numero_Atual = 8;
    const QList<int> numeros{3, 1, 4, 12, 5, 9, 2, 6, 8, 7, 11, 10};

    Saida_Gravada umaLinha, varias;
    const Resultado_Impressao r1 = cartoes.Imprime(1, par, umaLinha, c.cancelaApos, numeros);
    const Resultado_Impressao r8 = cartoes.Imprime(8, par, varias, c.cancelaApos, numeros);
    EXPECT_EQ(r1.Estado, c.cancelaApos ? Estado_Impressao::Cancelada : Estado_Impressao::Feita);
    EXPECT_EQ(r8.Estado, r1.Estado);
    EXPECT_EQ(r1.Celulas, c.celulas);
    EXPECT_EQ(r8.Celulas, r1.Celulas);
    EXPECT_EQ(r8.Folhas, r1.Folhas);
    EXPECT_EQ(varias.eventos, umaLinha.eventos);
    ASSERT_EQ(varias.cartoes.size(), umaLinha.cartoes.size());
    for (qsizetype i = 0; i < umaLinha.cartoes.size(); ++i)
        EXPECT_TRUE(varias.cartoes[i] == umaLinha.cartoes[i]) << "cartão " << i + 1;
    // The counters did count: the serial number differs from card to card.
    if (umaLinha.cartoes.size() >= 2) {
        EXPECT_FALSE(umaLinha.cartoes[0] == umaLinha.cartoes[1]);
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, ImpressaoParalela, ::testing::ValuesIn(Casos_Paralelos),
                         [](const auto& info) { return std::string(info.param.nome); });

// The PDF writer takes the bars and photos of cards drawn on several threads at once: the pages
// render the same as those of a run on one thread.
TEST(ImpressaoParalelaPdf, PaginasIguaisAsDeUmaLinha) {
    FakeServicos svc;
    Cartoes cartoes;
    Parametros_Impressao par;
    par.Verso_ao_lado = true;
    par.Copias = 2;
    const QList<int> numeros{3, 1, 4, 12, 5, 9, 2, 6, 8, 7, 11, 10};
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                         QPageLayout::Millimeter);
    QStringList pdfs;
    for (int linhas : {1, 8}) {
        pdfs << cartoes.dir.filePath(QStringLiteral("cartoes%1.pdf").arg(linhas));
        Saida_Pdf saida(pdfs.last(), a4);
        const Resultado_Impressao r = cartoes.Imprime(linhas, par, saida, 0, numeros);
        ASSERT_TRUE(r.Feita()) << r.Mensagem_Erro().toStdString();
        ASSERT_EQ(r.Folhas, 5);
        saida.Encerra();
    }
    for (int pagina : {1, 3, 5}) {
        SCOPED_TRACE(pagina);
        const QImage a = Renderiza_Pagina(pdfs[0], pagina, 100, cartoes.dir.path());
        const QImage b = Renderiza_Pagina(pdfs[1], pagina, 100, cartoes.dir.path());
        ASSERT_FALSE(a.isNull());
        EXPECT_TRUE(a == b);
    }
}

// A long run to a PDF file draws and encodes its cards on the worker threads it started once: no
// more threads are ever alive beside those the process had before than the run's workers, and
// they end with the run.
TEST(ImpressaoParalelaPdf, ExecucaoLongaSoComAsLinhasDaFila) {
    FakeServicos svc;
    Cartoes cartoes;
    QList<int> numeros;
    for (int n = 1; n <= 12; ++n)
        numeros << n;
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                         QPageLayout::Millimeter);
    const QString pdf = cartoes.dir.filePath(QStringLiteral("longa.pdf"));
    constexpr int Linhas = 3;
    auto imprime = [&](int copias, Progresso_Impressao* progresso) {
        Renderizador_Cartao renderizador;
        renderizador.Pasta_Fotos = cartoes.dir.path();
        Cartao_Renderizado fonte(cartoes.cartao, renderizador);
        Motor_Impressao motor;
        motor.Linhas_Desenho = Linhas;
        Parametros_Impressao par;
        par.Modelo_Papel = cartoes.cartao.Modelo_Papel;
        par.Copias = copias;
        Pessoas_Teste pessoas = Pessoas_Com_Dados(numeros);
        Saida_Pdf saida(pdf, a4);
        const Resultado_Impressao r = motor.Imprimir_Cartao(fonte, pessoas, par, saida, progresso);
        saida.Encerra();
        return r;
    };
    // A first run: what the libraries start once for the process is there before the count.
    ASSERT_TRUE(imprime(1, nullptr).Feita());

    const QSet<QString> antes = Linhas_Do_Processo();
    Progresso_Que_Conta_Linhas progresso;
    const Resultado_Impressao r = imprime(25, &progresso);
    ASSERT_TRUE(r.Feita()) << r.Mensagem_Erro().toStdString();
    EXPECT_EQ(r.Celulas, 300);
    const QSet<QString> daExecucao = progresso.vistas - antes;
    EXPECT_LE(daExecucao.size(), Linhas)
        << QStringList(daExecucao.begin(), daExecucao.end()).join(' ').toStdString();
    // Each of them ended with the run. A thread is joined as it leaves, a moment before the
    // system takes it off the process's list: on a busy machine it may still be listed then.
    EXPECT_TRUE(QTest::qWaitFor([&] { return (Linhas_Do_Processo() & daExecucao).isEmpty(); }, 10000))
        << QStringList(daExecucao.begin(), daExecucao.end()).join(' ').toStdString();
}

}  // namespace
