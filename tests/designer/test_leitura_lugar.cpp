// A printed barcode reads wherever it lands on the sheet: where a code sits on the page decides
// which phase of the device's pixel grid its edges meet, and so which of its narrow and wide
// elements a renderer paints a pixel wider or narrower. Each case prints people whose texts vary
// into every cell of its sheets, to a PDF file and through the paged device a printer gets (a
// QPdfWriter at 300 dpi), and every code of every sheet decodes with both zbarimg and ZXingReader
// from renderings by pdftoppm and by Ghostscript at 300 dpi (and 600 dpi for the PDF file):
//  - an Interleaved 2 of 5 of 30 digits, 0.35/0.7 mm, turned to run down the card, on an A4 sheet
//    of two columns and two rows of 90 x 130 mm cards;
//  - a Code 39 of 0.4/0.8 mm of eight characters, holding a space or not, on a card with a
//    background picture, on A4 sheets of five rows and two columns: read where its box leaves
//    half a character of white after the code (in a box that leaves less, not read: see the case).

#include "designer/model/Objeto_Cartao.h"
#include "designer/print/Cartao_Renderizado.h"
#include "designer/print/Geometria_Impressao.h"
#include "designer/print/Motor_Impressao.h"
#include "designer/print/Saida_Paginada.h"
#include "designer/print/Saida_Pdf.h"
#include "designer/render/Campos_Cartao.h"
#include "designer/render/Renderizador_Cartao.h"
#include "support/FakeServicos.h"
#include "test_impressao_apoio.h"

#include <gtest/gtest.h>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTransform>
#include <memory>

using namespace vestrel;
using namespace vestrel::teste;

namespace {

QPageLayout A4() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

// Where the sheets go and the resolutions their pages are rendered at.
struct Destino {
    const char* nome;
    int dpiDispositivo;  // 0: the PDF file printer
    QList<int> dpis;
};
const Destino Destinos[] = {{"arquivo PDF", 0, {300, 600}}, {"impressora de 300 dpi", 300, {300}}};

class LeituraLugar : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Confere_Leitores_Instalados()); }

public:
    // Prints the barcode object `indice` of the card for people 1..textos.size() (person p's code
    // says textos[p - 1]) on `modelo`'s sheets, to each destination, and reads every code of
    // every page with both readers from both renderers; each code not read is a failure.
    void Confere_Leitura(Cartao& cartao, int indice, const Modelo_Papel& modelo, const QStringList& textos) {
        cartao.Lado = QStringLiteral("F");
        cartao.Modelo_Papel = Grava_Modelo(dir.path(), modelo);
        const Objeto_Cartao& o = cartao.Objetos[indice];
        const Renderizador_Cartao nomes;
        const QString coluna = NomeCampo(o.Numero_Campo, nomes.Lista_Campos, nomes.Catalogo);
        const double mmX = cartao.Largura_Cartao / Pixels_Tela(cartao.Largura_Cartao);
        const double mmY = cartao.Altura_Cartao / Pixels_Tela(cartao.Altura_Cartao);
        const QRectF caixa(o.X * mmX, o.Y * mmY, o.Largura * mmX, o.Altura * mmY);
        const bool horizontal = o.Orientacao == Orientacao_Texto::Horizontal;
        const int celulas = modelo.Linhas * modelo.Colunas;
        QList<int> numeros;
        for (int p = 1; p <= textos.size(); ++p)
            numeros << p;

        for (const Destino& destino : Destinos) {
            const QString pdf = dir.filePath(QStringLiteral("folhas%1.pdf").arg(destino.dpiDispositivo));
            {
                std::unique_ptr<QPdfWriter> escritor;
                std::unique_ptr<Saida_Impressao> saida;
                if (destino.dpiDispositivo > 0) {
                    escritor = std::make_unique<QPdfWriter>(pdf);
                    escritor->setResolution(destino.dpiDispositivo);
                    escritor->setPageLayout(A4());
                    saida = std::make_unique<Saida_Paginada>(*escritor);
                } else {
                    saida = std::make_unique<Saida_Pdf>(pdf, A4());
                }
                Renderizador_Cartao renderizador;
                Cartao_Renderizado fonte(cartao, renderizador);
                Motor_Impressao motor;
                Parametros_Impressao par;
                par.Modelo_Papel = cartao.Modelo_Papel;
                par.Quem = Quem_Imprimir::Todos;
                Pessoas_Teste gente(numeros, [&](int numero, const QString& nome) -> QVariant {
                    return nome == coluna ? QVariant(textos[numero - 1]) : QVariant();
                });
                const Resultado_Impressao r = motor.Imprimir_Cartao(fonte, gente, par, *saida);
                ASSERT_TRUE(r.Feita()) << r.Mensagem_Erro().toStdString();
                ASSERT_EQ(r.Celulas, textos.size());
                if (auto* arquivo = dynamic_cast<Saida_Pdf*>(saida.get()))
                    arquivo->Encerra();
                else
                    static_cast<Saida_Paginada&>(*saida).Encerra();
            }

            // Each code cut out with 4 mm of quiet zone at both ends, turned upright.
            QStringList arquivos, nomesCodigos;
            QList<int> pessoas;
            for (int pagina = 1; (pagina - 1) * celulas < textos.size(); ++pagina)
                for (const Rasterizador rasterizador : {Rasterizador::Pdftoppm, Rasterizador::Ghostscript})
                    for (const int dpi : destino.dpis) {
                        const QImage imagem =
                            Renderiza_Pagina_Cinza(rasterizador, pdf, pagina, dpi, dir.path());
                        ASSERT_FALSE(imagem.isNull());
                        const double px = dpi / 25.4;
                        for (int c = 0; c < celulas && (pagina - 1) * celulas + c < textos.size(); ++c) {
                            const int pessoa = (pagina - 1) * celulas + c + 1;
                            const QPointF canto = Posicao_Celula(
                                modelo, {c / modelo.Colunas + 1, c % modelo.Colunas + 1}, false);
                            // Its quiet zones as the card leaves them (a background ends at the card's edge).
                            const QRectF mm =
                                caixa.translated(canto)
                                    .adjusted(horizontal ? -4 : 0, horizontal ? 0 : -4, horizontal ? 4 : 0,
                                              horizontal ? 0 : 4)
                                    .intersected(QRectF(canto, QSizeF(modelo.Largura, modelo.Altura)));
                            const QRect recorte(qRound(mm.x() * px), qRound(mm.y() * px),
                                                qRound(mm.width() * px), qRound(mm.height() * px));
                            const QImage codigo = imagem.copy(recorte).transformed(
                                QTransform().rotate(horizontal                               ? 0
                                                    : o.Orientacao == Orientacao_Texto::Sobe ? 90
                                                                                             : -90));
                            const QString arquivo = dir.filePath(QStringLiteral("p%1_%2_%3.png")
                                                                     .arg(pessoa)
                                                                     .arg(Nome_Rasterizador(rasterizador))
                                                                     .arg(dpi));
                            ASSERT_TRUE(codigo.save(arquivo));
                            arquivos << arquivo;
                            pessoas << pessoa;
                            nomesCodigos << QStringLiteral("%1, %2 %3 dpi, pessoa %4 (linha %5, coluna %6)")
                                                .arg(QString::fromUtf8(destino.nome))
                                                .arg(Nome_Rasterizador(rasterizador))
                                                .arg(dpi)
                                                .arg(pessoa)
                                                .arg(c / modelo.Colunas + 1)
                                                .arg(c % modelo.Colunas + 1);
                        }
                    }
            const QStringList zxing = Lidos_ZXing(
                {QStringLiteral("-1"), QStringLiteral("-format"), QStringLiteral("Code39,ITF")}, arquivos);
            const QStringList zbar = Lidos_Zbar_Por_Arquivo(arquivos);
            ASSERT_EQ(zxing.size(), arquivos.size());
            ASSERT_EQ(zbar.size(), arquivos.size());
            for (qsizetype i = 0; i < arquivos.size(); ++i) {
                const QString& esperado = textos[pessoas[i] - 1];
                for (const auto& [leitor, lido] :
                     {std::pair{"ZXingReader", zxing[i]}, std::pair{"zbarimg", zbar[i]}})
                    if (lido != esperado)
                        ADD_FAILURE() << leitor << " leu \"" << lido.toStdString() << "\" em vez de \""
                                      << esperado.toStdString() << "\": " << nomesCodigos[i].toStdString();
            }
        }
    }

    FakeServicos svc;
    QTemporaryDir dir;
};

// 30 digits, 0.35/0.7 mm, running down a 90 x 130 mm card: on the sheet of 2 x 2 cards its edges
// meet the phase of the grid that its place gives them in each cell.
TEST_F(LeituraLugar, DoisDe5QueDesceEmFolhaDeDuasColunasEDuasLinhas) {
    Cartao cartao;
    cartao.Largura_Cartao = 90;
    cartao.Altura_Cartao = 130;
    Objeto_Cartao o;
    o.Tipo = Tipo_Objeto::CAMPO;
    o.Numero_Campo = 23;
    o.Funcao = Tipo_Barras::I2x5;
    o.Digitos = 30;
    const double porMm = Pixels_Tela(90) / 90.0;
    o.X = static_cast<int16_t>(qRound(38 * porMm));
    o.Y = static_cast<int16_t>(qRound(10 * porMm));
    o.Largura = static_cast<int16_t>(qRound(12 * porMm));
    o.Altura = static_cast<int16_t>(qRound(110 * porMm));
    o.Orientacao = Orientacao_Texto::Desce;
    o.Cor_Barra = 0;
    o.Cor_Espaco = 0xFFFFFF;
    o.Barra_Fina = o.Espaco_Fino = 0.35f;
    o.Barra_Grossa = o.Espaco_Grosso = 0.7f;
    o.Espessura = 1;
    o.Fonte = o.Fonte_Texto = QStringLiteral("Arial");
    o.Tamanho_Fonte = o.Tamanho_Fonte_Texto = 9;
    cartao.Acrescenta_Objeto(o);

    Modelo_Papel m;
    m.Linhas = 2;
    m.Colunas = 2;
    m.Largura = 90;
    m.Altura = 130;
    m.Margem_Esquerda = 12;
    m.Margem_Superior = 10;
    m.Espaco_Colunas = 4;
    m.Espaco_Linhas = 5;
    // Two sheets of texts whose digits and pairs of digits vary.
    QStringList textos;
    for (int p = 0; p < 8; ++p) {
        QString t;
        for (int i = 0; i < 15; ++i)
            t += QString::number((p * 15 + i) * 37 % 100).rightJustified(2, QLatin1Char('0'));
        textos << t;
    }
    Confere_Leitura(cartao, 1, m, textos);
}

// Three sheets: twenty texts of eight characters, the space at each place but the ends, then five
// of digits (as a register number) and five of letters and signs, with none.
QStringList Textos_Crachas() {
    QStringList textos;
    const QString letras = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-.$/+%");
    for (int p = 0; p < 20; ++p) {
        QString t;
        for (int i = 0; i < 8; ++i)
            t += letras[(p * 11 + i * 7) % letras.size()];
        t[1 + p % 6] = QLatin1Char(' ');
        textos << t;
    }
    for (int p = 0; p < 5; ++p)
        textos << QString::number((p + 1) * 7 * 1301).rightJustified(8, QLatin1Char('0'));
    for (int p = 0; p < 5; ++p) {
        QString t;
        for (int i = 0; i < 8; ++i)
            t += letras[10 + (p * 5 + i * 3) % (letras.size() - 10)];
        textos << t;
    }
    return textos;
}

// A badge with a background picture and an Interleaved 2 of 5 of the person's number beside a
// Code 39 of 0.4/0.8 mm of eight characters in a box `larguraCaixa` design pixels long from x,
// on A4 sheets of five rows and two columns, each code read from the card's own part of the page.
void Confere_Crachas(LeituraLugar& caso, int x, int larguraCaixa, const QStringList& textos) {
    Cartao cartao;
    QImage fundo(643, 408, QImage::Format_RGB32);
    {
        QPainter p(&fundo);
        QLinearGradient g(0, 0, 643, 408);
        g.setColorAt(0, QColor(230, 240, 255));
        g.setColorAt(1, QColor(180, 200, 240));
        p.fillRect(fundo.rect(), g);
    }
    cartao.Fundo = fundo;
    auto barras = [](int16_t campo, int16_t funcao, int x, int y, int largura, float fina, int16_t digitos) {
        Objeto_Cartao o;
        o.Tipo = Tipo_Objeto::CAMPO;
        o.Numero_Campo = campo;
        o.Funcao = funcao;
        o.Digitos = digitos;
        o.X = static_cast<int16_t>(x);
        o.Y = static_cast<int16_t>(y);
        o.Largura = static_cast<int16_t>(largura);
        o.Altura = 40;
        o.Cor_Barra = 0;
        o.Cor_Espaco = 0xFFFFFF;
        o.Barra_Fina = o.Espaco_Fino = fina;
        o.Barra_Grossa = o.Espaco_Grosso = 2 * fina;
        o.Espessura = 1;
        o.Fonte = o.Fonte_Texto = QStringLiteral("Arial");
        o.Tamanho_Fonte = o.Tamanho_Fonte_Texto = 9;
        return o;
    };
    cartao.Acrescenta_Objeto(barras(1, Tipo_Barras::I2x5, 100, 100, 190, 0.3f, 10));
    cartao.Acrescenta_Objeto(barras(23, Tipo_Barras::Code39, x, 150, larguraCaixa, 0.4f, 8));
    Modelo_Papel m;
    m.Linhas = 5;
    m.Colunas = 2;
    m.Espaco_Linhas = 2;
    m.Espaco_Colunas = 4;
    m.Largura = 85;
    m.Altura = 54;
    m.Margem_Esquerda = 10;
    m.Margem_Superior = 8;
    caso.Confere_Leitura(cartao, 2, m, textos);
}

// The box 215 design pixels long (56.9 mm) leaves 4.9 mm of white after the stop character, more
// than the half character (2.4 mm) zbarimg wants there: every text reads, a space or none.
TEST_F(LeituraLugar, Codigo39ComEspacoEmFolhaDeCrachasComFundoECaixaComZonaQuieta) {
    Confere_Crachas(*this, 10, 215, Textos_Crachas());
}

// A box 206 design pixels long from x = 11 leaves after the code, at 300 dpi, 30 pixels of white
// on the sheet's right-hand cards, a pixel more than the half character zbarimg wants. The bars
// were let drift into it, each text's code as its own layout took it: the codes of these texts
// (one to three of the ten on each sheet, holding a space or not) ended 2 pixels later than the
// rest there and were not read through Ghostscript, while every other text read. No bar now goes
// past the code's own end or start, and the white is the box's for every text.
TEST_F(LeituraLugar, Codigo39DeixaAMesmaZonaQuietaAQualquerTexto) {
    // Two sheets: in the right-hand cells the texts whose codes ended late, in the left-hand ones
    // texts that read.
    const QStringList textos = {
        QStringLiteral("BO+3%J5 "), QStringLiteral("8Z1Z DXK"), QStringLiteral("00009107"),
        QStringLiteral("C/$ .Z-V"), QStringLiteral("K-S6/ L7"), QStringLiteral(" 5QJ5MPI"),
        QStringLiteral("ZJEA DWF"), QStringLiteral("R W$.9S8"), QStringLiteral("KLMNOPQR"),
        QStringLiteral("KA3Y3 +8"), QStringLiteral("N KA897$"), QStringLiteral("R MHH/X8"),
        QStringLiteral("00018214"), QStringLiteral("AALD+O R"), QStringLiteral("HJFK $UH"),
        QStringLiteral("T0Z$5 9U"), QStringLiteral("1 $VNS.N"), QStringLiteral("TY.K1QA "),
        QStringLiteral("ABC-./$%"), QStringLiteral(" LTO6C71")};
    Confere_Crachas(*this, 11, 206, textos);
}

// Not read as it stands, and not by any layout of the code inside its box: in a box 205 design
// pixels long (54.3 mm) the code of eight characters, 52 mm to the end of its stop character,
// leaves 2.3 mm of white after it before the background, and zbarimg takes the step from that
// white to the background for an edge and refuses a stop with less than half a character (2.4 mm)
// of quiet zone after it. Measured on Ghostscript's 300 dpi rendering: the same picture with the
// background after the code made white reads, with the background before the start made white it
// does not. Every text fails alike (a space is no cause): the bars no longer drift past the code's
// end into that white (Codigo39DeixaAMesmaZonaQuietaAQualquerTexto), and shortening the code by
// its widths' tolerance, 0.045 mm each, is not the 0.12 mm more the quiet zone needs; the card adds
// no quiet zone around a code. In the generated layout of this sheet a box one design pixel longer
// (206) reads every text on every road. ZXingReader reads them all.
// The bench's sheet (bench_impressao, same box) reads every code only because its serial number's
// white box lies to the right on the code's lower lines: zbarimg reads its 1,000 cards cut out
// whole (1,000 texts of eight characters with one to three spaces anywhere, leading, trailing and
// beside $ / + % - ., and 37 texts of lower case, accents, #, @, * and short texts padded with
// spaces), but the lines above the serial number only on the two cards of the sheet's second row
// (20 of 100), every text alike. There the stop's nine elements take 58 pixels at 300 dpi and the
// white after it 27 or 28 (26 or 27 while the bars could drift into it), short of the 29 zbarimg
// wants before the background.
TEST_F(LeituraLugar, DISABLED_Codigo39ComEspacoEmFolhaDeCrachasComFundo) {
    Confere_Crachas(*this, 10, 205, Textos_Crachas());
}

}  // namespace
