// Writes the seed corpus of the fuzz runs with this program's own writers: card files of every
// object kind, with and without pictures, a back side, and paper models.
//
//     gera_sementes <corpus folder>    (writes <folder>/cartao/*.vcb and <folder>/modelo/*.vpm)

#include "core/Servicos.h"
#include "designer/model/Arquivo_Cartao.h"
#include "designer/model/Modelo_Papel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <cstdio>

using namespace vestrel;

namespace {

// Returns true only when the file opens and every byte is written, so a short write counts as a
// failure that main adds to `falhas`. Opening write-only empties a file left by an earlier run.
bool Grava(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A solid picture of the given colour with its top-left pixel set to black, so the pixels are not
// all the same.
QImage Figura(int largura, int altura, QRgb cor) {
    QImage img(largura, altura, QImage::Format_RGB32);
    img.fill(cor);
    img.setPixel(0, 0, qRgb(0, 0, 0));
    return img;
}

// Sets the fields shared by every seed object: thickness 1, photo 1, Arial at size 10 for both
// fonts, and space colour 0xFFFFFF. Each caller then overwrites only the fields its kind needs.
Objeto_Cartao Objeto(int16_t tipo, int16_t x, int16_t y, int16_t largura, int16_t altura) {
    Objeto_Cartao o;
    o.Tipo = tipo;
    o.X = x;
    o.Y = y;
    o.Largura = largura;
    o.Altura = altura;
    o.Espessura = 1;
    o.Foto_Num = 1;
    o.Fonte = o.Fonte_Texto = QStringLiteral("Arial");
    o.Tamanho_Fonte = o.Tamanho_Fonte_Texto = 10;
    o.Cor_Espaco = 0xFFFFFF;
    return o;
}

// Builds a card on side `lado` ("F" unless given; the "verso" seed passes "V") that names a paper
// model path. It gets a 16x10 background only when `fundo` is set, and takes the objects in the
// order listed.
Cartao Cartao_De(std::initializer_list<Objeto_Cartao> objetos, bool fundo, const char* lado = "F") {
    Cartao c;
    c.Lado = QString::fromLatin1(lado);
    c.Modelo_Papel = QStringLiteral("/modelos/a4.vpm");
    if (fundo)
        c.Fundo = Figura(16, 10, qRgb(200, 220, 255));
    for (const Objeto_Cartao& o : objetos)
        c.Acrescenta_Objeto(o);
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "uso: gera_sementes <pasta>\n");
        return 2;
    }
    // The windowless services object, with messages turned off, is installed before any writer
    // runs.
    ServicosSemJanela silencio;
    silencio.mostra_mensagens = false;
    DefinirServicos(&silencio);
    // The results of mkpath are not checked; a folder that could not be made shows up later as a
    // failed Grava.
    const QDir pasta(QString::fromLocal8Bit(argv[1]));
    pasta.mkpath(QStringLiteral("cartao"));
    pasta.mkpath(QStringLiteral("modelo"));

    Objeto_Cartao foto = Objeto(Tipo_Objeto::FOTO, 5, 5, 80, 100);
    Objeto_Cartao imagem = Objeto(Tipo_Objeto::IMAGEM, 200, 5, 40, 30);
    imagem.Imagem = Figura(8, 6, qRgb(255, 0, 0));
    Objeto_Cartao texto = Objeto(Tipo_Objeto::TEXTO, 100, 10, 150, 20);
    texto.Texto = QStringLiteral("Crachá de visitante");
    Objeto_Cartao serial = Objeto(Tipo_Objeto::TEXTO, 100, 40, 80, 20);
    serial.Funcao = Funcao_Texto::Serial;
    serial.Cor = 100;
    serial.Texto_Ate = QStringLiteral("1");
    serial.Tamanho_Fonte = 6;
    serial.Orientacao = Orientacao_Texto::Sobe;
    Objeto_Cartao campo = Objeto(Tipo_Objeto::CAMPO, 100, 70, 200, 30);
    campo.Numero_Campo = 2;
    campo.Texto = QStringLiteral("Nome:");
    campo.Tipo_Moldura = Moldura::Arredondada1;
    campo.Dim_Automatico = 1;
    // A barcode on field 1 with 8 UPC digits, thin bar and space 0.3, and thick bar and space
    // 0.75.
    Objeto_Cartao barras = Objeto(Tipo_Objeto::CAMPO, 100, 110, 200, 40);
    barras.Numero_Campo = 1;
    barras.Funcao = Tipo_Barras::I2x5;
    barras.Digitos = 8;
    barras.Tipo_Digito = Tipo_Digito_Barras::UPC;
    barras.Barra_Fina = barras.Espaco_Fino = 0.3f;
    barras.Barra_Grossa = barras.Espaco_Grosso = 0.75f;
    // Copied from `barras` so that only the changed fields differ: Code39, field 23, no digit
    // kind, and text running down.
    Objeto_Cartao codigo39 = barras;
    codigo39.Funcao = Tipo_Barras::Code39;
    codigo39.Numero_Campo = 23;
    codigo39.Tipo_Digito = Tipo_Digito_Barras::Nenhum;
    codigo39.Orientacao = Orientacao_Texto::Desce;
    // The negative height is kept as given, so a card seed carries a value below zero in this
    // field.
    Objeto_Cartao reta = Objeto(Tipo_Objeto::RETA, 10, 190, 300, -20);
    reta.Espessura = 2;
    Objeto_Cartao forma = Objeto(Tipo_Objeto::FORMAS, 2, 2, 317, 200);
    forma.Tipo_Moldura = Moldura::Arredondada1;
    forma.Forma = 4;

    // Each name becomes cartao/<name>.vcb. "completo" holds all nine objects plus a background,
    // and "verso" is the only back-side card.
    const struct {
        const char* nome;
        Cartao cartao;
    } cartoes[] = {
        {"vazio_com_fundo", Cartao_De({}, true)},
        {"foto_e_imagem", Cartao_De({foto, imagem}, false)},
        {"textos", Cartao_De({texto, serial}, false)},
        {"campos", Cartao_De({campo, barras, codigo39}, false)},
        {"retas_e_formas", Cartao_De({reta, forma}, false)},
        {"completo", Cartao_De({foto, imagem, texto, serial, campo, barras, codigo39, reta, forma}, true)},
        {"verso", Cartao_De({texto, reta}, true, "V")},
    };
    // Counts both the cards that Monta_dados_Cartao refuses to build and the files that fail to
    // write. Any failure makes the exit status 1, while wrong usage gives 2.
    int falhas = 0;
    for (const auto& [nome, cartao] : cartoes) {
        QByteArray bytes;
        if (!Monta_dados_Cartao(cartao, bytes) ||
            !Grava(pasta.filePath(QStringLiteral("cartao/%1.vcb").arg(QLatin1String(nome))), bytes))
            ++falhas;
    }

    // A 2-column by 5-row sheet of 85.6 x 54 cards. The other two models copy it and change only
    // the layout, so the fractional 85.6, 2.5 and 10.25 appear in them too.
    Modelo_Papel a4;
    a4.Linhas = 5;
    a4.Colunas = 2;
    a4.Espaco_Linhas = 2.5f;
    a4.Espaco_Colunas = 5;
    a4.Largura = 85.6f;
    a4.Altura = 54;
    a4.Margem_Esquerda = 15;
    a4.Margem_Superior = 10.25f;
    Modelo_Papel paisagem = a4;
    paisagem.Paisagem = 1;
    paisagem.Linhas = 3;
    paisagem.Colunas = 3;
    Modelo_Papel um = a4;
    um.Linhas = um.Colunas = 1;
    um.Espaco_Linhas = um.Espaco_Colunas = 0;
    const struct {
        const char* nome;
        Modelo_Papel modelo;
    } modelos[] = {{"a4_2x5", a4}, {"paisagem_3x3", paisagem}, {"um_cartao", um}};
    // For models, only a failed write is counted, because Bytes_Modelo_Papel returns bytes with no
    // success flag.
    for (const auto& [nome, modelo] : modelos)
        if (!Grava(pasta.filePath(QStringLiteral("modelo/%1.vpm").arg(QLatin1String(nome))),
                   Bytes_Modelo_Papel(modelo)))
            ++falhas;
    return falhas == 0 ? 0 : 1;
}
