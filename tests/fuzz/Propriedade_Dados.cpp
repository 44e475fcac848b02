// The property of the separated-text fuzz target: the text read as data lines, and the same bytes
// read as a positions file.

#include "Propriedades_Fuzz.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"

#include "core/Pessoa.h"
#include "core/Tabela_Campos.h"
#include "core/Texto1252.h"
#include "dataport/Exame_Codificacao.h"
#include "dataport/Leitor_Dados.h"
#include "dataport/Linha_Dados.h"
#include "dataport/Posicoes.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

namespace {

// The bytes as a positions file: the list read from it has one line per importable field,
// marked lines first, and saving it reads back the same fields and marks, options and column map.
QString Confere_Posicoes(const QByteArray& bytes) {
    using namespace vestrel;
    using namespace vestrel::impexp;
    static const Catalogo_Campos catalogo = Catalogo_Campos::Padrao();
    static QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("lista.pos"));
    {
        // A new file each time: one cut short and written again may be pushed to the disk at close.
        QFile::remove(caminho);
        QFile f(caminho);
        if (!f.open(QIODevice::NewOnly))
            return QStringLiteral("the scratch positions file could not be written");
        f.write(bytes);
    }
    Lista_Posicoes lista;
    Opcoes_Email opcoes;
    Le_Arquivo_Posicoes(caminho, catalogo, lista, opcoes);
    if (lista.linhas.size() != 40)
        return QStringLiteral("a positions list without one line per importable field");
    bool desmarcada = false;
    for (const Linha_Posicao& l : lista.linhas) {
        if (l.indice < 1 || l.indice > catalogo.Qtd_Campos())
            return QStringLiteral("a positions line names no field");
        if (desmarcada && l.marcada)
            return QStringLiteral("a marked positions line after an unmarked one");
        desmarcada = desmarcada || !l.marcada;
    }
    if (!Salva_Arquivo_Posicoes(caminho, catalogo, lista, opcoes).isEmpty())
        return QStringLiteral("a positions list that was read could not be saved");
    Lista_Posicoes relida;
    Opcoes_Email opcoesRelidas;
    if (!Le_Arquivo_Posicoes(caminho, catalogo, relida, opcoesRelidas))
        return QStringLiteral("a saved positions file did not read back");
    // The file keeps the field and the mark of each line (not its shown text).
    if (relida.linhas.size() != lista.linhas.size())
        return QStringLiteral("a saved positions file read back another number of lines");
    for (int i = 0; i < lista.linhas.size(); ++i)
        if (relida.linhas[i].indice != lista.linhas[i].indice ||
            relida.linhas[i].marcada != lista.linhas[i].marcada)
            return QStringLiteral("a saved positions file read back other fields or marks");
    if (opcoesRelidas.nomeemailjuntos.value_or(false) != opcoes.nomeemailjuntos.value_or(false) ||
        opcoesRelidas.NomeEmailiguais.value_or(false) != opcoes.NomeEmailiguais.value_or(false))
        return QStringLiteral("a saved positions file read back other e-mail options");
    Mapa_Colunas mapa, mapaRelido;
    lista.Grava_Mapa(catalogo, mapa);
    relida.Grava_Mapa(catalogo, mapaRelido);
    if (!(mapa == mapaRelido && mapa.ajustado))
        return QStringLiteral("a saved positions file read back another column map");
    return {};
}

// The bytes read a piece at a time, `bloco` bytes a read: judged whole first, they give the
// encoding, the NUL and the lines (with their numbers) of the whole text; judged from their first
// `comeco` bytes and read to the end, the same lines once no refusal stopped them, and a refusal
// for bytes the whole text refuses. `quebras`: the broken bytes of UTF-8 with broken characters.
QString Confere_Leitor(const QByteArray& bytes, const QString& texto,
                       vestrel::impexp::Codificacao_Dados codificacao, qsizetype quebras, qint64 bloco,
                       qint64 comeco) {
    using namespace vestrel::impexp;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    {
        Leitor_Dados leitor;
        const bool aberto = leitor.Abre(buffer, QStringLiteral("dados.txt"),
                                        Leitor_Dados::Alcance::Arquivo_Todo, nullptr, bloco);
        if (aberto != (codificacao != Codificacao_Dados::Desconhecida))
            return QStringLiteral("the file read in pieces was judged readable otherwise than whole");
        if (aberto) {
            if (leitor.Codificacao() != codificacao)
                return QStringLiteral("the file read in pieces was judged in another encoding");
            if (leitor.Nulo() != Tem_Nulo(texto))
                return QStringLiteral("the file read in pieces told its NUL otherwise");
            if (leitor.Vazio() != texto.isEmpty())
                return QStringLiteral("the file read in pieces told its emptiness otherwise");
            Linhas_Dados inteiras(texto);
            QString esperada;
            QStringView lida;
            qsizetype quebrasLidas = 0;
            for (;;) {
                const bool ha = inteiras.Proxima(esperada);
                if (ha != leitor.Proxima(lida))
                    return QStringLiteral("the file read in pieces gave another number of lines");
                if (!ha)
                    break;
                if (lida != esperada || leitor.Numero() != inteiras.Numero())
                    return QStringLiteral("the file read in pieces gave another line: ") + lida.toString();
                // Each broken byte of UTF-8 with broken characters is named in its line, at the
                // character (counted from 1) that stands for it.
                const QList<uint> pontos = lida.toUcs4();
                for (const Quebra_Linha& q : leitor.Quebras_Da_Linha()) {
                    if (q.posicao < 1 || q.posicao > pontos.size() || pontos[q.posicao - 1] != 0xFFFD)
                        return QStringLiteral("a broken byte was named at another place of its line");
                    ++quebrasLidas;
                }
            }
            if (quebrasLidas != quebras)
                return QStringLiteral("the file read in pieces named another number of broken bytes");
            if (!leitor.Erro().isEmpty())
                return QStringLiteral("the file read in pieces failed");
        }
    }
    buffer.seek(0);
    Leitor_Dados leitor;
    if (!leitor.Abre(buffer, QStringLiteral("dados.txt"), Leitor_Dados::Alcance::Comeco, nullptr, bloco,
                     comeco))
        return {};
    QStringList lidas;
    QStringView lida;
    while (leitor.Proxima(lida)) {
        if (leitor.Recomecou())
            lidas.clear();
        lidas << lida.toString();
    }
    if (!leitor.Erro().isEmpty())
        return {};
    if (codificacao == Codificacao_Dados::Desconhecida)
        return QStringLiteral("a file judged from its start and read to its end was read, the whole refused");
    Linhas_Dados inteiras(texto);
    QString esperada;
    for (const QString& l : lidas)
        if (!inteiras.Proxima(esperada) || l != esperada)
            return QStringLiteral("a file judged from its start gave another line: ") + l;
    if (inteiras.Proxima(esperada))
        return QStringLiteral("a file judged from its start gave fewer lines");
    return {};
}

// The bytes read as UTF-8 one character at a time by the decoder, apart from the reader's own
// count: valid characters of two bytes or more, and bytes that make no character (the decoder
// gives one U+FFFD for each, read alone).
struct Utf8_Lido {
    qsizetype multibyte = 0, quebrados = 0;
};
Utf8_Lido Le_Utf8(QByteArrayView bytes) {
    Utf8_Lido lido;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const uchar c = static_cast<uchar>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The longest prefix of 2 to 4 bytes that decodes to one character without an error.
        qsizetype tamanho = 0;
        for (qsizetype n = 2; n <= 4 && i + n <= bytes.size() && tamanho == 0; ++n) {
            QStringDecoder d(QStringDecoder::Utf8,
                             QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
            const QString um = d.decode(bytes.sliced(i, n));
            if (!d.hasError() && (um.size() == 1 || (um.size() == 2 && um[0].isHighSurrogate())))
                tamanho = n;
        }
        if (tamanho == 0) {
            ++lido.quebrados;
            ++i;
        } else {
            ++lido.multibyte;
            i += tamanho;
        }
    }
    return lido;
}

}  // namespace

namespace vestrel::fuzz {

QString Confere_Dados(const QByteArray& entrada) {
    using namespace vestrel::impexp;
    const int escolha = entrada.isEmpty() ? 0 : static_cast<unsigned char>(entrada[0]) % 4;
    const QString separador = escolha == 0   ? QString()
                              : escolha == 1 ? QStringLiteral(";")
                              : escolha == 2 ? QStringLiteral("|")
                                             : QStringLiteral(";;");
    const QByteArray bytes = entrada.mid(1);
    Codificacao_Dados codificacao = Codificacao_Dados::Win1252;
    const QString texto = Decodifica_Dados(bytes, &codificacao);
    switch (codificacao) {
        case Codificacao_Dados::Win1252: {
            if (texto.size() != bytes.size())
                return QStringLiteral("a Windows-1252 text did not decode to one character a byte");
            // Plain ASCII, or bytes whose broken UTF-8 bytes outnumber their valid UTF-8 characters.
            const Utf8_Lido utf8 = Le_Utf8(bytes);
            if (utf8.quebrados == 0 && utf8.multibyte > 0)
                return QStringLiteral("valid UTF-8 was read as Windows-1252");
            if (utf8.quebrados > 0 && utf8.multibyte >= utf8.quebrados)
                return QStringLiteral("UTF-8 with a few broken bytes was read as Windows-1252");
            break;
        }
        case Codificacao_Dados::Utf8_Com_Quebras: {
            // Bytes that are not valid UTF-8, whose valid characters are at least as many as their
            // broken bytes; each broken byte is one U+FFFD, and the text with each of them put
            // back as its byte is the bytes (but for byte-order marks at the start).
            const Utf8_Lido utf8 = Le_Utf8(bytes);
            if (utf8.quebrados == 0 || utf8.multibyte < utf8.quebrados)
                return QStringLiteral("bytes were read as UTF-8 with broken characters against the rule");
            QList<Quebra_Utf8> quebras;
            const QString comQuebras = Decodifica_Utf8_Com_Quebras(bytes, true, &quebras);
            if (comQuebras != texto)
                return QStringLiteral("UTF-8 with broken characters decoded two ways");
            QByteArray refeito;
            qsizetype desde = 0;
            for (const Quebra_Utf8& q : quebras) {
                if (texto.at(q.posicao) != QChar(QChar::ReplacementCharacter))
                    return QStringLiteral("a broken byte was not read as U+FFFD");
                refeito += texto.sliced(desde, q.posicao - desde).toUtf8();
                refeito += char(q.byte);
                desde = q.posicao + 1;
            }
            refeito += texto.sliced(desde).toUtf8();
            QByteArrayView resto(bytes);
            while (resto.startsWith("\xef\xbb\xbf") && resto.size() > refeito.size())
                resto = resto.sliced(3);
            if (refeito != resto)
                return QStringLiteral("UTF-8 with broken characters did not encode back to its bytes");
            if (quebras.size() != utf8.quebrados)
                return QStringLiteral("UTF-8 with broken characters read another number of broken bytes");
            break;
        }
        case Codificacao_Dados::Utf8: {
            // Every byte is in the text, but for byte-order marks at its start.
            QByteArrayView resto(bytes);
            while (resto.startsWith("\xef\xbb\xbf") && resto.size() > texto.toUtf8().size())
                resto = resto.sliced(3);
            if (texto.toUtf8() != resto)
                return QStringLiteral("a UTF-8 text did not encode back to its bytes");
            break;
        }
        case Codificacao_Dados::Utf16: {
            // Only after its mark, and every byte after the mark is in the text.
            const bool le = bytes.startsWith("\xff\xfe");
            if (!le && !bytes.startsWith("\xfe\xff"))
                return QStringLiteral("a text without a UTF-16 mark was read as UTF-16");
            QStringEncoder codificador(le ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
            if (QByteArray(codificador.encode(texto)) != bytes.mid(2))
                return QStringLiteral("a UTF-16 text did not encode back to its bytes");
            break;
        }
        case Codificacao_Dados::Desconhecida:
            // Refused whole: nothing of it is read.
            if (!texto.isEmpty())
                return QStringLiteral("a refused text gave characters");
            break;
    }
    // Read in pieces of a few bytes, cut anywhere, and judged from a start of a few bytes.
    const qint64 bloco = 1 + bytes.size() % 7, comeco = 1 + bytes.size() % 61;
    const qsizetype quebras =
        codificacao == Codificacao_Dados::Utf8_Com_Quebras ? Le_Utf8(bytes).quebrados : 0;
    if (const QString falha = Confere_Leitor(bytes, texto, codificacao, quebras, bloco, comeco);
        !falha.isEmpty())
        return falha;
    // Bytes of ordinary text (no NUL, no control character but tab, LF and CR, no UTF-16 mark)
    // are always read.
    if (codificacao == Codificacao_Dados::Desconhecida && !bytes.startsWith("\xff\xfe") &&
        !bytes.startsWith("\xfe\xff")) {
        bool comum = true;
        for (char b : bytes) {
            const uchar c = static_cast<uchar>(b);
            if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7f)
                comum = false;
        }
        if (comum)
            return QStringLiteral("an ordinary text was refused");
    }
    // The text's letters made Greek (its line ends kept), written as UTF-16 without the mark,
    // are refused; with the mark they read back.
    if (!texto.isEmpty()) {
        QString grego = texto;
        for (QChar& c : grego)
            if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
                c = QChar(0x0391 + c.unicode() % 0x38);
        for (const auto forma : {QStringEncoder::Utf16LE, QStringEncoder::Utf16BE}) {
            QStringEncoder codificador(forma);
            const QByteArray semMarca = codificador.encode(grego);
            Codificacao_Dados lida = Codificacao_Dados::Win1252;
            if (!Decodifica_Dados(semMarca, &lida).isEmpty() || lida != Codificacao_Dados::Desconhecida)
                return QStringLiteral("UTF-16 without its mark was read");
            const QByteArray marca = forma == QStringEncoder::Utf16LE ? "\xff\xfe" : "\xfe\xff";
            if (Decodifica_Dados(marca + semMarca, &lida) != grego || lida != Codificacao_Dados::Utf16)
                return QStringLiteral("UTF-16 after its mark did not read back");
        }
    }

    Linhas_Dados linhas(texto);
    QString linha;
    qsizetype caracteres = 0;
    while (linhas.Proxima(linha)) {
        if (linha.contains(QLatin1Char('\n')) || linha.contains(QLatin1Char('\r')))
            return QStringLiteral("a line kept a line break");
        caracteres += linha.size();
        // A line is blank when nothing but blanks stays once its NULs are gone.
        if (Linha_Em_Branco(linha) != QString(linha).remove(QChar()).trimmed().isEmpty())
            return QStringLiteral("a line judged blank or not with its NULs in");
        const QStringList colunas = Separa_Colunas(linha, separador);
        if (colunas.isEmpty())
            return QStringLiteral("a line gave no column");
        if (!separador.isEmpty() && colunas.join(separador) != linha)
            return QStringLiteral("the columns joined again are not the line");
        for (const QString& coluna : colunas) {
            const QString data = Converte_Valor_Campo(coluna, vestrel::db::TipoCampo::Date);
            if (!data.isEmpty() &&
                (data.size() != 10 || data[2] != QLatin1Char('/') || data[5] != QLatin1Char('/')))
                return QStringLiteral("a date converted to something else than dd/mm/yyyy: ") + data;
            // The import stores it through the person rules: the same day, as yyyy-mm-dd.
            if (!data.isEmpty() && QDate::fromString(vestrel::Data_Gravada(data), Qt::ISODate) !=
                                       QDate::fromString(data, QStringLiteral("dd/MM/yyyy")))
                return QStringLiteral("a date is stored as another day: ") + vestrel::Data_Gravada(data);
            // A time of day after a date leaves the date as it is, and never makes another one.
            if (!data.isEmpty() && Converte_Valor_Campo(data + QStringLiteral(" 23:59:59"),
                                                        vestrel::db::TipoCampo::Date) != data)
                return QStringLiteral("a date followed by a time did not read as that date: ") + data;
            const QString comHora =
                Converte_Valor_Campo(coluna + QStringLiteral(" 10:00"), vestrel::db::TipoCampo::Date);
            if (!comHora.isEmpty() && comHora != data)
                return QStringLiteral("a time of day changed the date read: ") + comHora;
            const QString numero = Converte_Valor_Campo(coluna, vestrel::db::TipoCampo::Long);
            if (numero.isEmpty())
                return QStringLiteral("a number converted to nothing");
            for (QChar c : numero)
                if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                    return QStringLiteral("a number converted to something else than digits: ") + numero;
            // A text converts to itself, without the NUL characters no field stores.
            const QString texto = Converte_Valor_Campo(coluna, vestrel::db::TipoCampo::Text);
            if (texto != QString(coluna).remove(QChar()) || vestrel::impexp::Tem_Nulo(texto))
                return QStringLiteral("a text column did not convert to itself without its NULs");
            vestrel::CabeEmWin1252(coluna);
        }
    }
    if (caracteres > texto.size())
        return QStringLiteral("the lines hold more characters than the text");
    return Confere_Posicoes(bytes);
}

}  // namespace vestrel::fuzz
