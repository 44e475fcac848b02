// Printed to a PDF file, every barcode of every cell of a sheet (codes along the card and turned
// both ways) decodes with both zbarimg and ZXingReader from renderings by pdftoppm and by
// Ghostscript at 300 and 600 dpi (and at 150 dpi when its narrow elements are wide enough,
// Menor_Fina), over a background picture and over white; codes that nearly fill their box are drawn at the
// widths the card gives their bars and spaces, stay inside the box, and decode from the same renderings.
// Printed through the paged device a printer gets (a QPdfWriter at 300 dpi standing for a 300-dpi
// printer), the same sheets and codes decode from both renderers at the printer's own 300 dpi. And
// a card in the PDF, scaled by a reader, stays within the colours of its own card picture (no dark fringe
// round what is drawn over the background).

#include "designer/model/Objeto_Cartao.h"
#include "designer/print/Cartao_Renderizado.h"
#include "designer/print/Motor_Impressao.h"
#include "designer/print/Regras_Camadas.h"
#include "designer/print/Saida_Paginada.h"
#include "designer/print/Saida_Pdf.h"
#include "designer/render/BufferTexto.h"
#include "designer/render/Camadas_Cartao.h"
#include "designer/render/DesenhoBarras.h"
#include "designer/render/Renderizador_Cartao.h"
#include "support/FakeServicos.h"
#include "test_impressao_apoio.h"
#include "test_pdf_apoio.h"

#include <gtest/gtest.h>
#include <QLinearGradient>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTransform>
#include <QtMath>
#include <algorithm>

using namespace vestrel;
using namespace vestrel::teste;

namespace {

QPageLayout A4_Sem_Margens() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

// The renderings the printed codes are read from: both renderers at 150, 300 and 600 dpi.
const std::pair<Rasterizador, int> Leituras[] = {
    {Rasterizador::Pdftoppm, 150},    {Rasterizador::Pdftoppm, 300},    {Rasterizador::Pdftoppm, 600},
    {Rasterizador::Ghostscript, 150}, {Rasterizador::Ghostscript, 300}, {Rasterizador::Ghostscript, 600},
};

// The narrowest elements (mm) a rendering must read. At 150 dpi a pixel is 0.17 mm: codes of
// 0.3 mm elements and wider where pixels are painted by how much a bar covers them, of 0.4 mm
// and wider where every pixel a bar touches is painted (each bar up to a pixel wider on each
// side); at 300 and 600 dpi, all.
float Menor_Fina(Rasterizador r, int dpi) {
    if (dpi > 150)
        return 0;
    return r == Rasterizador::Pdftoppm ? 0.3f : 0.4f;
}

// A barcode of the person's number at a design box (screen pixels of the 85 x 54 mm card).
struct Codigo {
    const char* nome;
    int16_t funcao;
    int16_t digitos;
    float fina, grossa;  // mm
    QRect caixa;
    const char* formatoZbar;
    const char* formatoZxing;
    int16_t orientacao = Orientacao_Texto::Horizontal;  // the box is the code's box on the card
};

const Codigo Codigos[] = {
    {"Code 39 0,25/0,6", Tipo_Barras::Code39, 8, 0.25f, 0.6f, QRect(16, 10, 160, 40), "CODE-39", "Code39"},
    {"Code 39 0,5/1,0", Tipo_Barras::Code39, 6, 0.5f, 1.0f, QRect(16, 78, 215, 40), "CODE-39", "Code39"},
    {"2 de 5 intercalado", Tipo_Barras::I2x5, 10, 0.25f, 0.6f, QRect(16, 146, 130, 40), "I2/5", "ITF"},
    // Turned codes, whose bars' edges lie along the page's rows (counted from the top by pdftoppm,
    // from the bottom by Ghostscript).
    {"2 de 5 sobe", Tipo_Barras::I2x5, 6, 0.25f, 0.5f, QRect(258, 8, 26, 186), "I2/5", "ITF",
     Orientacao_Texto::Sobe},
    {"Code 39 desce", Tipo_Barras::Code39, 4, 0.4f, 0.8f, QRect(292, 8, 26, 186), "CODE-39", "Code39",
     Orientacao_Texto::Desce},
};

Objeto_Cartao Objeto_Barras(const Codigo& c) {
    Objeto_Cartao o;
    o.Tipo = Tipo_Objeto::CAMPO;
    o.Numero_Campo = 1;  // numero
    o.Funcao = c.funcao;
    o.Digitos = c.digitos;
    o.X = static_cast<int16_t>(c.caixa.x());
    o.Y = static_cast<int16_t>(c.caixa.y());
    o.Largura = static_cast<int16_t>(c.caixa.width());
    o.Altura = static_cast<int16_t>(c.caixa.height());
    o.Orientacao = c.orientacao;
    o.Cor_Barra = 0;
    o.Cor_Espaco = 0xFFFFFF;
    o.Barra_Fina = o.Espaco_Fino = c.fina;
    o.Barra_Grossa = o.Espaco_Grosso = c.grossa;
    o.Espessura = 1;
    o.Fonte = o.Fonte_Texto = QStringLiteral("Arial");
    o.Tamanho_Fonte = o.Tamanho_Fonte_Texto = 9;
    return o;
}

// A light background picture with some texture, as card backgrounds are.
QImage Fundo_Cartao() {
    QImage f(1004, 638, QImage::Format_RGB32);
    QPainter p(&f);
    QLinearGradient g(0, 0, 1004, 638);
    g.setColorAt(0, QColor(235, 242, 255));
    g.setColorAt(1, QColor(190, 210, 245));
    p.fillRect(f.rect(), g);
    p.setPen(QPen(QColor(170, 190, 230), 3));
    for (int x = -600; x < 1004; x += 40)
        p.drawLine(x, 638, x + 600, 0);
    return f;
}

// Where a sheet is printed: the PDF file printer, or the paged device of a printer at its
// resolution, whose page is read at that resolution only.
struct Destino_Folha {
    const char* nome;
    int dpiDispositivo;  // 0: the PDF file printer
    bool Le(int dpi) const { return dpiDispositivo == 0 || dpi == dpiDispositivo; }
};
const Destino_Folha Destinos[] = {{"ArquivoPdf", 0}, {"Impressora300", 300}};

// Prints through the destination into `pdf`, on A4 pages without margins.
template <class Imprime_Em>
void Imprime_No_Destino(const Destino_Folha& destino, const QString& pdf, Imprime_Em imprime) {
    if (destino.dpiDispositivo > 0) {
        QPdfWriter escritor(pdf);
        escritor.setResolution(destino.dpiDispositivo);
        escritor.setPageLayout(A4_Sem_Margens());
        Saida_Paginada saida(escritor);
        imprime(static_cast<Saida_Impressao&>(saida));
        saida.Encerra();
    } else {
        Saida_Pdf saida(pdf, A4_Sem_Margens());
        imprime(static_cast<Saida_Impressao&>(saida));
        saida.Encerra();
    }
}

// Prints people 1..10 with the card through the engine into `saida`.
void Imprime(Cartao& cartao, Saida_Impressao& saida) {
    Renderizador_Cartao renderizador;
    Cartao_Renderizado fonte(cartao, renderizador);
    Motor_Impressao motor;
    Parametros_Impressao par;
    par.Modelo_Papel = cartao.Modelo_Papel;
    par.Quem = Quem_Imprimir::Todos;
    Pessoas_Teste pessoas({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const Resultado_Impressao r = motor.Imprimir_Cartao(fonte, pessoas, par, saida);
    ASSERT_TRUE(r.Feita()) << r.Mensagem_Erro().toStdString();
    ASSERT_EQ(r.Celulas, 10);
}

class LeituraBarras : public ::testing::TestWithParam<std::tuple<bool, Destino_Folha, Rasterizador>> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Confere_Leitores_Instalados());
        cartao.Lado = QStringLiteral("F");
        cartao.Modelo_Papel = Grava_Modelo(dir.path(), modelo);
        if (std::get<0>(GetParam()))
            cartao.Fundo = Fundo_Cartao();
        for (const Codigo& c : Codigos)
            cartao.Acrescenta_Objeto(Objeto_Barras(c));
    }

    FakeServicos svc;
    QTemporaryDir dir;
    Modelo_Papel modelo = Modelo_Crachas();
    Cartao cartao;
};

TEST_P(LeituraBarras, TodosOsCodigosDaFolhaLidosPelosDoisLeitores) {
    const Destino_Folha& destino = std::get<1>(GetParam());
    const Rasterizador deste = std::get<2>(GetParam());
    const QString pdf = dir.filePath(QStringLiteral("cartoes.pdf"));
    ASSERT_NO_FATAL_FAILURE(
        Imprime_No_Destino(destino, pdf, [&](Saida_Impressao& saida) { Imprime(cartao, saida); }));
    for (const auto& [rasterizador, dpi] : Leituras) {
        if (!destino.Le(dpi) || rasterizador != deste)
            continue;
        SCOPED_TRACE(std::string(Nome_Rasterizador(rasterizador)) + " " + std::to_string(dpi) + " dpi");
        const QImage pagina = Renderiza_Pagina_Cinza(rasterizador, pdf, 1, dpi, dir.path());
        ASSERT_FALSE(pagina.isNull());
        const double px = dpi / 25.4;
        const double mmPorDesenho = 85.0 / Pixels_Tela(85);
        // Each code cut out with 4 mm of quiet zone on each side, one file per code.
        QStringList arquivos, esperados;
        int pessoa = 0;
        for (int linha = 1; linha <= modelo.Linhas; ++linha)
            for (int coluna = 1; coluna <= modelo.Colunas; ++coluna) {
                ++pessoa;
                const QPointF canto = Posicao_Celula(modelo, {linha, coluna}, false);
                for (const Codigo& c : Codigos) {
                    if (c.fina < Menor_Fina(rasterizador, dpi) - 1e-4f)
                        continue;
                    // A turned code's box holds its quiet zones; it is read turned upright.
                    const bool horizontal = c.orientacao == Orientacao_Texto::Horizontal;
                    const QRectF mm(canto.x() + c.caixa.x() * mmPorDesenho - (horizontal ? 4 : 0),
                                    canto.y() + c.caixa.y() * mmPorDesenho,
                                    c.caixa.width() * mmPorDesenho + (horizontal ? 8 : 0),
                                    c.caixa.height() * mmPorDesenho);
                    const QRect recorte(qRound(mm.x() * px), qRound(mm.y() * px), qRound(mm.width() * px),
                                        qRound(mm.height() * px));
                    const QString arquivo = dir.filePath(QStringLiteral("c%1_%2_%3_%4.png")
                                                             .arg(Nome_Rasterizador(rasterizador))
                                                             .arg(dpi)
                                                             .arg(pessoa)
                                                             .arg(c.funcao * 100 + c.digitos));
                    const QImage codigo = pagina.copy(recorte).transformed(
                        QTransform().rotate(horizontal                               ? 0
                                            : c.orientacao == Orientacao_Texto::Sobe ? 90
                                                                                     : -90));
                    ASSERT_TRUE(codigo.save(arquivo));
                    arquivos << arquivo;
                    esperados << QString::number(pessoa).rightJustified(c.digitos, QLatin1Char('0'));
                }
            }

        const QStringList zxing = Lidos_ZXing(
            {QStringLiteral("-1"), QStringLiteral("-format"), QStringLiteral("Code39,ITF")}, arquivos);
        for (int i = 0; i < arquivos.size(); ++i)
            EXPECT_EQ(zxing[i], esperados[i])
                << "ZXingReader " << QFileInfo(arquivos[i]).fileName().toStdString();

        // zbarimg reads the files one after the other, one code each.
        for (int i = 0; i < arquivos.size(); i += 10) {
            const QStringList lote = arquivos.mid(i, 10);
            EXPECT_EQ(Lidos_Zbar(lote), esperados.mid(i, 10))
                << "zbarimg a partir de " << QFileInfo(lote.first()).fileName().toStdString();
        }
    }
}

// Each renderer a case of its own, so they run side by side.
const Rasterizador Rasterizadores[] = {Rasterizador::Pdftoppm, Rasterizador::Ghostscript};

std::string Nome_Rasterizador_Caso(Rasterizador r) {
    return r == Rasterizador::Pdftoppm ? "Pdftoppm" : "Ghostscript";
}

INSTANTIATE_TEST_SUITE_P(Fundo, LeituraBarras,
                         ::testing::Combine(::testing::Values(false, true), ::testing::ValuesIn(Destinos),
                                            ::testing::ValuesIn(Rasterizadores)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) ? "ComFundo" : "SemFundo") +
                                    (std::get<1>(info.param).dpiDispositivo ? std::get<1>(info.param).nome
                                                                            : "") +
                                    "_" + Nome_Rasterizador_Caso(std::get<2>(info.param));
                         });

// The filled boxes a page of a PDF file draws (its content and the forms it draws), in mm from
// the page's top-left corner.
QList<QRectF> Retangulos_Pdf(const QString& arquivo, int pagina = 1) {
    const double porMm = 72.0 / 25.4;
    QList<QRectF> retangulos;
    for (const QRectF& r : Caixas_Preenchidas(arquivo, pagina).caixas)
        retangulos << QRectF(r.x() / porMm, r.y() / porMm, r.width() / porMm, r.height() / porMm);
    return retangulos;
}

// The runs of dark pixels along row y of a picture between x0 and x1, as [first, end) pixels.
QList<QPair<int, int>> Barras_Na_Linha(const QImage& img, int y, int x0, int x1) {
    QList<QPair<int, int>> barras;
    for (int x = std::max(0, x0); x < std::min(img.width(), x1); ++x)
        if (qGray(img.pixel(x, y)) < 128) {
            if (!barras.isEmpty() && barras.last().second == x)
                barras.last().second = x + 1;
            else
                barras.append({x, x + 1});
        }
    return barras;
}

// Keeps the card picture the engine hands a preview (its bars drawn into it).
struct Saida_Previa_Copia final : Saida_Impressao {
    void Prepara(bool, bool) override {}
    QSizeF Pagina_mm() const override { return QSizeF(210, 297); }
    void Nova_Folha(int64_t) override {}
    void Desenha_Cartao(const QImage& c, const QRectF&) override { cartao = c.copy(); }
    void Termina() override {}
    bool E_Previa() const override { return true; }
    QImage cartao;
};

// Codes that nearly fill a 206 x 44 box: every pair of widths with the longest text that fits
// the box in the card picture and one character (one pair of digits) less, both symbologies, on
// one large card printed once. In the PDF's own drawing every bar and every space between two
// bars is as wide as the card's drawing makes it (a Code 39 wide space two narrow ones) within
// 0.05 mm, the code lies inside its box and is within 2 % as long as the code of the preview's
// card picture, whose bars and spaces are their widths within one of its pixels; and each code
// decodes with both readers from both renderers at 300 and 600 dpi, and at 150 dpi when its
// narrow elements are wide enough (Menor_Fina).
class BarrasNaCaixa : public ::testing::TestWithParam<std::tuple<Destino_Folha, Rasterizador>> {};

TEST_P(BarrasNaCaixa, CodigosQueQuaseEnchemACaixaCabemNelaESaoLidos) {
    const Destino_Folha& destino = std::get<0>(GetParam());
    const Rasterizador deste = std::get<1>(GetParam());
    ASSERT_NO_FATAL_FAILURE(Confere_Leitores_Instalados());
    FakeServicos svc;
    QTemporaryDir dir;
    Modelo_Papel modelo;
    modelo.Linhas = modelo.Colunas = 1;
    modelo.Largura = 190;
    modelo.Altura = 260;
    modelo.Margem_Esquerda = 10;
    modelo.Margem_Superior = 10;
    Cartao cartao;
    cartao.Lado = QStringLiteral("F");
    cartao.Largura_Cartao = 190;
    cartao.Altura_Cartao = 260;
    cartao.Modelo_Papel = Grava_Modelo(dir.path(), modelo);
    const QSize tamanho = Tamanho_Cartao_Impressao(modelo);
    const double escala = tamanho.width() / double(Pixels_Tela(190));
    const double escalaY = tamanho.height() / double(Pixels_Tela(260));
    const double mmPorDesenho = 190.0 / Pixels_Tela(190);
    const double mmPorPixel = 190.0 / tamanho.width();  // of the card picture
    const int numero = 97531;

    struct Larguras {
        float fina, grossa;
    };
    const Larguras larguras[] = {{0.25f, 0.5f}, {0.25f, 0.6f}, {0.3f, 0.6f}, {0.35f, 0.7f},
                                 {0.4f, 0.8f},  {0.45f, 0.9f}, {0.5f, 1.0f}};
    struct Caso {
        Codigo codigo;
        QString esperado;
        QList<double> larguras;  // bars and the spaces between them as the card draws them, in mm
    };
    QList<Caso> casos;
    for (const Larguras& l : larguras)
        for (const int16_t funcao : {Tipo_Barras::Code39, Tipo_Barras::I2x5}) {
            const bool c39 = funcao == Tipo_Barras::Code39;
            // The elements as the card's drawing makes them (wide widths across, narrow ones down).
            const double fina = Mm_Para_Pixels(l.fina) * escalaY, grossa = Mm_Para_Pixels(l.grossa) * escala;
            auto elementos = [&](const QString& t) {
                return c39 ? Elementos_Codigo39(t, 0, 0, 0xFFFFFF, grossa, fina, grossa, fina)
                           : Elementos_2de5(t, 0, 0, 0xFFFFFF, grossa, fina, grossa, fina);
            };
            // The longest text whose code fits the box's length in the card picture.
            auto comprimento = [&](int n) {
                const QList<Elemento_Barras> e = elementos(QString(n, QLatin1Char('0')));
                return e.last().X + e.last().Largura;
            };
            const int passo = c39 ? 1 : 2;
            int n = passo;
            while (comprimento(n + passo) <= std::round(206 * escala))
                n += passo;
            for (int digitos : {n, n - passo}) {
                const int i = static_cast<int>(casos.size());
                Codigo c{"",
                         funcao,
                         static_cast<int16_t>(digitos),
                         l.fina,
                         l.grossa,
                         QRect(60 + (i % 2) * 326, 20 + (i / 2) * 66, 206, 44),
                         c39 ? "CODE-39" : "I2/5",
                         c39 ? "Code39" : "ITF"};
                const QString texto = QString::number(numero).rightJustified(digitos, QLatin1Char('0'));
                // From the first bar to the last: each bar, and the spaces between two bars as one.
                QList<double> mm;
                bool espaco = false;
                for (const Elemento_Barras& e : elementos(texto)) {
                    if (e.Barra) {
                        mm << e.Largura * mmPorPixel;
                        espaco = false;
                    } else if (!mm.isEmpty()) {
                        if (espaco)
                            mm.last() += e.Largura * mmPorPixel;
                        else
                            mm << e.Largura * mmPorPixel;
                        espaco = true;
                    }
                }
                if (espaco)
                    mm.removeLast();  // the closing box
                casos.append({c, texto, mm});
                cartao.Acrescenta_Objeto(Objeto_Barras(c));
            }
        }
    ASSERT_EQ(casos.size(), 28);
    // The case met in use is in the table: 11 characters of Code 39 at 0,3/0,6 mm fill the box.
    ASSERT_EQ(casos[8].codigo.digitos, 11);

    Renderizador_Cartao renderizador;
    Cartao_Renderizado fonte(cartao, renderizador);
    Motor_Impressao motor;
    Parametros_Impressao par;
    par.Modelo_Papel = cartao.Modelo_Papel;
    // The card picture the preview shows.
    Saida_Previa_Copia previa;
    {
        Pessoas_Teste pessoas({numero});
        const Resultado_Impressao r = motor.Imprimir_Cartao(fonte, pessoas, par, previa);
        ASSERT_TRUE(r.Feita()) << r.Mensagem_Erro().toStdString();
        ASSERT_EQ(previa.cartao.size(), tamanho);
    }
    const QString pdf = dir.filePath(QStringLiteral("barras.pdf"));
    ASSERT_NO_FATAL_FAILURE(Imprime_No_Destino(destino, pdf, [&](Saida_Impressao& saida) {
        Pessoas_Teste pessoas({numero});
        const Resultado_Impressao r = motor.Imprimir_Cartao(fonte, pessoas, par, saida);
        ASSERT_TRUE(r.Feita()) << r.Mensagem_Erro().toStdString();
    }));
    const QList<QRectF> retangulos = Retangulos_Pdf(pdf);
    ASSERT_FALSE(retangulos.isEmpty());

    auto nomeDe = [](const Codigo& c) {
        return QStringLiteral("%1 %2/%3 mm, %4 caracteres")
            .arg(c.funcao == Tipo_Barras::Code39 ? "Code 39" : "2 de 5")
            .arg(c.fina)
            .arg(c.grossa)
            .arg(c.digitos)
            .toStdString();
    };
    for (const Caso& caso : std::as_const(casos)) {
        const Codigo& c = caso.codigo;
        const std::string nome = nomeDe(c);
        SCOPED_TRACE(nome);
        const QRectF caixaMm(10 + c.caixa.x() * mmPorDesenho, 10 + c.caixa.y() * mmPorDesenho,
                             c.caixa.width() * mmPorDesenho, c.caixa.height() * mmPorDesenho);
        // The PDF's bars of this box, left to right, all inside the box.
        QList<QRectF> barras;
        for (const QRectF& r : retangulos)
            if (caixaMm.adjusted(-2, -2, 2, 2).contains(r.center()))
                barras << r;
        std::sort(barras.begin(), barras.end(),
                  [](const QRectF& a, const QRectF& b) { return a.x() < b.x(); });
        ASSERT_EQ(barras.size() * 2 - 1, caso.larguras.size());
        EXPECT_GE(barras.first().left(), caixaMm.left() - 1e-3);
        EXPECT_LE(barras.last().right(), caixaMm.right() + 1e-3);
        // Across the code the card picture puts the box on its whole pixels.
        for (const QRectF& r : std::as_const(barras)) {
            EXPECT_GE(r.top(), caixaMm.top() - mmPorPixel);
            EXPECT_LE(r.bottom(), caixaMm.bottom() + mmPorPixel);
        }
        QList<double> naPagina;
        for (qsizetype k = 0; k < barras.size(); ++k) {
            naPagina << barras[k].width();
            if (k + 1 < barras.size())
                naPagina << barras[k + 1].left() - barras[k].right();
        }
        for (qsizetype k = 0; k < naPagina.size(); ++k) {
            EXPECT_GE(naPagina[k], caso.larguras[k] - 0.05) << (k % 2 ? "espaço " : "barra ") << k;
            EXPECT_LE(naPagina[k], caso.larguras[k] + 0.05) << (k % 2 ? "espaço " : "barra ") << k;
        }

        // The preview's code along the box's middle row: the same bars, each edge within one of
        // its pixels, so every width within two.
        const int linha = qRound(c.caixa.center().y() * escalaY);
        const QList<QPair<int, int>> daPrevia = Barras_Na_Linha(
            previa.cartao, linha, qFloor(c.caixa.left() * escala) - 4, qCeil(c.caixa.right() * escala) + 4);
        ASSERT_EQ(daPrevia.size() * 2 - 1, caso.larguras.size());
        QList<double> previaMm;
        for (qsizetype k = 0; k < daPrevia.size(); ++k) {
            previaMm << (daPrevia[k].second - daPrevia[k].first) * mmPorPixel;
            if (k + 1 < daPrevia.size())
                previaMm << (daPrevia[k + 1].first - daPrevia[k].second) * mmPorPixel;
        }
        for (qsizetype k = 0; k < previaMm.size(); ++k) {
            EXPECT_GE(previaMm[k], caso.larguras[k] - 2 * mmPorPixel) << "prévia " << k;
            EXPECT_LE(previaMm[k], caso.larguras[k] + 2 * mmPorPixel) << "prévia " << k;
        }
        const double comprimentoPrevia = (daPrevia.last().second - daPrevia.first().first) * mmPorPixel;
        const double comprimentoPagina = barras.last().right() - barras.first().left();
        EXPECT_NEAR(comprimentoPagina, comprimentoPrevia, 0.02 * comprimentoPrevia);
    }

    for (const auto& [rasterizador, dpi] : Leituras) {
        if (!destino.Le(dpi) || rasterizador != deste)
            continue;
        SCOPED_TRACE(std::string(Nome_Rasterizador(rasterizador)) + " " + std::to_string(dpi) + " dpi");
        const QImage pagina = Renderiza_Pagina_Cinza(rasterizador, pdf, 1, dpi, dir.path());
        ASSERT_FALSE(pagina.isNull());
        const double px = dpi / 25.4;
        QStringList arquivos, esperados;
        for (qsizetype k = 0; k < casos.size(); ++k) {
            const Codigo& c = casos[k].codigo;
            if (c.fina < Menor_Fina(rasterizador, dpi) - 1e-4f)
                continue;
            const QRectF caixaMm(10 + c.caixa.x() * mmPorDesenho, 10 + c.caixa.y() * mmPorDesenho,
                                 c.caixa.width() * mmPorDesenho, c.caixa.height() * mmPorDesenho);
            // The code with 4 mm of quiet zone on each side.
            const QRect recorte(qRound((caixaMm.x() - 4) * px), qRound(caixaMm.y() * px),
                                qRound((caixaMm.width() + 8) * px), qRound(caixaMm.height() * px));
            const QString arquivo = dir.filePath(QStringLiteral("b%1_%2_%3_%4.png")
                                                     .arg(Nome_Rasterizador(rasterizador))
                                                     .arg(dpi)
                                                     .arg(k)
                                                     .arg(c.digitos));
            ASSERT_TRUE(pagina.copy(recorte).save(arquivo));
            arquivos << arquivo;
            esperados << casos[k].esperado;
        }
        const QStringList zxing = Lidos_ZXing(
            {QStringLiteral("-1"), QStringLiteral("-format"), QStringLiteral("Code39,ITF")}, arquivos);
        for (int i = 0; i < arquivos.size(); ++i)
            EXPECT_EQ(zxing[i], esperados[i])
                << "ZXingReader " << QFileInfo(arquivos[i]).fileName().toStdString();
        for (int i = 0; i < arquivos.size(); ++i)
            EXPECT_EQ(Lidos_Zbar({arquivos[i]}), QStringList{esperados[i]})
                << "zbarimg " << QFileInfo(arquivos[i]).fileName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Destinos, BarrasNaCaixa,
                         ::testing::Combine(::testing::ValuesIn(Destinos),
                                            ::testing::ValuesIn(Rasterizadores)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).nome) + "_" +
                                    Nome_Rasterizador_Caso(std::get<1>(info.param));
                         });

// On the card's own page and on A4 sheets, portrait and landscape, in both columns, the edges
// along the code of the bars of codes laid along the card, turned up and turned down lie as
// clear of the pixel lines of both renderers as a code along the card does, at the resolution
// the code is laid on (the coarsest of 150, 300 and 600 dpi on which its narrow elements take
// Passos_Minimos_Barras pixels): at least 0.03 of a pixel off every line of Ghostscript, which
// counts its rows from the page's bottom, and within 0.45 of a pixel of a line of pdftoppm, which
// counts them from the top (clear of its pixels' centres). An A4 page is 842 points high, 3508⅓
// pixels at 300 dpi.
TEST(SaidaPdfCartao, BarrasViradasLongeDasLinhasDosDoisRasterizadores) {
    FakeServicos svc;
    QTemporaryDir dir;
    Modelo_Papel soCartao;
    soCartao.Linhas = soCartao.Colunas = 1;
    soCartao.Largura = 85;
    soCartao.Altura = 54;
    Modelo_Papel folhaA4 = Modelo_Crachas();
    folhaA4.Linhas = 2;
    QPageLayout paisagem = A4_Sem_Margens();
    paisagem.setOrientation(QPageLayout::Landscape);
    struct Folha {
        const char* nome;
        QPageLayout pagina;
        Modelo_Papel modelo;
    };
    const Folha folhas[] = {
        {"cartão",
         QPageLayout(QPageSize(QSizeF(85, 54), QPageSize::Millimeter), QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter),
         soCartao},
        {"A4 retrato", A4_Sem_Margens(), folhaA4},
        {"A4 paisagem", paisagem, folhaA4},
    };
    // Each width both ways and along the card.
    QList<Codigo> codigos;
    int x = 180;
    for (const Codigo& base : {Codigos[3], Codigos[4]}) {
        Codigo c = base;
        c.orientacao = Orientacao_Texto::Horizontal;
        c.caixa = QRect(16, codigos.isEmpty() ? 10 : 100, 150, 40);
        codigos << c;
        for (const int16_t orientacao : {Orientacao_Texto::Sobe, Orientacao_Texto::Desce}) {
            c.orientacao = orientacao;
            c.caixa = QRect(x, 8, 26, 186);
            x += 34;  // apart: a code drawn over by another object is not laid on the page
            codigos << c;
        }
    }
    const double mmPorDesenho = 85.0 / Pixels_Tela(85);
    constexpr double Arredondamento = 4e-3;  // pixels: the file's numbers are written to 0.001
    for (const Folha& folha : folhas) {
        SCOPED_TRACE(folha.nome);
        Cartao cartao;
        cartao.Lado = QStringLiteral("F");
        cartao.Modelo_Papel = Grava_Modelo(dir.path(), folha.modelo);
        for (const Codigo& c : std::as_const(codigos))
            cartao.Acrescenta_Objeto(Objeto_Barras(c));
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(QString::fromUtf8(folha.nome)));
        {
            Saida_Pdf saida(pdf, folha.pagina);
            Imprime(cartao, saida);
            saida.Encerra();
        }
        const QList<QRectF> retangulos = Retangulos_Pdf(pdf);
        const double altura = folha.pagina.fullRect(QPageLayout::Point).height();  // as the file gives it
        const double pontosPorMm = 72.0 / 25.4;
        for (int linha = 1; linha <= folha.modelo.Linhas; ++linha)
            for (int coluna = 1; coluna <= folha.modelo.Colunas; ++coluna) {
                const QPointF canto = Posicao_Celula(folha.modelo, {linha, coluna}, false);
                for (const Codigo& c : std::as_const(codigos)) {
                    SCOPED_TRACE(QStringLiteral("célula %1,%2, %3 %4/%5 mm, orientação %6")
                                     .arg(linha)
                                     .arg(coluna)
                                     .arg(c.formatoZxing)
                                     .arg(c.fina)
                                     .arg(c.grossa)
                                     .arg(c.orientacao)
                                     .toStdString());
                    int dpi = 150;
                    while (dpi < 600 && c.fina / 25.4 * dpi < Passos_Minimos_Barras)
                        dpi *= 2;
                    const QRectF caixa(canto.x() + c.caixa.x() * mmPorDesenho,
                                       canto.y() + c.caixa.y() * mmPorDesenho, c.caixa.width() * mmPorDesenho,
                                       c.caixa.height() * mmPorDesenho);
                    const bool horizontal = c.orientacao == Orientacao_Texto::Horizontal;
                    double menorGs = 1, maiorPdftoppm = 0;
                    int barras = 0;
                    for (const QRectF& r : retangulos) {
                        if (!caixa.contains(r.center()))
                            continue;
                        ++barras;
                        const double bordas[] = {horizontal ? r.left() : r.top(),
                                                 horizontal ? r.right() : r.bottom()};
                        for (const double borda : bordas) {
                            // In pixels from the left, or from the top and from the bottom.
                            const double deCima = borda * pontosPorMm * dpi / 72;
                            const double deBaixo =
                                horizontal ? deCima : (altura - borda * pontosPorMm) * dpi / 72;
                            menorGs = std::min(menorGs, std::abs(deBaixo - std::round(deBaixo)));
                            maiorPdftoppm = std::max(maiorPdftoppm, std::abs(deCima - std::round(deCima)));
                        }
                    }
                    EXPECT_GT(barras, 10);
                    EXPECT_GE(menorGs, 0.03 - Arredondamento);
                    EXPECT_LE(maiorPdftoppm, 0.45 + Arredondamento);
                }
            }
    }
}

// Hands the cards on to the PDF writer and keeps a copy of each card picture with its cell.
struct Saida_Com_Copia final : Saida_Impressao {
    explicit Saida_Com_Copia(Saida_Pdf& p) : pdf(p) {}
    void Prepara(bool paisagem, bool duplex) override { pdf.Prepara(paisagem, duplex); }
    QSizeF Pagina_mm() const override { return pdf.Pagina_mm(); }
    void Nova_Folha(int64_t n) override { pdf.Nova_Folha(n); }
    void Desenha_Cartao(const QImage& cartao, const QRectF& mm) override {
        cartoes.append({cartao.copy(), mm});
        pdf.Desenha_Cartao(cartao, mm);
    }
    void Desenha_Cartao_Sobre_Fundo(const QImage& cartao, const QRectF& mm, const QImage& fundo) override {
        cartoes.append({cartao.copy(), mm});
        pdf.Desenha_Cartao_Sobre_Fundo(cartao, mm, fundo);
    }
    void Termina() override { pdf.Termina(); }
    Camadas_Cartao* Camadas() override { return pdf.Camadas(); }

    Saida_Pdf& pdf;
    QList<QPair<QImage, QRectF>> cartoes;
};

// A card over a patterned background, rendered at 300 dpi where a reader scales and smooths the
// pictures: every pixel lies within the colours of the card picture's pixels round the same
// spot (as smoothing the whole card picture gives), give or take a rounding step. A hidden pixel
// that showed through at a mask edge (a dark fringe round a text) would fall outside. The
// barcodes are left out: their bars are drawn at their own widths, not the card picture's.
TEST(SaidaPdfCartao, NadaEscondidoEscureceAsBordas) {
    FakeServicos svc;
    QTemporaryDir dir;
    Modelo_Papel modelo = Modelo_Crachas();
    Cartao cartao;
    cartao.Lado = QStringLiteral("F");
    cartao.Modelo_Papel = Grava_Modelo(dir.path(), modelo);
    cartao.Fundo = Fundo_Cartao();
    Objeto_Cartao titulo;
    titulo.Tipo = Tipo_Objeto::TEXTO;
    titulo.X = 10;
    titulo.Y = 8;
    titulo.Largura = 300;
    titulo.Altura = 24;
    titulo.Texto = QStringLiteral("CARTÃO DE IDENTIFICAÇÃO");
    titulo.Fonte_Texto = QStringLiteral("Arial");
    titulo.Tamanho_Fonte_Texto = 12;
    titulo.Negrito_Texto = -1;
    titulo.Fundo_Transparente = 1;
    titulo.Espessura = 1;
    cartao.Acrescenta_Objeto(titulo);
    Objeto_Cartao numero = titulo;  // a transparent field: its text sits straight on the background
    numero.Tipo = Tipo_Objeto::CAMPO;
    numero.Numero_Campo = 1;
    numero.Texto.clear();
    numero.Y = 40;
    numero.Fonte = QStringLiteral("Arial");
    numero.Tamanho_Fonte = 14;
    cartao.Acrescenta_Objeto(numero);
    Objeto_Cartao moldura = numero;  // an opaque framed field: a white box with a frame
    moldura.Fundo_Transparente = 0;
    moldura.Tipo_Moldura = 2;
    moldura.Y = 70;
    moldura.Altura = 34;
    moldura.Texto = QStringLiteral("Número");
    cartao.Acrescenta_Objeto(moldura);
    Codigo c = Codigos[0];
    c.caixa.moveTop(130);
    cartao.Acrescenta_Objeto(Objeto_Barras(c));

    const QString pdf = dir.filePath(QStringLiteral("cartoes.pdf"));
    Saida_Pdf escritor(pdf, A4_Sem_Margens());
    Saida_Com_Copia saida(escritor);
    Imprime(cartao, saida);
    escritor.Encerra();
    ASSERT_EQ(saida.cartoes.size(), 10);

    constexpr int Dpi = 300;
    const QImage pagina = Renderiza_Pagina(pdf, 1, Dpi, dir.path());
    ASSERT_FALSE(pagina.isNull());
    const double px = Dpi / 25.4;
    const double mmPorDesenho = 85.0 / Pixels_Tela(85);
    int foraDaFaixa = 0;
    QString primeiro;
    for (int k = 0; k < 2; ++k) {  // the first row of the sheet
        const QImage& fonte = saida.cartoes[k].first;
        const QRectF mm = saida.cartoes[k].second;
        const double porPixelX = fonte.width() / mm.width();  // card-picture pixels per mm
        const double porPixelY = fonte.height() / mm.height();
        const QRectF barrasMm(mm.x() + c.caixa.x() * mmPorDesenho - 0.5,
                              mm.y() + c.caixa.y() * mmPorDesenho - 0.5, c.caixa.width() * mmPorDesenho + 1,
                              c.caixa.height() * mmPorDesenho + 1);
        for (int y = qCeil(mm.top() * px) + 2; y < qFloor(mm.bottom() * px) - 2; ++y)
            for (int x = qCeil(mm.left() * px) + 2; x < qFloor(mm.right() * px) - 2; ++x) {
                const QPointF pontoMm((x + 0.5) / px, (y + 0.5) / px);
                if (barrasMm.contains(pontoMm))
                    continue;
                // The card-picture pixels round the spot (one more on each side for the engines'
                // own rounding of where a pixel's centre lies).
                const int fx = qFloor((pontoMm.x() - mm.x()) * porPixelX - 0.5);
                const int fy = qFloor((pontoMm.y() - mm.y()) * porPixelY - 0.5);
                int menor[3] = {255, 255, 255}, maior[3] = {0, 0, 0};
                for (int j = std::max(0, fy - 1); j <= std::min(fonte.height() - 1, fy + 2); ++j)
                    for (int i = std::max(0, fx - 1); i <= std::min(fonte.width() - 1, fx + 2); ++i) {
                        const QRgb q = fonte.pixel(i, j);
                        const int v[3] = {qRed(q), qGreen(q), qBlue(q)};
                        for (int n = 0; n < 3; ++n) {
                            menor[n] = std::min(menor[n], v[n]);
                            maior[n] = std::max(maior[n], v[n]);
                        }
                    }
                const QRgb p = pagina.pixel(x, y);
                const int v[3] = {qRed(p), qGreen(p), qBlue(p)};
                for (int n = 0; n < 3; ++n)
                    if (v[n] < menor[n] - 6 || v[n] > maior[n] + 6) {
                        if (primeiro.isEmpty())
                            primeiro = QStringLiteral("cartão %1, pixel %2,%3: %4 fora de %5..%6")
                                           .arg(k + 1)
                                           .arg(x)
                                           .arg(y)
                                           .arg(v[n])
                                           .arg(menor[n])
                                           .arg(maior[n]);
                        ++foraDaFaixa;
                        break;
                    }
            }
    }
    EXPECT_EQ(foraDaFaixa, 0) << "primeiro: " << primeiro.toStdString();
}

}  // namespace
