// A printer that renders its pages itself (no PDF between the print and its pixels) gets each
// card in the same layers as a PDF file: what lies under every card, the photo over it, the
// card's own pixels over those, and the bars on top, laid on the printer's own pixel grid and left
// out where an object drawn after the code paints over it. The printer here is a paged device
// whose pages are pictures at 300 dpi; its pages are read as a scanner would read paper.

#include "core/Pessoa.h"
#include "designer/model/Modelo_Papel.h"
#include "designer/model/Objeto_Cartao.h"
#include "designer/print/Cartao_Renderizado.h"
#include "designer/print/Geometria_Impressao.h"
#include "designer/print/Motor_Impressao.h"
#include "designer/print/Saida_Paginada.h"
#include "designer/render/Renderizador_Cartao.h"
#include "support/FakeServicos.h"
#include "test_impressao_apoio.h"

#include <gtest/gtest.h>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTransform>

using namespace vestrel;
using namespace vestrel::teste;

namespace {

// The drawing of a paged device forwarded to a painter over the picture of its open page (white
// paper), as a printer renders a page into its own pixels: shapes painted where they cover a
// pixel's centre, pictures smoothed as the print asks.
class Motor_Pagina_Imagem final : public QPaintEngine {
public:
    Motor_Pagina_Imagem(QSize pagina, QPoint origem)
        : QPaintEngine(AllFeatures), tamanho_(pagina), origem_(origem) {}

    QList<QImage> Paginas;  // the pages finished

    bool begin(QPaintDevice*) override {
        Abre();
        return true;
    }
    bool end() override {
        Fecha();
        return true;
    }
    void Vira() {
        Fecha();
        Abre();
    }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& s) override {
        const auto f = s.state();
        if (f & DirtyTransform)
            pintor_.setTransform(s.transform() * QTransform::fromTranslate(origem_.x(), origem_.y()));
        if (f & DirtyPen)
            pintor_.setPen(s.pen());
        if (f & DirtyBrush)
            pintor_.setBrush(s.brush());
        if (f & DirtyBrushOrigin)
            pintor_.setBrushOrigin(s.brushOrigin());
        if (f & DirtyHints)
            pintor_.setRenderHints(s.renderHints());
        if (f & DirtyCompositionMode)
            pintor_.setCompositionMode(s.compositionMode());
        if (f & DirtyOpacity)
            pintor_.setOpacity(s.opacity());
        if (f & DirtyClipRegion)
            pintor_.setClipRegion(s.clipRegion(), s.clipOperation());
        if (f & DirtyClipPath)
            pintor_.setClipPath(s.clipPath(), s.clipOperation());
        if (f & DirtyClipEnabled)
            pintor_.setClipping(s.isClipEnabled());
    }
    void drawRects(const QRectF* r, int n) override { pintor_.drawRects(r, n); }
    void drawRects(const QRect* r, int n) override { pintor_.drawRects(r, n); }
    void drawPath(const QPainterPath& caminho) override { pintor_.drawPath(caminho); }
    void drawPolygon(const QPointF* p, int n, PolygonDrawMode modo) override {
        if (modo == PolylineMode)
            pintor_.drawPolyline(p, n);
        else
            pintor_.drawPolygon(p, n, modo == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    }
    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override {
        pintor_.drawPixmap(r, pm, sr);
    }
    void drawImage(const QRectF& r, const QImage& img, const QRectF& sr,
                   Qt::ImageConversionFlags f) override {
        pintor_.drawImage(r, img, sr, f);
    }

private:
    void Abre() {
        pagina_ = QImage(tamanho_, QImage::Format_RGB32);
        pagina_.fill(Qt::white);
        pintor_.begin(&pagina_);
        pintor_.setTransform(QTransform::fromTranslate(origem_.x(), origem_.y()));
    }
    void Fecha() {
        if (!pintor_.isActive())
            return;
        pintor_.end();
        Paginas << pagina_;
        pagina_ = QImage();
    }

    QSize tamanho_;
    QPoint origem_;  // the printable area's corner on the page, in pixels
    QImage pagina_;
    QPainter pintor_;
};

// A printer of `dpi` pixels an inch that renders its pages into pictures (Motor_Pagina_Imagem).
// It takes the page layout, metrics and page turning of a PDF writer, which writes nothing: its
// pages go to the pictures instead.
class Impressora_Imagem final : public QPdfWriter {
public:
    Impressora_Imagem(const QString& arquivoNuncaGravado, int dpi, const QPageLayout& pagina)
        : QPdfWriter(arquivoNuncaGravado), dpi_(dpi) {
        setResolution(dpi);
        setPageLayout(pagina);
    }
    bool newPage() override {
        if (motor_)
            motor_->Vira();
        return true;
    }
    QList<QImage> Paginas() const { return motor_ ? motor_->Paginas : QList<QImage>(); }

protected:
    QPaintEngine* paintEngine() const override {
        // The page as the run turns it (its orientation is set before the painting starts).
        if (!motor_) {
            const QPageLayout p = pageLayout();
            motor_ = std::make_unique<Motor_Pagina_Imagem>(p.fullRectPixels(dpi_).size(),
                                                           p.paintRectPixels(dpi_).topLeft());
        }
        return motor_.get();
    }

private:
    int dpi_;
    mutable std::unique_ptr<Motor_Pagina_Imagem> motor_;
};

constexpr int Dpi = 300;
constexpr double Largura_Mm = 85, Altura_Mm = 54;
const QList<int> Numeros = {314159, 271828, 161803};  // three people: two sheets of two cards
const QColor Cor_Fundo(250, 240, 180);
const QColor Cor_Foto(90, 170, 230);

Objeto_Cartao Objeto(int16_t tipo, QRect caixa) {
    Objeto_Cartao o;
    o.Tipo = tipo;
    o.X = static_cast<int16_t>(caixa.x());
    o.Y = static_cast<int16_t>(caixa.y());
    o.Largura = static_cast<int16_t>(caixa.width());
    o.Altura = static_cast<int16_t>(caixa.height());
    o.Espessura = 1;
    o.Fonte = o.Fonte_Texto = QStringLiteral("Arial");
    o.Tamanho_Fonte = o.Tamanho_Fonte_Texto = 9;
    o.Cor_Espaco = 0xFFFFFF;
    return o;
}

// A barcode of the person's number (six characters, 0.4/0.8 mm).
Objeto_Cartao Codigo(int16_t funcao, QRect caixa, int16_t orientacao = Orientacao_Texto::Horizontal) {
    Objeto_Cartao o = Objeto(Tipo_Objeto::CAMPO, caixa);
    o.Numero_Campo = 1;  // numero
    o.Funcao = funcao;
    o.Digitos = 6;
    o.Orientacao = orientacao;
    o.Barra_Fina = o.Espaco_Fino = 0.4f;
    o.Barra_Grossa = o.Espaco_Grosso = 0.8f;
    return o;
}

// The design boxes of the card (design pixels of a 85 x 54 mm card: 321 x 204).
const QRect Caixa_Foto(10, 10, 80, 100);       // the photo, 3:4, fitted 75 x 100 from x = 12
const QRect Caixa_Sobre_Foto(14, 80, 70, 24);  // a transparent text over its lower part
const QRect Caixa_Livre(20, 150, 60, 40);      // nothing but the background
struct Codigo_Cartao {
    const char* nome;
    int16_t funcao;
    QRect caixa;
    int16_t orientacao = Orientacao_Texto::Horizontal;
};
const Codigo_Cartao Codigos[] = {
    {"Code 39 deitado", Tipo_Barras::Code39, QRect(100, 10, 175, 40)},
    {"Code 39 coberto em cima", Tipo_Barras::Code39, QRect(100, 70, 175, 40)},
    {"2 de 5 subindo", Tipo_Barras::I2x5, QRect(285, 60, 30, 135), Orientacao_Texto::Sobe},
};
const QRect Caixa_Branca(95, 68, 185, 12);  // opaque white, drawn after the codes

Cartao Cartao_Camadas(const QString& pasta) {
    Modelo_Papel m;
    m.Linhas = 1;
    m.Colunas = 2;
    m.Espaco_Colunas = 6;
    m.Largura = static_cast<float>(Largura_Mm);
    m.Altura = static_cast<float>(Altura_Mm);
    m.Margem_Esquerda = 10;
    m.Margem_Superior = 15;
    Cartao cartao;
    cartao.Lado = QStringLiteral("F");
    cartao.Largura_Cartao = m.Largura;
    cartao.Altura_Cartao = m.Altura;
    cartao.Modelo_Papel = Grava_Modelo(pasta, m);
    QImage fundo(321, 204, QImage::Format_RGB32);
    fundo.fill(Cor_Fundo);
    cartao.Fundo = fundo;
    Objeto_Cartao foto = Objeto(Tipo_Objeto::FOTO, Caixa_Foto);
    foto.Foto_Num = 1;
    cartao.Acrescenta_Objeto(foto);
    Objeto_Cartao texto = Objeto(Tipo_Objeto::TEXTO, Caixa_Sobre_Foto);
    texto.Texto = QStringLiteral("MMM");
    texto.Tamanho_Fonte_Texto = 14;
    texto.Negrito_Texto = -1;
    texto.Fundo_Transparente = 1;
    cartao.Acrescenta_Objeto(texto);
    for (const Codigo_Cartao& c : Codigos)
        cartao.Acrescenta_Objeto(Codigo(c.funcao, c.caixa, c.orientacao));
    Objeto_Cartao branca = Objeto(Tipo_Objeto::TEXTO, Caixa_Branca);
    cartao.Acrescenta_Objeto(branca);
    return cartao;
}

TEST(ImpressoraDePixels, CamadasEmOrdemECodigosLidosNosPixelsDaImpressora) {
    ASSERT_FALSE(Executavel("zbarimg").isEmpty()) << "zbarimg não instalado (scripts/deps.sh)";
    ASSERT_FALSE(Executavel("ZXingReader").isEmpty()) << "ZXingReader não instalado (scripts/deps.sh)";
    FakeServicos svc;
    QTemporaryDir dir;
    for (const int numero : Numeros) {
        QImage foto(240, 320, QImage::Format_RGB32);
        foto.fill(Cor_Foto);
        ASSERT_TRUE(foto.save(Caminho_Foto(dir.path(), numero, 1), "JPEG", 90));
    }
    Cartao cartao = Cartao_Camadas(dir.path());
    // A printer's page: A4 with margins.
    const QPageLayout pagina(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                             QMarginsF(6.35, 4.23, 6.35, 4.23), QPageLayout::Millimeter);
    Impressora_Imagem impressora(dir.filePath(QStringLiteral("nunca.pdf")), Dpi, pagina);
    {
        Renderizador_Cartao renderizador;
        renderizador.Pasta_Fotos = dir.path();
        Cartao_Renderizado fonte(cartao, renderizador);
        Motor_Impressao motor;
        Parametros_Impressao par;
        par.Modelo_Papel = cartao.Modelo_Papel;
        par.Quem = Quem_Imprimir::Todos;
        Pessoas_Teste pessoas(Numeros);
        Saida_Paginada saida(impressora);
        const Resultado_Impressao r = motor.Imprimir_Cartao(fonte, pessoas, par, saida);
        saida.Encerra();
        ASSERT_TRUE(r.Feita()) << r.Mensagem_Erro().toStdString();
        ASSERT_EQ(r.Celulas, Numeros.size());
    }
    const QList<QImage> paginas = impressora.Paginas();
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("nunca.pdf"))));

    Modelo_Papel modelo;
    ASSERT_EQ(Le_Modelo_Papel(cartao.Modelo_Papel, modelo), Leitura_Modelo::Lido);
    const QPointF canto = QPointF(pagina.paintRectPixels(Dpi).topLeft()) * 25.4 / Dpi;
    const double mmPorDesenho = Largura_Mm / Pixels_Tela(Largura_Mm);
    const double px = Dpi / 25.4;
    QStringList arquivos, esperados, nomes;
    for (qsizetype i = 0; i < Numeros.size(); ++i) {
        const QImage& folha = paginas[i / 2];
        const QPointF celula = canto + Posicao_Celula(modelo, {1, int(i % 2) + 1}, false);
        auto naPagina = [&](const QRect& caixa) {  // a design box in pixels of the page
            return QRectF((celula.x() + caixa.x() * mmPorDesenho) * px,
                          (celula.y() + caixa.y() * mmPorDesenho) * px, caixa.width() * mmPorDesenho * px,
                          caixa.height() * mmPorDesenho * px);
        };
        // Every pixel of a box (a pixel inside its edges) that `conta` counts.
        auto conta = [&](const QRect& caixa, const std::function<bool(QColor)>& teste) {
            const QRectF r = naPagina(caixa);
            int n = 0;
            for (int y = qCeil(r.top()) + 1; y < qFloor(r.bottom()) - 1; ++y)
                for (int x = qCeil(r.left()) + 1; x < qFloor(r.right()) - 1; ++x)
                    n += teste(folha.pixelColor(x, y));
            return n;
        };
        auto perto = [](QColor a, QColor b) {
            return std::abs(a.red() - b.red()) <= 12 && std::abs(a.green() - b.green()) <= 12 &&
                   std::abs(a.blue() - b.blue()) <= 12;
        };
        auto escuro = [](QColor c) { return qGray(c.rgb()) < 80; };
        const std::string pessoa = "pessoa " + std::to_string(Numeros[i]);

        // What lies under every card shows where nothing else is drawn; the photo over it,
        // and the text drawn after the photo over that.
        EXPECT_EQ(conta(Caixa_Livre, [&](QColor c) { return !perto(c, Cor_Fundo); }), 0) << pessoa;
        const QRect meioFoto(Caixa_Foto.x() + 10, Caixa_Foto.y() + 10, Caixa_Foto.width() - 20, 50);
        EXPECT_EQ(conta(meioFoto, [&](QColor c) { return !perto(c, Cor_Foto); }), 0) << pessoa;
        EXPECT_GT(conta(Caixa_Sobre_Foto, escuro), 200) << pessoa;
        // Under the white box drawn after the code, nothing of its bars.
        EXPECT_EQ(conta(Caixa_Branca.intersected(Codigos[1].caixa), escuro), 0) << pessoa;
        // Under its bars, nothing dark is in the code's box but the bars: the box's space colour
        // lies between them, not the background.
        EXPECT_EQ(conta(Codigos[0].caixa, [&](QColor c) { return perto(c, Cor_Fundo); }), 0) << pessoa;

        // Each code cut out with 4 mm of quiet zone along it, upright.
        for (const Codigo_Cartao& c : Codigos) {
            const bool horizontal = c.orientacao == Orientacao_Texto::Horizontal;
            const double margem = 4 * px;
            const QRect recorte = naPagina(c.caixa)
                                      .adjusted(horizontal ? -margem : 0, horizontal ? 0 : -margem,
                                                horizontal ? margem : 0, horizontal ? 0 : margem)
                                      .toRect();
            const QString arquivo = dir.filePath(QStringLiteral("c%1.png").arg(arquivos.size()));
            ASSERT_TRUE(
                folha.copy(recorte).transformed(QTransform().rotate(horizontal ? 0 : 90)).save(arquivo));
            arquivos << arquivo;
            esperados << QString::number(Numeros[i]).rightJustified(6, QLatin1Char('0'));
            nomes << QString::fromUtf8(pessoa + ", " + c.nome);
        }
    }
    const QStringList zxing = Lidos_ZXing(
        {QStringLiteral("-1"), QStringLiteral("-format"), QStringLiteral("Code39,ITF")}, arquivos);
    const QStringList zbar = Lidos_Zbar_Por_Arquivo(arquivos);
    ASSERT_EQ(zxing.size(), arquivos.size());
    ASSERT_EQ(zbar.size(), arquivos.size());
    for (qsizetype i = 0; i < arquivos.size(); ++i) {
        EXPECT_EQ(zxing[i], esperados[i]) << "ZXingReader, " << nomes[i].toStdString();
        EXPECT_EQ(zbar[i], esperados[i]) << "zbarimg, " << nomes[i].toStdString();
    }
}

}  // namespace
