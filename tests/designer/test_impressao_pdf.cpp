// The PDF file output keeps every pixel of the card pictures, with the background stored once,
// and stores each distinct photo once; a barcode laid on the page keeps its widths, near the
// lines of the page's pixel grid, whichever way it runs.

#include "core/Pessoa.h"
#include "designer/print/Saida_Pdf.h"
#include "designer/print/Saida_Pdf_Cartao.h"
#include "designer/render/DesenhoBarras.h"
#include "support/FakeServicos.h"
#include "test_impressao_apoio.h"

#include <gtest/gtest.h>
#include <zlib.h>
#include <QDir>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

using namespace vestrel;

namespace {

// A card-sized page without margins, so a rendering at the picture's size maps pixel to pixel.
QPageLayout Pagina_Do_Cartao() {
    return QPageLayout(QPageSize(QSizeF(85, 54), QPageSize::Millimeter), QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QImage Fundo() {
    QImage f(643, 408, QImage::Format_RGB32);
    QPainter p(&f);
    QLinearGradient g(0, 0, 643, 408);
    g.setColorAt(0, QColor(230, 240, 255));
    g.setColorAt(1, QColor(90, 140, 220));
    p.fillRect(f.rect(), g);
    return f;
}

// The background with bars, a text and a photo-like block over it.
QImage Cartao_Sobre(const QImage& fundo, int pessoa) {
    QImage c = fundo.copy();
    QPainter p(&c);
    for (int i = 0; i < 40; ++i)
        p.fillRect(300 + i * 7, 300, (i % 3) + 1, 80, Qt::black);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 20));
    p.drawText(QPoint(30, 60), QStringLiteral("Pessoa %1").arg(pessoa));
    p.fillRect(30, 120, 160, 200, QColor(200, 30 * pessoa, 40));
    return c;
}

// A page rendered four times the picture's size, read back at the centre of each 4 x 4 block:
// one value per pixel of the card picture.
QImage Renderiza(const QString& pdf, int pagina) {
    QTemporaryDir dir;
    QProcess::execute(
        QStringLiteral("pdftoppm"),
        {QStringLiteral("-f"), QString::number(pagina), QStringLiteral("-l"), QString::number(pagina),
         QStringLiteral("-scale-to-x"), QStringLiteral("2572"), QStringLiteral("-scale-to-y"),
         QStringLiteral("1632"), QStringLiteral("-png"), pdf, dir.filePath(QStringLiteral("p"))});
    const QStringList nomes = QDir(dir.path()).entryList({QStringLiteral("p*.png")});
    if (nomes.isEmpty())
        return {};
    const QImage grande = QImage(dir.filePath(nomes.first())).convertToFormat(QImage::Format_RGB32);
    QImage r(643, 408, QImage::Format_RGB32);
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x)
            r.setPixel(x, y, grande.pixel(4 * x + 2, 4 * y + 2));
    return r;
}

// Pixels whose colour differs by more than a rounding step.
int Pixels_Diferentes(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 2 || std::abs(qGreen(p) - qGreen(q)) > 2 ||
                std::abs(qBlue(p) - qBlue(q)) > 2)
                ++n;
        }
    return n;
}

}  // namespace

TEST(SaidaPdf, CartoesSobreOFundoSaemSemPerdaEOFundoUmaVez) {
    QTemporaryDir dir;
    const QString comFundo = dir.filePath(QStringLiteral("fundo.pdf"));
    const QString inteiro = dir.filePath(QStringLiteral("inteiro.pdf"));
    const QImage fundo = Fundo();
    const QRectF celula(0, 0, 85, 54);
    {
        Saida_Pdf a(comFundo, Pagina_Do_Cartao());
        Saida_Pdf b(inteiro, Pagina_Do_Cartao());
        for (int pessoa = 1; pessoa <= 4; ++pessoa) {
            a.Nova_Folha(pessoa);
            b.Nova_Folha(pessoa);
            a.Desenha_Cartao_Sobre_Fundo(Cartao_Sobre(fundo, pessoa), celula, fundo);
            b.Desenha_Cartao(Cartao_Sobre(fundo, pessoa), celula);
        }
        a.Encerra();
        b.Encerra();
    }
    for (int pessoa : {1, 4}) {
        SCOPED_TRACE(pessoa);
        const QImage esperado = Cartao_Sobre(fundo, pessoa);
        const QImage lido = Renderiza(comFundo, pessoa);
        ASSERT_EQ(lido.size(), esperado.size());
        EXPECT_EQ(Pixels_Diferentes(lido, esperado), 0);
        EXPECT_EQ(Pixels_Diferentes(Renderiza(inteiro, pessoa), esperado), 0);
    }
    // The background is stored once, each card only as the parts that differ from it; the
    // cards without a background apart are stored whole, one picture each.
    auto inteiras = [](const QString& pdf) {
        QFile f(pdf);
        return f.open(QIODevice::ReadOnly) ? f.readAll().count("/Width 643 /Height 408 /ColorSpace") : -1;
    };
    EXPECT_EQ(inteiras(comFundo), 1);
    EXPECT_EQ(inteiras(inteiro), 4);
}

TEST(SaidaPdf, ArquivoExistenteSoESubstituidoNoFim) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("cartoes.pdf"));
    QFile antigo(pdf);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo");
    antigo.close();
    {
        Saida_Pdf saida(pdf, Pagina_Do_Cartao());
        saida.Nova_Folha(1);
        saida.Desenha_Cartao(Fundo(), QRectF(0, 0, 85, 54));
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("antigo"));
    }  // ended by the destructor
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF-1.4"));
    EXPECT_FALSE(Renderiza(pdf, 1).isNull());
}

// The parts of a card stored losslessly, whether their pixels hold few colours (stored as
// indexes into a list of them, including colours whose bytes are a PDF string's delimiters,
// backslash and line ends) or many (a gradient).
TEST(SaidaPdf, PartesComPoucasEMuitasCoresSemPerda) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("cores.pdf"));
    QImage cartao(643, 408, QImage::Format_RGB32);
    cartao.fill(Qt::white);
    const QRgb poucas[] = {qRgb('(', ')', '\\'), qRgb('\r', '\n', '('), qRgb(')', '\\', '\r'),
                           qRgb(0, 0, 0),        qRgb(200, 10, 10),     qRgb('\n', '\n', '\n')};
    for (int i = 0; i < 60; ++i)
        cartao.setPixel(20 + i * 7 % 300, 20 + i * 3 % 60, poucas[i % 6]);
    for (int y = 200; y < 380; ++y)
        for (int x = 20; x < 620; ++x)
            cartao.setPixel(x, y, qRgb(x % 256, (x + y) % 256, y % 256));
    {
        Saida_Pdf saida(pdf, Pagina_Do_Cartao());
        saida.Nova_Folha(1);
        saida.Desenha_Cartao(cartao, QRectF(0, 0, 85, 54));
        saida.Encerra();
    }
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes.count("/Indexed"), 1);
    EXPECT_EQ(Pixels_Diferentes(Renderiza(pdf, 1), cartao), 0);
}

// Two copies of three people whose photos are two distinct pictures: the file holds two photos,
// and every card shows its person's photo.
TEST(SaidaPdf, CadaFotoDistintaGuardadaUmaVez) {
    teste::FakeServicos svc;
    QTemporaryDir dir;
    const QColor cores[] = {QColor(200, 40, 40), QColor(40, 160, 40), QColor(200, 40, 40)};
    for (int n = 1; n <= 3; ++n) {
        QImage foto(120, 160, QImage::Format_RGB32);
        foto.fill(cores[n - 1]);
        ASSERT_TRUE(foto.save(Caminho_Foto(dir.path(), n, 1), "JPG", 95));
    }
    const Modelo_Papel modelo = teste::Modelo_Crachas();
    Cartao cartao = teste::Cartao_Foto_Cracha(dir.path());

    const QString pdf = dir.filePath(QStringLiteral("fotos.pdf"));
    const Resultado_Impressao r = teste::Imprime_Pdf_A4(cartao, {1, 2, 3}, dir.path(), pdf, 2);
    ASSERT_TRUE(r.Feita()) << r.Mensagem_Erro().toStdString();
    ASSERT_EQ(r.Celulas, 6);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count("/DCTDecode"), 2);
    QTemporaryDir render;
    const QImage pagina = teste::Renderiza_Pagina(pdf, 1, 50, render.path());
    ASSERT_FALSE(pagina.isNull());
    const double mmPorDesenho = 85.0 / Pixels_Tela(85);
    for (int k = 0; k < 6; ++k) {
        const QPointF canto = Posicao_Celula(modelo, {k / 2 + 1, k % 2 + 1}, false);
        const QPointF meio(canto.x() + 55 * mmPorDesenho, canto.y() + 70 * mmPorDesenho);
        const QColor lida = pagina.pixelColor(qRound(meio.x() * 50 / 25.4), qRound(meio.y() * 50 / 25.4));
        const QColor esperada = cores[k % 3];
        EXPECT_NEAR(lida.red(), esperada.red(), 12) << "cartão " << k + 1;
        EXPECT_NEAR(lida.green(), esperada.green(), 12) << "cartão " << k + 1;
    }
}

namespace {

// A Code 39 code of `fina`/`grossa` mm elements (card-picture pixels of 192 dpi) in a buffer of
// 400 pixels.
Barras_Vetoriais Codigo_Em(int16_t orientacao, double fina = 0.3, double grossa = 0.6) {
    const double px = 192 / 25.4;  // card-picture pixels per mm
    Barras_Vetoriais b;
    b.Orientacao = orientacao;
    b.Tipo = Tipo_Barras::Code39;
    b.Origem = orientacao == 1 ? QPointF(100.3, 520.9) : QPointF(100.3, 20.7);
    b.Comprimento = 400;
    b.Altura = 60;
    b.Elementos = Elementos_Codigo39(QStringLiteral("09A5-31"), 0, 0, 0xFFFFFF, grossa * px, fina * px,
                                     grossa * px, fina * px);
    return b;
}

}  // namespace

// Laid on the page for a PDF, along x, upwards and downwards, every bar and every space between
// two bars keeps its width within 0.045 mm and every edge its place within 0.1 mm, inside the
// buffer, each edge lies inside half a 150 dpi pixel of a pixel line of the page (where a reader
// rendering at 150 dpi puts it), and the narrow and wide elements render apart (at 150 dpi from
// 0.4 mm, at 300 dpi finer) whether a renderer paints the pixels whose centres a bar covers or
// every pixel it touches.
// The parts of a card that differ from what lies under it, as defined pixel by pixel: the
// reference row with the photos laid over it (the later over the earlier, cut by the card's
// edges), a pixel differing in its colour and not in its unused alpha byte; bands of rows whose
// margins touch. Compared on cards with differences at every column near block edges, photos
// overlapping each other and the card's edges, alpha-only differences, no reference (the page's
// white) and a reference of another size.
TEST(SaidaPdfCartao, DiferencasComoPixelAPixel) {
    const int H = 40;
    // Rows a whole number of blocks of pixels wide and not, and one shorter than a block.
    for (const int W : {100, 101, 13}) {
        auto esperadas = [&](const QImage& cartao, const QImage& referencia,
                             const QList<Foto_Camada>& fotos) {
            const bool branca = referencia.isNull();
            const bool comparavel = branca || referencia.size() == cartao.size();
            std::vector<int> inicio(H, -1), fim(H, -1);
            for (int y = 0; y < H; ++y) {
                std::vector<QRgb> linha(W, 0xFFFFFFFFu);
                if (!branca && comparavel)
                    for (int x = 0; x < W; ++x)
                        linha[x] = referencia.pixel(x, y);
                for (const Foto_Camada& f : fotos)
                    for (int x = 0; x < W; ++x)
                        if (f.Alvo.contains(x, y))
                            linha[x] = f.Imagem.pixel(x - f.Alvo.left(), y - f.Alvo.top());
                for (int x = 0; x < W; ++x)
                    if (!comparavel || ((cartao.pixel(x, y) ^ linha[x]) & 0xFFFFFFu) != 0) {
                        if (inicio[y] < 0)
                            inicio[y] = x;
                        fim[y] = x;
                    }
            }
            return Caixas_Das_Faixas(inicio, fim, W);
        };
        QImage referencia(W, H, QImage::Format_RGB32);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                referencia.setPixel(x, y, qRgb(x * 2, y * 5, (x * y) % 256));
        auto foto = [](QRect alvo, QRgb cor) {
            QImage f(alvo.size(), QImage::Format_RGB32);
            for (int y = 0; y < f.height(); ++y)
                for (int x = 0; x < f.width(); ++x)
                    f.setPixel(x, y, cor ^ QRgb(x * 3 + y));
            return Foto_Camada{f, alvo};
        };
        const QList<Foto_Camada> fotos = {foto(QRect(20, 5, 30, 20), 0xFF102030),
                                          foto(QRect(40, 10, 70, 12), 0xFF405060),
                                          foto(QRect(-5, 30, 10, 15), 0xFF708090)};
        for (int caso = 0; caso < 12; ++caso) {
            // The card: the reference with the photos laid over it, then its own pixels here and there.
            QImage cartao = referencia.copy();
            {
                QPainter p(&cartao);
                for (const Foto_Camada& f : fotos)
                    p.drawImage(f.Alvo.topLeft(), f.Imagem);
            }
            const int colunas[] = {0,  1,  6,  7,  8,  9,  15, 16, 17, 23, 24, 31,
                                   32, 47, 49, 50, 63, 64, 65, 91, 92, 98, 99, 100};
            for (int k = 0; k < 3 + caso; ++k) {
                const int x = colunas[(k * 7 + caso) % std::size(colunas)] % W;
                const int y = (k * 11 + caso * 3) % H;
                QRgb& pixel = reinterpret_cast<QRgb*>(cartao.scanLine(y))[x];
                pixel ^= k % 4 == 3 ? 0xFF000000u : 0x00010000u;  // every fourth only in the alpha byte
            }
            const QList<Foto_Camada> comFotos = caso % 3 == 2 ? QList<Foto_Camada>{} : fotos;
            for (const QImage& ref : {referencia, QImage(), referencia.copy(0, 0, W - 1, H)}) {
                const QList<Diferenca_Cartao> faixas =
                    Diferencas_Da_Referencia(cartao, ref, ref.isNull() ? QList<Foto_Camada>{} : comFotos);
                const QList<QRect> caixas =
                    esperadas(cartao, ref, ref.isNull() ? QList<Foto_Camada>{} : comFotos);
                ASSERT_EQ(faixas.size(), caixas.size()) << W << " " << caso;
                for (qsizetype i = 0; i < faixas.size(); ++i) {
                    EXPECT_EQ(faixas[i].Retangulo, caixas[i]) << W << " " << caso;
                    EXPECT_EQ(faixas[i].Rgb, Bytes_Rgb(cartao, caixas[i])) << W << " " << caso;
                }
            }
        }
    }
}

// The card's streams are compressed by one compressor a thread, kept for the run: each stream is
// a whole zlib stream that zlib's own decoder reads back to the same bytes (empty, one byte, a
// short content stream, long runs, a card-sized picture), and it comes out the same whatever
// came before it on the thread (a longer one, a shorter one, an empty one).
TEST(SaidaPdfCartao, CompressorDaLinhaLeDeVoltaOsMesmosBytes) {
    QByteArray longo;
    for (int i = 0; i < 200000; ++i)
        longo += static_cast<char>((i * 7919) % 251 ^ (i / 1000));
    // A card's picture: even runs crossed by a few noisy rows, 3 MiB.
    QByteArray cartao(3 * 1024 * 1024, '\xF0');
    for (qsizetype i = 0; i < cartao.size(); i += 3001)
        cartao[i] = static_cast<char>(i % 253);
    const QByteArray fluxos[] = {longo,
                                 QByteArray("q 1 0 0 -1 0 408 cm\n"),
                                 QByteArray(),
                                 cartao,
                                 longo.left(70000),
                                 QByteArray(5000, 'x'),
                                 longo.mid(3, 1)};
    QList<QByteArray> primeiros;
    for (int volta = 0; volta < 2; ++volta)
        for (qsizetype f = 0; f < std::ssize(fluxos); ++f) {
            const QByteArray& dados = fluxos[f];
            const QByteArray z = Flate(dados);
            ASSERT_FALSE(z.isEmpty()) << dados.size();
            if (volta == 0)
                primeiros.append(z);
            else
                EXPECT_EQ(z, primeiros[f]) << dados.size();
            // One byte of room more than the data: a stream that decodes longer fails too.
            QByteArray lido(dados.size() + 1, '\0');
            uLongf tamanho = static_cast<uLongf>(lido.size());
            ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(lido.data()), &tamanho,
                                 reinterpret_cast<const Bytef*>(z.constData()), static_cast<uLong>(z.size())),
                      Z_OK)
                << dados.size();
            lido.truncate(static_cast<qsizetype>(tamanho));
            EXPECT_EQ(lido, dados) << dados.size();
        }
}

TEST(SaidaPdfCartao, BarrasEmTodaOrientacaoNaLarguraDesenhadaEPertoDaGrade) {
    Posicao_Cartao_Pagina posicao;
    posicao.X = 37.13;  // points: a card not on the grid
    posicao.Y = 61.77;
    posicao.Escala_X = posicao.Escala_Y = 72.0 / 192;
    const double mmPorPixel = 25.4 / 192;
    // Each code with the resolution at which its narrow and wide elements must render apart: at
    // 150 dpi from 0.4 mm, at 300 dpi finer ones.
    struct Caso {
        double fina, grossa;
        int dpi;
    };
    for (const Caso& caso : {Caso{0.3, 0.6, 300}, Caso{0.4, 0.8, 150}, Caso{0.4, 0.8, 300}})
        for (const int16_t orientacao : {int16_t(0), int16_t(1), int16_t(2)}) {
            SCOPED_TRACE(QStringLiteral("%1/%2 mm a %3 dpi, orientação %4")
                             .arg(caso.fina)
                             .arg(caso.grossa)
                             .arg(caso.dpi)
                             .arg(orientacao)
                             .toStdString());
            const Barras_Vetoriais b = Codigo_Em(orientacao, caso.fina, caso.grossa);
            const QList<Elemento_Barras> na = Barras_Na_Pagina(b, posicao);
            // The bars and the spaces between them, as drawn and as laid.
            QList<double> desenho, pagina, bordas;
            QList<QPair<double, double>> barras;
            const Elemento_Barras* anterior = nullptr;
            const Elemento_Barras* anteriorNaPagina = nullptr;
            for (qsizetype i = 0; i < b.Elementos.size(); ++i) {
                if (!b.Elementos[i].Barra)
                    continue;
                const Elemento_Barras& e = b.Elementos[i];
                const Elemento_Barras& p = na[i];
                if (anterior) {
                    desenho << (e.X - (anterior->X + anterior->Largura)) * mmPorPixel;
                    pagina << (p.X - (anteriorNaPagina->X + anteriorNaPagina->Largura)) * mmPorPixel;
                }
                desenho << e.Largura * mmPorPixel;
                pagina << p.Largura * mmPorPixel;
                EXPECT_NEAR(p.X, e.X, 0.1 / mmPorPixel + 1e-9);
                EXPECT_GE(p.X, 0);
                EXPECT_LE(p.X + p.Largura, b.Comprimento);
                bordas << p.X << p.X + p.Largura;
                barras << QPair<double, double>(p.X, p.X + p.Largura);
                anterior = &e;
                anteriorNaPagina = &p;
            }
            ASSERT_EQ(pagina.size(), desenho.size());
            for (qsizetype k = 0; k < pagina.size(); ++k)
                EXPECT_NEAR(pagina[k], desenho[k], 0.045 + 1e-9) << k;
            // On the page, in 150 dpi pixels from its top-left corner.
            auto naGrade = [&](double x) {
                const double v = orientacao == 0   ? posicao.X + (b.Origem.x() + x) * posicao.Escala_X
                                 : orientacao == 1 ? posicao.Y + (b.Origem.y() - x) * posicao.Escala_Y
                                                   : posicao.Y + (b.Origem.y() + x) * posicao.Escala_Y;
                return v / Passo_Grade_Pdf;
            };
            for (const double x : std::as_const(bordas)) {
                const double pixels = naGrade(x);
                EXPECT_LE(std::abs(pixels - std::round(pixels)), 0.45 + 1e-6) << x;
            }
            // Rendered at the case's resolution by painting the pixels whose centres a bar covers
            // and by painting every pixel a bar touches: in both, every bar and every space between
            // two bars takes a pixel at least, and every narrow one renders narrower than every
            // wide one.
            for (const bool toque : {false, true}) {
                SCOPED_TRACE(toque ? "cada pixel tocado" : "centros dos pixels");
                // The pixels a bar paints, [first, end).
                QList<QPair<long, long>> pintadas;
                for (const auto& [de, ate] : std::as_const(barras)) {
                    const double v0 = std::min(naGrade(de), naGrade(ate)) * caso.dpi / 150;
                    const double v1 = std::max(naGrade(de), naGrade(ate)) * caso.dpi / 150;
                    pintadas << (toque ? qMakePair(long(std::floor(v0)), long(std::ceil(v1)))
                                       : qMakePair(std::lround(v0), std::lround(v1)));
                }
                long maiorEstreito = 0, menorLargo = 1L << 20;
                for (qsizetype k = 0; k < pintadas.size(); ++k) {
                    QList<long> larguras{pintadas[k].second - pintadas[k].first};
                    if (k + 1 < pintadas.size())
                        larguras << std::max(pintadas[k].first, pintadas[k + 1].first) -
                                        std::min(pintadas[k].second, pintadas[k + 1].second);
                    for (qsizetype j = 0; j < larguras.size(); ++j) {
                        EXPECT_GE(larguras[j], 1) << 2 * k + j;
                        if (desenho[2 * k + j] < 1.5 * caso.fina)
                            maiorEstreito = std::max(maiorEstreito, larguras[j]);
                        else
                            menorLargo = std::min(menorLargo, larguras[j]);
                    }
                }
                EXPECT_LT(maiorEstreito, menorLargo);
            }
        }
}
