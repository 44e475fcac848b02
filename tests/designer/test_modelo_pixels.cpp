// The pixel model of the barcode layout (Modelo_Pixels) against the two real renderers: codes laid
// by Barras_Na_Pagina at sub-pixel places of a page whose height is no whole number of pixels,
// horizontal and turned up and down it, are written as a PDF page the way the card writer writes
// bars (the page turned top-down, the card's scale, each bar a filled box in card pixels to a
// thousandth), rendered by pdftoppm and by Ghostscript at 150, 300 and 600 dpi, and measured along
// a line across the bars: every bar and every space between two bars renders exactly as wide as
// the model says, for both kinds of renderer (at the resolution of the grid the code is laid on
// and its multiples).

#include "designer/model/Objeto_Cartao.h"
#include "designer/print/Modelo_Pixels.h"
#include "designer/print/Regras_Camadas.h"
#include "designer/render/Camadas_Cartao.h"
#include "designer/render/Tipos_Barras.h"
#include "test_impressao_apoio.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

using namespace vestrel;

namespace {

constexpr double Pontos_Por_Pixel_Cartao = 72.0 / 300;            // a card picture at 300 dpi
constexpr double Largura_Pagina = 260.5, Altura_Pagina = 270.37;  // 563.27 pixels high at 150 dpi

struct Caso_Modelo {
    int16_t Tipo;
    double Fina, Grossa;  // mm
    int16_t Orientacao;   // 0 along the page, 1 up it, 2 down it
    const char* Texto;
    double Fracao_X, Fracao_Y;  // of a 600 dpi pixel, the card's place past a whole one
};

const Caso_Modelo Casos[] = {
    {Tipo_Barras::Code39, 0.4, 0.8, 0, "VST04217", 0.13, 0.71},
    {Tipo_Barras::I2x5, 0.3, 0.75, 0, "0123456789", 0.61, 0.05},
    {Tipo_Barras::Code39, 0.35, 0.75, 2, "AB-12 $X", 0.37, 0.52},
    {Tipo_Barras::I2x5, 0.4, 1.0, 1, "90817263", 0.89, 0.33},
    {Tipo_Barras::Code39, 0.45, 1.1, 1, "K/7%Q", 0.25, 0.94},
    {Tipo_Barras::I2x5, 0.5, 1.2, 2, "554433", 0.71, 0.18},
    {Tipo_Barras::Code39, 0.3, 0.6, 0, "ZX9.W", 0.5, 0.5},
    {Tipo_Barras::I2x5, 0.25, 0.6, 2, "13579246", 0.07, 0.66},
};

QByteArray Num(double v) {
    QByteArray s = QByteArray::number(v, 'f', 3);
    while (s.endsWith('0'))
        s.chop(1);
    if (s.endsWith('.'))
        s.chop(1);
    return s;
}

QByteArray Pdf_De_Uma_Pagina(const QByteArray& conteudo) {
    QList<QByteArray> objetos{
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Num(Largura_Pagina) + " " + Num(Altura_Pagina) +
            "] /Contents 4 0 R >>",
        "<< /Length " + QByteArray::number(conteudo.size()) + " >>\nstream\n" + conteudo + "\nendstream"};
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> inicios;
    for (qsizetype i = 0; i < objetos.size(); ++i) {
        inicios.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objetos[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objetos.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype i : inicios)
        pdf += QByteArray::number(i).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objetos.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// The runs of a line of pixels between its first and last dark one, dark and light in turn.
std::vector<int> Corridas(const std::vector<uint8_t>& linha) {
    std::vector<int> corridas;
    const auto escuro = [](uint8_t v) { return v < 128; };
    const auto primeiro = std::find_if(linha.begin(), linha.end(), escuro);
    if (primeiro == linha.end())
        return corridas;
    const auto ultimo = std::find_if(linha.rbegin(), linha.rend(), escuro).base();
    bool atual = true;
    int n = 0;
    for (auto p = primeiro; p != ultimo; ++p) {
        if (escuro(*p) != atual) {
            corridas.push_back(n);
            atual = !atual;
            n = 0;
        }
        ++n;
    }
    corridas.push_back(n);
    return corridas;
}

std::string Lista(const std::vector<int>& v) {
    std::string s;
    for (const int x : v)
        s += std::to_string(x) + " ";
    return s;
}

// A code as the card picture's drawing gives it, at 300 card pixels an inch, its origin 20 pixels
// into the card (at its foot when it runs up).
Barras_Vetoriais Codigo_Desenhado(const Tipo_Codigo_Barras& tipo, int16_t tipoBarras, int16_t orientacao,
                                  const char* texto, double fina, double grossa) {
    const double porMm = 300 / 25.4;
    Barras_Vetoriais b;
    b.Tipo = tipoBarras;
    b.Orientacao = orientacao;
    b.Elementos = tipo.Elementos(tipo.Filtra(QString::fromUtf8(texto)), 0, 0, 0xFFFFFF, grossa * porMm,
                                 fina * porMm, grossa * porMm, fina * porMm);
    for (const Elemento_Barras& e : std::as_const(b.Elementos))
        b.Comprimento = std::max(b.Comprimento, e.X + e.Largura);
    b.Altura = 40;
    b.Origem = QPointF(20, orientacao == 1 ? 20 + b.Comprimento : 20);
    return b;
}

}  // namespace

TEST(ModeloPixels, LarguraPrevistaEAPintadaPelosDoisRasterizadores) {
    ASSERT_FALSE(teste::Executavel("pdftoppm").isEmpty()) << "pdftoppm não instalado (scripts/deps.sh)";
    ASSERT_FALSE(teste::Executavel("gs").isEmpty()) << "Ghostscript não instalado (scripts/deps.sh)";
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const double passo = Passo_Grade_Pdf;
    for (const Caso_Modelo& c : Casos) {
        SCOPED_TRACE(std::string(c.Texto) + " orientação " + std::to_string(c.Orientacao));
        // The code, as the card picture's drawing gives it, on a card at a sub-pixel place.
        const Tipo_Codigo_Barras* tipo = Tipo_Codigo_Barras_De(c.Tipo);
        ASSERT_NE(tipo, nullptr);
        const Barras_Vetoriais b = Codigo_Desenhado(*tipo, c.Tipo, c.Orientacao, c.Texto, c.Fina, c.Grossa);
        Posicao_Cartao_Pagina posicao;
        posicao.X = 10 * passo + c.Fracao_X * 72 / 600;
        posicao.Y = 12 * passo + c.Fracao_Y * 72 / 600;
        posicao.Escala_X = posicao.Escala_Y = Pontos_Por_Pixel_Cartao;
        posicao.Altura_Pagina = Altura_Pagina;
        const QList<Elemento_Barras> laidos = Barras_Na_Pagina(b, posicao);

        // The page: each bar a box in card pixels, and its edges along the code (in grid steps,
        // turned for a code that runs up the page) from the numbers written.
        const bool horizontal = c.Orientacao == 0;
        const int sentido = c.Orientacao == 1 ? -1 : 1;
        QByteArray conteudo = "1 0 0 -1 0 " + Num(Altura_Pagina) + " cm\nq " + Num(posicao.Escala_X) +
                              " 0 0 " + Num(posicao.Escala_Y) + " " + Num(posicao.X) + " " + Num(posicao.Y) +
                              " cm\n0 g\n";
        std::vector<double> bordas;
        for (const Elemento_Barras& e : laidos) {
            if (!e.Barra)
                continue;
            const double de = c.Orientacao == 1 ? b.Origem.y() - e.X - e.Largura
                                                : (horizontal ? b.Origem.x() : b.Origem.y()) + e.X;
            const QByteArray ao = Num(de), largura = Num(e.Largura);
            const QByteArray atraves = Num(horizontal ? b.Origem.y() : b.Origem.x()), altura = Num(b.Altura);
            conteudo += (horizontal ? ao + " " + atraves + " " + largura + " " + altura
                                    : atraves + " " + ao + " " + altura + " " + largura) +
                        " re f\n";
            const double canto = horizontal ? posicao.X : posicao.Y;
            const double a0 = sentido * (canto + ao.toDouble() * Pontos_Por_Pixel_Cartao) / passo;
            const double a1 =
                sentido * (canto + (ao.toDouble() + largura.toDouble()) * Pontos_Por_Pixel_Cartao) / passo;
            bordas.push_back(std::min(a0, a1));
            bordas.push_back(std::max(a0, a1));
        }
        conteudo += "Q\n";
        ASSERT_GE(bordas.size(), 20u);
        // Along the code, bars and the spaces between them in turn.
        std::vector<std::pair<double, double>> barras;
        for (size_t i = 0; i + 1 < bordas.size(); i += 2)
            barras.emplace_back(bordas[i], bordas[i + 1]);
        std::sort(barras.begin(), barras.end());
        std::vector<double> ordenadas;
        QList<Elemento_Grade> elementos;
        for (size_t i = 0; i < barras.size(); ++i) {
            if (i > 0)
                elementos.append({0, false});
            elementos.append({0, true});
            ordenadas.push_back(barras[i].first);
            ordenadas.push_back(barras[i].second);
        }
        const QString pdf = pasta.filePath(QStringLiteral("codigo_%1.pdf").arg(&c - Casos));
        {
            QFile f(pdf);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(Pdf_De_Uma_Pagina(conteudo));
        }
        for (const teste::Rasterizador r : {teste::Rasterizador::Pdftoppm, teste::Rasterizador::Ghostscript})
            for (const int dpi : {150, 300, 600}) {
                // A code too fine for the 150 dpi grid is laid on the 300 dpi one, its edges on
                // lines that lie half a pixel between those at 150 dpi, where no reader reads it.
                if (c.Fina * dpi / 25.4 < Passos_Minimos_Barras)
                    continue;
                SCOPED_TRACE(std::string(teste::Nome_Rasterizador(r)) + " " + std::to_string(dpi) + " dpi");
                const QImage imagem = teste::Renderiza_Pagina_Cinza(r, pdf, 1, dpi, pasta.path());
                ASSERT_FALSE(imagem.isNull());
                // A line across the middle of the bars.
                const double meio =
                    (horizontal ? posicao.Y + (b.Origem.y() + b.Altura / 2) * posicao.Escala_Y
                                : posicao.X + (b.Origem.x() + b.Altura / 2) * posicao.Escala_X) *
                    dpi / 72;
                std::vector<uint8_t> linha;
                const int k = static_cast<int>(meio);
                const int n = horizontal ? imagem.width() : imagem.height();
                for (int j = 0; j < n; ++j)
                    linha.push_back(horizontal ? imagem.constScanLine(k)[j] : imagem.constScanLine(j)[k]);
                std::vector<int> medidas = Corridas(linha);
                if (sentido < 0)
                    std::reverse(medidas.begin(), medidas.end());
                // The model: pdftoppm's lines from the page's top-left corner, Ghostscript's
                // columns from its left edge and its rows from its bottom.
                const int multiplo = dpi / 150;
                Modelo_Pixels modelo;
                modelo.Multiplo = multiplo;
                if (r == teste::Rasterizador::Ghostscript) {
                    modelo.Tipo = Tipo_Renderizador::Tocados;
                    const double linha0 = horizontal ? 0.0 : sentido * Altura_Pagina / passo;
                    modelo.Linha = linha0 - std::floor(linha0 * multiplo) / multiplo;
                }
                std::vector<int> previstas(static_cast<size_t>(elementos.size()));
                modelo.Larguras(elementos.constData(), ordenadas.data(), elementos.size(), previstas.data());
                EXPECT_EQ(medidas, previstas)
                    << "pintadas:  " << Lista(medidas) << "\nprevistas: " << Lista(previstas);
            }
    }
}

// The search's verdicts on a character come from a table each thread keeps: each must be the one
// the readers' rules give, whatever the table already holds for the same widths under another
// rule or multiple, or with other edges outside their bars (a key that left any of them out would
// hand one character's verdict to another, or a verdict reached with the touching renderer's lines
// on the grid's to one reached with them off it). Characters of both kinds round their own widths,
// each judged under every rule of its length, every multiple and both places of those lines, in
// turns and twice.
TEST(ModeloPixels, VereditosGuardadosSaoOsDasRegras) {
    const Regra_Leitura_Barras dois = Tipo_Codigo_Barras_De(25)->Estrutura.Zbar;
    const Regra_Leitura_Barras trinta = Tipo_Codigo_Barras_De(39)->Estrutura.Zbar;
    Regra_Leitura_Barras outra = trinta;  // the same length, another threshold
    outra.Largo_De += 3;
    const Regra_Leitura_Barras* regras[] = {&dois, &trinta, &outra};
    struct Caractere {
        int N;
        int Linhas[11], Foras[12];
        bool Largos[11], Barras[11];
    };
    std::mt19937 sorte(53);
    std::vector<Caractere> caracteres;
    for (int k = 0; k < 300; ++k) {
        Caractere c{};
        c.N = k % 2 ? trinta.Elementos : dois.Elementos;
        for (int j = 0; j < c.N; ++j) {
            c.Largos[j] = sorte() % 3 == 0;
            c.Barras[j] = j % 2 == 0;
            c.Linhas[j] = (c.Largos[j] ? 5 : 2) + static_cast<int>(sorte() % 3) - 1;
        }
        for (int j = 0; j <= c.N; ++j)
            c.Foras[j] = static_cast<int>(sorte() % 2);
        caracteres.push_back(c);
        c.Foras[sorte() % static_cast<unsigned>(c.N + 1)] ^= 1;  // the same widths, one edge moved
        caracteres.push_back(c);
    }
    int julgados = 0, malLidos = 0;
    for (int volta = 0; volta < 2; ++volta)
        for (int multiplo = 0; multiplo <= 2; ++multiplo)
            for (const bool apartadas : {false, true})
                for (const Regra_Leitura_Barras* regra : regras)
                    for (const Caractere& c : caracteres) {
                        if (c.N != regra->Elementos)
                            continue;
                        const int n = c.N;
                        int tocados[11];
                        for (int j = 0; j < n; ++j)
                            tocados[j] = Largura_Tocada(multiplo, c.Linhas[j], c.Barras[j],
                                                        c.Foras[j] + c.Foras[j + 1]);
                        const bool zxing = multiplo != 1 || apartadas;
                        const int esperado =
                            (Zbar_Lido(*regra, c.Linhas, c.Largos, n) ? 0 : Mal_Lido_Zbar) |
                            (zxing && !Zxing_Lido(c.Linhas, c.Largos, c.Barras, n, true) ? Mal_Lido_Zxing
                                                                                         : 0) |
                            (multiplo > 0 && !Caractere_Lido(*regra, tocados, c.Largos, c.Barras, n)
                                 ? Mal_Lido_Tocados
                                 : 0);
                        ASSERT_EQ(Caractere_Na_Busca(*regra, multiplo, apartadas, c.Linhas, c.Foras, c.Largos,
                                                     c.Barras, n),
                                  esperado);
                        ASSERT_EQ(Caractere_Lido_Guardado(*regra, tocados, c.Largos, c.Barras, n),
                                  Caractere_Lido(*regra, tocados, c.Largos, c.Barras, n));
                        ++julgados;
                        malLidos += esperado != 0 ? 1 : 0;
                    }
    // Both verdicts occur, or the comparison shows nothing.
    EXPECT_GT(malLidos, 0);
    EXPECT_LT(malLidos, julgados);
}

// Interleaved 2 of 5 codes of 0.4 mm narrow elements read at 150 dpi (2.36 pixels each) from a
// renderer that paints every pixel a bar touches (Ghostscript): it paints a narrow bar 3 pixels
// and the narrow space after it 2 at most, so each narrow pair runs ahead of its place by a
// quarter of a pixel, and a pair of digits of 0.4/1.1 mm elements by nearly a pixel (41 pixels
// for 40.1). Within the drift only a wide space painted a pixel narrower (5 pixels for 6.48,
// still wide) brings it back; else narrow spaces come out 1 pixel wide, which zbarimg refuses (and
// ZXingReader refuses a start of 3, 1, 4 and 1 pixels). Laid at sub-pixel places, along the page and
// up it, every pair of digits as Ghostscript paints it at 150 dpi reads by both readers' rules,
// and every narrow space takes 2 pixels.
TEST(ModeloPixels, DoisDeCincoDe04mmLidoPeloGhostscriptA150Dpi) {
    struct Caso {
        double Fina, Grossa;  // mm
        int16_t Orientacao;   // 0 along the page, 1 up it
        const char* Texto;
    };
    const Caso casos[] = {
        {0.4, 1.1, 1, "6163073508381051"},
        {0.4, 1.1, 0, "8614365934621621"},
        {0.4, 0.9, 0, "755177"},
        {0.4, 0.9, 1, "355338"},
    };
    const Tipo_Codigo_Barras* tipo = Tipo_Codigo_Barras_De(Tipo_Barras::I2x5);
    ASSERT_NE(tipo, nullptr);
    const Regra_Leitura_Barras& regra = tipo->Estrutura.Zbar;
    const double porMm = 300 / 25.4;
    for (const Caso& c : casos)
        for (const double fracao : {0.0, 0.21, 0.43, 0.67, 0.9}) {
            SCOPED_TRACE(std::string(c.Texto) + " " + std::to_string(c.Grossa) + " mm, orientação " +
                         std::to_string(c.Orientacao) + ", fração " + std::to_string(fracao));
            const Barras_Vetoriais b =
                Codigo_Desenhado(*tipo, Tipo_Barras::I2x5, c.Orientacao, c.Texto, c.Fina, c.Grossa);
            Posicao_Cartao_Pagina posicao;
            posicao.X = 10 * Passo_Grade_Pdf + fracao * Passo_Grade_Pdf;
            posicao.Y = 12 * Passo_Grade_Pdf + fracao * Passo_Grade_Pdf;
            posicao.Escala_X = posicao.Escala_Y = Pontos_Por_Pixel_Cartao;
            posicao.Altura_Pagina = Altura_Pagina;
            const QList<Elemento_Barras> laidos = Barras_Na_Pagina(b, posicao);
            ASSERT_EQ(laidos.size(), b.Elementos.size());
            // Ghostscript's pixels of each bar along the code, [first, end): columns from the
            // page's left edge, rows from its bottom.
            std::vector<std::pair<long, long>> pintadas;
            std::vector<bool> largas;
            for (qsizetype i = 0; i < laidos.size(); ++i) {
                const Elemento_Barras& e = laidos[i];
                if (!e.Barra)
                    continue;
                double v0, v1;
                if (c.Orientacao == 0) {
                    v0 = (posicao.X + (b.Origem.x() + e.X) * posicao.Escala_X) / Passo_Grade_Pdf;
                    v1 = (posicao.X + (b.Origem.x() + e.X + e.Largura) * posicao.Escala_X) / Passo_Grade_Pdf;
                } else {
                    v0 = (Altura_Pagina - posicao.Y - (b.Origem.y() - e.X) * posicao.Escala_Y) /
                         Passo_Grade_Pdf;
                    v1 = (Altura_Pagina - posicao.Y - (b.Origem.y() - e.X - e.Largura) * posicao.Escala_Y) /
                         Passo_Grade_Pdf;
                }
                if (!pintadas.empty()) {
                    double espaco = 0;  // as drawn, between this bar and the one before
                    for (qsizetype j = i - 1; j >= 0 && !b.Elementos[j].Barra; --j)
                        espaco += b.Elementos[j].Largura;
                    largas.push_back(espaco > 1.5 * c.Fina * porMm);
                }
                pintadas.emplace_back(static_cast<long>(std::floor(v0)), static_cast<long>(std::ceil(v1)));
                largas.push_back(b.Elementos[i].Largura > 1.5 * c.Fina * porMm);
            }
            // Bars and the spaces between them in turn: the start's four, pairs of digits of ten,
            // the stop's three.
            std::vector<int> larguras;
            for (size_t k = 0; k < pintadas.size(); ++k) {
                larguras.push_back(static_cast<int>(pintadas[k].second - pintadas[k].first));
                if (k + 1 < pintadas.size())
                    larguras.push_back(static_cast<int>(pintadas[k + 1].first - pintadas[k].second));
            }
            ASSERT_EQ(larguras.size(), largas.size());
            const size_t pares = std::strlen(c.Texto) / 2;
            ASSERT_EQ(larguras.size(), 4 + 10 * pares + 3);
            std::vector<int> espacosDeUm, paresMalLidos;  // narrow spaces of 1 pixel, pairs misread
            for (size_t j = 1; j < larguras.size(); j += 2)
                if (!largas[j] && larguras[j] < 2)
                    espacosDeUm.push_back(static_cast<int>(j));
            bool largos[10], barras[10];
            for (size_t p = 0; p < pares; ++p) {
                const size_t de = 4 + 10 * p;
                for (size_t j = 0; j < 10; ++j) {
                    largos[j] = largas[de + j];
                    barras[j] = j % 2 == 0;
                }
                if (!Caractere_Lido(regra, larguras.data() + de, largos, barras, 10))
                    paresMalLidos.push_back(static_cast<int>(p));
            }
            EXPECT_TRUE(espacosDeUm.empty()) << "espaços estreitos de 1 pixel: " << Lista(espacosDeUm)
                                             << "\nlarguras: " << Lista(larguras);
            EXPECT_TRUE(paresMalLidos.empty())
                << "pares mal lidos: " << Lista(paresMalLidos) << "\nlarguras: " << Lista(larguras);
        }
}

namespace {

// The elements of a Code 39 code of `fina`/`grossa` mm on the 150 dpi grid (in its steps), as the
// page layout hands them to the search: the spaces between two bars as one, each element's
// class, character and gap from the kinds' table.
QList<Elemento_Grade> Grade_Codigo39(const QString& texto, double fina, double grossa) {
    const double passos = 150 / 25.4;
    const Tipo_Codigo_Barras* tipo = Tipo_Codigo_Barras_De(Tipo_Barras::Code39);
    QList<Elemento_Grade> grade;
    for (const Elemento_Barras& e : tipo->Elementos(texto, 0, 0, 0xFFFFFF, grossa, fina, grossa, fina)) {
        if (!e.Barra && !grade.isEmpty() && !grade.last().Barra)
            grade.last().Largura += e.Largura * passos;
        else
            grade.append({e.Largura * passos, e.Barra, false, false, 0});
    }
    for (qsizetype i = 0; i < grade.size(); ++i) {
        grade[i].Largo = grade[i].Largura > 1.5 * fina * passos;
        grade[i].Caractere = tipo->Estrutura.Caractere(i);
        grade[i].Intervalo = tipo->Estrutura.E_Intervalo(i);
    }
    return grade;
}

// A Code 39 laid by Bordas_Do_Codigo on the 150 dpi grid as the page layout lays it, `fracao` of
// a step past a whole one: foreseen to read in every rendering, each element within the tolerance
// of its own width, and each edge within twice the looser drift of its own place (`maisCurto`:
// twice that, of its place in the code as long as it was laid, at most two hundredths shorter
// about its middle).
void Confere_Codigo39_A_150Dpi(const char* texto, double fina, double grossa, double fracao, bool maisCurto) {
    SCOPED_TRACE(std::string(texto) + " a " + std::to_string(fracao));
    const double passos = 150 / 25.4;
    const QList<Elemento_Grade> grade = Grade_Codigo39(QString::fromLatin1(texto), fina, grossa);
    const double inicio = 40 + fracao;
    Limites_Grade limites{Tolerancia_Barras_Mm * passos, Deriva_Barras_Mm * passos};
    limites.Regra = &Tipo_Codigo_Barras_De(Tipo_Barras::Code39)->Estrutura.Zbar;
    const double folgada = Deriva_Folgada_Barras_Mm * passos;
    const QList<double> bordas = Bordas_Do_Codigo(grade, inicio, limites, folgada, 4);
    ASSERT_EQ(bordas.size(), grade.size() + 1);
    EXPECT_EQ(Leitura_Prevista(grade, bordas, limites, 4), 0);
    double comprimento = 0;
    for (const Elemento_Grade& e : grade)
        comprimento += e.Largura;
    const double meio = inicio + comprimento / 2;
    double escala = 1, deriva = 2 * folgada;
    if (maisCurto) {
        escala = (bordas.last() - bordas.first()) / comprimento;
        deriva = 4 * folgada;
        EXPECT_GE(escala, 0.98 - deriva / comprimento);
        EXPECT_LE(escala, 1 + deriva / comprimento);
    }
    double lugar = inicio;
    for (qsizetype i = 0; i < grade.size(); ++i) {
        EXPECT_NEAR(bordas[i], meio + (lugar - meio) * escala, deriva + 1e-9) << i;
        EXPECT_NEAR(bordas[i + 1] - bordas[i], grade[i].Largura, limites.Tolerancia + 1e-9) << i;
        lugar += grade[i].Largura;
    }
}

struct Caso_Codigo39 {
    const char* Texto;
    double Fina, Grossa;
    double Fracao;  // of a step, the code's place past a whole one
};

}  // namespace

// A Code 39 of 0.4/1.2 mm (0.45/1.25 mm) on the 150 dpi grid, where a wide space is two narrow
// ones: Ghostscript there paints every narrow bar 3 pixels, a wide one 7 at least, a narrow space
// 2 at most and a wide one 4 at most (4.72 pixels, 0.27 within the tolerance), so a character and
// the gap after it render 35 pixels against their 35.43, and zbarimg takes a 4-pixel wide space
// as wide only in characters 33 pixels wide: the code falls behind its place by 0.43 pixel a
// character unless a narrow space renders one pixel. Laid at several places, each code is foreseen
// to read in every rendering, its widths within the tolerance and its edges within twice the
// looser drift.
TEST(ModeloPixels, CodigoLargoA150DpiPrevistoLidoComEspacoEstreitoDeUmPixel) {
    // Not listed: UTOLT at 0 and 0.81 of a step, still foreseen misread there in its last
    // character (34 pixels wide) at the code's own length (below).
    for (const Caso_Codigo39& c :
         {Caso_Codigo39{"UTOLT", 0.4, 1.2, 0.27}, Caso_Codigo39{"UTOLT", 0.4, 1.2, 0.5},
          Caso_Codigo39{"V9B-", 0.4, 1.2, 0}, Caso_Codigo39{"V9B-", 0.4, 1.2, 0.27},
          Caso_Codigo39{"V9B-", 0.4, 1.2, 0.5}, Caso_Codigo39{"V9B-", 0.4, 1.2, 0.81},
          Caso_Codigo39{"7", 0.45, 1.25, 0}, Caso_Codigo39{"7", 0.45, 1.25, 0.5}})
        Confere_Codigo39_A_150Dpi(c.Texto, c.Fina, c.Grossa, c.Fracao, false);
}

// The same Code 39 codes of 0.4/1.2 mm where no layout of the code at its own length reads: long
// ones, whose characters each fall 0.43 pixel behind at 150 dpi, more than twice the looser drift
// takes up over a few of them, and short ones at places where the same holds (UTOLT at 0 and 0.81
// of a step). The code laid one or two hundredths shorter about its middle, each element within
// the tolerance of its own width, renders a character and its gap 35 pixels again, and is foreseen
// to read in every rendering.
TEST(ModeloPixels, CodigoLargoA150DpiPrevistoLidoUmPoucoMaisCurto) {
    for (const Caso_Codigo39& c :
         {Caso_Codigo39{"UTOLT", 0.4, 1.2, 0}, Caso_Codigo39{"UTOLT", 0.4, 1.2, 0.81},
          Caso_Codigo39{"1HLDF99937%CE", 0.4, 1.2, 0}, Caso_Codigo39{"1HLDF99937%CE", 0.4, 1.2, 0.43},
          Caso_Codigo39{"26ZAT/91V1BGV", 0.4, 1.2, 0.27}, Caso_Codigo39{"F4UK+SDW/K7AA7GE$", 0.4, 1.2, 0.66},
          Caso_Codigo39{"WUR", 0.4, 1.2, 0.5}, Caso_Codigo39{"Q-J", 0.4, 1.2, 0.12},
          Caso_Codigo39{"35BX8V1Q35", 0.4, 1.2, 0.6}, Caso_Codigo39{"MZVF4HM", 0.4, 1.2, 0.2}})
        Confere_Codigo39_A_150Dpi(c.Texto, c.Fina, c.Grossa, c.Fracao, true);
}

// ZXingReader refuses a character whose two kinds of element are out of proportion before it
// splits narrow from wide: a Code 39 "%" (bars all narrow, three wide spaces) whose narrow bars
// render 2 pixels and its wide spaces 7 (more than three times the widest bar), as pdftoppm
// rendered one turned down a card's page at 300 dpi, which ZXingReader 1.4 did not read. The same
// character with bars of 3 reads, and so does a pair of digits of Interleaved 2 of 5 in the
// proportions of its own widths.
TEST(ModeloPixels, ZxingRecusaBarrasEEspacosForaDeProporcao) {
    const bool barras39[] = {true, false, true, false, true, false, true, false, true};
    const bool percentual[] = {false, false, false, true, false, true, false, true, false};
    const bool barras25[] = {true, false, true, false, true, false, true, false, true, false};
    const bool par[] = {false, false, false, true, true, true, false, false, true, false};
    const struct {
        const char* nome;
        std::vector<int> larguras;
        const bool* largos;
        const bool* barras;
        bool lido;
    } casos[] = {
        {"% de barras 2 e espaços 7", {2, 4, 2, 7, 2, 7, 2, 7, 2}, percentual, barras39, false},
        {"% de barras 3 e espaços 7", {3, 4, 3, 7, 3, 7, 3, 7, 3}, percentual, barras39, true},
        {"par de barras 2 e espaços 7", {2, 4, 2, 7, 5, 7, 2, 4, 5, 4}, par, barras25, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int n = static_cast<int>(c.larguras.size());
        EXPECT_EQ(Zxing_Lido(c.larguras.data(), c.largos, c.barras, n), c.lido);
    }
}

// zbarimg measures edges to a fraction of a pixel, so a narrow element at the very edge of its
// share of the character reads as wide: zbarimg read nothing of a Code 39 "$" of 0.25/0.6 mm turned
// down a card as Ghostscript rendered it at 300 dpi (a narrow bar of 4 pixels in a character of
// 34, narrow by 0.007 of a pixel), which the model had foreseen read. The same code drawn with
// sharp edges reads nothing; with the character a pixel wider (its last narrow space 3), it reads;
// the model foresees both. The start and stop are as that rendering painted them.
TEST(ModeloPixels, ZbarTomaPorLargoUmEstreitoNoLimiteDoCaractere) {
    teste::Confere_Leitores_Instalados();
    const Regra_Leitura_Barras regra = Tipo_Codigo_Barras_De(39)->Estrutura.Zbar;
    const bool dolar[] = {false, true, false, true, false, true, false, false, false};
    const std::vector<int> inicio = {3, 5, 3, 2, 8, 2, 8, 3, 3}, fim = {3, 6, 3, 3, 7, 3, 7, 3, 3};
    const struct {
        const char* nome;
        std::vector<int> larguras;
        bool lido;
    } casos[] = {
        {"barra estreita de 4 em 34", {3, 5, 3, 5, 4, 5, 3, 2, 4}, false},
        {"barra estreita de 4 em 35", {3, 5, 3, 5, 4, 5, 3, 3, 4}, true},
    };
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Zbar_Lido(regra, c.larguras.data(), dolar, 9), c.lido);
        // The code across a white picture, every row alike, with quiet zones of 40 pixels.
        std::vector<int> corridas = inicio;
        corridas.push_back(2);
        corridas.insert(corridas.end(), c.larguras.begin(), c.larguras.end());
        corridas.push_back(2);
        corridas.insert(corridas.end(), fim.begin(), fim.end());
        int largura = 80;
        for (const int w : corridas)
            largura += w;
        QImage imagem(largura, 30, QImage::Format_Grayscale8);
        imagem.fill(255);
        for (int y = 0; y < imagem.height(); ++y) {
            uchar* linha = imagem.scanLine(y);
            int x = 40;
            for (size_t k = 0; k < corridas.size(); x += corridas[k], ++k)
                if (k % 2 == 0)
                    std::memset(linha + x, 0, static_cast<size_t>(corridas[k]));
        }
        const QString arquivo = pasta.filePath(QStringLiteral("dolar.png"));
        ASSERT_TRUE(imagem.save(arquivo));
        EXPECT_EQ(teste::Lidos_Zbar({arquivo}), c.lido ? QStringList{QStringLiteral("$")} : QStringList{});
    }
}

// Ghostscript rounds an edge to a 256th of a pixel before it asks which pixels a bar touches, and
// pdfwrite's rewrite moves edges by a few thousandths of a pixel: an edge of a bar that close to a
// line may render on the line beside it, and the foresight judges it on both.
TEST(ModeloPixels, BordaNoEmpateDoGhostscriptJulgadaNasDuasLinhas) {
    struct Caso {
        Tipo_Renderizador Tipo;
        int Multiplo;
        double Borda;
        bool Inicio;
        int Pixel, Outro;
    } const casos[] = {
        // The end of a bar 0.0019 of a pixel past a line: rounded onto it, the next pixel unpainted.
        {Tipo_Renderizador::Tocados, 1, 10.0019, false, 10, 11},
        // The start of a bar 0.0021 of a pixel before a line: rounded past it, the pixel before painted.
        {Tipo_Renderizador::Tocados, 1, 9.9979, true, 9, 10},
        {Tipo_Renderizador::Tocados, 1, 10.0019, true, 10, 9},
        // 0.003 of a 300 dpi pixel past it, more than a 512th: the next pixel painted, or not.
        {Tipo_Renderizador::Tocados, 2, 5.0015, false, 11, 10},
        // Clear of the line, and sampled pixel centres: one line only.
        {Tipo_Renderizador::Tocados, 1, 10.02, false, 11, 11},
        {Tipo_Renderizador::Tocados, 1, 9.98, true, 9, 9},
        {Tipo_Renderizador::Centros, 1, 10.0019, false, 10, 10},
    };
    // Each edge as the start or the end of a bar 5.3 steps wide (its other edge clear of every
    // line), between two spaces.
    const Elemento_Grade espacoBarraEspaco[] = {{3, false}, {5.3, true}, {3, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.Borda);
        const Modelo_Pixels modelo{c.Tipo, c.Multiplo, 0};
        const double inicio = c.Inicio ? c.Borda : c.Borda - 5.3;
        const double bordas[] = {inicio - 3, inicio, inicio + 5.3, inicio + 8.3};
        const int k = c.Inicio ? 1 : 2;
        int larguras[3], desvios[4];
        const bool empate = modelo.Larguras(espacoBarraEspaco, bordas, 3, larguras, desvios);
        EXPECT_EQ(modelo.Pixel(c.Borda, c.Inicio), c.Pixel);
        EXPECT_EQ(modelo.Pixel(c.Borda, c.Inicio) + desvios[k], c.Outro);
        EXPECT_EQ(empate, c.Outro != c.Pixel);
    }

    // A Code 39 "QC" of 0.5/1.35 mm turned down an A4 landscape sheet, as the 300-dpi printer's file
    // laid it (its wide spaces two narrow ones, as the kinds' table draws them; grid steps of
    // 150 dpi): the end of the stop's second wide bar lay 0.0019 steps past a line of Ghostscript's
    // on the sheet (595 points high, its lines 0.583 of a step off the grid's), which is where they
    // lie on the paper a queue turns the sheet onto clockwise too. There Ghostscript painted the
    // pixel beside it, and the wide space after it 4 pixels beside narrow bars of 4: zbarimg read
    // nothing. The layout was foreseen to read.
    const double n = 2.957041, N = 2 * n, B = 7.970987;
    QList<Elemento_Grade> grade;
    const Tipo_Codigo_Barras* tipo = Tipo_Codigo_Barras_De(Tipo_Barras::Code39);
    for (const char c : std::string("nnNnnBnBnnnnnnnnnBNBnBnBnnNnnnnnNnnBnBnnn")) {
        const qsizetype i = grade.size();
        const double largura = c == 'n' ? n : c == 'N' ? N : B;
        grade.append({largura, i % 2 == 1, largura > 1.5 * n, tipo->Estrutura.E_Intervalo(i),
                      tipo->Estrutura.Caractere(i)});
    }
    const QList<double> bordas = {
        130.093295017, 133.050336292, 135.99,        142.01, 144.99,        148.01,        155.99,
        159.01,        166.99,        170.01,        172.99, 176.01,        178.99,        182.01,
        184.99,        188.01,        190.981439513, 193.88, 201.585239063, 207.233573582, 214.99,
        218.01,        225.99,        229.01,        236.99, 240.01,        242.99,        249.01,
        251.99,        255.01,        257.99,        260.88, 263.571293243, 269.219627762, 271.99,
        275.01,        282.99,        286.01,        293.99, 297.01,        299.99,        303.0};
    ASSERT_EQ(bordas.size(), grade.size() + 1);
    const double passos = 150 / 25.4;
    Limites_Grade limites{Tolerancia_Barras_Mm * passos, Deriva_Barras_Mm * passos};
    limites.Regra = &tipo->Estrutura.Zbar;
    limites.Linha_Toque = 595 / Passo_Grade_Pdf;
    limites.Linha_Toque_Virada = 0;
    limites.Linha_Centros_Virada = limites.Linha_Toque;
    EXPECT_GT(Leitura_Prevista(grade, bordas, limites, 4), 0);

    // Laid again, it is laid clear of that, or judged on both lines.
    bool lido = false;
    limites.Tolerancia_Virada = Tolerancia_Virada_Barras_Mm * passos;
    const QList<double> novas =
        Bordas_Do_Codigo(grade, bordas.first(), limites, Deriva_Folgada_Barras_Mm * passos, 4, &lido);
    ASSERT_EQ(novas.size(), grade.size() + 1);
    EXPECT_TRUE(lido);
    EXPECT_EQ(Leitura_Prevista(grade, novas, limites, 4), 0);
}
