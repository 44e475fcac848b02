/*
 * Writes the CLIENTES rows, all of them or one group's members, to a separated text file in
 * Windows-1252 with CR LF line ends. Colunas_Exportadas picks the importable catalogue fields
 * other than OCORR and the FOTO fields, and the header is their labels joined by ";".
 * Exportar_Arquivo selects those columns in rowid order and formats each value with
 * Acrescenta_Valor. Grava encodes and writes each line, and a line it cannot encode throws an
 * error naming the header or the person. Writes go through a QSaveFile finished by
 * Conclui_Gravacao.
 */
#include "dataport/Exportacao.h"

#include "core/ArquivoSeguro.h"
#include "core/ProcedimentosData.h"
#include "core/Texto1252.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "dataport/Erro_Dados.h"
#include "dataport/Tabela_Campos_Dados.h"

#include <QDate>
#include <QDateTime>
#include <QSaveFile>

namespace vestrel::impexp {
namespace {

// dd/mm/yyyy, written without a format parser (an export writes three dates a person).
void Acrescenta_Data(QString& linha, const QDate& data) {
    if (!data.isValid())
        return;
    const int d = data.day(), m = data.month(), a = data.year();
    // Years outside 0..9999 do not fit four digits, so Qt formats them instead.
    if (a < 0 || a > 9999) {
        linha += data.toString(QStringLiteral("dd/MM/yyyy"));
        return;
    }
    // Each digit is worked out by hand. For 5 March 2024, d=5 gives '0','5' and a=2024 gives
    // '2','0','2','4', so the text is "05/03/2024".
    const char16_t texto[10] = {
        char16_t(u'0' + d / 10),   char16_t(u'0' + d % 10),       u'/',
        char16_t(u'0' + m / 10),   char16_t(u'0' + m % 10),       u'/',
        char16_t(u'0' + a / 1000), char16_t(u'0' + a / 100 % 10), char16_t(u'0' + a / 10 % 10),
        char16_t(u'0' + a % 10)};
    // QChar and char16_t are both 16-bit UTF-16 units, so the array appends as exactly 10
    // characters.
    linha.append(reinterpret_cast<const QChar*>(texto), 10);
}

// A value as the file holds it; the import reads every one of them back unchanged.
void Acrescenta_Valor(QString& linha, const QVariant& valor) {
    // A null adds nothing, so its column is empty between two separators.
    if (Valor_Nulo(valor))
        return;
    switch (valor.metaType().id()) {
        case QMetaType::QDate:
            Acrescenta_Data(linha, valor.toDate());
            break;
        case QMetaType::QDateTime:
            // Only the date is kept, so the time of day is dropped.
            Acrescenta_Data(linha, valor.toDateTime().date());
            break;
        case QMetaType::QString:
            linha += valor.toString();
            break;
        default:
            linha += valor.toString();
            break;
    }
}

// Writes one line with its CR LF; false when a character has no Windows-1252 byte.
bool Grava(QSaveFile& arquivo, const QString& caminho, const QString& linha) {
    bool cabe = false;
    QByteArray bytes = ParaWin1252(linha, &cabe);
    // Nothing is written for a line that cannot be encoded, and the caller throws with the line's
    // context.
    if (!cabe)
        return false;
    bytes.append("\r\n", 2);
    // A short write throws, so a false result only ever means an encoding failure.
    if (arquivo.write(bytes) != bytes.size())
        throw Erro_Dados(Descricao_Falha_Gravacao(arquivo, caminho));
    return true;
}

Erro_Dados Fora_do_1252(const QString& onde) {
    return Erro_Dados(
        QStringLiteral("%1 tem caracteres que o arquivo (Windows-1252) não comporta.").arg(onde));
}

}  // namespace

QList<int> Colunas_Exportadas(const Catalogo_Campos& catalogo) {
    QList<int> colunas;
    for (int n : Campos_Importaveis(catalogo)) {
        const QString& nome = catalogo[n].Campo;
        if (nome != QLatin1String("OCORR") && !nome.startsWith(QLatin1String("FOTO")))
            colunas << n;
    }
    return colunas;
}

QString Cabecalho_Exportacao(const Catalogo_Campos& catalogo) {
    QStringList rotulos;
    for (int n : Colunas_Exportadas(catalogo))
        rotulos << catalogo.Rotulo(n);
    return rotulos.join(QLatin1Char(';'));
}

int Exportar_Arquivo(const db::Conexao& banco, const Catalogo_Campos& catalogo, int16_t grupo,
                     const QString& separador, const QString& caminho,
                     const std::function<void(int)>& contador) {
    const QList<int> colunas = Colunas_Exportadas(catalogo);
    QStringList nomes;
    for (int n : colunas)
        nomes << db::Identificador(catalogo.Coluna(n));
    // This list is empty when the catalogue yields no exported columns.
    if (nomes.isEmpty())
        throw Erro_Dados(QStringLiteral("Nenhum banco de dados aberto."));
    // The separator stands in every person's line: a character the file cannot hold is its fault,
    // said before anything is written.
    if (!CabeEmWin1252(separador))
        throw Fora_do_1252(QStringLiteral("O separador \"") + separador + QLatin1Char('"'));

    // QSaveFile discards its uncommitted data, so any throw before the end leaves the target file
    // as it was.
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw Erro_Dados(Descricao_Falha_Gravacao(arquivo, caminho));
    if (!Grava(arquivo, caminho, Cabecalho_Exportacao(catalogo)))
        throw Fora_do_1252(QStringLiteral("O cabeçalho"));

    // Each person once, in stored order; a group's members through their memberships.
    QString sql = QStringLiteral("SELECT %1 FROM CLIENTES").arg(nomes.join(QStringLiteral(", ")));
    QVariantList parametros;
    if (grupo != 0) {
        sql += QStringLiteral(
            " WHERE numero IN (SELECT numero_cliente FROM CLIENTES_GRUPOS WHERE numero_grupo = ?)");
        // The group number is bound as a parameter, never pasted into the SQL text.
        parametros << static_cast<int>(grupo);
    }
    sql += QStringLiteral(" ORDER BY rowid");

    int total = 0;
    QString linha;
    banco.Percorrer(
        sql,
        [&](const QVariantList& valores) {
            linha.clear();
            for (const QVariant& v : valores) {
                Acrescenta_Valor(linha, v);
                // The separator follows every value, the last one included, so the values a, b and
                // c with ";" give "a;b;c;".
                linha += separador;
            }
            if (!Grava(arquivo, caminho, linha))
                throw Fora_do_1252(QStringLiteral("A pessoa número %1").arg(valores.value(0).toString()));
            ++total;
            if (contador)
                contador(total);
        },
        parametros);
    // A non-empty result from Conclui_Gravacao is treated as a failed write.
    if (!Conclui_Gravacao(arquivo).isEmpty())
        throw Erro_Dados(Descricao_Falha_Gravacao(arquivo, caminho));
    return total;
}

}  // namespace vestrel::impexp
