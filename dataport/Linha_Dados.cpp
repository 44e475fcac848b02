#include "dataport/Linha_Dados.h"

#include "core/Arquivo_Guardado.h"
#include "core/ProcedimentosData.h"
#include "core/Texto1252.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "dataport/Exame_Codificacao.h"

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

// `nulo`: the text holds a NUL character.
QString Decodifica(const QByteArray& bytes, Codificacao_Dados& codificacao, bool& nulo) {
    Exame_Codificacao exame;
    exame.Le(bytes);
    if (exame.Precisa_Reler())
        exame.Le_De_Novo(bytes);
    codificacao = exame.Veredito(&nulo);
    return codificacao == Codificacao_Dados::Desconhecida
               ? QString()
               : Decodifica_Trecho(bytes, codificacao, true, bytes.startsWith("\xfe\xff"));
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

QString Decodifica_Trecho(QByteArrayView bytes, Codificacao_Dados codificacao, bool comeco, bool utf16Be,
                          QList<Quebra_Utf8>* quebras) {
    switch (codificacao) {
        case Codificacao_Dados::Desconhecida:
            return {};
        case Codificacao_Dados::Utf8_Com_Quebras:
            return Decodifica_Utf8_Com_Quebras(bytes, comeco, quebras);
        case Codificacao_Dados::Win1252:
            return DeWin1252(bytes.toByteArray());
        case Codificacao_Dados::Utf16: {
            // The mark is cut off at the file's start; a second one is a character of the text.
            if (comeco)
                bytes = bytes.sliced(std::min<qsizetype>(2, bytes.size()));
            QStringDecoder decodificador(
                utf16Be ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE,
                QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
            return decodificador.decode(bytes);
        }
        case Codificacao_Dados::Utf8:
            break;
    }
    // At the file's start the decoder drops a byte-order mark, and a second one goes too.
    QStringDecoder decodificador(
        QStringDecoder::Utf8,
        comeco ? QStringDecoder::Flags(QStringDecoder::Flag::Stateless)
               : QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString texto = decodificador.decode(bytes);
    if (comeco && texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    return texto;
}

QString Recusa_Codificacao(const QString& caminho) {
    return QStringLiteral(
               "O arquivo \"%1\" não está numa codificação de texto que o programa lê "
               "(UTF-8, Windows-1252 ou UTF-16 com BOM).")
        .arg(QFileInfo(caminho).fileName());
}

QString Caracteres_Fora_Do_1252(QStringView texto, bool semQuebras) {
    QList<char32_t> fora;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        // ASCII and U+00A0 to U+00FF are Windows-1252's own; the rest is asked of the code page.
        if (c < 0x80 || (c >= 0xa0 && c <= 0xff) || (semQuebras && c == QChar::ReplacementCharacter))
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

void Linhas_Recusadas::Nova_Nota(int linha, const QString& nota) {
    ++notas_;
    if (linhas_ == 0 || linha != ultimaLinha_) {
        ++linhas_;
        ultimaLinha_ = linha;
        textoUltima_ = QStringLiteral("Linha %1: ").arg(linha) + nota;
        if (linhas_ <= Listadas)
            listadas_.append(textoUltima_);
    } else {
        textoUltima_ += QStringLiteral("; ") + nota;
        if (linhas_ <= Listadas)
            listadas_.last() = textoUltima_;
    }
    if (linhas_ == 1)
        notasPrimeira_ = textoUltima_.sliced(textoUltima_.indexOf(QLatin1Char(':')) + 2);
}

void Linhas_Recusadas::Anota(int linha, const QString& campo, const QString& valor, const QString& fora) {
    if (!valores_ && !quebras_)
        primeira_ = {linha, campo, valor, fora};
    valores_ = true;
    Nova_Nota(linha, QStringLiteral("campo ") + campo + QStringLiteral(": ") + fora);
}

void Linhas_Recusadas::Anota_Quebras(int linha, const QList<Quebra_Linha>& quebras) {
    if (quebras.isEmpty())
        return;
    if (!valores_ && !quebras_)
        primeira_ = {linha, QString(), QString(), QString()};
    quebras_ = true;
    QStringList lugares;
    for (const Quebra_Linha& q : quebras)
        lugares << QStringLiteral("%1 (byte %2)")
                       .arg(q.posicao)
                       .arg(QString::number(q.byte, 16).toUpper().rightJustified(2, u'0'));
    Nova_Nota(linha, (quebras.size() == 1 ? QStringLiteral("posição ") : QStringLiteral("posições ")) +
                         lugares.join(QStringLiteral(", ")));
}

QString Linhas_Recusadas::Mensagem() const {
    static const QString quebrados = QStringLiteral(
        " caracteres UTF-8 quebrados (bytes que não formam um caractere; o resto do arquivo está em UTF-8)");
    static const QString fora =
        QStringLiteral(" valores com caracteres que o cadastro não comporta (Windows-1252)");
    if (linhas_ == 1 && notas_ == 1) {
        if (valores_)
            return Recusa_Fora_Do_1252(primeira_.linha, primeira_.campo, primeira_.valor, primeira_.fora);
        return QStringLiteral("A linha %1 do arquivo tem").arg(ultimaLinha_) + quebrados +
               QStringLiteral(": ") + notasPrimeira_ + QLatin1Char('.');
    }
    QString texto = linhas_ == 1 ? QStringLiteral("A linha %1 do arquivo tem").arg(ultimaLinha_)
                                 : QStringLiteral("%1 linhas do arquivo têm").arg(linhas_);
    if (quebras_)
        texto += quebrados;
    if (quebras_ && valores_)
        texto += QStringLiteral(" ou");
    if (valores_)
        texto += fora;
    texto += QLatin1Char(':');
    for (const QString& linha : listadas_)
        texto += QLatin1Char('\n') + linha;
    const int mais = linhas_ - Listadas;
    if (mais == 1)
        texto += QStringLiteral("\ne mais 1 linha.");
    else if (mais > 1)
        texto += QStringLiteral("\ne mais %1 linhas.").arg(mais);
    return texto;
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
