/*
 * Hides short texts inside fixed-length random strings and reads them back. The scrambler is used
 * in two places: the tag at the end of the information picture and the shown-today marker file.
 * Segr "C" writes random filler, then two three-digit fields with the text's start and length,
 * then the text with each code moved by 7. "D" reads those fields and undoes the move.
 * Imagem_Valida_Dados checks a tag's expiry date against Svc().Agora() and its byte sum against
 * the picture. Visualizou_hoje reads the marker and rewrites it when it is missing or not from
 * today.
 */
#include "core/Informacao.h"

#include "core/ArquivoSeguro.h"
#include "core/Arquivo_Imagem.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Servicos.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QUrlQuery>
#include <limits>

namespace vestrel {
namespace {

// Scrambler constants. Positions are counted from 1, as the records are laid out.
constexpr int kCodigoAleatorioMin = 35;  // random filler: '#' .. '}'
// Filler codes run from kCodigoAleatorioMin to this value, both included, because bounded()
// excludes its upper limit and the call adds one.
constexpr int kCodigoAleatorioMax = 125;
constexpr int kPosInicio = 3;      // three digits: where the hidden text starts
constexpr int kPosTamanho = 9;     // three digits: how many characters it has
constexpr int kInicioMinimo = 16;  // the text always starts after both fields
constexpr int kMargem = 16;        // keeps the text inside the string
// Every hidden character is moved forward by this much and moved back by the same amount when
// restored.
constexpr int kDeslocamento = 7;

// Shown-today marker: a plain record of 18 digits "HHmm dd HHmmss MM ss yy".
constexpr int kMarcaPosDia = 5;
// 1-based positions in the 18-digit record; 5, 13 and 17 fall on its dd, MM and yy.
constexpr int kMarcaPosMes = 13;
constexpr int kMarcaPosAno = 17;
constexpr int kMarcaTamanhoPlano = 18;

// Picture tag, restored: "MM yy dd" followed by the check sum in twenty digits.
constexpr int kEtiqPosMes = 1;
// The tag's text is 26 characters: six date digits, then the 20-digit sum starting at position 7.
constexpr int kEtiqPosAno = 3;
constexpr int kEtiqPosDia = 5;
constexpr int kEtiqPosSoma = 7;
constexpr int kEtiqDigitosSoma = 20;

// Mid$ over a text, 1-based, never past the end.
QString Meio(const QString& texto, int posicao, int quantos) {
    // QString::mid clips at the end, so a field that reaches past a short text comes back shorter,
    // and SoDigitos or the size checks reject it.
    return texto.mid(posicao - 1, quantos);
}

bool SoDigitos(const QString& texto) {
    // Empty counts as not digits, so a missing field is rejected.
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString Digitos(int valor, int largura) {
    return QStringLiteral("%1").arg(valor, largura, 10, QLatin1Char('0'));
}

}  // namespace

int Soma_Codigo(int codigo, int deslocamento) {
    int soma = codigo + deslocamento;
    // Wraps into 0..255 for any shift: 250 + 7 = 257 becomes 1, and 3 - 7 = -4 becomes 252.
    while (soma > 255)
        soma -= 256;
    while (soma < 0)
        soma += 256;
    return soma;
}

QString Segr(const QString& texto, const QString& modo, int tamanho) {
    if (modo == QLatin1String("C")) {
        const int n = static_cast<int>(texto.trimmed().size());
        // The margin keeps the text clear of both fields. Example: size 60 and 18 characters give
        // folga = 26, so the start is between 17 and 42, and the text ends at position 59 at the
        // latest.
        const int folga = tamanho - n - kMargem;
        // The size must be at most 999 because the start field has only three digits.
        if (tamanho > 999 || folga < 1 || n > texto.size())
            return QString();
        QRandomGenerator* acaso = QRandomGenerator::global();
        QString s(tamanho, QLatin1Char(' '));
        for (int i = 0; i < tamanho; ++i)
            s[i] = QChar(static_cast<char16_t>(acaso->bounded(kCodigoAleatorioMin, kCodigoAleatorioMax + 1)));
        // The start is at least 17, past the length field at positions 9 to 11. At most it is
        // tamanho - n, so the last character stays within the string.
        const int inicio = kInicioMinimo + static_cast<int>(acaso->bounded(1, folga + 1));
        // The fields are written over the filler after it is placed, so the random loop cannot
        // overwrite them.
        s.replace(kPosInicio - 1, 3, Digitos(inicio, 3));
        s.replace(kPosTamanho - 1, 3, Digitos(n, 3));
        for (int i = 0; i < n; ++i) {
            const int codigo = texto.at(i).unicode();
            // Only one-byte codes can be moved and restored, so a wider character rejects the
            // whole text.
            if (codigo > 255)
                return QString();
            s[inicio - 1 + i] = QChar(static_cast<char16_t>(Soma_Codigo(codigo, kDeslocamento)));
        }
        return s;
    }
    if (modo == QLatin1String("D")) {
        const QString campoInicio = Meio(texto, kPosInicio, 3);
        const QString campoTamanho = Meio(texto, kPosTamanho, 3);
        // Both fields need exactly three digits, so a string shorter than 11 characters is
        // rejected.
        if (!SoDigitos(campoInicio) || campoInicio.size() != 3 || !SoDigitos(campoTamanho) ||
            campoTamanho.size() != 3)
            return QString();
        const int inicio = campoInicio.toInt();
        const int n = campoTamanho.toInt();
        // The start and length are read from the text itself, so they are checked against its size
        // before any character is read.
        if (inicio < 1 || inicio - 1 + n > texto.size())
            return QString();
        QString r;
        r.reserve(n);
        for (int i = 0; i < n; ++i) {
            const int codigo = texto.at(inicio - 1 + i).unicode();
            if (codigo > 255)
                return QString();
            r += QChar(static_cast<char16_t>(Soma_Codigo(codigo, -kDeslocamento)));
        }
        return r;
    }
    return QString();
}

QString Texto_Etiqueta(int dia, int mes, int ano2, qint64 soma) {
    // The zero padding gives a fixed width, so Imagem_Valida_Dados can read each field at a fixed
    // position.
    return Digitos(mes, 2) + Digitos(ano2, 2) + Digitos(dia, 2) +
           QStringLiteral("%1").arg(soma, kEtiqDigitosSoma, 10, QLatin1Char('0'));
}

bool Imagem_Valida_Dados(const QByteArray& dados) {
    // There must be at least a full tag; a file of exactly 64 bytes has a sum of 0 over an empty
    // body.
    if (dados.size() < Info_Tamanho_Etiqueta)
        return false;
    const qsizetype corpo = dados.size() - Info_Tamanho_Etiqueta;
    qint64 soma = 0;
    for (qsizetype i = 0; i < corpo; ++i) {
        soma += static_cast<unsigned char>(dados.at(i));
        // Stops when the sum goes above the largest 32-bit integer, so the value compared below
        // stays within that range.
        if (soma > std::numeric_limits<int32_t>::max())
            return false;
    }
    const QString etiqueta = QString::fromLatin1(dados.mid(corpo));
    const QString plano = Segr(etiqueta, QStringLiteral("D"), 0);
    // The restored text needs at least the date and the full 20-digit sum, up to position 26.
    if (plano.size() < kEtiqPosSoma - 1 + kEtiqDigitosSoma)
        return false;
    const QString mes = Meio(plano, kEtiqPosMes, 2);
    const QString ano = Meio(plano, kEtiqPosAno, 2);
    const QString dia = Meio(plano, kEtiqPosDia, 2);
    const QString somaTexto = Meio(plano, kEtiqPosSoma, kEtiqDigitosSoma);
    if (!SoDigitos(mes) || !SoDigitos(ano) || !SoDigitos(dia) || !SoDigitos(somaTexto))
        return false;
    const QString validade = QStringLiteral("20") + ano + mes + dia;
    const QString hoje = Svc().Agora().date().toString(QStringLiteral("yyyyMMdd"));
    // Both sides are eight-digit yyyyMMdd texts, so text order is date order; a tag that expires
    // today still passes.
    if (validade < hoje)
        return false;
    bool ok = false;
    const qulonglong esperado = somaTexto.toULongLong(&ok);
    return ok && esperado == static_cast<qulonglong>(soma);
}

bool Imagem_Valida() {
    QByteArray bytes;
    // A missing or unreadable file fails here, before any bytes are checked.
    if (Le_Bytes_Imagem(Pasta_Dados + Arquivo_Info_Foto, bytes) != Falha_Imagem::Nenhuma)
        return false;
    return Imagem_Valida_Dados(bytes);
}

bool Visualizou_hoje() {
    const QString caminho = Pasta_Dados + Arquivo_Info_Marca;
    const QDateTime agora = Svc().Agora();
    const QString hoje = agora.date().toString(QStringLiteral("ddMMyy"));
    QFile marca(caminho);
    if (marca.open(QIODevice::ReadOnly)) {
        const QString linha = QString::fromLatin1(marca.readLine()).trimmed();
        marca.close();
        const QString plano = Segr(linha, QStringLiteral("D"), 0);
        const QString data =
            Meio(plano, kMarcaPosDia, 2) + Meio(plano, kMarcaPosMes, 2) + Meio(plano, kMarcaPosAno, 2);
        if (data.size() == 6 && data == hoje)
            return true;
    }
    const QTime t = agora.time();
    // The date digits are mixed in with the time digits, so each day's record is different.
    const QString plano = t.toString(QStringLiteral("HHmm")) + agora.date().toString(QStringLiteral("dd")) +
                          t.toString(QStringLiteral("HHmmss")) + agora.date().toString(QStringLiteral("MM")) +
                          t.toString(QStringLiteral("ss")) + agora.date().toString(QStringLiteral("yy"));
    static_assert(kMarcaPosDia == 5 && kMarcaPosMes == 13 && kMarcaPosAno == 17 && kMarcaTamanhoPlano == 18);
    // 18 characters in 60 leaves 26 possible starting points for the hidden text.
    const QString escondido = Segr(plano, QStringLiteral("C"), Info_Tamanho_Marca);
    // Written whether or not the old marker existed, so the next call on the same day returns
    // true.
    Grava_Arquivo_Seguro(caminho, escondido.toLatin1() + "\r\n");
    return false;
}

QString Endereco_Fabricante() {
    QString base = Config_Ler(QStringLiteral("config"), QStringLiteral("endereco_fabricante"),
                              QStringLiteral("http://www.orvane.example/"));
    // The slash is added so the relative paths below can be appended directly.
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base;
}

QUrl Url_Info_Foto() {
    return QUrl(Endereco_Fabricante() + QStringLiteral("orvane/downl/vestrel_info.jpg"));
}

QUrl Url_Pagina_Fabricante(const QString& haba) {
    QUrl url(Endereco_Fabricante() + QStringLiteral("orvane/index.php"));
    QUrlQuery consulta;
    // QUrlQuery encodes the value, so `haba` can contain any text.
    consulta.addQueryItem(QStringLiteral("haba"), haba);
    url.setQuery(consulta);
    return url;
}

}  // namespace vestrel
