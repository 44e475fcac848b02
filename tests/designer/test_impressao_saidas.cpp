// What a card puts on a page is the same whatever the output: printed to a PDF file and to a
// paged device (the output a printer gets, over a PDF writer at 300 dpi and a printer writing PDF
// at 600 dpi on a landscape page, with a printer's margins), a code alone, a code with its number's text
// 1 mm under it, a code whose transparent text box reaches into its box, two turned codes 1 mm
// apart and a code partly covered by an opaque box drawn after it are all laid as vector bars
// (they read from the page with its pictures left out) and decode with both readers from both
// renderers at 300 dpi; where the later box covers the bars the page is as white as the preview
// shows it; and the photo is a picture of its own at its printed size.

#include "core/Pessoa.h"
#include "designer/model/Objeto_Cartao.h"
#include "designer/print/Cartao_Renderizado.h"
#include "designer/print/Motor_Impressao.h"
#include "designer/print/Saida_Paginada.h"
#include "designer/print/Saida_Pdf.h"
#include "designer/render/Camadas_Cartao.h"
#include "designer/render/Renderizador_Cartao.h"
#include "support/FakeServicos.h"
#include "test_impressao_apoio.h"
#include "test_pdf_apoio.h"

#include <gtest/gtest.h>
#include <QLinearGradient>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTransform>
#include <memory>

using namespace vestrel;
using namespace vestrel::teste;

namespace {

constexpr int Numero = 97531;
const QString Esperado = QStringLiteral("097531");
constexpr int Dpi = 300;

// A printer's page: A4 with margins, which the paged devices round to their pixels.
QPageLayout Pagina_Impressora() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(6.35, 4.23, 6.35, 4.23),
                       QPageLayout::Millimeter);
}

// A barcode of the person's number (six characters, 0.3/0.6 mm) at a design box.
Objeto_Cartao Codigo(int16_t funcao, QRect caixa, int16_t orientacao = Orientacao_Texto::Horizontal) {
    Objeto_Cartao o;
    o.Tipo = Tipo_Objeto::CAMPO;
    o.Numero_Campo = 1;  // numero
    o.Funcao = funcao;
    o.Digitos = 6;
    o.X = static_cast<int16_t>(caixa.x());
    o.Y = static_cast<int16_t>(caixa.y());
    o.Largura = static_cast<int16_t>(caixa.width());
    o.Altura = static_cast<int16_t>(caixa.height());
    o.Orientacao = orientacao;
    o.Cor_Espaco = 0xFFFFFF;
    o.Barra_Fina = o.Espaco_Fino = 0.3f;
    o.Barra_Grossa = o.Espaco_Grosso = 0.6f;
    o.Espessura = 1;
    o.Fonte = o.Fonte_Texto = QStringLiteral("Arial");
    o.Tamanho_Fonte = o.Tamanho_Fonte_Texto = 9;
    return o;
}

// The person's number as text in a design box.
Objeto_Cartao Texto_Numero(QRect caixa, bool transparente) {
    Objeto_Cartao o = Codigo(0, caixa);
    o.Funcao = 0;
    o.Fundo_Transparente = transparente ? 1 : 0;
    return o;
}

// A code as the test reads it: its design box, its direction and its layout's name.
struct Codigo_Lido {
    const char* nome;
    QRect caixa;
    int16_t orientacao = Orientacao_Texto::Horizontal;
};

// The layouts, one card: a code alone; one with its number 1 mm (4 design pixels) under it; one
// whose transparent number box starts 1 mm inside its box (its letters below the bars); two
// turned Interleaved 2 of 5 codes 1 mm apart; one under an opaque white box, drawn after it, over
// the top third of its bars.
const Codigo_Lido Lidos[] = {
    {"sozinho", QRect(150, 20, 160, 38)},
    {"texto 1 mm abaixo", QRect(150, 90, 160, 38)},
    {"caixa transparente sobre a caixa", QRect(150, 170, 160, 38)},
    {"primeiro de dois virados", QRect(360, 20, 30, 190), Orientacao_Texto::Sobe},
    {"segundo de dois virados", QRect(394, 20, 30, 190), Orientacao_Texto::Sobe},
    {"coberto em cima", QRect(150, 250, 160, 38)},
};
const QRect Caixa_Branca(140, 248, 180, 14);  // over the top of the last code's bars

Cartao Cartao_Das_Disposicoes(const QString& pasta, const Modelo_Papel& modelo) {
    Cartao cartao;
    cartao.Lado = QStringLiteral("F");
    cartao.Largura_Cartao = modelo.Largura;
    cartao.Altura_Cartao = modelo.Altura;
    cartao.Modelo_Papel = Grava_Modelo(pasta, modelo);
    cartao.Acrescenta_Objeto(Foto_90x120());
    cartao.Acrescenta_Objeto(Codigo(Tipo_Barras::Code39, Lidos[0].caixa));
    cartao.Acrescenta_Objeto(Codigo(Tipo_Barras::Code39, Lidos[1].caixa));
    cartao.Acrescenta_Objeto(Texto_Numero(QRect(150, 132, 160, 20), false));
    cartao.Acrescenta_Objeto(Codigo(Tipo_Barras::Code39, Lidos[2].caixa));
    cartao.Acrescenta_Objeto(Texto_Numero(QRect(150, 204, 160, 30), true));
    cartao.Acrescenta_Objeto(Codigo(Tipo_Barras::I2x5, Lidos[3].caixa, Lidos[3].orientacao));
    cartao.Acrescenta_Objeto(Codigo(Tipo_Barras::I2x5, Lidos[4].caixa, Lidos[4].orientacao));
    cartao.Acrescenta_Objeto(Codigo(Tipo_Barras::Code39, Lidos[5].caixa));
    Objeto_Cartao branca = Texto_Numero(Caixa_Branca, false);
    branca.Tipo = Tipo_Objeto::TEXTO;
    branca.Texto.clear();
    cartao.Acrescenta_Objeto(branca);
    return cartao;
}

// A photo of 240 x 320 pixels with something in it.
bool Grava_Foto(const QString& arquivo) {
    QImage foto(240, 320, QImage::Format_RGB32);
    QPainter p(&foto);
    QLinearGradient g(0, 0, 240, 320);
    g.setColorAt(0, QColor(200, 150, 120));
    g.setColorAt(1, QColor(60, 80, 140));
    p.fillRect(foto.rect(), g);
    p.setBrush(QColor(240, 220, 200));
    p.drawEllipse(60, 60, 120, 160);
    p.end();
    return foto.save(arquivo, "JPEG", 90);
}

// The outputs: a PDF file, and the paged device of a printer over a PDF writer and over a
// printer writing PDF, whose page the run turns to landscape.
enum class Tipo_Saida { Arquivo_Pdf, Escritor_Pdf, Impressora_Pdf };
struct Saida_Teste {
    const char* nome;
    Tipo_Saida tipo;
    int dpi;
    bool paisagem = false;
};
const Saida_Teste Saidas[] = {
    {"arquivo PDF", Tipo_Saida::Arquivo_Pdf, 0},
    {"QPdfWriter 300 dpi", Tipo_Saida::Escritor_Pdf, 300},
    {"QPrinter PDF 600 dpi, paisagem", Tipo_Saida::Impressora_Pdf, 600, true},
};

// Prints the card for the person into `pdf` through the output; gives the corner of the
// printable area on the page, in mm, as that output places it.
QPointF Imprime(const Saida_Teste& s, Cartao& cartao, const QString& fotos, const QString& pdf) {
    Renderizador_Cartao renderizador;
    renderizador.Pasta_Fotos = fotos;
    Cartao_Renderizado fonte(cartao, renderizador);
    Motor_Impressao motor;
    Parametros_Impressao par;
    par.Modelo_Papel = cartao.Modelo_Papel;
    Pessoas_Teste pessoas({Numero});
    const QPageLayout pagina = Pagina_Impressora();
    Resultado_Impressao r;
    QPageLayout folha = pagina;  // as the run turns it
    folha.setOrientation(s.paisagem ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPointF canto = folha.paintRect(QPageLayout::Millimeter).topLeft();
    if (s.tipo == Tipo_Saida::Arquivo_Pdf) {
        Saida_Pdf saida(pdf, pagina);
        r = motor.Imprimir_Cartao(fonte, pessoas, par, saida);
        saida.Encerra();
    } else {
        std::unique_ptr<QPagedPaintDevice> dispositivo;
        if (s.tipo == Tipo_Saida::Escritor_Pdf) {
            auto escritor = std::make_unique<QPdfWriter>(pdf);
            escritor->setResolution(s.dpi);
            dispositivo = std::move(escritor);
        } else {
            auto impressora = std::make_unique<QPrinter>(QPrinter::HighResolution);
            impressora->setOutputFormat(QPrinter::PdfFormat);
            impressora->setOutputFileName(pdf);
            impressora->setResolution(s.dpi);
            dispositivo = std::move(impressora);
        }
        dispositivo->setPageLayout(pagina);
        // The device puts the printable area's corner on its whole pixels.
        canto = QPointF(folha.paintRectPixels(s.dpi).topLeft()) * 25.4 / s.dpi;
        Saida_Paginada saida(*dispositivo);
        r = motor.Imprimir_Cartao(fonte, pessoas, par, saida);
        saida.Encerra();
    }
    EXPECT_TRUE(r.Feita()) << r.Mensagem_Erro().toStdString();
    EXPECT_EQ(r.Celulas, 1);
    return canto;
}

// The page rendered in grey by Ghostscript with its pictures left out: what is drawn as vectors.
QImage Pagina_Sem_Imagens(const QString& pdf, const QString& pasta) {
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("vetores.png"));
    Roda(Executavel("gs"),
         {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
          QStringLiteral("-dSAFER"), QStringLiteral("-dFILTERIMAGE"), QStringLiteral("-sDEVICE=pnggray"),
          QStringLiteral("-r%1").arg(Dpi), QStringLiteral("-sOutputFile=") + arquivo, pdf});
    return Le_Imagem_Pagina(arquivo).convertToFormat(QImage::Format_Grayscale8);
}

// The pictures of a PDF as pdfimages lists them: "<width>x<height> <encoding>".
QStringList Imagens_Pdf(const QString& pdf) {
    QStringList imagens;
    const QStringList linhas = Roda(Executavel("pdfimages"), {QStringLiteral("-list"), pdf})
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& l : linhas.mid(2)) {
        const QStringList c = l.simplified().split(QLatin1Char(' '));
        if (c.size() > 8)
            imagens << c[3] + QLatin1Char('x') + c[4] + QLatin1Char(' ') + c[8];
    }
    return imagens;
}

// The number of dark runs along row y of a grey picture between x0 and x1.
int Barras_Na_Linha(const QImage& img, int y, int x0, int x1) {
    int barras = 0;
    bool escuro = false;
    for (int x = std::max(0, x0); x < std::min(img.width(), x1); ++x) {
        const bool e = qGray(img.pixel(x, y)) < 128;
        barras += e && !escuro;
        escuro = e;
    }
    return barras;
}

class SaidasImpressao : public ::testing::TestWithParam<Saida_Teste> {};

TEST_P(SaidasImpressao, CodigosEmBarrasVetoriaisLidosEFotoAParte) {
    ASSERT_NO_FATAL_FAILURE(Confere_Leitores_Instalados());
    ASSERT_FALSE(Executavel("pdfimages").isEmpty()) << "pdfimages não instalado (scripts/deps.sh)";
    const Saida_Teste& s = GetParam();
    FakeServicos svc;
    QTemporaryDir dir;
    ASSERT_TRUE(Grava_Foto(Caminho_Foto(dir.path(), Numero, 1)));
    Modelo_Papel modelo;
    modelo.Linhas = modelo.Colunas = 1;
    modelo.Largura = 190;
    modelo.Altura = 90;
    modelo.Margem_Esquerda = 8;
    modelo.Margem_Superior = 12;
    modelo.Paisagem = s.paisagem ? 1 : 0;
    Cartao cartao = Cartao_Das_Disposicoes(dir.path(), modelo);
    const QString pdf = dir.filePath(QStringLiteral("cartao.pdf"));
    const QPointF canto =
        Imprime(s, cartao, dir.path(), pdf) + QPointF(modelo.Margem_Esquerda, modelo.Margem_Superior);
    ASSERT_FALSE(HasFailure());
    const double mmPorDesenho = 190.0 / Pixels_Tela(190);
    const double px = Dpi / 25.4;
    auto naPagina = [&](const QRect& caixa) {  // a design box in pixels of the page
        return QRectF((canto.x() + caixa.x() * mmPorDesenho) * px,
                      (canto.y() + caixa.y() * mmPorDesenho) * px, caixa.width() * mmPorDesenho * px,
                      caixa.height() * mmPorDesenho * px);
    };

    // Each code cut out with 4 mm of quiet zone along it, and read by both readers.
    auto leCodigos = [&](const QImage& pagina, const QString& nome) {
        QStringList arquivos;
        for (const Codigo_Lido& c : Lidos) {
            const bool horizontal = c.orientacao == Orientacao_Texto::Horizontal;
            const double margem = 4 * px;
            const QRect recorte = naPagina(c.caixa)
                                      .adjusted(horizontal ? -margem : 0, horizontal ? 0 : -margem,
                                                horizontal ? margem : 0, horizontal ? 0 : margem)
                                      .toRect();
            const QString arquivo = dir.filePath(QStringLiteral("%1_%2.png").arg(nome).arg(arquivos.size()));
            ASSERT_TRUE(
                pagina.copy(recorte).transformed(QTransform().rotate(horizontal ? 0 : 90)).save(arquivo));
            arquivos << arquivo;
        }
        const QStringList zxing = Lidos_ZXing(
            {QStringLiteral("-1"), QStringLiteral("-format"), QStringLiteral("Code39,ITF")}, arquivos);
        for (qsizetype i = 0; i < arquivos.size(); ++i) {
            EXPECT_EQ(zxing[i], Esperado) << "ZXingReader, " << Lidos[i].nome;
            EXPECT_EQ(Lidos_Zbar({arquivos[i]}), QStringList{Esperado}) << "zbarimg, " << Lidos[i].nome;
        }
    };
    // Where the white box lies over the bars (a pixel inside its edges), nothing dark.
    auto confereCoberto = [&](const QImage& pagina) {
        const QRectF branca = naPagina(Caixa_Branca.intersected(Lidos[5].caixa));
        int escuros = 0;
        for (int y = qCeil(branca.top()) + 1; y < qFloor(branca.bottom()) - 1; ++y)
            for (int x = qCeil(branca.left()) + 1; x < qFloor(branca.right()) - 1; ++x)
                escuros += qGray(pagina.pixel(x, y)) < 128;
        EXPECT_EQ(escuros, 0) << "barras sob a caixa branca";
    };

    for (const Rasterizador r : {Rasterizador::Pdftoppm, Rasterizador::Ghostscript}) {
        SCOPED_TRACE(Nome_Rasterizador(r));
        const QImage pagina = Renderiza_Pagina_Cinza(r, pdf, 1, Dpi, dir.path());
        ASSERT_FALSE(pagina.isNull());
        leCodigos(pagina, QString::fromLatin1(Nome_Rasterizador(r)));
        confereCoberto(pagina);
    }

    // Without its pictures the page still holds every code: the bars are vectors, and the
    // covered part is left out of them, not hidden under the white box.
    {
        SCOPED_TRACE("sem imagens");
        const QImage vetores = Pagina_Sem_Imagens(pdf, dir.path());
        ASSERT_FALSE(vetores.isNull());
        leCodigos(vetores, QStringLiteral("vetores"));
        confereCoberto(vetores);
        // The transparent box that reaches into the code's box paints nothing over its bars: they
        // run to the bottom of the code's box as in its middle.
        const QRectF caixa = naPagina(Lidos[2].caixa);
        const int meio =
            Barras_Na_Linha(vetores, qRound(caixa.center().y()), qFloor(caixa.left()), qCeil(caixa.right()));
        EXPECT_GT(meio, 20);
        EXPECT_EQ(Barras_Na_Linha(vetores, qRound(caixa.bottom() - 0.5 * px), qFloor(caixa.left()),
                                  qCeil(caixa.right())),
                  meio);
    }

    // Along each code the bars' edges lie on the page's pixel grid at 150 dpi, where the narrow
    // elements take 1.77 pixels: within 0.45 of a pixel of its lines (clear of the pixels' centres,
    // for renderers that sample them), and at least 0.03 of a pixel off the lines of renderers
    // that count their rows from the page's bottom (the page height the file gives, 842 or 595 points).
    {
        const Caixas_Pagina pagina = Caixas_Preenchidas(pdf);
        ASSERT_GT(pagina.altura, 0);
        constexpr double Arredondamento = 4e-3;  // the file's numbers are written to 0.001 point
        const double dpiGrade = 150;
        for (const Codigo_Lido& c : Lidos) {
            SCOPED_TRACE(c.nome);
            const QRectF caixaPontos(naPagina(c.caixa).topLeft() * 72 / Dpi,
                                     naPagina(c.caixa).size() * 72 / Dpi);
            const bool horizontal = c.orientacao == Orientacao_Texto::Horizontal;
            double menorDeBaixo = 1, maiorDeCima = 0;
            int barras = 0;
            for (const QRectF& r : pagina.caixas) {
                if (!caixaPontos.contains(r.center()))
                    continue;
                ++barras;
                for (const double borda :
                     {horizontal ? r.left() : r.top(), horizontal ? r.right() : r.bottom()}) {
                    const double deCima = borda * dpiGrade / 72;
                    const double deBaixo = horizontal ? deCima : (pagina.altura - borda) * dpiGrade / 72;
                    menorDeBaixo = std::min(menorDeBaixo, std::abs(deBaixo - std::round(deBaixo)));
                    maiorDeCima = std::max(maiorDeCima, std::abs(deCima - std::round(deCima)));
                }
            }
            EXPECT_GT(barras, 10);
            EXPECT_LE(maiorDeCima, 0.45 + Arredondamento);
            EXPECT_GE(menorDeBaixo, 0.03 - Arredondamento);
        }
    }

    // The photo is a picture of its own (JPEG), at its size in the card picture.
    const QSize tamanho = Tamanho_Cartao_Impressao(modelo);
    const QSize foto(qRound(90.0 * tamanho.width() / Pixels_Tela(190)),
                     qRound(120.0 * tamanho.height() / Pixels_Tela(90)));
    const QStringList imagens = Imagens_Pdf(pdf);
    bool achou = false;
    for (const QString& i : imagens) {
        const QStringList partes = i.split(QLatin1Char(' '));
        const QStringList wh = partes[0].split(QLatin1Char('x'));
        achou = achou || (partes[1] == QLatin1String("jpeg") && std::abs(wh[0].toInt() - foto.width()) <= 1 &&
                          std::abs(wh[1].toInt() - foto.height()) <= 1);
    }
    EXPECT_TRUE(achou) << "foto " << foto.width() << "x" << foto.height() << " em "
                       << imagens.join(QStringLiteral("; ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Saidas, SaidasImpressao, ::testing::ValuesIn(Saidas), [](const auto& info) {
    switch (info.param.tipo) {
        case Tipo_Saida::Arquivo_Pdf:
            return std::string("ArquivoPdf");
        case Tipo_Saida::Escritor_Pdf:
            return std::string("EscritorPdf300");
        default:
            return std::string("ImpressoraPdf600Paisagem");
    }
});

}  // namespace

namespace {

// A transparent text box, the text in black at 16 points.
Objeto_Cartao Texto_Transparente(QRect caixa, const QString& texto) {
    Objeto_Cartao o = Texto_Numero(caixa, true);
    o.Tipo = Tipo_Objeto::TEXTO;
    o.Texto = texto;
    o.Tamanho_Fonte_Texto = 16;
    return o;
}

// What an object drawn after a code takes of its bars is what it paints over the code's area,
// not its box: the pixels of a serial number's letters over the bars (drawn once per card: the
// serial goes up by one a card), the whole of an opaque white box even over white spaces, and
// nothing of a transparent box whose letters lie outside the code.
TEST(CamadasCartao, ObjetoDepoisDoCodigoCobreSoOQuePinta) {
    FakeServicos svc;
    const QRect caixaCodigo(20, 20, 160, 38);
    Objeto_Cartao serial = Texto_Transparente(QRect(40, 20, 120, 38), QString());
    serial.Funcao = Funcao_Texto::Serial;
    serial.Cor = 100;  // start
    serial.Texto_Ate = QStringLiteral("1");
    serial.Tamanho_Fonte = 0;  // digits: as they come
    Objeto_Cartao branca = Texto_Numero(QRect(20, 20, 120, 12), false);
    branca.Tipo = Tipo_Objeto::TEXTO;
    branca.Texto.clear();
    struct Caso {
        const char* nome;
        Objeto_Cartao depois;
        int cartoes;
    };
    const Caso casos[] = {
        {"número serial sobre as barras", serial, 2},
        {"caixa branca opaca", branca, 1},
        // Its letters centred in the 60 pixels below the code's last 4.
        {"caixa transparente que só encosta",
         Texto_Transparente(QRect(20, 54, 160, 64), QStringLiteral("ABC")), 1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Cartao lado;
        lado.Acrescenta_Objeto(Codigo(Tipo_Barras::Code39, caixaCodigo));
        lado.Acrescenta_Objeto(caso.depois);
        Renderizador_Cartao r;
        Camadas_Cartao camadas;
        r.Camadas = &camadas;
        r.Escala_X = r.Escala_Y = 2;
        r.Inicio_Execucao(1);
        const Registro_Mapa pessoa({{QStringLiteral("numero"), Numero}});
        for (int k = 0; k < caso.cartoes; ++k) {
            QImage cartao = Renderizador_Cartao::Nova_Imagem_Cartao(700, 450);
            ASSERT_TRUE(r.Desenha_Lado(cartao, lado, false, true, pessoa));
            const Camadas_Lado entrada = camadas.Retira(cartao);
            ASSERT_EQ(entrada.Barras.size(), 1);  // the code is laid as bars
            const Barras_Vetoriais& b = entrada.Barras.first();
            const QRect area = Area_Barras(b);
            EXPECT_EQ(area, QRect(40, 40, 320, 76));
            // The card's pixels that are not white in the code's area (what was painted there),
            // in runs along its rows.
            QRegion pintado;
            int escuros = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right();) {
                    int fim = x;
                    while (fim <= area.right() && (cartao.pixel(fim, y) & 0xFFFFFF) != 0xFFFFFF)
                        ++fim;
                    if (fim > x)
                        pintado += QRect(x, y, fim - x, 1);
                    escuros += fim - x;
                    x = fim + 1;
                }
            if (caso.depois.Fundo_Transparente) {
                EXPECT_TRUE(b.Coberto.xored(pintado).isEmpty());
                if (caso.depois.Texto.isEmpty()) {  // the serial: its letters over the bars
                    EXPECT_GT(escuros, 100);
                    EXPECT_LT(escuros, area.width() * area.height() / 4);
                }
            } else {
                EXPECT_TRUE(pintado.isEmpty());
                EXPECT_TRUE(b.Coberto.xored(QRegion(QRect(40, 40, 240, 24))).isEmpty());
            }
        }
        if (caso.cartoes == 2) {
            EXPECT_EQ(r.Serial(), 102);  // 100 and 101 printed
        }
    }
}

// An object that only abuts a code's box, in design pixels, takes none of its bars, though the
// card picture rounds both boxes to whole pixels and the two share the card row or column between
// them: at 2.3 card pixels a design pixel a code 122 design pixels long takes 281 rows from row 46
// (its box ends at 326.6), and a box that starts where it ends takes row 326 too. The output drew
// the code's first bar, which lies on that row, cut short there (a gap in the bar that readers
// counted as two elements more). A box that reaches one design pixel into the code still covers it.
TEST(CamadasCartao, CaixaQueSoEncostaNoCodigoNaoCortaSuasBarras) {
    FakeServicos svc;
    struct Caso {
        const char* nome;
        QRect codigo;
        int16_t orientacao;
        QRect caixa;  // an opaque white box, drawn after the code
        bool cobre;
    };
    const Caso casos[] = {
        {"sobe, caixa abaixo do início", QRect(20, 20, 38, 122), Orientacao_Texto::Sobe,
         QRect(20, 142, 38, 10), false},
        {"desce, caixa acima do início", QRect(20, 23, 38, 121), Orientacao_Texto::Desce,
         QRect(20, 14, 38, 9), false},
        {"deitado, caixa à esquerda do início", QRect(23, 20, 121, 38), Orientacao_Texto::Horizontal,
         QRect(14, 20, 9, 38), false},
        {"deitado, caixa à direita do fim", QRect(20, 20, 122, 38), Orientacao_Texto::Horizontal,
         QRect(142, 20, 10, 38), false},
        {"sobe, caixa que entra um pixel", QRect(20, 20, 38, 122), Orientacao_Texto::Sobe,
         QRect(20, 141, 38, 10), true},
    };
    QImage cinza(700, 450, QImage::Format_RGB32);
    cinza.fill(QColor(128, 128, 128));
    const Registro_Mapa pessoa({{QStringLiteral("numero"), Numero}});
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Objeto_Cartao caixa = Texto_Numero(caso.caixa, false);
        caixa.Tipo = Tipo_Objeto::TEXTO;
        caixa.Texto.clear();
        Cartao lado;
        lado.Acrescenta_Objeto(Codigo(Tipo_Barras::I2x5, caso.codigo, caso.orientacao));
        lado.Acrescenta_Objeto(caixa);
        Renderizador_Cartao r;
        Camadas_Cartao camadas;
        r.Camadas = &camadas;
        r.Escala_X = r.Escala_Y = 2.3;
        r.Inicio_Execucao(1);
        QImage cartao = Renderizador_Cartao::Nova_Imagem_Cartao(700, 450);
        ASSERT_TRUE(r.Desenha_Lado(cartao, lado, false, true, pessoa));
        const Camadas_Lado entrada = camadas.Retira(cartao);
        ASSERT_EQ(entrada.Barras.size(), 1);
        const Barras_Vetoriais& b = entrada.Barras.first();
        // The box alone over a grey card paints white pixels in the code's area: the row or
        // column the two share.
        const QRect area = Area_Barras(b);
        Cartao so;
        so.Fundo = cinza;
        so.Acrescenta_Objeto(caixa);
        Renderizador_Cartao semCamadas;
        semCamadas.Escala_X = semCamadas.Escala_Y = 2.3;
        QImage sobreCinza = Renderizador_Cartao::Nova_Imagem_Cartao(700, 450);
        ASSERT_TRUE(semCamadas.Desenha_Lado(sobreCinza, so, false, false, pessoa));
        int brancos = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                brancos += (sobreCinza.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
        EXPECT_GT(brancos, 0);
        EXPECT_EQ(!b.Coberto.isEmpty(), caso.cobre) << brancos << " pixels da caixa na área do código";
    }
}

// The card rows or columns a code's box holds wholly past its buffer are the box's, up to the
// edge where the box after it starts: at 2.3 card pixels a design pixel a code from design pixel
// 23 to 144 holds card pixels 52.9 to 331.2, its buffer (at the floor of its place, its size
// rounded) takes 278 of them, from 52 to 329, and the box after it starts at 331. Pixel 330 showed
// what lay under the code (a line of the background 5 pixels before a turned code's start bar,
// where a reader wants a quiet zone); it is now blank, in the preview's picture and in the one
// the output lays its bars over. A transparent code's blank leaves what lies under it.
TEST(CamadasCartao, LinhaEntreCodigoECaixaSeguinteEDoCodigo) {
    FakeServicos svc;
    struct Caso {
        const char* nome;
        QRect codigo;
        int16_t orientacao;
        QRect caixa;  // an opaque white box, drawn after the code from where the code's box ends
        bool transparente;
        QRect linha;  // card pixels between the code's buffer and the box: what the test reads
        bool branca;
    };
    const Caso casos[] = {
        {"sobe, caixa abaixo do início", QRect(20, 23, 38, 121), Orientacao_Texto::Sobe,
         QRect(20, 144, 38, 10), false, QRect(46, 330, 87, 1), true},
        {"desce, caixa abaixo do fim", QRect(20, 23, 38, 121), Orientacao_Texto::Desce,
         QRect(20, 144, 38, 10), false, QRect(46, 330, 87, 1), true},
        {"deitado, caixa à direita do fim", QRect(23, 20, 121, 38), Orientacao_Texto::Horizontal,
         QRect(144, 20, 10, 38), false, QRect(330, 46, 1, 87), true},
        {"sobe, código transparente", QRect(20, 23, 38, 121), Orientacao_Texto::Sobe, QRect(20, 144, 38, 10),
         true, QRect(46, 330, 87, 1), false},
    };
    QImage cinza(700, 450, QImage::Format_RGB32);
    cinza.fill(QColor(128, 128, 128));
    const Registro_Mapa pessoa({{QStringLiteral("numero"), Numero}});
    for (const Caso& caso : casos)
        for (const bool vetorial : {false, true}) {
            SCOPED_TRACE(std::string(caso.nome) + (vetorial ? ", barras da saída" : ", prévia"));
            Objeto_Cartao codigo = Codigo(Tipo_Barras::I2x5, caso.codigo, caso.orientacao);
            codigo.Fundo_Transparente = caso.transparente ? 1 : 0;
            Objeto_Cartao caixa = Texto_Numero(caso.caixa, false);
            caixa.Tipo = Tipo_Objeto::TEXTO;
            caixa.Texto.clear();
            Cartao lado;
            lado.Fundo = cinza;
            lado.Acrescenta_Objeto(codigo);
            lado.Acrescenta_Objeto(caixa);
            Renderizador_Cartao r;
            Camadas_Cartao camadas;
            if (vetorial)
                r.Camadas = &camadas;
            r.Escala_X = r.Escala_Y = 2.3;
            r.Inicio_Execucao(1);
            QImage cartao = Renderizador_Cartao::Nova_Imagem_Cartao(700, 450);
            ASSERT_TRUE(r.Desenha_Lado(cartao, lado, false, false, pessoa));
            if (vetorial) {
                const Camadas_Lado entrada = camadas.Retira(cartao);
                ASSERT_EQ(entrada.Barras.size(), 1);
            }
            // The box after the code paints its first pixel, the code the one before the line.
            const QPoint depois =
                caso.linha.topLeft() + (caso.linha.width() == 1 ? QPoint(1, 0) : QPoint(0, 1));
            EXPECT_EQ(cartao.pixel(depois) & 0xFFFFFF, 0xFFFFFFu);
            int brancos = 0, cinzas = 0;
            for (int y = caso.linha.top(); y <= caso.linha.bottom(); ++y)
                for (int x = caso.linha.left(); x <= caso.linha.right(); ++x) {
                    const QRgb p = cartao.pixel(x, y) & 0xFFFFFF;
                    brancos += p == 0xFFFFFF;
                    cinzas += p == 0x808080;
                }
            const int todos = caso.linha.width() * caso.linha.height();
            EXPECT_EQ(brancos, caso.branca ? todos : 0) << cinzas << " pixels do fundo";
            EXPECT_EQ(cinzas, caso.branca ? 0 : todos);
        }
}

}  // namespace
