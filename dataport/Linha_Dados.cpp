#include "dataport/Linha_Dados.h"

#include "core/ProcedimentosData.h"
#include "core/Texto1252.h"

#include <QFile>
#include <QStringDecoder>

namespace vestrel::impexp {
namespace {

// Files are read whole; a separated text file of people is far below this.
constexpr qint64 kMaiorArquivo = qint64(1) << 30;

bool SoDigitos(const QString& t) {
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

}  // namespace

QString Decodifica_Dados(const QByteArray& bytes, bool* utf8) {
    bool ascii = true;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (!ascii) {
        QStringDecoder decodificador(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString texto = decodificador.decode(bytes);
        if (!decodificador.hasError()) {
            if (texto.startsWith(QChar(0xFEFF)))
                texto.remove(0, 1);
            if (utf8)
                *utf8 = true;
            return texto;
        }
    }
    if (utf8)
        *utf8 = false;
    return DeWin1252(bytes);
}

bool Le_Texto_Dados(const QString& caminho, QString& texto, bool& utf8, QString* erro) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        if (erro)
            *erro = arquivo.errorString();
        return false;
    }
    if (arquivo.size() > kMaiorArquivo) {
        if (erro)
            *erro = QStringLiteral("Arquivo grande demais.");
        return false;
    }
    const QByteArray bytes = arquivo.readAll();
    if (arquivo.error() != QFileDevice::NoError) {
        if (erro)
            *erro = arquivo.errorString();
        return false;
    }
    texto = Decodifica_Dados(bytes, &utf8);
    return true;
}

bool Linhas_Dados::Proxima(QString& linha) {
    const qsizetype n = texto_.size();
    if (pos_ >= n)
        return false;
    const QChar* dados = texto_.constData();
    qsizetype fim = pos_;
    while (fim < n && dados[fim] != QLatin1Char('\n') && dados[fim] != QLatin1Char('\r'))
        ++fim;
    linha = texto_.mid(pos_, fim - pos_);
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

QString Data_Importada(const QString& texto) {
    QString candidato;
    if (texto.contains(QLatin1Char('/'))) {
        candidato = texto;
    } else {
        candidato = texto;
        candidato.replace(QLatin1Char('-'), QLatin1Char('/'));
        if (!candidato.contains(QLatin1Char('/')))
            candidato = texto.mid(0, 2) + QLatin1Char('/') + texto.mid(3, 2) + QLatin1Char('/') +
                        (texto.size() == 10 ? texto.mid(6, 4) : texto.mid(6, 2));
    }
    const QStringList partes = candidato.trimmed().split(QLatin1Char('/'));
    if (partes.size() != 3 || !SoDigitos(partes[0]) || !SoDigitos(partes[1]) || !SoDigitos(partes[2]))
        return {};
    QString dia = partes[0], mes = partes[1], ano = partes[2];
    if (dia.size() == 4)  // year/month/day
        std::swap(dia, ano);
    if (dia.size() > 2 || mes.size() > 2 || (ano.size() != 2 && ano.size() != 4))
        return {};
    // The program's one reading of a date: calendar check, years 1900 to 2090, and the
    // two-digit year rule.
    QString data = dia.rightJustified(2, QLatin1Char('0')) + QLatin1Char('/') + mes.rightJustified(2, QLatin1Char('0')) +
                   QLatin1Char('/') + ano;
    return Data_Valida(data) ? data : QString();
}

QString Converte_Valor_Campo(const QString& texto, db::TipoCampo tipo) {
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
