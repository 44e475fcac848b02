// The property of the separated-text fuzz target.

#include "Propriedades_Fuzz.h"

#include "core/Texto1252.h"
#include "dataport/Linha_Dados.h"

namespace vestrel::fuzz {

QString Confere_Dados(const QByteArray& entrada) {
    using namespace vestrel::impexp;
    const int escolha = entrada.isEmpty() ? 0 : static_cast<unsigned char>(entrada[0]) % 4;
    const QString separador = escolha == 0   ? QString()
                              : escolha == 1 ? QStringLiteral(";")
                              : escolha == 2 ? QStringLiteral("|")
                                             : QStringLiteral(";;");
    const QByteArray bytes = entrada.mid(1);
    bool utf8 = false;
    const QString texto = Decodifica_Dados(bytes, &utf8);
    if (!utf8 && texto.size() != bytes.size())
        return QStringLiteral("a text that is not UTF-8 did not decode to one character a byte");

    Linhas_Dados linhas(texto);
    QString linha;
    qsizetype caracteres = 0;
    while (linhas.Proxima(linha)) {
        if (linha.contains(QLatin1Char('\n')) || linha.contains(QLatin1Char('\r')))
            return QStringLiteral("a line kept a line break");
        caracteres += linha.size();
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
            const QString numero = Converte_Valor_Campo(coluna, vestrel::db::TipoCampo::Long);
            if (numero.isEmpty())
                return QStringLiteral("a number converted to nothing");
            for (QChar c : numero)
                if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                    return QStringLiteral("a number converted to something else than digits: ") + numero;
            if (Converte_Valor_Campo(coluna, vestrel::db::TipoCampo::Text) != coluna)
                return QStringLiteral("a text column did not convert to itself");
            vestrel::CabeEmWin1252(coluna);
        }
    }
    if (caracteres > texto.size())
        return QStringLiteral("the lines hold more characters than the text");
    return {};
}

}  // namespace vestrel::fuzz
