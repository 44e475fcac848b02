#pragma once
// Helpers of the print tests: a list of people, a card that paints each cell in a colour that
// tells the person and the side, paper-model files, reading PDF pages back with pdftoppm, and
// the outside tools (pdftoppm, Ghostscript, zbarimg, ZXingReader) that read printed sheets.

#include "designer/model/Modelo_Papel.h"
#include "designer/model/Objeto_Cartao.h"
#include "designer/print/Cartao_Renderizado.h"
#include "designer/print/Geometria_Impressao.h"
#include "designer/print/Interfaces_Impressao.h"
#include "designer/print/Motor_Impressao.h"
#include "designer/print/Saida_Pdf.h"
#include "designer/render/Renderizador_Cartao.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <cctype>
#include <functional>
#include <stdexcept>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vestrel::teste {

// People numbered as given, in that order. Their "numero" is that number; the other fields come
// from `campos` (person's number, field name), when given.
class Pessoas_Teste final : public Pessoas_Impressao {
public:
    using Campos = std::function<QVariant(int numero, const QString& nome)>;
    explicit Pessoas_Teste(QList<int> numeros, Campos campos = {})
        : numeros_(std::move(numeros)), campos_(std::move(campos)) {}
    void Primeiro() override { pos_ = 0; }
    void Proximo() override {
        if (pos_ < numeros_.size())
            ++pos_;
    }
    bool Fim() const override { return pos_ >= numeros_.size(); }
    int64_t Total() const override { return numeros_.size(); }
    int64_t Posicao() const override { return Fim() ? -1 : pos_; }
    bool Localiza_Numero(int32_t numero) override {
        const auto i = numeros_.indexOf(numero);
        if (i < 0)
            return false;
        pos_ = i;
        return true;
    }
    QVariant Campo(const QString& nome) const override {
        if (Fim())
            throw std::runtime_error("Não há registro atual.");
        const int n = numeros_.at(pos_);
        if (nome == QLatin1String("numero"))
            return n;
        return campos_ ? campos_(n, nome) : QVariant();
    }

private:
    QList<int> numeros_;
    Campos campos_;
    qsizetype pos_ = 0;
};

// Colour of a cell for a person and a side.
inline QColor Cor_Celula(int numero, bool verso) {
    return verso ? QColor(30, 20 * numero, 230) : QColor(230, 20 * numero, 30);
}

// A card that paints the whole cell in Cor_Celula; its hook runs before each side is drawn.
class Cartao_Teste final : public Cartao_Impressao {
public:
    int desenhos = 0;
    int anexacoes = 0;
    int liberacoes = 0;
    int inicios = 0;
    int fins = 0;
    std::function<void(int desenho)> antes;  // may throw, cancel or start another run

    void Carrega_conteudo_Verso() override { ++anexacoes; }
    void DesCarrega_conteudo_Verso() override { ++liberacoes; }
    QSizeF Tamanho_Desenho(bool) const override { return {85, 54}; }
    bool Sem_Fundo(bool) const override { return false; }
    void Inicio_Execucao() override { ++inicios; }
    void Fim_Execucao() override { ++fins; }
    bool Desenha_Lado(QImage& cartao, bool verso, bool, double, double, const Registro& pessoa,
                      const std::function<bool()>& antesDoObjeto) override {
        ++desenhos;
        if (antes)
            antes(desenhos);
        if (antesDoObjeto && !antesDoObjeto())
            return false;
        cartao.fill(Cor_Celula(pessoa.Campo(QStringLiteral("numero")).toInt(), verso));
        return true;
    }
};

// Writes a paper model into the folder and returns its path.
inline QString Grava_Modelo(const QString& pasta, const Modelo_Papel& m, const QString& nome = "teste.vpm") {
    const QString caminho = QDir(pasta).filePath(nome);
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(Bytes_Modelo_Papel(m));
    return caminho;
}

// 2 rows x 5 columns of 38 x 50 mm cards on an A4 portrait sheet.
inline Modelo_Papel Modelo_2x5() {
    Modelo_Papel m;
    m.Linhas = 2;
    m.Colunas = 5;
    m.Espaco_Linhas = 5;
    m.Espaco_Colunas = 2;
    m.Largura = 38;
    m.Altura = 50;
    m.Margem_Esquerda = 5;
    m.Margem_Superior = 10;
    return m;
}

// The badge sheet: 5 rows x 2 columns of 85 x 54 mm cards on A4.
inline Modelo_Papel Modelo_Crachas() {
    Modelo_Papel m;
    m.Linhas = 5;
    m.Colunas = 2;
    m.Espaco_Linhas = 2;
    m.Espaco_Colunas = 6;
    m.Largura = 85;
    m.Altura = 54;
    m.Margem_Esquerda = 12;
    m.Margem_Superior = 8;
    return m;
}

// A FOTO object of the person's first photo, in a 90 x 120 box at (10, 10).
inline Objeto_Cartao Foto_90x120() {
    Objeto_Cartao foto;
    foto.Tipo = Tipo_Objeto::FOTO;
    foto.Foto_Num = 1;
    foto.X = 10;
    foto.Y = 10;
    foto.Largura = 90;
    foto.Altura = 120;
    return foto;
}

// A front on the badge sheet (its paper model written into `pasta`) with Foto_90x120 alone.
inline Cartao Cartao_Foto_Cracha(const QString& pasta) {
    Cartao cartao;
    cartao.Lado = QStringLiteral("F");
    cartao.Modelo_Papel = Grava_Modelo(pasta, Modelo_Crachas());
    cartao.Acrescenta_Objeto(Foto_90x120());
    return cartao;
}

// Prints `cartao` for the people numbered `numeros`, `copias` times, their photos read from
// `pasta_fotos`, into the PDF file `pdf` of A4 portrait pages without margins.
inline Resultado_Impressao Imprime_Pdf_A4(Cartao& cartao, const QList<int>& numeros,
                                          const QString& pasta_fotos, const QString& pdf, int copias = 1) {
    Saida_Pdf saida(pdf, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                     QPageLayout::Millimeter));
    Renderizador_Cartao renderizador;
    renderizador.Pasta_Fotos = pasta_fotos;
    Cartao_Renderizado fonte(cartao, renderizador);
    Motor_Impressao motor;
    Parametros_Impressao par;
    par.Modelo_Papel = cartao.Modelo_Papel;
    par.Copias = copias;
    Pessoas_Teste pessoas(numeros);
    const Resultado_Impressao r = motor.Imprimir_Cartao(fonte, pessoas, par, saida);
    saida.Encerra();
    return r;
}

// The path of an outside program; empty when it is not installed.
inline QString Executavel(const char* nome) {
    return QStandardPaths::findExecutable(QString::fromLatin1(nome));
}

// Runs a program and gives its standard output. A program that does not start, crashes or is
// still running after two minutes fails the test, named with what it wrote to its error output
// (else a reader's run that never read would pass for a code it could not read).
inline QString Roda(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << QFileInfo(programa).fileName().toStdString() << ": " << p.errorString().toStdString()
                      << "\n"
                      << p.readAllStandardError().left(2000).toStdString();
        p.kill();
        p.waitForFinished(5000);
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The programs that render and read printed sheets; a missing one (scripts/deps.sh installs
// them) fails the test.
inline void Confere_Leitores_Instalados() {
    ASSERT_FALSE(Executavel("zbarimg").isEmpty()) << "zbarimg não instalado (scripts/deps.sh)";
    ASSERT_FALSE(Executavel("ZXingReader").isEmpty()) << "ZXingReader não instalado (scripts/deps.sh)";
    ASSERT_FALSE(Executavel("pdftoppm").isEmpty()) << "pdftoppm não instalado (scripts/deps.sh)";
    ASSERT_FALSE(Executavel("gs").isEmpty()) << "Ghostscript não instalado (scripts/deps.sh)";
}

// The codes zbarimg reads in the picture files, one after the other.
inline QStringList Lidos_Zbar(const QStringList& arquivos) {
    return Roda(Executavel("zbarimg"), QStringList{QStringLiteral("-q"), QStringLiteral("--raw")} + arquivos)
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// What zbarimg reads in each picture file, in their order ("" where it reads nothing; the last
// code where it reads several), from one run over all of them: its XML output names the file of
// each result.
inline QStringList Lidos_Zbar_Por_Arquivo(const QStringList& arquivos) {
    QHash<QString, QString> porArquivo;
    QXmlStreamReader xml(
        Roda(Executavel("zbarimg"), QStringList{QStringLiteral("-q"), QStringLiteral("--xml")} + arquivos));
    QString fonte;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source"))
            fonte = xml.attributes().value(QLatin1String("href")).toString();
        else if (xml.name() == QLatin1String("data"))
            porArquivo.insert(fonte, xml.readElementText());
    }
    QStringList lidos;
    for (const QString& arquivo : arquivos)
        lidos << porArquivo.value(arquivo);
    return lidos;
}

// What ZXingReader, with `opcoes`, reads in each picture file, in their order ("" where it reads
// nothing). It names the file of each result: <file> <format> "<text>".
inline QStringList Lidos_ZXing(const QStringList& opcoes, const QStringList& arquivos) {
    const QStringList linhas =
        Roda(Executavel("ZXingReader"), opcoes + arquivos).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList lidos;
    for (const QString& arquivo : arquivos) {
        QString lido;
        for (const QString& l : linhas)
            if (l.startsWith(arquivo + QLatin1Char(' ')) && l.count(QLatin1Char('"')) >= 2)
                lido = l.section(QLatin1Char('"'), 1, 1);
        lidos << lido;
    }
    return lidos;
}

// A grey picture file of 8 bits (PGM, "P5", as pdftoppm -gray and Ghostscript's pgmraw write
// it) mapped into memory as a read-only picture: only the rows a test reads are brought in, where a
// page at 600 dpi is 35 MB that a test mostly cuts a few codes out of. The file may be removed at
// once; the mapping goes with the last copy of the picture. Null where the file is no such PGM.
inline QImage Mapeia_Pgm(const QString& caminho) {
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat estado {};
    void* base = MAP_FAILED;
    if (::fstat(fd, &estado) == 0 && estado.st_size > 8)
        base = ::mmap(nullptr, static_cast<size_t>(estado.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (base == MAP_FAILED)
        return {};
    struct Mapa {
        void* base;
        size_t tamanho;
    };
    auto* mapa = new Mapa{base, static_cast<size_t>(estado.st_size)};
    auto solta = [](void* m) {
        auto* mp = static_cast<Mapa*>(m);
        ::munmap(mp->base, mp->tamanho);
        delete mp;
    };
    // The header: "P5", then width, height and the largest value, each after white space or
    // comments, and one white space character before the pixels.
    const auto* p = static_cast<const uchar*>(base);
    const size_t n = mapa->tamanho;
    size_t i = 2;
    qint64 numeros[3] = {0, 0, 0};
    bool certo = p[0] == 'P' && p[1] == '5';
    for (qint64& numero : numeros) {
        while (certo && i < n && (std::isspace(p[i]) || p[i] == '#')) {
            if (p[i] == '#')
                while (i < n && p[i] != '\n')
                    ++i;
            else
                ++i;
        }
        certo = certo && i < n && std::isdigit(p[i]);
        while (certo && i < n && std::isdigit(p[i]) && numero < (qint64(1) << 31))
            numero = numero * 10 + (p[i++] - '0');
    }
    const qint64 largura = numeros[0], altura = numeros[1];
    certo = certo && i < n && std::isspace(p[i]) && numeros[2] == 255 && largura > 0 && altura > 0 &&
            largura < (1 << 20) && altura < (1 << 20) && qint64(n - i - 1) >= largura * altura;
    if (!certo) {
        solta(mapa);
        return {};
    }
    const QImage imagem(p + i + 1, int(largura), int(altura), largura, QImage::Format_Grayscale8, solta,
                        mapa);
    if (imagem.isNull())
        solta(mapa);
    return imagem;
}

// A rendered page's picture file, whatever its size; the file is removed.
inline QImage Le_Imagem_Pagina(const QString& png) {
    QFile arquivo(png);
    QImage imagem = Mapeia_Pgm(png);
    if (imagem.isNull() && arquivo.open(QIODevice::ReadOnly)) {
        QImageReader leitor(&arquivo);
        leitor.setAllocationLimit(0);
        imagem = leitor.read();
    }
    arquivo.remove();
    return imagem;
}

// Page `pagina` of a PDF rendered by pdftoppm at `dpi` into `pasta`, in colour or in grey (an
// A4 page at 600 dpi is large). Given `parte` (in that rendering's pixels, from the page's top-left
// corner), only that part: the whole page's pixels there, for pdftoppm cuts its page on the page's
// own grid; a part that runs off the page's right or bottom edge comes back smaller.
inline QImage Renderiza_Pagina(const QString& pdf, int pagina, int dpi, const QString& pasta,
                               bool cinza = false, const QRect& parte = {}) {
    const QString base = QDir(pasta).filePath(QStringLiteral("pagina%1_%2").arg(pagina).arg(dpi));
    QStringList argumentos{QStringLiteral("-r"),         QString::number(dpi), QStringLiteral("-f"),
                           QString::number(pagina),      QStringLiteral("-l"), QString::number(pagina),
                           QStringLiteral("-singlefile")};
    if (parte.isValid())
        argumentos << QStringLiteral("-x") << QString::number(parte.x()) << QStringLiteral("-y")
                   << QString::number(parte.y()) << QStringLiteral("-W") << QString::number(parte.width())
                   << QStringLiteral("-H") << QString::number(parte.height());
    // In grey an uncompressed file (PGM): quicker to write and read than a PNG of a page at 600 dpi.
    if (cinza)
        argumentos << QStringLiteral("-gray");
    else
        argumentos << QStringLiteral("-png");
    Roda(QStringLiteral("pdftoppm"), argumentos << pdf << base);
    const QImage imagem = Le_Imagem_Pagina(base + (cinza ? QStringLiteral(".pgm") : QStringLiteral(".png")));
    return imagem.convertToFormat(cinza ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
}

// The two ways a page becomes pixels: pdftoppm paints a pixel by how much of it a shape covers
// (in grey, read as dark from half), Ghostscript, as the printer drivers built on it, paints every
// pixel a shape touches, with no shades.
enum class Rasterizador { Pdftoppm, Ghostscript };

inline const char* Nome_Rasterizador(Rasterizador r) {
    return r == Rasterizador::Pdftoppm ? "pdftoppm" : "gs";
}

// Page `pagina` of each of `pdfs` rendered in grey at `dpi` into `pasta` by Ghostscript, in one
// run for them all: pixel for pixel what a run for each renders, where starting Ghostscript takes
// as long as rendering a page at 150 dpi. Where a PDF has no such page, each is rendered on its own
// (a null picture for that one).
inline QList<QImage> Renderiza_Paginas_Ghostscript(const QStringList& pdfs, int pagina, int dpi,
                                                   const QString& pasta) {
    // "%d": Ghostscript numbers the pages it renders, 1 for the first PDF's.
    const QString modelo = QDir(pasta).filePath(QStringLiteral("gs%1_%2_%d.pgm").arg(pagina).arg(dpi));
    auto arquivo = [&](qsizetype k) {
        return QString(modelo).replace(QStringLiteral("%d"), QString::number(k));
    };
    Roda(Executavel("gs"),
         QStringList{QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                     QStringLiteral("-dSAFER"), QStringLiteral("-sDEVICE=pgmraw"),
                     QStringLiteral("-r%1").arg(dpi), QStringLiteral("-dFirstPage=%1").arg(pagina),
                     QStringLiteral("-dLastPage=%1").arg(pagina), QStringLiteral("-sOutputFile=") + modelo} +
             pdfs);
    QList<QImage> imagens;
    for (qsizetype k = 1; k <= pdfs.size(); ++k)
        imagens << Le_Imagem_Pagina(arquivo(k)).convertToFormat(QImage::Format_Grayscale8);
    const bool sobra = QFile::exists(arquivo(pdfs.size() + 1));
    for (qsizetype k = pdfs.size() + 1; QFile::exists(arquivo(k)); ++k)
        QFile::remove(arquivo(k));
    if (pdfs.size() > 1 && (sobra || std::any_of(imagens.cbegin(), imagens.cend(),
                                                 [](const QImage& i) { return i.isNull(); }))) {
        imagens.clear();
        for (const QString& pdf : pdfs)
            imagens << Renderiza_Paginas_Ghostscript({pdf}, pagina, dpi, pasta).constFirst();
    }
    return imagens;
}

// Page `pagina` of a PDF rendered in grey at `dpi` into `pasta` by `rasterizador`.
inline QImage Renderiza_Pagina_Cinza(Rasterizador rasterizador, const QString& pdf, int pagina, int dpi,
                                     const QString& pasta) {
    if (rasterizador == Rasterizador::Pdftoppm)
        return Renderiza_Pagina(pdf, pagina, dpi, pasta, true);
    return Renderiza_Paginas_Ghostscript({pdf}, pagina, dpi, pasta).constFirst();
}

inline constexpr int Dpi_Leitura = 30;

// The pages of a PDF, rendered at Dpi_Leitura. A missing pdftoppm (scripts/deps.sh installs
// it) fails the test.
inline QList<QImage> Le_Paginas_Pdf(const QString& pdf) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) {
        ADD_FAILURE() << "pdftoppm não instalado";
        return {};
    }
    QTemporaryDir dir;
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(Dpi_Leitura),
                                         QStringLiteral("-png"), pdf, dir.filePath(QStringLiteral("p"))});
    p.waitForFinished(60000);
    QList<QImage> paginas;
    QStringList nomes = QDir(dir.path()).entryList({QStringLiteral("p*.png")}, QDir::Files, QDir::Name);
    for (const QString& n : nomes)
        paginas << QImage(dir.filePath(n));
    return paginas;
}

// What a cell of a rendered page shows: "F3" (front of person 3), "V3" (back) or "" (blank).
inline QString Conteudo_Celula(const QImage& pagina, const Modelo_Papel& m, const Celula& c) {
    const QPointF canto = Posicao_Celula(m, c, false);
    const double f = Dpi_Leitura / 25.4;
    const QColor cor =
        pagina.pixelColor(int((canto.x() + m.Largura / 2) * f), int((canto.y() + m.Altura / 2) * f));
    if (cor.red() > 240 && cor.green() > 240 && cor.blue() > 240)
        return {};
    const int numero = qRound(cor.green() / 20.0);
    return (cor.red() > cor.blue() ? QStringLiteral("F") : QStringLiteral("V")) + QString::number(numero);
}

// Every cell of every page, as "p<page> <row>,<col>=<content>" for the cells that are not blank.
inline QStringList Celulas_Impressas(const QList<QImage>& paginas, const Modelo_Papel& m) {
    QStringList r;
    for (int p = 0; p < paginas.size(); ++p)
        for (int l = 1; l <= m.Linhas; ++l)
            for (int c = 1; c <= m.Colunas; ++c) {
                const QString s = Conteudo_Celula(paginas[p], m, {l, c});
                if (!s.isEmpty())
                    r << QStringLiteral("p%1 %2,%3=%4").arg(p + 1).arg(l).arg(c).arg(s);
            }
    return r;
}

}  // namespace vestrel::teste
