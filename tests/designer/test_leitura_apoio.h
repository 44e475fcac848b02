#pragma once
// Reading the barcodes of a printed page back: each code cut out of a rendering of the page with
// 4 mm of quiet zone at both ends, turned upright, and read by zbarimg and ZXingReader; what a
// reader got wrong is told with the widths of the bars and spaces it saw. Also the Ghostscript
// pdfwrite pass a CUPS queue such as cups-pdf puts a printed file through.

#include "designer/model/Objeto_Cartao.h"
#include "designer/render/DesenhoBarras.h"
#include "test_impressao_apoio.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QImage>
#include <QList>
#include <QMap>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>

namespace vestrel::teste {

// One code on a page.
struct Codigo_Na_Pagina {
    QString nome;  // what it is and where, for the messages
    QString texto;
    QRectF mm;  // its box on the page, from the page's top-left corner
    int16_t orientacao = Orientacao_Texto::Horizontal;
    float fina = 0;  // mm
    bool codigo39 = true;
};

// The widths, in pixels, of the bars and of the spaces between them along the middle row of a
// code cut out upright, told narrow from wide by the code's own elements: "barras 3-4/7-9,
// espaços 2-4/6-8" (narrow/wide), or what was seen when the row does not hold the code's
// elements.
inline std::string Larguras_Vistas(const QImage& recorte, const Codigo_Na_Pagina& c) {
    const QImage cinza = recorte.convertToFormat(QImage::Format_Grayscale8);
    if (cinza.isNull())
        return "recorte ilegível";
    const uchar* linha = cinza.constScanLine(cinza.height() / 2);
    QList<int> corridas;
    int x = 0;
    while (x < cinza.width() && linha[x] >= 128)
        ++x;
    int fim = cinza.width() - 1;
    while (fim > x && linha[fim] >= 128)
        --fim;
    while (x <= fim) {
        const bool escuro = linha[x] < 128;
        int n = 0;
        while (x <= fim && (linha[x] < 128) == escuro)
            ++x, ++n;
        corridas << n;
    }
    // The code's elements, the spaces between two bars as one: wide or not.
    const double f = 10, g = 20;
    const QList<Elemento_Barras> elementos = c.codigo39
                                                 ? Elementos_Codigo39(c.texto, 0, 0, 0xFFFFFF, g, f, g, f)
                                                 : Elementos_2de5(c.texto, 0, 0, 0xFFFFFF, g, f, g, f);
    QList<bool> largos;
    bool espaco = false;
    double larguraEspaco = 0;
    for (const Elemento_Barras& e : elementos) {
        if (e.Barra) {
            if (espaco && !largos.isEmpty())
                largos << (larguraEspaco > 1.5 * f);
            largos << (e.Largura > 1.5 * f);
            espaco = false;
        } else {
            larguraEspaco = espaco ? larguraEspaco + e.Largura : e.Largura;
            espaco = true;
        }
    }
    if (corridas.size() != largos.size())
        return QStringLiteral("%1 elementos vistos, %2 esperados")
            .arg(corridas.size())
            .arg(largos.size())
            .toStdString();
    // Read either way: the order in which fewer elements fall on the wrong side of the middle.
    auto faixa = [&](bool invertido) {
        int menor[2][2] = {{1 << 20, 1 << 20}, {1 << 20, 1 << 20}}, maior[2][2] = {{0, 0}, {0, 0}};
        for (qsizetype i = 0; i < corridas.size(); ++i) {
            const int tipo = i % 2 == 0 ? 1 : 0;  // bars at even places
            const bool largo = largos[invertido ? largos.size() - 1 - i : i];
            menor[tipo][largo] = std::min(menor[tipo][largo], corridas[i]);
            maior[tipo][largo] = std::max(maior[tipo][largo], corridas[i]);
        }
        const int trocas =
            std::max(0, maior[1][0] - menor[1][1] + 1) + std::max(0, maior[0][0] - menor[0][1] + 1);
        return std::make_pair(trocas, QStringLiteral("barras %1-%2/%3-%4, espaços %5-%6/%7-%8 px")
                                          .arg(menor[1][0])
                                          .arg(maior[1][0])
                                          .arg(menor[1][1])
                                          .arg(maior[1][1])
                                          .arg(menor[0][0])
                                          .arg(maior[0][0])
                                          .arg(menor[0][1])
                                          .arg(maior[0][1]));
    };
    const auto direto = faixa(false), invertido = faixa(true);
    return (direto.first <= invertido.first ? direto : invertido).second.toStdString();
}

// One rendering a page is read from. `virada`: the page is a landscape sheet a queue turned a
// quarter turn counter-clockwise onto portrait paper (Passa_Pela_Fila_Que_Vira), or clockwise where
// `horaria`; its picture is turned back, pixel for pixel, before the codes are cut out where they
// lie on the sheet.
struct Leitura_Pagina {
    Rasterizador rasterizador;
    int dpi;
    bool virada = false;
    bool horaria = false;
};

// The narrowest elements (mm) read at 150 dpi, where a pixel is 0.17 mm.
inline constexpr float Menor_Fina_150 = 0.4f;

// Pages rendered ahead, by PDF, page and resolution (Renderiza_Ghostscript_Adiantado), that
// Falhas_De_Leitura takes in place of rendering them again.
using Paginas_Prontas = QMap<std::tuple<QString, int, int>, QImage>;

// The pages Ghostscript renders for each PDF's readings (page `pagina`), in one run of it for each
// resolution (Renderiza_Paginas_Ghostscript) where a run for each would start it as many times.
inline Paginas_Prontas Renderiza_Ghostscript_Adiantado(
    const QList<std::pair<QString, QList<Leitura_Pagina>>>& pdfs, int pagina, const QString& pasta) {
    QMap<int, QStringList> porDpi;
    for (const auto& [pdf, leituras] : pdfs)
        for (const Leitura_Pagina& l : leituras)
            if (l.rasterizador == Rasterizador::Ghostscript && !porDpi.value(l.dpi).contains(pdf))
                porDpi[l.dpi] << pdf;
    Paginas_Prontas prontas;
    for (auto d = porDpi.cbegin(); d != porDpi.cend(); ++d) {
        const QList<QImage> imagens = Renderiza_Paginas_Ghostscript(d.value(), pagina, d.key(), pasta);
        for (qsizetype k = 0; k < imagens.size(); ++k)
            prontas.insert({d.value()[k], pagina, d.key()}, imagens[k]);
    }
    return prontas;
}

// Each code of page `pagina` of `pdf` read by both readers from each rendering (at 150 dpi only
// the codes of elements of Menor_Fina_150 and wider); one message for each reading that does
// not give the code's text, naming the code, the rendering, the reader, what it read and the
// widths it saw. The cut-out pictures are written into `pasta`, their names starting `prefixo`.
// A page in `prontas` is not rendered again.
inline QStringList Falhas_De_Leitura(const QString& pdf, int pagina, const QList<Codigo_Na_Pagina>& codigos,
                                     const QList<Leitura_Pagina>& leituras, const QString& pasta,
                                     const QString& prefixo, const Paginas_Prontas& prontas = {}) {
    QStringList falhas;
    struct Recorte {
        qsizetype codigo;
        QString arquivo;
        std::string leitura;
    };
    QList<Recorte> recortes;
    for (const Leitura_Pagina& l : leituras) {
        const std::string leitura =
            std::string(Nome_Rasterizador(l.rasterizador)) + " " + std::to_string(l.dpi) + " dpi";
        // Each code read here, and where it is cut out of the rendering.
        const double px = l.dpi / 25.4;
        QList<std::pair<qsizetype, QRect>> lidos;
        for (qsizetype i = 0; i < codigos.size(); ++i) {
            const Codigo_Na_Pagina& c = codigos[i];
            const bool horizontal = c.orientacao == Orientacao_Texto::Horizontal;
            if (l.dpi <= 150 && c.fina < Menor_Fina_150 - 1e-4f)
                continue;
            const QRectF mm = horizontal ? c.mm.adjusted(-4, 0, 4, 0) : c.mm.adjusted(0, -4, 0, 4);
            lidos.append({i, QRect(qRound(mm.x() * px), qRound(mm.y() * px), qRound(mm.width() * px),
                                   qRound(mm.height() * px))});
        }
        // pdftoppm renders a few codes each on its own quicker than the whole page at 300 dpi and
        // up (a page at 600 dpi takes it about as long as eight such parts), pixel for pixel the
        // same; a part that runs off the page is cut out of the whole page's rendering instead.
        const qsizetype partesAte = l.dpi >= 600 ? 6 : l.dpi >= 300 ? 2 : 0;
        const bool porPartes =
            l.rasterizador == Rasterizador::Pdftoppm && !l.virada && lidos.size() <= partesAte;
        QImage imagem;
        auto pagina_inteira = [&]() -> const QImage& {
            if (imagem.isNull()) {
                const auto pronta = l.rasterizador == Rasterizador::Ghostscript
                                        ? prontas.constFind({pdf, pagina, l.dpi})
                                        : prontas.constEnd();
                imagem = pronta != prontas.constEnd()
                             ? *pronta
                             : Renderiza_Pagina_Cinza(l.rasterizador, pdf, pagina, l.dpi, pasta);
                if (l.virada)
                    imagem = imagem.transformed(QTransform().rotate(l.horaria ? -90 : 90));
            }
            return imagem;
        };
        if (!porPartes && pagina_inteira().isNull()) {
            falhas << QStringLiteral("%1: página %2 não renderizada (%3)")
                          .arg(pdf)
                          .arg(pagina)
                          .arg(QString::fromStdString(leitura));
            continue;
        }
        for (const auto& [i, recorte] : std::as_const(lidos)) {
            const Codigo_Na_Pagina& c = codigos[i];
            const bool horizontal = c.orientacao == Orientacao_Texto::Horizontal;
            QImage parte;
            if (porPartes && recorte.x() >= 0 && recorte.y() >= 0)
                parte = Renderiza_Pagina(pdf, pagina, l.dpi, pasta, true, recorte);
            if (parte.size() != recorte.size())
                parte = pagina_inteira().copy(recorte);
            const QImage codigo =
                parte.transformed(QTransform().rotate(horizontal                               ? 0
                                                      : c.orientacao == Orientacao_Texto::Sobe ? 90
                                                                                               : -90));
            const QString arquivo = QDir(pasta).filePath(
                QStringLiteral("%1c%2_%3%4%5.png")
                    .arg(prefixo)
                    .arg(i)
                    .arg(QString::fromLatin1(Nome_Rasterizador(l.rasterizador)))
                    .arg(l.dpi)
                    .arg(l.virada ? l.horaria ? QStringLiteral("vh") : QStringLiteral("v") : QString()));
            if (!codigo.save(arquivo)) {
                falhas << QStringLiteral("%1: recorte não gravado").arg(arquivo);
                continue;
            }
            recortes.append({i, arquivo, leitura});
        }
    }
    if (recortes.isEmpty())
        return falhas;
    QStringList arquivos;
    for (const Recorte& r : std::as_const(recortes))
        arquivos << r.arquivo;
    // ZXingReader is asked for the program's two kinds only: reading every kind it once took a Code
    // 39 "6HT6" (Ghostscript, 600 dpi) for an EAN-13 "6711274404084" whose check digit happens to
    // hold, where the bars were those of the Code 39 table and zbarimg read it right. A misread
    // between the two kinds still shows.
    const QStringList zxing = Lidos_ZXing(
        {QStringLiteral("-1"), QStringLiteral("-format"), QStringLiteral("Code39,ITF")}, arquivos);
    const QStringList zbar = Lidos_Zbar_Por_Arquivo(arquivos);
    if (zxing.size() != arquivos.size() || zbar.size() != arquivos.size())
        return falhas << QStringLiteral("leitores sem resposta para cada recorte");
    for (qsizetype i = 0; i < recortes.size(); ++i) {
        const Codigo_Na_Pagina& c = codigos[recortes[i].codigo];
        for (const auto& [leitor, lido] : {std::pair{"ZXingReader", zxing[i]}, std::pair{"zbarimg", zbar[i]}})
            if (lido != c.texto)
                falhas << QStringLiteral("%1 leu \"%2\": %3, %4; %5")
                              .arg(QString::fromLatin1(leitor), lido, c.nome,
                                   QString::fromStdString(recortes[i].leitura),
                                   QString::fromStdString(Larguras_Vistas(QImage(recortes[i].arquivo), c)));
    }
    return falhas;
}

// The file a CUPS queue that writes PDF (cups-pdf) makes of a printed file: Ghostscript's pdfwrite
// with that queue's settings. False when Ghostscript writes nothing.
inline bool Passa_Pelo_Pdfwrite(const QString& pdf, const QString& saida) {
    QFile::remove(saida);
    Roda(Executavel("gs"),
         {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
          QStringLiteral("-dSAFER"), QStringLiteral("-sDEVICE=pdfwrite"),
          QStringLiteral("-dCompatibilityLevel=1.4"), QStringLiteral("-dAutoRotatePages=/PageByPage"),
          QStringLiteral("-dAutoFilterColorImages=false"), QStringLiteral("-dColorImageFilter=/FlateEncode"),
          QStringLiteral("-dPDFSETTINGS=/prepress"), QStringLiteral("-sOutputFile=") + saida, pdf});
    return QFileInfo(saida).size() > 0;
}

// What a CUPS queue makes of a landscape sheet on portrait paper (`emPe`, its size in points): its
// PDF filter turns the page a quarter turn counter-clockwise (what was the sheet's top becomes the
// paper's left edge, its left edge the paper's bottom), the way its PPD's landscape orientation
// says by default, and the queue's writer (cups-pdf: Passa_Pelo_Pdfwrite) writes a portrait page
// with the content turned. Ghostscript's pdfwrite fitting the page to fixed portrait paper of the
// sheet's own size turns it so, at its size. A queue whose PPD says the other landscape turns it
// clockwise (`horaria`: the sheet's bottom becomes the paper's left edge): the same pass turns the
// page a half turn more as it begins it. False when a pass writes nothing.
inline bool Passa_Pela_Fila_Que_Vira(const QString& pdf, const QString& saida, QSizeF emPe,
                                     bool horaria = false) {
    const QString virado = saida + QStringLiteral(".virado.pdf");
    QFile::remove(virado);
    QStringList argumentos = {QStringLiteral("-q"),
                              QStringLiteral("-dNOPAUSE"),
                              QStringLiteral("-dBATCH"),
                              QStringLiteral("-dSAFER"),
                              QStringLiteral("-sDEVICE=pdfwrite"),
                              QStringLiteral("-dDEVICEWIDTHPOINTS=%1").arg(emPe.width()),
                              QStringLiteral("-dDEVICEHEIGHTPOINTS=%1").arg(emPe.height()),
                              QStringLiteral("-dFIXEDMEDIA"),
                              QStringLiteral("-dPDFFitPage"),
                              QStringLiteral("-sOutputFile=") + virado};
    if (horaria)
        argumentos << QStringLiteral("-c")
                   << QStringLiteral("<</BeginPage {pop %1 %2 translate 180 rotate}>> setpagedevice")
                          .arg(emPe.width())
                          .arg(emPe.height())
                   << QStringLiteral("-f");
    argumentos << pdf;
    Roda(Executavel("gs"), argumentos);
    const bool feito = QFileInfo(virado).size() > 0 && Passa_Pelo_Pdfwrite(virado, saida);
    QFile::remove(virado);
    return feito;
}

// Whether the queue's file is the sheet turned so: a portrait page whose picture, turned back a
// quarter turn clockwise (counter-clockwise where the queue turned it clockwise, `horaria`), is the
// sheet's (both rendered at 72 dpi, a pixel a point, so that a page a whole number of points high
// and wide turned either way puts its pixels on the sheet's; grey levels within 8 on average).
inline ::testing::AssertionResult Pagina_Virada(const QString& paisagem, const QString& virada,
                                                const QString& pasta, bool horaria = false) {
    const QImage antes = Renderiza_Pagina_Cinza(Rasterizador::Pdftoppm, paisagem, 1, 72, pasta);
    const QImage depois = Renderiza_Pagina_Cinza(Rasterizador::Pdftoppm, virada, 1, 72, pasta);
    if (antes.isNull() || depois.isNull())
        return ::testing::AssertionFailure() << "página não renderizada";
    if (antes.width() <= antes.height() || depois.width() >= depois.height())
        return ::testing::AssertionFailure()
               << "folha " << antes.width() << "x" << antes.height() << " px, página da fila "
               << depois.width() << "x" << depois.height() << " px: não é uma folha deitada posta em pé";
    const QImage devolvida = depois.transformed(QTransform().rotate(horaria ? -90 : 90));
    const int w = std::min(antes.width(), devolvida.width()),
              h = std::min(antes.height(), devolvida.height());
    if (std::abs(antes.width() - devolvida.width()) > 1 || std::abs(antes.height() - devolvida.height()) > 1)
        return ::testing::AssertionFailure() << "tamanhos diferentes depois de desvirada";
    long diferenca = 0;
    for (int y = 0; y < h; ++y) {
        const uchar* a = antes.constScanLine(y);
        const uchar* b = devolvida.constScanLine(y);
        for (int x = 0; x < w; ++x)
            diferenca += std::abs(int(a[x]) - int(b[x]));
    }
    const double media = double(diferenca) / (double(w) * h);
    if (media > 8)
        return ::testing::AssertionFailure()
               << "conteúdo da página da fila não é a folha virada (diferença média " << media << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace vestrel::teste
