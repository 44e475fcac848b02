// The layout search of a code's edges (Grade_Barras) where the two kinds of renderer do not share
// their pixel lines: along a code turned up or down a page whose height is no whole number of
// pixels, Ghostscript counts its rows from the page's bottom and pdftoppm from its top. The code is
// laid by Barras_Na_Pagina and each of its whole characters judged by both readers' rules in the
// pixels the model (Modelo_Pixels, checked against both renderers in test_modelo_pixels.cpp) gives
// for each rendering the code is read at.

#include "designer/model/Objeto_Cartao.h"
#include "designer/print/Modelo_Pixels.h"
#include "designer/print/Regras_Camadas.h"
#include "designer/render/Camadas_Cartao.h"
#include "designer/render/Tipos_Barras.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

using namespace vestrel;

namespace {

// The edges (in grid steps along the code, from the page's edge) and elements of a code as laid
// on the page, the spaces between two bars as one.
struct Codigo_Laido {
    std::vector<double> Bordas;
    QList<Elemento_Grade> Elementos;
};

Codigo_Laido Laido(const Barras_Vetoriais& b, const QList<Elemento_Barras>& laidos,
                   const Posicao_Cartao_Pagina& posicao, double passo) {
    const int sentido = b.Orientacao == 1 ? -1 : 1;
    const double canto = b.Orientacao == 0 ? posicao.X : posicao.Y;
    const double escala = b.Orientacao == 0 ? posicao.Escala_X : posicao.Escala_Y;
    const double origem = b.Orientacao == 0 ? b.Origem.x() : b.Origem.y();
    // A point x of the buffer on the page, in grid steps turned for a code that runs up the page.
    auto grade = [&](double x) { return sentido * (canto + (origem + sentido * x) * escala) / passo; };
    double estreito[2] = {1e9, 1e9};
    for (const Elemento_Barras& e : b.Elementos)
        estreito[e.Barra] = std::min(estreito[e.Barra], e.Largura);
    Codigo_Laido c;
    double desenhada = 0;  // the last element's width as drawn (spaces between two bars summed)
    for (qsizetype i = 0; i < laidos.size(); ++i) {
        const Elemento_Barras& e = laidos[i];
        if (!e.Barra && !c.Elementos.isEmpty() && !c.Elementos.last().Barra) {
            // A Code 39 wide space, drawn as two narrow ones: laid as one in the first, the second
            // left as drawn.
            desenhada += b.Elementos[i].Largura;
            c.Elementos.last().Largo = desenhada > 1.5 * estreito[0];
            continue;
        }
        // A space between two bars ends where the next bar starts.
        if (e.Barra && !c.Elementos.isEmpty() && !c.Elementos.last().Barra)
            c.Bordas.back() = grade(e.X);
        desenhada = b.Elementos[i].Largura;
        const bool largo = desenhada > 1.5 * estreito[b.Elementos[i].Barra];
        if (c.Bordas.empty())
            c.Bordas.push_back(grade(e.X));
        c.Bordas.push_back(grade(e.X + e.Largura));
        c.Elementos.append({0, e.Barra, largo});
    }
    return c;
}

// A code of `funcao` (Interleaved 2 of 5 unless given) of `fina`/`grossa` mm drawn in a card
// picture at 300 dpi, turned up (1) or down (2) a page `alturaPagina` points high (and
// `larguraPagina` wide, 0 where not given), or along it (0), its card `fracao` of a step past a
// whole one of the grid of `passo` points both ways, as Barras_Na_Pagina lays it there; none where
// it lays another number of elements.
Codigo_Laido Dois_De_Cinco_Laido(const QString& texto, double fina, double grossa, int16_t orientacao,
                                 double fracao, double passo, double alturaPagina, double larguraPagina = 0,
                                 int16_t funcao = Tipo_Barras::I2x5) {
    const Tipo_Codigo_Barras* tipo = Tipo_Codigo_Barras_De(funcao);
    const double porMm = 300 / 25.4;
    Barras_Vetoriais b;
    b.Tipo = funcao;
    b.Orientacao = orientacao;
    b.Elementos = tipo->Elementos(tipo->Filtra(texto), 0, 0, 0xFFFFFF, grossa * porMm, fina * porMm,
                                  grossa * porMm, fina * porMm);
    for (const Elemento_Barras& e : std::as_const(b.Elementos))
        b.Comprimento = std::max(b.Comprimento, e.X + e.Largura);
    b.Altura = 100;
    b.Origem = QPointF(40, orientacao == 1 ? 60 + b.Comprimento : 60);
    Posicao_Cartao_Pagina posicao;
    posicao.Escala_X = posicao.Escala_Y = 72.0 / 300;
    posicao.X = (3 + fracao) * passo;
    posicao.Y = (5 + fracao) * passo;
    posicao.Altura_Pagina = alturaPagina;
    posicao.Largura_Pagina = larguraPagina;
    const QList<Elemento_Barras> laidos = Barras_Na_Pagina(b, posicao);
    EXPECT_EQ(laidos.size(), b.Elementos.size());
    if (laidos.size() != b.Elementos.size())
        return {};
    return Laido(b, laidos, posicao, passo);
}

}  // namespace

// An Interleaved 2 of 5 code of 0.25/0.5 mm (2.95/5.9 pixels at 300 dpi, laid on the 300 dpi grid)
// turned up and down a page 333 points high, 1387.5 pixels at 300 dpi: Ghostscript's rows lie half
// a pixel off pdftoppm's there, so every edge that pdftoppm renders on its nearest line lies in the
// middle of one of Ghostscript's pixels, and Ghostscript paints every bar a pixel wider and every
// space a pixel narrower than pdftoppm. Laid as if both painted alike, the pairs of digits render
// in pdftoppm with narrow spaces of 4 pixels beside wide ones of 6 (ZXingReader takes the wide as
// narrow) or, laid for pdftoppm, in Ghostscript with narrow bars all 4 pixels beside a wide one of
// 6 (ZXingReader splits that pair's bars at 6: one wide bar). Every pair must read by both readers
// in each rendering, at several places of the card on the page, both ways along.
TEST(GradeBarras, CodigoVoltadoNaPaginaDeMeioPixelLidoPelosDoisRenderizadores) {
    const Tipo_Codigo_Barras* tipo = Tipo_Codigo_Barras_De(Tipo_Barras::I2x5);
    ASSERT_NE(tipo, nullptr);
    const double passo = Passo_Grade_Pdf / 2;
    const double alturaPagina = 333;
    const QString textos[] = {QStringLiteral("46340666506054198470678493046933"),
                              QStringLiteral("718648686032099721583227372228501450")};
    int pares = 0;
    for (const QString& texto : textos)
        for (const int16_t orientacao : {int16_t(1), int16_t(2)})
            for (const double fracao : {0.0, 0.13, 0.37, 0.61, 0.88}) {
                SCOPED_TRACE(texto.toStdString() + ", orientação " + std::to_string(orientacao) +
                             ", fração " + std::to_string(fracao));
                const Codigo_Laido c =
                    Dois_De_Cinco_Laido(texto, 0.25, 0.5, orientacao, fracao, passo, alturaPagina);
                const qsizetype n = c.Elementos.size();
                ASSERT_EQ(n, 4 + 10 * texto.size() / 2 + 3 + 1);  // the start, the pairs, the stop, its space
                // Every element laid in its order along the code.
                for (qsizetype i = 0; i < n; ++i)
                    ASSERT_GT(c.Bordas[static_cast<size_t>(i) + 1], c.Bordas[static_cast<size_t>(i)]);
                bool largos[512], barras[512];
                for (qsizetype i = 0; i < n; ++i) {
                    largos[i] = c.Elementos[i].Largo;
                    barras[i] = c.Elementos[i].Barra;
                }
                const double linhaToque = (orientacao == 1 ? -1 : 1) * alturaPagina / passo;
                for (const int multiplo : {1, 2})
                    for (const Tipo_Renderizador r :
                         {Tipo_Renderizador::Centros, Tipo_Renderizador::Tocados}) {
                        SCOPED_TRACE(std::string(r == Tipo_Renderizador::Centros ? "pdftoppm " : "gs ") +
                                     std::to_string(300 * multiplo) + " dpi");
                        Modelo_Pixels modelo{r, multiplo, 0};
                        if (r == Tipo_Renderizador::Tocados)
                            modelo.Linha = linhaToque - std::floor(linhaToque * multiplo) / multiplo;
                        std::vector<int> larguras(static_cast<size_t>(n));
                        modelo.Larguras(c.Elementos.constData(), c.Bordas.data(), n, larguras.data());
                        for (qsizetype p = 4; p + 10 <= n - 4; p += 10) {
                            std::string vistas;
                            for (qsizetype j = p; j < p + 10; ++j)
                                vistas += std::to_string(larguras[static_cast<size_t>(j)]) + " ";
                            EXPECT_TRUE(Caractere_Lido(tipo->Estrutura.Zbar, larguras.data() + p, largos + p,
                                                       barras + p, 10))
                                << "par " << (p - 4) / 10 << ": " << vistas;
                            ++pares;
                        }
                    }
            }
    EXPECT_GT(pares, 0);
}

// A file rewritten by Ghostscript's pdfwrite (as a CUPS queue that writes PDF does) keeps its
// coordinates to about a thousandth of a point, a 240th of a pixel at 300 dpi, and Ghostscript
// rounds them to a 256th of a pixel before it decides which pixels a bar touches: an edge laid
// within that of one of its pixel lines paints the pixel beside it in one file and not in the
// other. An Interleaved 2 of 5 code of 0.35/0.8 mm (laid on the 150 dpi grid) turned up a card's
// own page 222 points high (462.5 steps: Ghostscript's lines at 150 dpi lie half a step off the
// grid's, at 300 and 600 dpi on them and between them) had the last narrow bar of its last pair of
// digits start 0.0006 pixels before a line at 300 dpi: Ghostscript left that pixel to the space
// before it (3 pixels) from the file and painted it (2 pixels, which zbarimg refuses in a pair 62
// pixels wide) after the rewrite (the rewrite moved this code's edges by 0.0026 pixels at most). No
// edge of a bar may render on another pixel when it moves a 150th of a pixel, at any resolution the
// code is read at by a renderer that paints every touched pixel, and every pair must still read
// there.
TEST(GradeBarras, BordaDeBarraLongeDasLinhasDoGhostscriptEmCadaResolucao) {
    const Tipo_Codigo_Barras* tipo = Tipo_Codigo_Barras_De(Tipo_Barras::I2x5);
    ASSERT_NE(tipo, nullptr);
    const double passo = Passo_Grade_Pdf;
    const double alturaPagina = 222;
    const QString texto = QStringLiteral("82129226969874070356");
    int bordas = 0;
    for (const int16_t orientacao : {int16_t(1), int16_t(2)})
        for (const double fracao : {0.0, 0.13, 0.25, 0.37, 0.5, 0.61, 0.75, 0.88}) {
            SCOPED_TRACE("orientação " + std::to_string(orientacao) + ", fração " + std::to_string(fracao));
            const Codigo_Laido c =
                Dois_De_Cinco_Laido(texto, 0.35, 0.8, orientacao, fracao, passo, alturaPagina);
            const qsizetype n = c.Elementos.size();
            ASSERT_EQ(n, 4 + 10 * texto.size() / 2 + 3 + 1);
            const double linhaToque = (orientacao == 1 ? -1 : 1) * alturaPagina / passo;
            for (const int multiplo : {1, 2, 4}) {
                const Modelo_Pixels modelo{Tipo_Renderizador::Tocados, multiplo,
                                           linhaToque - std::floor(linhaToque * multiplo) / multiplo};
                const double desvio = 1 / 150.0 / multiplo;  // a 150th of its pixel
                for (qsizetype i = 0; i <= n; ++i) {
                    const bool inicio = i < n && c.Elementos[i].Barra;
                    if (!inicio && !(i > 0 && c.Elementos[i - 1].Barra))
                        continue;
                    const double x = c.Bordas[static_cast<size_t>(i)];
                    const int pixel = modelo.Pixel(x, inicio);
                    EXPECT_TRUE(modelo.Pixel(x - desvio, inicio) == pixel &&
                                modelo.Pixel(x + desvio, inicio) == pixel)
                        << "gs " << 150 * multiplo << " dpi, borda " << i << " de " << n << " em "
                        << (x - modelo.Linha) * multiplo << " pixels";
                    ++bordas;
                }
                // And every pair of digits still read from what Ghostscript paints there.
                if (multiplo == 1)
                    continue;
                std::vector<int> larguras(static_cast<size_t>(n));
                modelo.Larguras(c.Elementos.constData(), c.Bordas.data(), n, larguras.data());
                for (qsizetype p = 4; p + 10 <= n - 4; p += 10) {
                    bool largos[10], barras[10];
                    for (qsizetype j = 0; j < 10; ++j) {
                        largos[j] = c.Elementos[p + j].Largo;
                        barras[j] = c.Elementos[p + j].Barra;
                    }
                    EXPECT_TRUE(Caractere_Lido(tipo->Estrutura.Zbar, larguras.data() + p, largos, barras, 10))
                        << "gs " << 150 * multiplo << " dpi, par " << (p - 4) / 10;
                }
            }
        }
    EXPECT_GT(bordas, 0);
}

namespace {

// A code of a case on a landscape sheet (Dois_De_Cinco_Laido), and one rendering of the sheet: the
// kind of renderer and where its lines lie, in grid steps along the code.
struct Caso_Folha {
    int16_t funcao;
    QString texto;
    double fina, grossa;
};
struct Renderizacao_Folha {
    const char* nome;
    Tipo_Renderizador tipo;
    double linha;
};

// How many whole characters of the cases' codes, laid along `orientacao` on a sheet `larguraPagina`
// by `alturaPagina` points at several places of the card, were judged by both readers' rules in
// each of the renderings `renderizacoes(orientacao)` gives, at 150, 300 and 600 dpi (each one not
// read fails the test).
template <typename Renderizacoes>
int Caracteres_Da_Folha_Conferidos(std::initializer_list<Caso_Folha> casos, int16_t orientacao,
                                   double larguraPagina, double alturaPagina, Renderizacoes renderizacoes) {
    const double passo = Passo_Grade_Pdf;
    int caracteres = 0;
    for (const Caso_Folha& caso : casos) {
        const Tipo_Codigo_Barras* tipo = Tipo_Codigo_Barras_De(caso.funcao);
        EXPECT_NE(tipo, nullptr);
        if (!tipo)
            continue;
        const Regra_Leitura_Barras& regra = tipo->Estrutura.Zbar;
        const int antes = caracteres;
        for (const double fracao : {0.0, 0.21, 0.5, 0.77}) {
            SCOPED_TRACE(caso.texto.toStdString() + " " + std::to_string(caso.fina) + "/" +
                         std::to_string(caso.grossa) + " mm, orientação " + std::to_string(orientacao) +
                         ", fração " + std::to_string(fracao) + ", folha " + std::to_string(larguraPagina) +
                         "x" + std::to_string(alturaPagina));
            const Codigo_Laido c = Dois_De_Cinco_Laido(caso.texto, caso.fina, caso.grossa, orientacao, fracao,
                                                       passo, alturaPagina, larguraPagina, caso.funcao);
            const qsizetype n = c.Elementos.size();
            EXPECT_GT(n, 0);
            std::vector<char> largos(static_cast<size_t>(n)), barras(static_cast<size_t>(n));
            for (qsizetype i = 0; i < n; ++i) {
                largos[static_cast<size_t>(i)] = c.Elementos[i].Largo;
                barras[static_cast<size_t>(i)] = c.Elementos[i].Barra;
            }
            for (const int multiplo : {1, 2, 4})
                for (const Renderizacao_Folha& r : renderizacoes(orientacao)) {
                    SCOPED_TRACE(std::string(r.nome) + " " + std::to_string(150 * multiplo) + " dpi");
                    const Modelo_Pixels modelo{r.tipo, multiplo,
                                               r.linha - std::floor(r.linha * multiplo) / multiplo};
                    std::vector<int> larguras(static_cast<size_t>(n));
                    modelo.Larguras(c.Elementos.constData(), c.Bordas.data(), n, larguras.data());
                    // Each whole character: its elements, the gap before a Code 39 one left out.
                    for (qsizetype de = 0; de < n;) {
                        qsizetype ate = de;
                        while (ate < n && tipo->Estrutura.Caractere(ate) == tipo->Estrutura.Caractere(de))
                            ++ate;
                        qsizetype p = de;
                        if (tipo->Estrutura.E_Intervalo(p))
                            ++p;
                        int quantosLargos = 0;
                        for (qsizetype j = p; j < ate; ++j)
                            quantosLargos += largos[static_cast<size_t>(j)];
                        if (ate - p == regra.Elementos && quantosLargos == regra.Largos) {
                            bool l[16], b[16];
                            std::string vistas;
                            for (qsizetype j = p; j < ate; ++j) {
                                l[j - p] = largos[static_cast<size_t>(j)];
                                b[j - p] = barras[static_cast<size_t>(j)];
                                vistas += std::to_string(larguras[static_cast<size_t>(j)]) + " ";
                            }
                            EXPECT_TRUE(
                                Caractere_Lido(regra, larguras.data() + p, l, b, static_cast<int>(ate - p)))
                                << "caractere em " << p << ": " << vistas;
                            ++caracteres;
                        }
                        de = ate;
                    }
                }
        }
        // Every case judged: a text none of whose characters were would test nothing.
        EXPECT_GT(caracteres, antes) << caso.texto.toStdString();
    }
    return caracteres;
}

}  // namespace

// A landscape sheet printed through a queue that puts it on portrait paper (a CUPS queue's PDF
// filter turns it a quarter turn counter-clockwise): the sheet's top becomes the paper's left edge,
// from which Ghostscript counts its columns, so along a code turned up or down the sheet its pixel
// lines lie on the grid's own there, where on the sheet itself (an A4 page 595 points high, 1239.58
// steps at 150 dpi) they lie 0.42 of a step off them. Laid for the sheet alone, Code 39 and
// Interleaved 2 of 5 codes of 0.4-0.5 mm narrow elements, turned on such a sheet, rendered by
// Ghostscript at 150 dpi from the queue's file with narrow bars of 4 pixels beside narrow spaces of
// 1 and went unread. Interleaved 2 of 5 codes of 0.4-0.5 mm elements (0.4/0.95, 0.4/1.1, 0.45/1.0
// and 0.5/1.0 mm) found no layout for both places within their widths' tolerance and kept the
// sheet's, whose pairs Ghostscript paints from the turned paper with narrow bars of 4 pixels, which
// one of the readers' rules refuses. A queue may turn the sheet clockwise too: the sheet's bottom
// becomes the paper's left edge, from which both renderers count, so pdftoppm's lines lie where
// Ghostscript's lie on the sheet (and Ghostscript's as on the sheet). Each whole character must read
// by both readers in what pdftoppm paints from the sheet and from the paper turned clockwise and
// what Ghostscript paints from the sheet and from the paper turned counter-clockwise, at 150, 300
// and 600 dpi, at several places of the card on the sheet, both ways along.
// Laid so, with every edge on the same side of both places of each renderer's lines, narrower codes
// still did not read on the turned paper at 150 dpi. Turned counter-clockwise, each edge lies then
// within 0.42 of a step of the grid's lines, and Ghostscript paints a narrow space of 0.4 mm 2
// pixels or more only where pdftoppm paints it 3 (0.64 of a pixel more than its 2.36), a narrow bar
// 3 (pdftoppm 2), and a wide bar of 1.2 mm (7.09 pixels) 8 and a wide space 6 (pdftoppm 7): a pair
// of Interleaved 2 of 5 digits runs half a pixel ahead of its place, and a code of more than three
// or four pairs fell out of its drift, kept the sheet's layout, and rendered narrow spaces of 1
// pixel, which zbarimg refuses. Turned clockwise, a Code 39 of 0.5 mm narrow elements (2.95 pixels)
// rendered them 3 pixels and its wide ones of 1 mm 6 and fell out of its place; it was laid for the
// counter-clockwise turn alone, and pdftoppm rendered it from the paper turned clockwise with narrow
// bars of 2 and 3 pixels beside narrow spaces of 4, which ZXingReader refused: the last six cases.
TEST(GradeBarras, CodigoVoltadoNaFolhaDeitadaLidoTambemNoPapelQueAFilaVira) {
    const double larguraPagina = 842, alturaPagina = 595;
    const auto renderizacoes = [&](int16_t orientacao) {
        const double linhaFolha = (orientacao == 1 ? -1 : 1) * alturaPagina / Passo_Grade_Pdf;
        return std::vector<Renderizacao_Folha>{
            {"pdftoppm", Tipo_Renderizador::Centros, 0},
            {"gs, folha", Tipo_Renderizador::Tocados, linhaFolha},
            {"gs, papel virado", Tipo_Renderizador::Tocados, 0},
            {"pdftoppm, papel virado no sentido horário", Tipo_Renderizador::Centros, linhaFolha}};
    };
    int caracteres = 0;
    for (const int16_t orientacao : {int16_t(1), int16_t(2)})
        caracteres += Caracteres_Da_Folha_Conferidos(
            {
                {Tipo_Barras::Code39, QStringLiteral("KQTZ"), 0.5, 1.25},
                {Tipo_Barras::Code39, QStringLiteral("N+VA"), 0.45, 1.05},
                {Tipo_Barras::Code39, QStringLiteral("8/U"), 0.4, 0.95},
                {Tipo_Barras::I2x5, QStringLiteral("801328"), 0.5, 1.4},
                {Tipo_Barras::I2x5, QStringLiteral("59724643"), 0.45, 0.9},
                {Tipo_Barras::Code39, QStringLiteral("8QG"), 0.45, 1.3},
                {Tipo_Barras::Code39, QStringLiteral("QYYG78"), 0.4, 1.15},
                {Tipo_Barras::I2x5, QStringLiteral("333422"), 0.4, 1.1},
                {Tipo_Barras::I2x5, QStringLiteral("10276201"), 0.45, 1.0},
                {Tipo_Barras::I2x5, QStringLiteral("76316259"), 0.5, 1.0},
                {Tipo_Barras::I2x5, QStringLiteral("35340936"), 0.4, 0.95},
                {Tipo_Barras::I2x5, QStringLiteral("2836224583629262"), 0.4, 1.2},
                {Tipo_Barras::I2x5, QStringLiteral("48666112363309360325"), 0.4, 1.05},
                {Tipo_Barras::I2x5, QStringLiteral("4940008651"), 0.4, 0.8},
                {Tipo_Barras::Code39, QStringLiteral("8VQJK/V"), 0.5, 1.35},
                {Tipo_Barras::Code39, QStringLiteral("07XS.R%"), 0.5, 1.0},
                {Tipo_Barras::I2x5, QStringLiteral("306113"), 0.5, 1.0},
            },
            orientacao, larguraPagina, alturaPagina, renderizacoes);
    EXPECT_GT(caracteres, 0);
}

// Codes along a landscape sheet (not turned) printed through a queue that puts the sheet on
// portrait paper: turned counter-clockwise, the sheet's left edge becomes the paper's bottom and its
// right edge the paper's top, so along the code Ghostscript, which counts the paper's rows from its
// bottom, has its lines on the grid's own as on the sheet, and pdftoppm, which counts them from the
// top, has them where the sheet's width leaves them: an A4 sheet is 842 points wide, 1754.17 steps
// at 150 dpi, so they lie a sixth of a step after the grid's lines along the code (a third of a
// pixel at 300 dpi, two thirds at 600). Turned clockwise, the mirror: pdftoppm on the grid's lines,
// Ghostscript a sixth of a step off. (A Letter sheet, 792 points wide, is 1650 steps: both turns
// leave every renderer on the grid's lines there.) Laid for the sheet alone, Code 39 and
// Interleaved 2 of 5 codes of 0.4-0.5 mm narrow elements along an A4 sheet read nothing from
// Ghostscript at 150 dpi on the paper turned clockwise in many cells, and one Code 39 of 0.4/1.2 mm
// nothing from pdftoppm at 150 dpi on the paper turned counter-clockwise. Each whole character must
// read by both readers from both kinds of renderer at both places of their lines, at 150, 300 and
// 600 dpi, at several places of the card on the sheet.
TEST(GradeBarras, CodigoAoLongoDaFolhaDeitadaLidoTambemNoPapelQueAFilaVira) {
    int caracteres = 0;
    for (const auto& [larguraPagina, alturaPagina] : {std::pair{842.0, 595.0}, std::pair{792.0, 612.0}}) {
        const double linhaVirada = larguraPagina / Passo_Grade_Pdf;
        const auto renderizacoes = [linhaVirada](int16_t) {
            return std::vector<Renderizacao_Folha>{
                {"pdftoppm", Tipo_Renderizador::Centros, 0},
                {"gs", Tipo_Renderizador::Tocados, 0},
                {"pdftoppm, papel virado", Tipo_Renderizador::Centros, linhaVirada},
                {"gs, papel virado no sentido horário", Tipo_Renderizador::Tocados, linhaVirada}};
        };
        caracteres += Caracteres_Da_Folha_Conferidos(
            {
                {Tipo_Barras::Code39, QStringLiteral("9SK0O0.0GUHX"), 0.4, 1.2},
                {Tipo_Barras::Code39, QStringLiteral("GU+FC6"), 0.4, 0.8},
                {Tipo_Barras::Code39, QStringLiteral("Z$XT /OC7CO"), 0.4, 0.95},
                {Tipo_Barras::Code39, QStringLiteral("N+VA"), 0.45, 1.05},
                {Tipo_Barras::Code39, QStringLiteral("B"), 0.5, 1.45},
                {Tipo_Barras::I2x5, QStringLiteral("355338"), 0.4, 0.9},
                {Tipo_Barras::I2x5, QStringLiteral("45538109"), 0.4, 1.1},
                {Tipo_Barras::I2x5, QStringLiteral("979339"), 0.5, 1.1},
                {Tipo_Barras::I2x5, QStringLiteral("82426721355652"), 0.5, 1.4},
            },
            Orientacao_Texto::Horizontal, larguraPagina, alturaPagina, renderizacoes);
    }
    EXPECT_GT(caracteres, 0);
}
