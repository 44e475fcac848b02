// Whether a printed barcode reads must not depend on where it sits on the page. Layouts drawn from
// seeds (test_leiaute_gerado.h: page, paper model, card size, background, each code's kind, widths,
// direction, box and texts) are printed to a PDF file and through the paged device a printer gets
// (a QPdfWriter at the printer's resolution), and each of the two files once more as a CUPS queue
// that writes PDF passes it on (Ghostscript's pdfwrite). Every code of every cell decodes to its
// text with both zbarimg and ZXingReader from renderings by pdftoppm and by Ghostscript: the PDF
// file at 300 and 600 dpi, and at 150 dpi from 0,4 mm narrow elements; the printer's file at 300
// dpi and at the printer's resolution. A landscape sheet also goes through a queue that turns it onto
// portrait paper before its writer's pdfwrite (the printer's file, and the PDF file as a user may print it
// later), counter-clockwise and clockwise, read at 150 dpi from 0,4 mm narrow elements: there
// each renderer's pixel lines lie elsewhere on the sheet than on the sheet itself. Over a
// background, a code keeps its quiet zones (the generator's rule); the card adds none around a code.
//
// A fixed run of seeds here; ./scripts/fuzz.sh leitura explores with random ones (its seed base
// in VESTREL_LEITURA_SEMENTE) and keeps each layout that does not read as a line, which goes into
// tests/fuzz/sementes/leitura/leiautes.txt: every line there is read on every run too.

#include "designer/model/Objeto_Cartao.h"
#include "designer/print/Cartao_Renderizado.h"
#include "designer/print/Geometria_Impressao.h"
#include "designer/print/Motor_Impressao.h"
#include "designer/print/Saida_Paginada.h"
#include "designer/print/Saida_Pdf.h"
#include "designer/render/BufferTexto.h"
#include "designer/render/Renderizador_Cartao.h"
#include "support/FakeServicos.h"
#include "test_impressao_apoio.h"
#include "test_leiaute_gerado.h"
#include "test_leitura_apoio.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <string>

using namespace vestrel;
using namespace vestrel::teste;

namespace {

// The fixed run: this many layouts, from the seed after this one.
constexpr uint64_t Semente_Fixa = 20261215;
constexpr int Leiautes_Fixos = 8;

// The fields the codes take their texts from: none a date.
const int16_t Campos[] = {2, 3, 4, 5};

// A light background picture with some texture, as card backgrounds are: at 300 dpi, lines 0,25 mm
// wide every 3,4 mm.
QImage Fundo_Gerado(double larguraMm, double alturaMm) {
    const QSize tamanho(qRound(larguraMm * 300 / 25.4), qRound(alturaMm * 300 / 25.4));
    QImage f(tamanho, QImage::Format_RGB32);
    QPainter p(&f);
    QLinearGradient g(0, 0, tamanho.width(), tamanho.height());
    g.setColorAt(0, QColor(235, 242, 255));
    g.setColorAt(1, QColor(190, 210, 245));
    p.fillRect(f.rect(), g);
    p.setPen(QPen(QColor(170, 190, 230), 3));
    for (int x = -tamanho.height(); x < tamanho.width(); x += 40)
        p.drawLine(x, tamanho.height(), x + tamanho.height(), 0);
    return f;
}

const char* Nome_Orientacao(int16_t o) {
    return o == Orientacao_Texto::Sobe ? "sobe" : o == Orientacao_Texto::Desce ? "desce" : "deitado";
}

// Where the failing files are kept when VESTREL_LEITURA_GUARDA names a folder.
void Guarda_Arquivos(const Leiaute_Gerado& l, const QStringList& pdfs) {
    const QString pasta = qEnvironmentVariable("VESTREL_LEITURA_GUARDA");
    if (pasta.isEmpty())
        return;
    const QString nome = QString::fromLatin1(
        QCryptographicHash::hash(l.Texto().toUtf8(), QCryptographicHash::Sha1).toHex().left(12));
    QDir(pasta).mkpath(nome);
    for (const QString& pdf : pdfs)
        QFile::copy(pdf, QDir(pasta).filePath(nome + QLatin1Char('/') + QFileInfo(pdf).fileName()));
}

// Prints the layout through each output and reads every code back.
void Confere_Leiaute(const Leiaute_Gerado& l) {
    ASSERT_NO_FATAL_FAILURE(Confere_Leitores_Instalados());
    ASSERT_FALSE(l.Codigos.isEmpty());
    ASSERT_LE(l.Codigos.size(), static_cast<qsizetype>(std::size(Campos)));
    FakeServicos svc;
    QTemporaryDir dir;
    const Modelo_Papel& m = l.Modelo;
    Cartao cartao;
    cartao.Lado = QStringLiteral("F");
    cartao.Largura_Cartao = m.Largura;
    cartao.Altura_Cartao = m.Altura;
    cartao.Modelo_Papel = Grava_Modelo(dir.path(), m);
    if (l.Fundo)
        cartao.Fundo = Fundo_Gerado(m.Largura, m.Altura);
    const Renderizador_Cartao nomes;  // its field list and catalogue name the fields
    QHash<QString, QString> valores;  // "person/field" -> text
    for (qsizetype k = 0; k < l.Codigos.size(); ++k) {
        const Codigo_Gerado& c = l.Codigos[k];
        Objeto_Cartao o;
        o.Tipo = Tipo_Objeto::CAMPO;
        o.Numero_Campo = Campos[k];
        o.Funcao = c.Funcao;
        o.Digitos = static_cast<int16_t>(c.Textos.first().size());
        o.X = static_cast<int16_t>(c.Caixa.x());
        o.Y = static_cast<int16_t>(c.Caixa.y());
        o.Largura = static_cast<int16_t>(c.Caixa.width());
        o.Altura = static_cast<int16_t>(c.Caixa.height());
        o.Orientacao = c.Orientacao;
        o.Cor_Barra = 0;
        o.Cor_Espaco = 0xFFFFFF;
        o.Barra_Fina = o.Espaco_Fino = c.Fina;
        o.Barra_Grossa = o.Espaco_Grosso = c.Grossa;
        o.Espessura = 1;
        o.Fonte = o.Fonte_Texto = QStringLiteral("Arial");
        o.Tamanho_Fonte = o.Tamanho_Fonte_Texto = 9;
        ASSERT_GT(cartao.Acrescenta_Objeto(o), 0);
        const QString coluna = NomeCampo(o.Numero_Campo, nomes.Lista_Campos, nomes.Catalogo);
        for (int p = 0; p < l.Celulas(); ++p)
            valores.insert(QString::number(p + 1) + QLatin1Char('/') + coluna, c.Textos[p]);
        if (!l.Zonas_Quietas)
            continue;
        // The code starts at its box's edge: the quiet zone before it is a blank opaque text box,
        // as a card over a background needs for its codes to read.
        const QRect zona = Zona_Quieta_Inicio(m, c);
        Objeto_Cartao branco;
        branco.Tipo = Tipo_Objeto::TEXTO;
        branco.X = static_cast<int16_t>(zona.x());
        branco.Y = static_cast<int16_t>(zona.y());
        branco.Largura = static_cast<int16_t>(zona.width());
        branco.Altura = static_cast<int16_t>(zona.height());
        branco.Espessura = 1;
        branco.Fonte = branco.Fonte_Texto = QStringLiteral("Arial");
        branco.Tamanho_Fonte = branco.Tamanho_Fonte_Texto = 9;
        ASSERT_GT(cartao.Acrescenta_Objeto(branco), 0);
    }
    QList<int> numeros;
    for (int p = 1; p <= l.Celulas(); ++p)
        numeros << p;

    // Every code of every cell where it lies on the page.
    QPageLayout pagina = l.Pagina();
    pagina.setOrientation(m.Paisagem ? QPageLayout::Landscape : QPageLayout::Portrait);
    const QPointF util = pagina.paintRect(QPageLayout::Millimeter).topLeft();
    const double mmPorDesenhoX = m.Largura / Pixels_Tela(m.Largura);
    const double mmPorDesenhoY = m.Altura / Pixels_Tela(m.Altura);
    QList<Codigo_Na_Pagina> codigos;
    for (int linha = 1; linha <= m.Linhas; ++linha)
        for (int coluna = 1; coluna <= m.Colunas; ++coluna) {
            const int pessoa = (linha - 1) * m.Colunas + coluna;
            const QPointF canto = util + Posicao_Celula(m, {linha, coluna}, false);
            for (const Codigo_Gerado& c : l.Codigos) {
                const QString texto = c.Textos[pessoa - 1];
                const QRectF mm(canto.x() + c.Caixa.x() * mmPorDesenhoX,
                                canto.y() + c.Caixa.y() * mmPorDesenhoY, c.Caixa.width() * mmPorDesenhoX,
                                c.Caixa.height() * mmPorDesenhoY);
                codigos.append({QStringLiteral("%1 %2/%3 mm, %4, caixa %5,%6 %7x%8, célula %9,%10, \"%11\"")
                                    .arg(c.Funcao == Tipo_Barras::Code39 ? "Code 39" : "2 de 5")
                                    .arg(c.Fina)
                                    .arg(c.Grossa)
                                    .arg(QString::fromLatin1(Nome_Orientacao(c.Orientacao)))
                                    .arg(c.Caixa.x())
                                    .arg(c.Caixa.y())
                                    .arg(c.Caixa.width())
                                    .arg(c.Caixa.height())
                                    .arg(linha)
                                    .arg(coluna)
                                    .arg(texto),
                                texto, mm, c.Orientacao, c.Fina, c.Funcao == Tipo_Barras::Code39});
            }
        }

    auto imprime = [&](Saida_Impressao& saida) {
        Renderizador_Cartao renderizador;
        Cartao_Renderizado fonte(cartao, renderizador);
        Motor_Impressao motor;
        Parametros_Impressao par;
        par.Modelo_Papel = cartao.Modelo_Papel;
        par.Quem = Quem_Imprimir::Todos;
        Pessoas_Teste gente(numeros, [&](int numero, const QString& nome) -> QVariant {
            const auto v = valores.constFind(QString::number(numero) + QLatin1Char('/') + nome);
            return v == valores.constEnd() ? QVariant() : QVariant(*v);
        });
        const Resultado_Impressao r = motor.Imprimir_Cartao(fonte, gente, par, saida);
        ASSERT_TRUE(r.Feita()) << r.Mensagem_Erro().toStdString();
        ASSERT_EQ(r.Celulas, l.Celulas());
    };
    const QString arquivo = dir.filePath(QStringLiteral("arquivo.pdf"));
    {
        Saida_Pdf saida(arquivo, l.Pagina());
        ASSERT_NO_FATAL_FAILURE(imprime(saida));
        saida.Encerra();
    }
    const QString impressora = dir.filePath(QStringLiteral("impressora.pdf"));
    {
        QPdfWriter escritor(impressora);
        escritor.setResolution(l.Dpi_Impressora);
        escritor.setPageLayout(l.Pagina());
        Saida_Paginada saida(escritor);
        ASSERT_NO_FATAL_FAILURE(imprime(saida));
        saida.Encerra();
    }
    const QString arquivoFila = dir.filePath(QStringLiteral("arquivo_pdfwrite.pdf"));
    const QString impressoraFila = dir.filePath(QStringLiteral("impressora_pdfwrite.pdf"));
    ASSERT_TRUE(Passa_Pelo_Pdfwrite(arquivo, arquivoFila));
    ASSERT_TRUE(Passa_Pelo_Pdfwrite(impressora, impressoraFila));

    // A landscape sheet printed through a queue that turns it onto portrait paper, the printer's
    // file as the program sends it there and the PDF file as a user may print it later.
    // Turned counter-clockwise (a CUPS queue's default) and clockwise (a PPD's other landscape).
    const QString arquivoVirado = dir.filePath(QStringLiteral("arquivo_virado.pdf"));
    const QString impressoraVirada = dir.filePath(QStringLiteral("impressora_virada.pdf"));
    const QString arquivoHorario = dir.filePath(QStringLiteral("arquivo_horario.pdf"));
    const QString impressoraHoraria = dir.filePath(QStringLiteral("impressora_horaria.pdf"));
    const bool virada = m.Paisagem && l.Fila_Virada;
    if (virada) {
        const QSizeF emPe = l.Pagina().fullRect(QPageLayout::Point).size();
        ASSERT_TRUE(Passa_Pela_Fila_Que_Vira(arquivo, arquivoVirado, emPe));
        ASSERT_TRUE(Passa_Pela_Fila_Que_Vira(impressora, impressoraVirada, emPe));
        ASSERT_TRUE(Pagina_Virada(arquivo, arquivoVirado, dir.path()));
        ASSERT_TRUE(Passa_Pela_Fila_Que_Vira(arquivo, arquivoHorario, emPe, true));
        ASSERT_TRUE(Passa_Pela_Fila_Que_Vira(impressora, impressoraHoraria, emPe, true));
        ASSERT_TRUE(Pagina_Virada(arquivo, arquivoHorario, dir.path(), true));
    }

    auto ambos = [](const QList<int>& dpis, bool virada = false, bool horaria = false) {
        QList<Leitura_Pagina> r;
        for (const Rasterizador z : {Rasterizador::Pdftoppm, Rasterizador::Ghostscript})
            for (const int dpi : dpis)
                r.append({z, dpi, virada, horaria});
        return r;
    };
    const int dpi = l.Dpi_Impressora;
    // The printer's file at 300 dpi too, as the PDF file, and at the printer's own resolution.
    const QList<int> dpisImpressora = dpi == 300 ? QList<int>{300} : QList<int>{300, dpi};
    struct Saida {
        QString nome, pdf;
        QList<Leitura_Pagina> leituras;
    };
    QList<Saida> saidas = {
        {QStringLiteral("arquivo PDF"), arquivo, ambos({150, 300, 600})},
        {QStringLiteral("arquivo PDF após pdfwrite"), arquivoFila, ambos({300, 600})},
        {QStringLiteral("impressora %1 dpi").arg(dpi), impressora, ambos(dpisImpressora)},
        {QStringLiteral("impressora %1 dpi após pdfwrite (fila CUPS)").arg(dpi), impressoraFila,
         ambos(dpisImpressora)},
    };
    if (virada)
        saidas << Saida{QStringLiteral("impressora %1 dpi virada pela fila CUPS").arg(dpi), impressoraVirada,
                        ambos({150}, true)}
               << Saida{QStringLiteral("arquivo PDF virado pela fila CUPS"), arquivoVirado,
                        ambos({150}, true)}
               << Saida{QStringLiteral("impressora %1 dpi virada no sentido horário").arg(dpi),
                        impressoraHoraria, ambos({150}, true, true)}
               << Saida{QStringLiteral("arquivo PDF virado no sentido horário"), arquivoHorario,
                        ambos({150}, true, true)};
    QList<std::pair<QString, QList<Leitura_Pagina>>> porPdf;
    for (const Saida& s : std::as_const(saidas))
        porPdf.append({s.pdf, s.leituras});
    const Paginas_Prontas prontas = Renderiza_Ghostscript_Adiantado(porPdf, 1, dir.path());
    QStringList falhas;
    for (const Saida& s : std::as_const(saidas)) {
        const QString prefixo = QFileInfo(s.pdf).baseName() + QLatin1Char('_');
        for (const QString& f :
             Falhas_De_Leitura(s.pdf, 1, codigos, s.leituras, dir.path(), prefixo, prontas))
            falhas << s.nome + QStringLiteral(": ") + f;
    }
    if (!falhas.isEmpty()) {
        QStringList pdfs = {arquivo, impressora, arquivoFila, impressoraFila};
        if (virada)
            pdfs << arquivoVirado << impressoraVirada << arquivoHorario << impressoraHoraria;
        Guarda_Arquivos(l, pdfs);
        ADD_FAILURE() << "leiaute que não lê: " << l.Texto().toStdString() << "\n"
                      << falhas.join(QLatin1Char('\n')).toStdString();
    }
}

// The seed the fixed run counts from, or the one an exploration gives.
uint64_t Semente_Base() {
    const QByteArray dada = qgetenv("VESTREL_LEITURA_SEMENTE");
    bool ok = false;
    const qulonglong s = dada.toULongLong(&ok);
    return ok ? s : Semente_Fixa;
}

class LeituraGerada : public ::testing::TestWithParam<int> {};

TEST_P(LeituraGerada, CadaCodigoLidoPelosDoisLeitoresEmCadaSaida) {
    const uint64_t semente = Semente_Base() + static_cast<uint64_t>(GetParam());
    SCOPED_TRACE("semente " + std::to_string(semente));
    Confere_Leiaute(Gera_Leiaute(semente));
}

INSTANTIATE_TEST_SUITE_P(Sementes, LeituraGerada, ::testing::Range(1, Leiautes_Fixos + 1));

// The layouts of a file kept from explorations, one a line ('#' starts a comment).
std::vector<std::string> Leiautes_Do_Arquivo(const QString& caminho) {
    QFile f(caminho);
    std::vector<std::string> linhas;
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return linhas;
    for (const QByteArray& l : f.readAll().split('\n')) {
        const QByteArray t = l.trimmed();
        if (!t.isEmpty() && !t.startsWith('#'))
            linhas.push_back(t.toStdString());
    }
    return linhas;
}

// Those read on every run; VESTREL_LEITURA_LEIAUTES names another file of them (the exploration's
// repetir.sh, or the layouts that do not read yet).
std::vector<std::string> Leiautes_Guardados() {
    const QString caminho = qEnvironmentVariable("VESTREL_LEITURA_LEIAUTES");
    return Leiautes_Do_Arquivo(caminho.isEmpty() ? QStringLiteral(VESTREL_LEIAUTES_LEITURA) : caminho);
}

class LeituraAchada : public ::testing::TestWithParam<std::string> {};
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LeituraAchada);

TEST_P(LeituraAchada, CadaCodigoLidoPelosDoisLeitoresEmCadaSaida) {
    const std::optional<Leiaute_Gerado> l = Le_Leiaute(QString::fromStdString(GetParam()));
    ASSERT_TRUE(l.has_value()) << "linha que não é um leiaute: " << GetParam();
    Confere_Leiaute(*l);
}

INSTANTIATE_TEST_SUITE_P(Achados, LeituraAchada, ::testing::ValuesIn(Leiautes_Guardados()));

// The layouts that do not read yet are read by no run, but each is repeated from its line when
// someone takes it up: every line there is a whole layout (one was once kept cut short at a space
// of its texts, its second code with three texts for six cards).
TEST(LeiauteGerado, CadaLinhaDosQueNaoLeemEUmLeiaute) {
    const std::vector<std::string> linhas = Leiautes_Do_Arquivo(QStringLiteral(VESTREL_LEIAUTES_ABERTOS));
    ASSERT_FALSE(linhas.empty());
    for (const std::string& linha : linhas) {
        const std::optional<Leiaute_Gerado> l = Le_Leiaute(QString::fromStdString(linha));
        ASSERT_TRUE(l.has_value()) << "linha que não é um leiaute: " << linha;
        EXPECT_EQ(l->Texto().toStdString(), linha);
    }
}

// The generator itself: each layout comes back from its line, and fits its page.
TEST(LeiauteGerado, VoltaDaSuaLinhaECabeNaPagina) {
    for (uint64_t semente = 1; semente <= 200; ++semente) {
        SCOPED_TRACE("semente " + std::to_string(semente));
        const Leiaute_Gerado l = Gera_Leiaute(semente);
        const std::optional<Leiaute_Gerado> lido = Le_Leiaute(l.Texto());
        ASSERT_TRUE(lido.has_value()) << l.Texto().toStdString();
        ASSERT_EQ(lido->Texto(), l.Texto());
        ASSERT_FALSE(l.Codigos.isEmpty());
        const Modelo_Papel& m = l.Modelo;
        QPageLayout pagina = l.Pagina();
        pagina.setOrientation(m.Paisagem ? QPageLayout::Landscape : QPageLayout::Portrait);
        const QSizeF util = pagina.paintRect(QPageLayout::Millimeter).size();
        EXPECT_LE(m.Margem_Esquerda + m.Colunas * m.Largura + (m.Colunas - 1) * m.Espaco_Colunas,
                  util.width() + 1e-3);
        EXPECT_LE(m.Margem_Superior + m.Linhas * m.Altura + (m.Linhas - 1) * m.Espaco_Linhas,
                  util.height() + 1e-3);
        const QRect cartao(0, 0, Pixels_Tela(m.Largura), Pixels_Tela(m.Altura));
        EXPECT_EQ(l.Zonas_Quietas, l.Fundo);
        for (const Codigo_Gerado& c : l.Codigos) {
            EXPECT_TRUE(cartao.contains(c.Caixa)) << l.Texto().toStdString();
            EXPECT_EQ(c.Textos.size(), l.Celulas());
            if (!l.Zonas_Quietas)
                continue;
            // The white box before the code lies on the card, clear of every other code and its box.
            const QRect zona = Zona_Quieta_Inicio(m, c);
            EXPECT_TRUE(cartao.contains(zona)) << l.Texto().toStdString();
            for (const Codigo_Gerado& outro : l.Codigos) {
                if (&outro != &c) {
                    EXPECT_FALSE(zona.intersects(outro.Caixa) ||
                                 zona.intersects(Zona_Quieta_Inicio(m, outro)))
                        << l.Texto().toStdString();
                }
            }
        }
    }
}

}  // namespace
