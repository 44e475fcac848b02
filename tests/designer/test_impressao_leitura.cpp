// Printed to a PDF file, every barcode of every cell of a sheet decodes with both zbarimg and
// ZXingReader from renderings at 150, 300 and 600 dpi, over a background picture and over white;
// and a card in the PDF, scaled by a reader, stays within the colours of its own card picture
// (no dark fringe round what is drawn over the background).

#include "designer/model/Objeto_Cartao.h"
#include "designer/print/Cartao_Renderizado.h"
#include "designer/print/Motor_Impressao.h"
#include "designer/print/Saida_Pdf.h"
#include "designer/render/Camadas_Cartao.h"
#include "designer/render/Renderizador_Cartao.h"
#include "support/FakeServicos.h"
#include "test_impressao_apoio.h"

#include <gtest/gtest.h>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QtMath>
#include <algorithm>

using namespace vestrel;
using namespace vestrel::teste;

namespace {

QPageLayout A4_Sem_Margens() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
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
};

const Codigo Codigos[] = {
    {"Code 39 0,25/0,6", Tipo_Barras::Code39, 8, 0.25f, 0.6f, QRect(16, 10, 160, 40), "CODE-39", "Code39"},
    {"Code 39 0,5/1,0", Tipo_Barras::Code39, 6, 0.5f, 1.0f, QRect(16, 78, 215, 40), "CODE-39", "Code39"},
    {"2 de 5 intercalado", Tipo_Barras::I2x5, 10, 0.25f, 0.6f, QRect(16, 146, 130, 40), "I2/5", "ITF"},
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

class LeituraBarras : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Confere_Leitores_Instalados());
        cartao.Lado = QStringLiteral("F");
        cartao.Modelo_Papel = Grava_Modelo(dir.path(), modelo);
        if (GetParam())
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
    const QString pdf = dir.filePath(QStringLiteral("cartoes.pdf"));
    {
        Saida_Pdf saida(pdf, A4_Sem_Margens());
        Imprime(cartao, saida);
        saida.Encerra();
    }
    for (int dpi : {150, 300, 600}) {
        SCOPED_TRACE(dpi);
        const QImage pagina = Renderiza_Pagina(pdf, 1, dpi, dir.path(), true);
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
                    const QRectF mm(canto.x() + c.caixa.x() * mmPorDesenho - 4,
                                    canto.y() + c.caixa.y() * mmPorDesenho,
                                    c.caixa.width() * mmPorDesenho + 8, c.caixa.height() * mmPorDesenho);
                    const QRect recorte(qRound(mm.x() * px), qRound(mm.y() * px), qRound(mm.width() * px),
                                        qRound(mm.height() * px));
                    const QString arquivo = dir.filePath(
                        QStringLiteral("c%1_%2_%3.png").arg(dpi).arg(pessoa).arg(c.funcao * 100 + c.digitos));
                    ASSERT_TRUE(pagina.copy(recorte).save(arquivo));
                    arquivos << arquivo;
                    esperados << QString::number(pessoa).rightJustified(c.digitos, QLatin1Char('0'));
                }
            }

        const QStringList zxing = Lidos_ZXing(
            {QStringLiteral("-1"), QStringLiteral("-format"), QStringLiteral("Code39,ITF")}, arquivos);
        for (int i = 0; i < arquivos.size(); ++i)
            EXPECT_EQ(zxing[i], esperados[i]) << "ZXingReader " << QFileInfo(arquivos[i]).fileName().toStdString();

        // zbarimg reads the files one after the other, one code each.
        for (int i = 0; i < arquivos.size(); i += 10) {
            const QStringList lote = arquivos.mid(i, 10);
            EXPECT_EQ(Lidos_Zbar(lote), esperados.mid(i, 10))
                << "zbarimg a partir de " << QFileInfo(lote.first()).fileName().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fundo, LeituraBarras, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ComFundo" : "SemFundo"; });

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
