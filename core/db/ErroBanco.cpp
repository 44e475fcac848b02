/*
 * Turns an engine failure into the Portuguese description that ErroBanco carries. The low byte of
 * the code (the engine's primary result code) picks the sentence. A few extended codes, and for
 * SQL errors and refused values the engine's own text, refine it. Any failure it does not
 * recognise keeps the engine text after a fixed Portuguese lead, so the user never sees an empty
 * message.
 */
#include "core/db/ErroBanco.h"

#include <QRegularExpression>

namespace vestrel::db {

namespace {

// The name after "<prefixo>" in an engine text, or a null text when it does not start so.
QString Depois(const QString& texto, QLatin1String prefixo) {
    return texto.startsWith(prefixo) ? texto.mid(prefixo.size()).trimmed() : QString();
}

QString Detalhe(const QString& motor) {
    return QStringLiteral("erro no banco de dados - detalhe: ") + motor;
}

}  // namespace

QString ErroBanco::Portugues(const QString& motor, int codigo) {
    // Masking keeps only the primary code, so an extended code such as kArquivoTrocado (8 | 4 << 8
    // = 1032) falls into case 8, where the full value is compared again.
    switch (codigo & 0xff) {
        case 0:
            // Code 0 marks a text raised by this layer, so it passes through unchanged.
            return motor;  // a text of this layer, already Portuguese
        case 1: {          // SQL error: the few a user can meet in a foreign or older file
            if (const QString t = Depois(motor, QLatin1String("no such table:")); !t.isNull())
                return QStringLiteral("a tabela %1 não existe neste banco de dados").arg(t);
            if (const QString c = Depois(motor, QLatin1String("no such column:")); !c.isNull())
                return QStringLiteral("o campo %1 não existe neste banco de dados").arg(c);
            // The pattern must cover the whole text, and each name is a run of non-space
            // characters: "table Pessoas has no column named Cpf" yields "Pessoas" and "Cpf".
            static const QRegularExpression semCampo(
                QStringLiteral("^table (\\S+) has no column named (\\S+)$"));
            if (const auto m = semCampo.match(motor); m.hasMatch())
                return QStringLiteral("a tabela %1 não tem o campo %2").arg(m.captured(1), m.captured(2));
            return Detalhe(motor);
        }
        case 3:
            return QStringLiteral("sem permissão para usar o arquivo do banco de dados");
        case 4:
        case 9:
            return QStringLiteral("a operação foi interrompida");
        case 5:  // busy
        case 6:  // locked
            return QStringLiteral(
                "o banco de dados está em uso por outro programa; tente novamente em instantes");
        case 7:
            return QStringLiteral("falta memória para concluir a operação");
        case 8:
            // Only the exact value 1032 means the file was moved or replaced. Any other code whose
            // low byte is 8 gets the same read-only sentence that callers can raise themselves
            // through Texto_Somente_Leitura.
            if (codigo == kArquivoTrocado)
                return QStringLiteral(
                    "o arquivo do banco de dados foi substituído ou movido por outro programa; abra-o "
                    "novamente");
            return Texto_Somente_Leitura();
        case 10:
            return QStringLiteral("erro de leitura ou gravação no disco");
        case 11:
            return QStringLiteral(
                "o arquivo do banco de dados está danificado; use \"Reparar banco de dados\" no menu "
                "Arquivo");
        case 13:
            return QStringLiteral("o disco está cheio");
        case 14:
            // Only kNaoEArquivo gets the not-a-regular-file sentence; other codes with low byte 14
            // get the generic cannot-open text.
            if (codigo == kNaoEArquivo)
                return QStringLiteral(
                    "o caminho do banco de dados não é de um arquivo comum (é uma pasta, um dispositivo "
                    "ou uma fila)");
            return QStringLiteral("não foi possível abrir o arquivo do banco de dados");
        case 15:
            return QStringLiteral("não foi possível reservar o arquivo do banco de dados; tente novamente");
        case 18:
            return QStringLiteral("o valor é grande demais para o banco de dados");
        case 19: {  // a refused value
            // The prefixes are tried in the order CHECK, NOT NULL, UNIQUE. Whatever follows the
            // matched prefix is inserted as the engine wrote it, as the field or constraint name.
            if (const QString c = Depois(motor, QLatin1String("CHECK constraint failed:")); !c.isNull())
                return QStringLiteral(
                           "O campo %1 não aceita este valor (texto longo demais, número fora da faixa ou "
                           "tipo errado).")
                    .arg(c);
            if (const QString c = Depois(motor, QLatin1String("NOT NULL constraint failed:")); !c.isNull())
                return QStringLiteral("o campo %1 não pode ficar vazio").arg(c);
            if (const QString c = Depois(motor, QLatin1String("UNIQUE constraint failed:")); !c.isNull())
                return QStringLiteral("já existe um registro com este valor em %1").arg(c);
            // A refusal of any other kind keeps the engine's text after a Portuguese lead, so the
            // detail is not lost.
            return QStringLiteral("o banco de dados recusou o valor - detalhe: ") + motor;
        }
        case 20:
            return QStringLiteral("o valor não é do tipo do campo");
        case 22:
            return QStringLiteral("o arquivo do banco de dados é grande demais para este sistema");
        case 23:
            return QStringLiteral("acesso ao banco de dados não autorizado");
        case 26:  // not a database, or a wrong key
            return QStringLiteral(
                "a senha do banco de dados não confere ou o arquivo não é um banco de dados deste programa");
        default:
            return Detalhe(motor);
    }
}

// Kept as a function so that callers which detect a read-only file before the engine does show the
// same wording as case 8.
QString ErroBanco::Texto_Somente_Leitura() {
    return QStringLiteral("o arquivo do banco de dados não pode ser alterado (somente leitura)");
}

}  // namespace vestrel::db
