// Barcode text preparation, check digits and the drawn bars, decoded by zbarimg.

#include "core/Numeros.h"
#include "designer/render/Barras.h"
#include "designer/render/BufferTexto.h"
#include "designer/render/DesenhoBarras.h"
#include "designer/render/Renderizador_Cartao.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace vestrel;

namespace {

struct CasoDigito {
    const char* texto;
    int gs1, luhn, mod11;
};

// Published vectors (UPC-A, EAN-13, the Luhn examples) and hand-worked ones.
TEST(Barras, DigitosVerificadores) {
    const CasoDigito casos[] = {
        {"12345", 7, 5, 5},
        {"03600029145", 2, -1, -1},          // UPC-A 036000291452
        {"400638133393", 1, -1, -1},         // EAN-13 4006381333931
        {"7992739871", -1, 3, -1},           // Luhn 79927398713
        {"411111111111111", -1, 1, -1},      // 4111 1111 1111 1111
        {"0000123456781234567", -1, 0, -1},  // 19 characters: no number conversion
        {"6", -1, -1, 0},                    // 11 - 1 = 10 gives 0
        {"0", 0, 0, 0},                      // 11 - 0 = 11 gives 0
        {"261533", -1, -1, 9},
        {"12345678", -1, -1, 5},  // the weights run 2..8 and start again at 2
        {"", 0, 0, 0},
    };
    for (const auto& c : casos) {
        const QString t = QString::fromLatin1(c.texto);
        if (c.gs1 >= 0) {
            EXPECT_EQ(Digito_Verificador_GS1(t), c.gs1) << c.texto;
        }
        if (c.luhn >= 0) {
            EXPECT_EQ(Digito_Verificador_Luhn(t), c.luhn) << c.texto;
        }
        if (c.mod11 >= 0) {
            EXPECT_EQ(Digito_Verificador_Mod11(t), c.mod11) << c.texto;
        }
    }
}

TEST(Barras, FiltrosEAjuste) {
    EXPECT_EQ(Somente_Digitos(QStringLiteral("A1-2 3")), QStringLiteral("123"));
    EXPECT_EQ(Somente_Digitos(QStringLiteral("abc")), QString());
    EXPECT_EQ(Texto_Codigo39(QStringLiteral("ab-12ç!")), QStringLiteral("AB-12"));
    EXPECT_EQ(Texto_Codigo39(QStringLiteral("x #$%+/.*@")), QStringLiteral("X #$%+/.*@"));
    // Upper case letter by letter: "ß" has no capital of its own and is dropped, never "SS".
    EXPECT_EQ(Texto_Codigo39(QStringLiteral("Straße")), QStringLiteral("STRAE"));
    EXPECT_EQ(Ajusta_Digitos(QStringLiteral("12345"), QStringLiteral("000000")), QStringLiteral("012345"));
    EXPECT_EQ(Ajusta_Digitos(QStringLiteral("1234567"), QStringLiteral("000000")), QStringLiteral("234567"));
    EXPECT_EQ(Ajusta_Digitos(QStringLiteral("123"), QString()), QString());

    EXPECT_TRUE(Numero_Valido(QStringLiteral("0,5")));
    EXPECT_TRUE(Numero_Valido(QStringLiteral("12")));
    EXPECT_FALSE(Numero_Valido(QStringLiteral("0")));
    EXPECT_FALSE(Numero_Valido(QString()));
    EXPECT_FALSE(Numero_Valido(QStringLiteral("a")));
}

TEST(Barras, PreparaTexto) {
    struct Caso {
        const char* texto;
        int funcao, digitos, tipoDigito;
        const char* esperado;
    } casos[] = {
        {"123", 25, 4, 0, "0123"},
        {"12-345", 25, 6, 1, "123457"},   // data fitted to 5, GS1 digit 7 appended
        {"1234", 25, 4, 2, "2345"},       // data fitted to 3 (234), Luhn 5: the digit verifies
        {"9876543", 25, 6, 0, "876543"},  // rightmost characters kept
        {"ab12", 39, 6, 1, "0AB123"},     // letters count 0 in the sums
        {"ab-1", 39, 0, 0, "AB-1"},       // no fixed length
        {"123456781234567", 25, 17, 2, "01234567812345670"},
        {"", 25, 6, 0, "000000"},
        {"7", 25, 1, 3, "0"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Prepara_Texto_Barras(QString::fromLatin1(c.texto), c.funcao, c.digitos, c.tipoDigito),
                  QString::fromLatin1(c.esperado))
            << c.texto << " " << c.funcao << " " << c.digitos << " " << c.tipoDigito;
}

// Runs of equal colour along row 0.
QList<QPair<QRgb, int>> Sequencias(const QImage& img) {
    QList<QPair<QRgb, int>> r;
    for (int x = 0; x < img.width(); ++x) {
        const QRgb c = img.pixel(x, 0) & 0xFFFFFF;
        if (!r.isEmpty() && r.last().first == c)
            ++r.last().second;
        else
            r.append({c, 1});
    }
    return r;
}

TEST(Barras, Codigo39ElementosEFechamento) {
    QImage img(50, 4, QImage::Format_RGB32);
    img.fill(QColor(0, 255, 0));
    // Bars black, narrow bar 1, wide bar 3, narrow space 2, spaces red (0x0000FF).
    Desenha_Codigo39(QString(), img, 0, 0, 4, 0x000000, 0x0000FF, 3, 1, 9, 2);
    const QRgb R = 0xFF0000, B = 0x000000, W = 0xFFFFFF, G = 0x00FF00;
    // Start and stop "*" = n w n n w n w n n: a wide space is two narrow spaces (4 pixels).
    const QList<QPair<QRgb, int>> meio = {{R, 2}, {B, 1}, {R, 4}, {B, 1}, {R, 2},
                                          {B, 3}, {R, 2}, {B, 3}, {R, 2}, {B, 1}};
    QList<QPair<QRgb, int>> esperado = meio + meio;
    esperado.append({W, 2});  // closing box always white
    esperado.append({G, 6});
    EXPECT_EQ(Sequencias(img), esperado);
}

TEST(Barras, Codigo39CaracteresSemPadraoEMinusculas) {
    auto desenha = [](const QString& t) {
        QImage img(400, 2, QImage::Format_RGB32);
        img.fill(Qt::green);
        Desenha_Codigo39(t, img, 0, 0, 2, 0, 0xFFFFFF, 5, 2, 5, 2);
        return img;
    };
    EXPECT_EQ(desenha(QStringLiteral("A#*@")), desenha(QStringLiteral("A")));
    EXPECT_EQ(desenha(QStringLiteral("abc")), desenha(QStringLiteral("ABC")));
    EXPECT_EQ(desenha(QStringLiteral("Aß")), desenha(QStringLiteral("A")));
    EXPECT_NE(desenha(QStringLiteral("A")), desenha(QStringLiteral("B")));
}

TEST(Barras, DoisDeCincoInicioFimEPares) {
    QImage vazio(40, 1, QImage::Format_RGB32);
    vazio.fill(Qt::green);
    Desenha_2de5(QString(), vazio, 0, 0, 1, 0, 0xFFFFFF, 3, 1, 3, 1);
    const QRgb B = 0, W = 0xFFFFFF, G = 0x00FF00;
    // start n n n n (bar space bar space), stop w n n, closing white box of one narrow space
    const QList<QPair<QRgb, int>> esperado = {{B, 1}, {W, 1}, {B, 1}, {W, 1}, {B, 3},
                                              {W, 1}, {B, 1}, {W, 1}, {G, 30}};
    EXPECT_EQ(Sequencias(vazio), esperado);

    auto desenha = [](const QString& t) {
        QImage img(200, 1, QImage::Format_RGB32);
        img.fill(Qt::green);
        Desenha_2de5(t, img, 0, 0, 1, 0, 0xFFFFFF, 3, 1, 3, 1);
        return img;
    };
    EXPECT_EQ(desenha(QStringLiteral("123")), desenha(QStringLiteral("0123")));
}

// ---- decoding what the renderer prints ----

QString Zbarimg() {
    return QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
}

// Decodes a picture with zbarimg; the lines it read.
QStringList Decodifica(const QImage& img, const QStringList& opcoes = {}) {
    QTemporaryDir dir;
    const QString arq = dir.filePath(QStringLiteral("barras.png"));
    img.save(arq);
    QProcess p;
    p.start(Zbarimg(),
            QStringList{QStringLiteral("--raw"), QStringLiteral("-q")} + opcoes + QStringList{arq});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

Objeto_Cartao Barras(int16_t funcao, int16_t digitos, int16_t tipoDigito, int16_t orientacao = 0) {
    Objeto_Cartao o;
    o.Tipo = Tipo_Objeto::CAMPO;
    o.Sequencia = 1;
    o.Funcao = funcao;
    o.Numero_Campo = 23;  // matricula
    o.Digitos = digitos;
    o.Tipo_Digito = tipoDigito;
    o.X = 20;
    o.Y = 40;
    o.Largura = orientacao == 0 ? 270 : 60;
    o.Altura = orientacao == 0 ? 60 : 270;
    o.Orientacao = orientacao;
    o.Cor_Barra = 0;
    o.Cor_Espaco = 0xFFFFFF;
    o.Barra_Grossa = 0.75f;
    o.Barra_Fina = 0.3f;
    o.Espaco_Grosso = 0.75f;
    o.Espaco_Fino = 0.3f;
    o.Tamanho_Fonte_Texto = 8;
    return o;
}

// Elements of one colour edge to edge are filled as one box: the same pixels as filling each
// element in turn, with empty and backwards elements, colours that come back, elements past
// either end of the picture and rows past its top and bottom, over a picture no row of which is
// another's.
TEST(Barras, ElementosDeUmaCorPintadosComoUmaCaixa) {
    const QList<double> larguras = {0.6, 1.4, 0.0, 2.5, -1.0, 0.5, 3.2, 1.0, 0.49, 0.51, 2.0, 7.3, 1.7};
    const QList<uint32_t> cores = {0x000000, 0x000000, 0xFFFFFF, 0x000000, 0x0000FF, 0x0000FF, 0xFFFFFF,
                                   0xFFFFFF, 0x000000, 0x00FF00, 0x00FF00, 0x000000, 0xFFFFFF};
    for (double inicio : {-3.3, 0.0, 0.4, 2.5}) {
        QList<Elemento_Barras> elementos;
        double x = inicio;
        for (qsizetype k = 0; k < larguras.size(); ++k) {
            elementos.append({x, larguras[k], cores[k], k % 2 == 0});
            x += larguras[k];
        }
        // What lay under the code differs from pixel to pixel (no row a copy of another), and the
        // code's rows inside the picture, past its top, past its bottom, one row, none.
        for (int largura : {12, 30})
            for (const auto& [y, altura] : {std::pair{1, 4}, {-2, 5}, {4, 5}, {3, 1}, {7, 2}}) {
                QImage esperado(largura, 6, QImage::Format_RGB32);
                for (int j = 0; j < esperado.height(); ++j)
                    for (int i = 0; i < largura; ++i)
                        esperado.setPixel(i, j, qRgb(i * 7, j * 40, (i * j) % 256));
                QImage desenhado = esperado;
                for (const Elemento_Barras& e : std::as_const(elementos))
                    Preenche_Retangulo(esperado, static_cast<int>(Arredonda(e.X)), y,
                                       static_cast<int>(Arredonda(e.X + e.Largura)), y + altura, e.Cor);
                Desenha_Elementos(elementos, desenhado, y, altura);
                EXPECT_EQ(desenhado, esperado) << inicio << " " << largura << " " << y << " " << altura;
            }
    }
}

TEST(Barras, DecodificadosPeloZbarimg) {
    // scripts/deps.sh installs the reader: its absence is a fault of the machine, not a pass.
    ASSERT_FALSE(Zbarimg().isEmpty()) << "zbarimg não instalado";
    struct Caso {
        int funcao, digitos, tipoDigito, orientacao;
        const char* valor;
        const char* esperado;
    } casos[] = {
        {39, 0, 0, 0, "Vestrel-26", "VESTREL-26"},
        {39, 8, 0, 0, "a1b2", "0000A1B2"},
        {39, 0, 0, 0, "ab c.$/+%", "AB C.$/+%"},
        {39, 6, 1, 1, "12345", "123457"},
        {25, 6, 0, 0, "12345", "012345"},
        {25, 8, 1, 0, "1234567", "12345670"},
        {25, 10, 2, 2, "matr. 98765-4321", "9876543217"},
        {25, 2, 0, 0, "7", "07"},
        {25, 20, 3, 0, "1234567890123456789012", "45678901234567890120"},
    };
    for (const auto& c : casos) {
        Renderizador_Cartao r;
        r.Escala_X = 643.0 / 321.0;
        r.Escala_Y = 408.0 / 204.0;
        r.Inicio_Execucao(1);
        Registro_Mapa pessoa;
        pessoa.Define(QStringLiteral("matricula"), QString::fromUtf8(c.valor));
        const Objeto_Cartao o = Barras(c.funcao, c.digitos, c.tipoDigito, c.orientacao);
        EXPECT_EQ(r.Texto_Barras_Objeto(o, pessoa), QString::fromLatin1(c.esperado)) << c.valor;

        QImage cartao = Renderizador_Cartao::Nova_Imagem_Cartao(643, 708);
        r.Desenha_Objeto(cartao, o, pessoa);
        const QStringList lido = Decodifica(
            cartao, c.funcao == 25 ? QStringList{QStringLiteral("-Si25.min-length=2")} : QStringList{});
        EXPECT_EQ(lido, QStringList{QString::fromLatin1(c.esperado)})
            << c.valor << " orientacao " << c.orientacao;
    }
}

}  // namespace
