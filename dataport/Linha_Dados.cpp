#include "dataport/Linha_Dados.h"

#include "core/Arquivo_Guardado.h"
#include "core/ProcedimentosData.h"
#include "core/Texto1252.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

namespace vestrel::impexp {
namespace {

bool SoDigitos(QStringView t) {
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// One or two digits, their number in `n`.
bool UmOuDoisDigitos(QStringView t, int& n) {
    if (t.size() < 1 || t.size() > 2 || !SoDigitos(t))
        return false;
    n = t.toInt();
    return true;
}

// A time of day as it may follow a date: h:mm or h:mm:ss (one or two digits each) within the
// day, or on the twelve-hour clock with AM or PM after it.
bool Hora_Do_Dia(QStringView t) {
    int limite = 23;
    if (t.endsWith(QLatin1String("AM"), Qt::CaseInsensitive) ||
        t.endsWith(QLatin1String("PM"), Qt::CaseInsensitive)) {
        t = t.first(t.size() - 2).trimmed();
        limite = 12;
    }
    const qsizetype p1 = t.indexOf(QLatin1Char(':'));
    if (p1 < 0)
        return false;
    const qsizetype p2 = t.indexOf(QLatin1Char(':'), p1 + 1);
    int h = 0, m = 0, s = 0;
    if (!UmOuDoisDigitos(t.first(p1), h) ||
        !UmOuDoisDigitos(p2 < 0 ? t.sliced(p1 + 1) : t.sliced(p1 + 1, p2 - p1 - 1), m) ||
        (p2 >= 0 && !UmOuDoisDigitos(t.sliced(p2 + 1), s)))
        return false;
    return h <= limite && m <= 59 && s <= 59;
}

// Where a time of day that ends the text begins (the blank before it), or -1 when none does.
qsizetype Inicio_Hora(QStringView t) {
    // Every time of day ends in ":m", ":mm", ":ss" or in AM or PM: a text that does not (a date
    // alone, the usual one) is looked at no further.
    const qsizetype n = t.size();
    if (n < 5 || !(t[n - 3] == QLatin1Char(':') || t[n - 2] == QLatin1Char(':') ||
                   t[n - 1] == QLatin1Char('M') || t[n - 1] == QLatin1Char('m')))
        return -1;
    for (qsizetype i = 1; i < t.size(); ++i)
        if (t[i].isSpace() && !t[i - 1].isSpace() && Hora_Do_Dia(t.sliced(i).trimmed()))
            return i;
    return -1;
}

// The date part of a text (without blanks around it): what stands before a time of day that
// ends it, or the whole text. A text that ends in two times has no date part (empty): what
// stands before the last one is not read as a date in fixed places ("12 10:00").
QStringView Sem_Hora(QStringView t) {
    t = t.trimmed();
    const qsizetype hora = Inicio_Hora(t);
    if (hora < 0)
        return t;
    t = t.first(hora);
    return Inicio_Hora(t) < 0 ? t : QStringView();
}

// True for a byte that ordinary text never holds: NUL or a control character other than tab,
// LF and CR (DEL included). In UTF-8 as in Windows-1252 these bytes are those characters.
inline bool Byte_De_Controle(uchar c) {
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7f;
}

// True when the first part of a file (64 KiB) holds a control byte other than NUL: the sign of a
// file that may not be text (UTF-16 without its mark, a binary file) that a search for NULs
// misses. Ordinary files are not read a second time for it.
bool Controle_No_Comeco(const QByteArray& bytes) {
    const qsizetype n = std::min<qsizetype>(bytes.size(), 64 * 1024);
    for (qsizetype i = 0; i < n; ++i) {
        const uchar c = static_cast<uchar>(bytes[i]);
        if (c != 0 && Byte_De_Controle(c))
            return true;
    }
    return false;
}

// Bytes that are not text, looked at only when a NUL or a control byte near the start is there
// (never in an ordinary file). UTF-16 written without its byte-order mark shows its pairing in one of two
// ways: in at least half of the byte pairs, always on the same side, the high byte of a letter of
// the scripts below U+2000 (Latin, Greek, Cyrillic, Hebrew, Arabic, Thai...) beside a byte that
// is not NUL; or its line ends, every CR and LF byte on the low side of a pair whose high byte is
// NUL (any script, CJK too). Any other text is not text when control characters stand in most of
// its lines that are not blank and make up one character in sixteen or more (a binary file
// renamed): a stray one here and there, in a value or at the end of the file, is read.
bool Nao_E_Texto(const QByteArray& bytes) {
    const qsizetype n = bytes.size();
    const uchar* d = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype pares = n / 2;
    qsizetype le = 0, be = 0;
    for (qsizetype i = 0; i < pares; ++i) {
        const uchar primeiro = d[2 * i], segundo = d[2 * i + 1];
        le += Byte_De_Controle(segundo) && primeiro != 0;
        be += Byte_De_Controle(primeiro) && segundo != 0;
    }
    if (pares > 0 && 2 * std::max(le, be) >= pares)
        return true;

    qsizetype fins = 0, finsLe = 0, finsBe = 0, controles = 0, naoNulos = 0;
    qsizetype linhas = 0, linhasComControle = 0;
    bool escrita = false, controle = false;  // of the line being read
    for (qsizetype i = 0; i <= n; ++i) {
        const uchar c = i < n ? d[i] : '\n';
        if (c == '\n' || c == '\r') {
            if (i < n) {
                ++fins;
                if (i % 2 == 0 && i + 1 < n && d[i + 1] == 0)
                    ++finsLe;
                else if (i % 2 == 1 && d[i - 1] == 0)
                    ++finsBe;
            }
            linhas += escrita;
            linhasComControle += controle;
            escrita = controle = false;
            continue;
        }
        if (c == 0)
            continue;
        ++naoNulos;
        escrita = escrita || (c != ' ' && c != '\t');
        if (Byte_De_Controle(c)) {
            ++controles;
            controle = true;
        }
    }
    if (fins >= 2 && (finsLe == fins || finsBe == fins))
        return true;
    return 2 * linhasComControle > linhas && 16 * controles >= naoNulos;
}

// `nulo`: the bytes hold a NUL (not set for UTF-16 after its mark).
QString Decodifica(const QByteArray& bytes, Codificacao_Dados& codificacao, bool& nulo) {
    nulo = false;
    // UTF-32 begins with the UTF-16 little-endian mark and a zero pair: not read.
    if (bytes.startsWith(QByteArrayLiteral("\xff\xfe\0\0")) ||
        bytes.startsWith(QByteArrayLiteral("\0\0\xfe\xff"))) {
        codificacao = Codificacao_Dados::Desconhecida;
        return {};
    }
    const bool le = bytes.startsWith("\xff\xfe"), be = bytes.startsWith("\xfe\xff");
    if (le || be) {
        // The mark is cut off here; a second one would be a character of the text.
        QStringDecoder decodificador(
            le ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
            QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        QString texto = decodificador.decode(QByteArrayView(bytes).sliced(2));
        if (decodificador.hasError() || bytes.size() % 2 != 0) {
            codificacao = Codificacao_Dados::Desconhecida;
            return {};
        }
        codificacao = Codificacao_Dados::Utf16;
        return texto;
    }
    // A file that may not be text (a NUL anywhere, or a control byte near its start) is looked
    // at whole.
    nulo = bytes.contains('\0');
    if ((nulo || Controle_No_Comeco(bytes)) && Nao_E_Texto(bytes)) {
        codificacao = Codificacao_Dados::Desconhecida;
        return {};
    }
    bool ascii = true;
    for (char c : bytes)
        if (static_cast<uchar>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (!ascii) {
        QStringDecoder decodificador(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString texto = decodificador.decode(bytes);
        if (!decodificador.hasError()) {
            if (texto.startsWith(QChar(0xFEFF)))
                texto.remove(0, 1);
            codificacao = Codificacao_Dados::Utf8;
            return texto;
        }
    }
    codificacao = Codificacao_Dados::Win1252;
    return DeWin1252(bytes);
}

}  // namespace

QString Decodifica_Dados(const QByteArray& bytes, Codificacao_Dados* codificacao) {
    Codificacao_Dados lida = Codificacao_Dados::Win1252;
    bool nulo = false;
    QString texto = Decodifica(bytes, lida, nulo);
    if (codificacao)
        *codificacao = lida;
    return texto;
}

QString Recusa_Codificacao(const QString& caminho) {
    return QStringLiteral(
               "O arquivo \"%1\" não está numa codificação de texto que o programa lê "
               "(UTF-8, Windows-1252 ou UTF-16 com BOM).")
        .arg(QFileInfo(caminho).fileName());
}

QString Caracteres_Fora_Do_1252(QStringView texto) {
    QList<char32_t> fora;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        // ASCII and U+00A0 to U+00FF are Windows-1252's own; the rest is asked of the code page.
        if (c < 0x80 || (c >= 0xa0 && c <= 0xff))
            continue;
        char32_t ponto = c;
        QString letra(QChar{c});
        if (QChar::isHighSurrogate(c) && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) {
            ponto = QChar::surrogateToUcs4(c, texto[i + 1].unicode());
            letra += texto[++i];
        }
        if (!fora.contains(ponto) && !CabeEmWin1252(letra))
            fora << ponto;
    }
    QStringList nomes;
    for (char32_t ponto : fora)
        nomes << QStringLiteral("\"%1\" (U+%2)")
                     .arg(QString::fromUcs4(&ponto, 1),
                          QString::number(static_cast<uint>(ponto), 16).toUpper().rightJustified(4, u'0'));
    return nomes.join(QStringLiteral(", "));
}

QString Recusa_Fora_Do_1252(int linha, const QString& campo, const QString& valor, const QString& fora) {
    return QStringLiteral("A linha %1 do arquivo tem no campo ").arg(linha) + campo +
           QStringLiteral(" caracteres que o cadastro não comporta (Windows-1252): ") + fora +
           QStringLiteral(".\nConteúdo: ") + valor;
}

QString Recusa_Leitura(const QString& caminho, const QString& motivo) {
    return QStringLiteral("Não foi possível ler o arquivo \"%1\". %2")
        .arg(QFileInfo(caminho).fileName(), motivo);
}

bool Le_Texto_Dados(const QString& caminho, QString& texto, Codificacao_Dados& codificacao, QString* erro,
                    bool* nulo) {
    QByteArray bytes;
    QString motivo;
    const Falha_Arquivo falha = Le_Arquivo_Guardado(caminho, Maior_Arquivo_Dados, bytes, &motivo);
    if (falha != Falha_Arquivo::Nenhuma) {
        if (erro)
            *erro = Recusa_Leitura(caminho, Motivo_Falha_Arquivo(falha, motivo));
        return false;
    }
    bool nuloNosBytes = false;
    texto = Decodifica(bytes, codificacao, nuloNosBytes);
    if (codificacao == Codificacao_Dados::Desconhecida) {
        if (erro)
            *erro = Recusa_Codificacao(caminho);
        return false;
    }
    // UTF-8 and Windows-1252 write a NUL character as a zero byte and only so.
    if (nulo)
        *nulo = codificacao == Codificacao_Dados::Utf16 ? Tem_Nulo(texto) : nuloNosBytes;
    return true;
}

bool Linhas_Dados::Proxima(QString& linha) {
    QStringView vista;
    if (!Proxima(vista))
        return false;
    linha = vista.toString();
    return true;
}

bool Linhas_Dados::Proxima(QStringView& linha) {
    const qsizetype n = texto_.size();
    if (pos_ >= n)
        return false;
    const QChar* dados = texto_.constData();
    qsizetype fim = pos_;
    while (fim < n && dados[fim] != QLatin1Char('\n') && dados[fim] != QLatin1Char('\r'))
        ++fim;
    linha = QStringView(dados + pos_, fim - pos_);
    pos_ = fim;
    if (pos_ < n && dados[pos_] == QLatin1Char('\r'))
        ++pos_;
    if (pos_ < n && dados[pos_] == QLatin1Char('\n') && (fim == pos_ || dados[pos_ - 1] == QLatin1Char('\r')))
        ++pos_;
    ++numero_;
    return true;
}

QStringList Separa_Colunas(const QString& linha, const QString& separador) {
    if (separador.isEmpty())
        return {linha};
    return linha.split(separador, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

void Separa_Colunas(QStringView linha, QStringView separador, QList<QStringView>& colunas) {
    colunas.clear();
    if (separador.isEmpty()) {
        colunas.append(linha);
        return;
    }
    qsizetype inicio = 0;
    for (;;) {
        const qsizetype achado = linha.indexOf(separador, inicio, Qt::CaseSensitive);
        if (achado < 0)
            break;
        colunas.append(linha.sliced(inicio, achado - inicio));
        inicio = achado + separador.size();
    }
    colunas.append(linha.sliced(inicio));
}

bool Tem_Nulo(QStringView texto) {
    // A plain loop: the values are short, and a search call costs more than the scan.
    for (QChar c : texto)
        if (c.isNull())
            return true;
    return false;
}

QString Sem_Nulo(const QString& texto) {
    // A NUL would cut the value wherever it is read as a C string (the register's tools, another
    // program, a file name): no field and no path keeps one.
    return Tem_Nulo(texto) ? QString(texto).remove(QChar()) : texto;
}

bool Linha_Em_Branco(QStringView linha) {
    for (QChar c : linha)
        if (!c.isSpace() && !c.isNull())
            return false;
    return true;
}

QString Data_Importada(const QString& lido) {
    // A date may be followed by a time of day (a spreadsheet's date and time column): the date
    // is read without it, so that the fixed places below fall on the date's own pieces.
    const QStringView semHora = Sem_Hora(lido);
    const QString texto = semHora.size() == lido.size() ? lido : semHora.toString();
    QString candidato;
    if (texto.contains(QLatin1Char('/'))) {
        candidato = texto;
    } else {
        candidato = texto;
        candidato.replace(QLatin1Char('-'), QLatin1Char('/'));
        // Pieces in fixed places: dd?mm?yyyy in a text of exactly ten characters, otherwise
        // dd?mm?yy and whatever follows it ("12.05.80 10h00"). A digit after those eight would
        // be the rest of a longer year cut to its first two digits, another date: none is read.
        if (!candidato.contains(QLatin1Char('/'))) {
            const bool quatro = texto.size() == 10;
            if (!quatro && texto.size() > 8 && texto[8].isDigit())
                return {};
            candidato = texto.mid(0, 2) + QLatin1Char('/') + texto.mid(3, 2) + QLatin1Char('/') +
                        texto.mid(6, quatro ? 4 : 2);
        }
    }
    // Exactly three parts between the slashes, each of digits only (read in place: an import
    // reads a date on every line).
    const QStringView limpo = QStringView(candidato).trimmed();
    const qsizetype barra1 = limpo.indexOf(QLatin1Char('/'));
    const qsizetype barra2 = barra1 < 0 ? -1 : limpo.indexOf(QLatin1Char('/'), barra1 + 1);
    if (barra2 < 0 || limpo.indexOf(QLatin1Char('/'), barra2 + 1) >= 0)
        return {};
    QStringView dia = limpo.first(barra1), mes = limpo.sliced(barra1 + 1, barra2 - barra1 - 1),
                ano = limpo.sliced(barra2 + 1);
    if (!SoDigitos(dia) || !SoDigitos(mes) || !SoDigitos(ano))
        return {};
    if (dia.size() == 4)  // year/month/day
        std::swap(dia, ano);
    if (dia.size() > 2 || mes.size() > 2 || (ano.size() != 2 && ano.size() != 4))
        return {};
    // The program's one reading of a date: calendar check, years 1900 to 2090, and the
    // two-digit year rule. Day and month get a leading zero when they have one digit.
    QString data;
    data.reserve(10);
    if (dia.size() == 1)
        data += QLatin1Char('0');
    data += dia;
    data += QLatin1Char('/');
    if (mes.size() == 1)
        data += QLatin1Char('0');
    data += mes;
    data += QLatin1Char('/');
    data += ano;
    return Data_Valida(data) ? data : QString();
}

QString Converte_Valor_Campo(const QString& lido, db::TipoCampo tipo) {
    const QString texto = Sem_Nulo(lido);
    switch (tipo) {
        case db::TipoCampo::Date:
            return Data_Importada(texto);
        case db::TipoCampo::Integer:
        case db::TipoCampo::Long: {
            QString digitos;
            for (QChar c : texto)
                if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                    digitos += c;
            while (digitos.size() > 1 && digitos.startsWith(QLatin1Char('0')))
                digitos.remove(0, 1);
            return digitos.isEmpty() ? QStringLiteral("0") : digitos;
        }
        default:
            return texto;
    }
}

}  // namespace vestrel::impexp
