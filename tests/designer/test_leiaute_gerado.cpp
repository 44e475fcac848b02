/*
 * Draws random card layouts for the barcode reading tests from a seed, and writes each layout as
 * one line of text and reads it back. Gera_Leiaute draws the paper, the background and the printer
 * resolution first. It then places up to four codes on the card, dropping any candidate whose zone
 * meets an earlier one. Every draw comes from one Sorteio in a fixed order, so inserting or
 * removing a draw changes every layout that follows. Comprimento_Codigo measures a code with the
 * card's own element builders, so box sizes follow the drawn length. Texto writes key=value parts
 * joined by ';', and Le_Leiaute parses them back and rejects any line that does not form a whole
 * layout.
 */
#include "test_leiaute_gerado.h"

#include "designer/model/Objeto_Cartao.h"
#include "designer/print/Geometria_Impressao.h"
#include "designer/render/BufferTexto.h"
#include "designer/render/DesenhoBarras.h"

#include <QPageSize>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace vestrel::teste {

namespace {

// The length, in pixels of the card picture, of the code of n characters, as the card draws its
// elements (wide widths across, narrow ones down).
double Comprimento_Codigo(int16_t funcao, int n, double fina, double grossa) {
    // Only the length of the text is used: the elements start at 0,0, so the end of the last one
    // is the code's whole extent.
    const QString t(n, QLatin1Char('0'));
    // The wide and the narrow widths are each passed twice, in the order wide, narrow, wide,
    // narrow.
    const QList<Elemento_Barras> e = funcao == Tipo_Barras::Code39
                                         ? Elementos_Codigo39(t, 0, 0, 0xFFFFFF, grossa, fina, grossa, fina)
                                         : Elementos_2de5(t, 0, 0, 0xFFFFFF, grossa, fina, grossa, fina);
    // Every caller passes n of at least 1, so the list has a last element.
    return e.last().X + e.last().Largura;
}

// Digits for Interleaved 2 of 5, and any of Caracteres_Codigo39 otherwise. Each character costs at
// least one draw, and a redrawn blank costs more.
QString Texto_Sorteado(Sorteio& s, int16_t funcao, int n) {
    QString t;
    for (int i = 0; i < n; ++i) {
        if (funcao != Tipo_Barras::Code39) {
            t += QChar(u'0' + s.Inteiro(0, 9));
            continue;
        }
        // No blank at either end (a reader's line would not show it).
        const bool ponta = i == 0 || i == n - 1;
        QChar c;
        // Inner characters may be blank; only the first and last are drawn again until they are
        // not.
        do
            c = Caracteres_Codigo39[s.Inteiro(0, static_cast<int>(Caracteres_Codigo39.size()) - 1)];
        while (ponta && c == QLatin1Char(' '));
        t += c;
    }
    return t;
}

// Turned into design pixels along each code and kept at both ends of its box, so the codes stay
// apart and away from the card's edges.
constexpr double Zona_Quieta_Mm = 4;  // clear of other codes along each code, inside the card

// Nine significant digits are enough to give back the same float for the float fields when
// Le_Leiaute reads the line.
QString Numero(double v) {
    return QString::number(v, 'g', 9);
}

// Any value other than Sobe or Desce is written "deitado", and Le_Leiaute reads any unknown name
// back as Horizontal.
const char* Nome_Orientacao(int16_t o) {
    return o == Orientacao_Texto::Sobe ? "sobe" : o == Orientacao_Texto::Desce ? "desce" : "deitado";
}

}  // namespace

// Ten narrow widths, in picture pixels, are divided by the picture pixels per design pixel along
// the code and rounded up. For example, a fina of 3.5 and an escalaAo of 2 give ceil(17.5) = 18.
int Comprimento_Zona_Quieta(const Modelo_Papel& m, const Codigo_Gerado& c) {
    const QSize tamanho = Tamanho_Cartao_Impressao(m);
    const bool deitado = c.Orientacao == Orientacao_Texto::Horizontal;
    const double escalaAo = deitado ? tamanho.width() / double(Pixels_Tela(m.Largura))
                                    : tamanho.height() / double(Pixels_Tela(m.Altura));
    // The narrow elements as the card draws them (Desenha_Barras), in design pixels along the code.
    const double fina = Mm_Para_Pixels(c.Fina) * tamanho.height() / double(Pixels_Tela(m.Altura));
    return static_cast<int>(std::ceil(10 * fina / escalaAo));
}

// The zone is as wide as the box across the code, and q long on the side where the code starts.
QRect Zona_Quieta_Inicio(const Modelo_Papel& m, const Codigo_Gerado& c) {
    const int q = Comprimento_Zona_Quieta(m, c);
    const QRect& k = c.Caixa;
    if (c.Orientacao == Orientacao_Texto::Sobe)
        return QRect(k.x(), k.y() + k.height(), k.width(), q);
    if (c.Orientacao == Orientacao_Texto::Desce)
        return QRect(k.x(), k.y() - q, k.width(), q);
    return QRect(k.x() - q, k.y(), q, k.height());
}

// Custom cards get a page of exactly their size, and ExactMatch keeps Qt from snapping it to a
// nearby standard size. Margins are in mm, with zero minimum margins.
QPageLayout Leiaute_Gerado::Pagina() const {
    const QPageSize tamanho = Papel == Papel_Gerado::A4 ? QPageSize(QPageSize::A4)
                              : Papel == Papel_Gerado::Carta
                                  ? QPageSize(QPageSize::Letter)
                                  : QPageSize(QSizeF(Modelo.Largura, Modelo.Altura), QPageSize::Millimeter,
                                              QString(), QPageSize::ExactMatch);
    return QPageLayout(tamanho, QPageLayout::Portrait, Margens_Pagina, QPageLayout::Millimeter, QMarginsF());
}

Leiaute_Gerado Gera_Leiaute(uint64_t semente) {
    Sorteio s(semente);
    Leiaute_Gerado l;
    // Draws 0 to 3: A4 for two of the four values, Letter for one and a page of the card's size
    // for one.
    const int papel = s.Inteiro(0, 3);
    l.Papel = papel < 2 ? Papel_Gerado::A4 : papel == 2 ? Papel_Gerado::Carta : Papel_Gerado::Cartao;
    Modelo_Papel& m = l.Modelo;
    // Drawn before the branch, so a card page consumes the same first draws. On A4 or Letter, each
    // side is then cut to 1 mm under the printable area.
    double largura = s.Real(35, 130), altura = s.Real(30, 130);
    if (l.Papel == Papel_Gerado::Cartao) {
        // A page of the card's size holds one cell, and no gaps or margins are drawn for it.
        m.Linhas = m.Colunas = 1;
    } else {
        m.Paisagem = s.Moeda() ? 1 : 0;
        if (s.Moeda())
            l.Margens_Pagina = QMarginsF(s.Real(0, 6.5), s.Real(0, 6.5), s.Real(0, 6.5), s.Real(0, 6.5));
        // Pagina is always portrait, so the printable area is measured only after turning it for a
        // landscape model.
        QPageLayout pagina = l.Pagina();
        pagina.setOrientation(m.Paisagem ? QPageLayout::Landscape : QPageLayout::Portrait);
        const QSizeF util = pagina.paintRect(QPageLayout::Millimeter).size();
        largura = std::min(largura, util.width() - 1);
        altura = std::min(altura, util.height() - 1);
        // One time in five the gap is exactly zero.
        m.Espaco_Colunas = static_cast<float>(s.Moeda(0.2) ? 0 : s.Real(0, 10));
        m.Espaco_Linhas = static_cast<float>(s.Moeda(0.2) ? 0 : s.Real(0, 10));
        // n cards need n-1 gaps, so the gap is added to both sides. For example, an area of 200
        // with a gap of 5 and a width of 60 gives 205/65 = 3.15, so 3 fit. The count is then held
        // to 1..3.
        const int colunas = std::clamp(
            static_cast<int>((util.width() + m.Espaco_Colunas) / (largura + m.Espaco_Colunas)), 1, 3);
        const int linhas = std::clamp(
            static_cast<int>((util.height() + m.Espaco_Linhas) / (altura + m.Espaco_Linhas)), 1, 3);
        m.Colunas = static_cast<int16_t>(s.Inteiro(1, colunas));
        m.Linhas = static_cast<int16_t>(s.Inteiro(1, linhas));
        const double ocupaX = m.Colunas * largura + (m.Colunas - 1) * m.Espaco_Colunas;
        const double ocupaY = m.Linhas * altura + (m.Linhas - 1) * m.Espaco_Linhas;
        // The left margin is drawn within the space left over. The 0.01 keeps the grid inside
        // after float rounding, and the margin is 0 when nothing is left.
        m.Margem_Esquerda = static_cast<float>(s.Real(0, std::max(0.0, util.width() - ocupaX - 0.01)));
        m.Margem_Superior = static_cast<float>(s.Real(0, std::max(0.0, util.height() - ocupaY - 0.01)));
    }
    m.Largura = static_cast<float>(largura);
    m.Altura = static_cast<float>(altura);
    l.Fundo = s.Moeda(0.3);
    // The white start boxes come only with a background.
    l.Zonas_Quietas = l.Fundo;
    l.Dpi_Impressora = s.Moeda() ? 300 : 600;

    // The card in design pixels, and the card picture's pixels per design pixel.
    const int larguraDesenho = Pixels_Tela(m.Largura), alturaDesenho = Pixels_Tela(m.Altura);
    const QSize tamanho = Tamanho_Cartao_Impressao(m);
    const double escalaX = tamanho.width() / double(larguraDesenho);
    const double escalaY = tamanho.height() / double(alturaDesenho);
    const double desenhoPorMmX = larguraDesenho / double(m.Largura);
    const double desenhoPorMmY = alturaDesenho / double(m.Altura);
    QList<QRectF> zonas;  // in design pixels: each code's box with its quiet zones
    const int codigos = s.Inteiro(1, 4);
    // At most 40 tries to reach the drawn count. Rejected tries still consume draws, so the layout
    // may hold fewer codes than drawn.
    for (int tentativa = 0; tentativa < 40 && l.Codigos.size() < codigos; ++tentativa) {
        Codigo_Gerado c;
        c.Funcao = s.Moeda() ? Tipo_Barras::Code39 : Tipo_Barras::I2x5;
        // The narrow width runs from 0.25 to 0.50 mm in steps of 0.05. The wide width is 2 to 3
        // times that, rounded to 0.05: 0.3 × 2.5 gives 15 steps, 0.75 mm.
        c.Fina = 0.25f + 0.05f * static_cast<float>(s.Inteiro(0, 5));
        c.Grossa = static_cast<float>(std::round(c.Fina * s.Real(2, 3) / 0.05) * 0.05);
        const int direcao = s.Inteiro(0, 3);
        c.Orientacao = direcao < 2    ? Orientacao_Texto::Horizontal
                       : direcao == 2 ? Orientacao_Texto::Sobe
                                      : Orientacao_Texto::Desce;
        const bool deitado = c.Orientacao == Orientacao_Texto::Horizontal;
        const double porMmAo = deitado ? desenhoPorMmX : desenhoPorMmY;       // along the code
        const double porMmAtraves = deitado ? desenhoPorMmY : desenhoPorMmX;  // across it
        const double escalaAo = deitado ? escalaX : escalaY;
        const int comprimentoCartao = deitado ? larguraDesenho : alturaDesenho;
        const int larguraCartao = deitado ? alturaDesenho : larguraDesenho;
        // 4 mm along the code, rounded up to whole design pixels.
        const int quieta = static_cast<int>(std::ceil(Zona_Quieta_Mm * porMmAo));
        // Over a background: the code's own quiet zone, after it inside the box and before it in
        // the white box at its start, which stays clear of other codes as the box does.
        const int propria = l.Zonas_Quietas ? Comprimento_Zona_Quieta(m, c) : 0;
        // The start side keeps at least quieta, or the code's own zone plus half of quieta when
        // that is longer. A code going up starts at its box's bottom, so its start zone lies after
        // the box in coordinates.
        const int quietaInicio = std::max(quieta, propria + quieta / 2);
        const int quietaAntes = c.Orientacao == Orientacao_Texto::Sobe ? quieta : quietaInicio;
        const int quietaDepois = c.Orientacao == Orientacao_Texto::Sobe ? quietaInicio : quieta;
        // The longest box that fits between both zones on the card.
        const int maiorCaixa = comprimentoCartao - quietaAntes - quietaDepois;  // design pixels
        // The narrow width is scaled down the card and the wide one across it, as
        // Comprimento_Codigo expects.
        const double fina = Mm_Para_Pixels(c.Fina) * escalaY;
        const double grossa = Mm_Para_Pixels(c.Grossa) * escalaX;
        // Interleaved 2 of 5 encodes digits in pairs, so its counts step by 2.
        const int passo = c.Funcao == Tipo_Barras::Code39 ? 1 : 2;
        // The fewest characters the readers take: 6 digits of Interleaved 2 of 5 (a shorter code
        // could be a misread part of a longer one), 1 of Code 39.
        const int menor = c.Funcao == Tipo_Barras::Code39 ? 1 : 6;
        int maior = 0;  // the most characters the longest box takes
        // Grows the count while the code, in picture pixels, still fits the longest box less its
        // own quiet zone, up to 40 characters.
        while (maior + passo <= 40 && Comprimento_Codigo(c.Funcao, maior + passo, fina, grossa) <=
                                          std::floor((maiorCaixa - propria) * escalaAo))
            maior += passo;
        // The try is spent when not even the fewest characters fit.
        if (maior < menor)
            continue;
        // A multiple of passo from menor to maior; for Interleaved 2 of 5, 2 × (3..maior/2).
        const int n = passo * s.Inteiro(menor / passo, maior / passo);
        // The box: from the code's length to twice it, and its quiet zone, within the card.
        const double comprimento = Comprimento_Codigo(c.Funcao, n, fina, grossa);
        // The box holds the whole code plus its own zone. When twice the length falls below this,
        // Inteiro returns the lower end.
        const int menorCaixa = static_cast<int>(std::ceil(comprimento / escalaAo)) + propria;
        const int caixa = s.Inteiro(
            menorCaixa,
            std::min(maiorCaixa, static_cast<int>(std::floor(2 * comprimento / escalaAo)) + propria));
        // 4 to 12 mm across, but at most the card's width less about 1 mm on each side.
        const int atraves = std::min(static_cast<int>(std::round(s.Real(4, 12) * porMmAtraves)),
                                     larguraCartao - 2 * static_cast<int>(std::ceil(porMmAtraves)));
        // A box under 8 design pixels across is dropped.
        if (atraves < 8)
            continue;
        const int ao = s.Inteiro(quietaAntes, comprimentoCartao - quietaDepois - caixa);
        const int margem = static_cast<int>(std::ceil(porMmAtraves));
        const int emAtraves = s.Inteiro(margem, larguraCartao - margem - atraves);
        c.Caixa = deitado ? QRect(ao, emAtraves, caixa, atraves) : QRect(emAtraves, ao, atraves, caixa);
        // The box grown by its zones along the code and by the 1 mm margin across it. This is what
        // later candidates must not meet.
        const QRectF zona = deitado ? QRectF(c.Caixa).adjusted(-quietaAntes, -margem, quietaDepois, margem)
                                    : QRectF(c.Caixa).adjusted(-margem, -quietaAntes, margem, quietaDepois);
        if (std::any_of(zonas.cbegin(), zonas.cend(), [&](const QRectF& z) { return z.intersects(zona); }))
            continue;
        zonas << zona;
        // Texts are drawn only for a code that is kept, one for each cell, all with the same n
        // characters.
        for (int celula = 0; celula < l.Celulas(); ++celula)
            c.Textos << Texto_Sorteado(s, c.Funcao, n);
        l.Codigos << c;
    }
    return l;
}

// papel=A4;paisagem=1;margens=l,t,r,b;modelo=LxC;cartao=WxH;espacos=ec,el;canto=me,ms;fundo=0;
// [zonas=1;]impressora=300;[virada=0;]codigo=39/0.3/0.75/sobe/x,y,w,h/TEXT|TEXT;...
QString Leiaute_Gerado::Texto() const {
    // "zonas" is written only when set and "virada" only when false. Both are left to their
    // defaults on reading, so the line reads back to the same layout.
    QStringList partes;
    partes << QStringLiteral("papel=%1")
                  .arg(Papel == Papel_Gerado::A4      ? "A4"
                       : Papel == Papel_Gerado::Carta ? "Carta"
                                                      : "cartao");
    partes << QStringLiteral("paisagem=%1").arg(Modelo.Paisagem);
    partes << QStringLiteral("margens=%1,%2,%3,%4")
                  .arg(Numero(Margens_Pagina.left()), Numero(Margens_Pagina.top()),
                       Numero(Margens_Pagina.right()), Numero(Margens_Pagina.bottom()));
    partes << QStringLiteral("modelo=%1x%2").arg(Modelo.Linhas).arg(Modelo.Colunas);
    partes << QStringLiteral("cartao=%1x%2").arg(Numero(Modelo.Largura), Numero(Modelo.Altura));
    partes
        << QStringLiteral("espacos=%1,%2").arg(Numero(Modelo.Espaco_Colunas), Numero(Modelo.Espaco_Linhas));
    partes
        << QStringLiteral("canto=%1,%2").arg(Numero(Modelo.Margem_Esquerda), Numero(Modelo.Margem_Superior));
    partes << QStringLiteral("fundo=%1").arg(Fundo ? 1 : 0);
    if (Zonas_Quietas)  // lines without it (those of before) have no white box before the codes
        partes << QStringLiteral("zonas=1");
    partes << QStringLiteral("impressora=%1").arg(Dpi_Impressora);
    if (!Fila_Virada)
        partes << QStringLiteral("virada=0");
    // Fields are split by '/', the box by ',' and the texts by '|'. A Code 39 text may hold '/',
    // so Le_Leiaute rejoins everything from the sixth field on.
    for (const Codigo_Gerado& c : Codigos)
        partes << QStringLiteral("codigo=%1/%2/%3/%4/%5,%6,%7,%8/%9")
                      .arg(c.Funcao)
                      .arg(Numero(c.Fina), Numero(c.Grossa),
                           QString::fromLatin1(Nome_Orientacao(c.Orientacao)))
                      .arg(c.Caixa.x())
                      .arg(c.Caixa.y())
                      .arg(c.Caixa.width())
                      .arg(c.Caixa.height())
                      .arg(c.Textos.join(QLatin1Char('|')));
    return partes.join(QLatin1Char(';'));
}

std::optional<Leiaute_Gerado> Le_Leiaute(const QString& linha) {
    Leiaute_Gerado l;
    // Needs exactly quantos numbers split by separador, appended to saida. It fails on a wrong
    // count or on any part that is not a number.
    auto numeros = [](const QString& v, QLatin1Char separador, int quantos, QList<double>& saida) {
        const QStringList p = v.split(separador);
        if (p.size() != quantos)
            return false;
        for (const QString& t : p) {
            bool ok = false;
            saida << t.toDouble(&ok);
            if (!ok)
                return false;
        }
        return true;
    };
    QStringList vistas;
    // The key runs up to the first '=' and the value is everything after it. An empty line gives
    // an empty key, which fails.
    for (const QString& parte : linha.trimmed().split(QLatin1Char(';'))) {
        const QString chave = parte.section(QLatin1Char('='), 0, 0);
        const QString valor = parte.section(QLatin1Char('='), 1);
        QList<double> n;
        bool ok = true;
        if (chave == QLatin1String("papel")) {
            if (valor == QLatin1String("A4"))
                l.Papel = Papel_Gerado::A4;
            else if (valor == QLatin1String("Carta"))
                l.Papel = Papel_Gerado::Carta;
            else if (valor == QLatin1String("cartao"))
                l.Papel = Papel_Gerado::Cartao;
            else
                ok = false;
        } else if (chave == QLatin1String("paisagem")) {
            l.Modelo.Paisagem = static_cast<int16_t>(valor.toInt(&ok));
        } else if (chave == QLatin1String("margens")) {
            ok = numeros(valor, QLatin1Char(','), 4, n);
            if (ok)
                l.Margens_Pagina = QMarginsF(n[0], n[1], n[2], n[3]);
        } else if (chave == QLatin1String("modelo")) {
            // Rows and columns must each lie within 1..20.
            ok = numeros(valor, QLatin1Char('x'), 2, n) && n[0] >= 1 && n[1] >= 1 && n[0] <= 20 && n[1] <= 20;
            if (ok) {
                l.Modelo.Linhas = static_cast<int16_t>(n[0]);
                l.Modelo.Colunas = static_cast<int16_t>(n[1]);
            }
        } else if (chave == QLatin1String("cartao")) {
            // Each side of the card must be at least 2 mm.
            ok = numeros(valor, QLatin1Char('x'), 2, n) && n[0] >= 2 && n[1] >= 2;
            if (ok) {
                l.Modelo.Largura = static_cast<float>(n[0]);
                l.Modelo.Altura = static_cast<float>(n[1]);
            }
        } else if (chave == QLatin1String("espacos")) {
            ok = numeros(valor, QLatin1Char(','), 2, n);
            if (ok) {
                l.Modelo.Espaco_Colunas = static_cast<float>(n[0]);
                l.Modelo.Espaco_Linhas = static_cast<float>(n[1]);
            }
        } else if (chave == QLatin1String("canto")) {
            ok = numeros(valor, QLatin1Char(','), 2, n);
            if (ok) {
                l.Modelo.Margem_Esquerda = static_cast<float>(n[0]);
                l.Modelo.Margem_Superior = static_cast<float>(n[1]);
            }
        } else if (chave == QLatin1String("fundo")) {
            l.Fundo = valor.toInt(&ok) != 0;
        } else if (chave == QLatin1String("zonas")) {
            l.Zonas_Quietas = valor.toInt(&ok) != 0;
        } else if (chave == QLatin1String("virada")) {
            l.Fila_Virada = valor.toInt(&ok) != 0;
        } else if (chave == QLatin1String("impressora")) {
            l.Dpi_Impressora = valor.toInt(&ok);
            // Resolutions under 72 are refused.
            ok = ok && l.Dpi_Impressora >= 72;
        } else if (chave == QLatin1String("codigo")) {
            const QStringList p = valor.split(QLatin1Char('/'));
            // The texts may hold '/', so everything after the fifth part is the texts.
            ok = p.size() >= 6;
            Codigo_Gerado c;
            if (ok) {
                c.Funcao = static_cast<int16_t>(p[0].toInt(&ok));
                // Only the two kinds Gera_Leiaute draws are accepted, and both widths must be
                // positive numbers.
                ok = ok && (c.Funcao == Tipo_Barras::Code39 || c.Funcao == Tipo_Barras::I2x5);
                bool ok2 = false, ok3 = false;
                c.Fina = p[1].toFloat(&ok2);
                c.Grossa = p[2].toFloat(&ok3);
                ok = ok && ok2 && ok3 && c.Fina > 0 && c.Grossa > 0;
                c.Orientacao = p[3] == QLatin1String("sobe")    ? Orientacao_Texto::Sobe
                               : p[3] == QLatin1String("desce") ? Orientacao_Texto::Desce
                                                                : Orientacao_Texto::Horizontal;
                ok = ok && numeros(p[4], QLatin1Char(','), 4, n);
                if (ok)
                    c.Caixa = QRect(static_cast<int>(n[0]), static_cast<int>(n[1]), static_cast<int>(n[2]),
                                    static_cast<int>(n[3]));
                // For example, the fields "A" and "B|C" rejoin to "A/B|C" and give the texts "A/B"
                // and "C".
                c.Textos = QStringList(p.mid(5)).join(QLatin1Char('/')).split(QLatin1Char('|'));
            }
            if (ok)
                l.Codigos << c;
        } else {
            ok = false;
        }
        // The first bad part ends the read with nothing.
        if (!ok)
            return std::nullopt;
        // A repeated key is accepted: later values overwrite single fields, and each "codigo" adds
        // a code.
        vistas << chave;
    }
    // A line needs at least these keys, so at least one code.
    for (const char* precisa : {"papel", "modelo", "cartao", "codigo"})
        if (!vistas.contains(QLatin1String(precisa)))
            return std::nullopt;
    // Checked only after all parts are read, so the key order does not matter. Each code must hold
    // one text per cell of the model as read.
    for (const Codigo_Gerado& c : std::as_const(l.Codigos))
        if (c.Textos.size() != l.Celulas())
            return std::nullopt;
    return l;
}

}  // namespace vestrel::teste
