#include "dataport/Exportacao.h"

#include "core/ArquivoSeguro.h"
#include "core/ProcedimentosData.h"
#include "core/Texto1252.h"
#include "dataport/Erro_Dados.h"
#include "dataport/Tabela_Campos_Dados.h"

#include <QDate>
#include <QDateTime>
#include <QSaveFile>

namespace vestrel::impexp {
namespace {

// A value as the file holds it; the import reads every one of them back unchanged.
QString Texto_Exportado(const QVariant& valor) {
    if (Valor_Nulo(valor))
        return {};
    switch (valor.metaType().id()) {
        case QMetaType::QDate:
            return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        case QMetaType::QDateTime:
            return valor.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
        default:
            return valor.toString();
    }
}

void Grava(QSaveFile& arquivo, const QString& linha, const QString& onde) {
    bool cabe = false;
    QByteArray bytes = ParaWin1252(linha, &cabe);
    if (!cabe)
        throw Erro_Dados(QStringLiteral("%1 tem caracteres que o arquivo (Windows-1252) não comporta.").arg(onde));
    bytes.append("\r\n", 2);
    if (arquivo.write(bytes) != bytes.size())
        throw Erro_Dados(arquivo.errorString());
}

}  // namespace

QList<int> Colunas_Exportadas() {
    QList<int> colunas;
    for (int s = 1; s <= Total_Importaveis; ++s) {
        const int n = Campo_Importavel[s].Indice;
        const QString& nome = Tabela_Campos[n].Nome_Campo;
        if (nome != QLatin1String("OCORR") && !nome.startsWith(QLatin1String("FOTO")))
            colunas << n;
    }
    return colunas;
}

QString Cabecalho_Exportacao() {
    QStringList rotulos;
    for (int s = 1; s <= Total_Importaveis; ++s) {
        const QString& nome = Tabela_Campos[Campo_Importavel[s].Indice].Nome_Campo;
        if (nome != QLatin1String("OCORR") && !nome.startsWith(QLatin1String("FOTO")))
            rotulos << Campo_Importavel[s].Rotulo;
    }
    return rotulos.join(QLatin1Char(';'));
}

int Exportar_Arquivo(const db::Conexao& banco, int16_t grupo, const QString& separador, const QString& caminho,
                     const std::function<void(int)>& contador) {
    const QList<int> colunas = Colunas_Exportadas();
    QStringList nomes;
    for (int n : colunas)
        nomes << db::Identificador(Tabela_Campos[n].Nome_Campo);
    if (nomes.isEmpty())
        throw Erro_Dados(QStringLiteral("Nenhum banco de dados aberto."));

    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw Erro_Dados(arquivo.errorString());
    Grava(arquivo, Cabecalho_Exportacao(), QStringLiteral("O cabeçalho"));

    // Each person once, in stored order; a group's members through their memberships.
    QString sql = QStringLiteral("SELECT %1 FROM CLIENTES").arg(nomes.join(QStringLiteral(", ")));
    QVariantList parametros;
    if (grupo != 0) {
        sql += QStringLiteral(" WHERE numero IN (SELECT numero_cliente FROM CLIENTES_GRUPOS WHERE numero_grupo = ?)");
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
            linha += Texto_Exportado(v);
            linha += separador;
        }
        Grava(arquivo, linha, QStringLiteral("A pessoa número %1").arg(Texto_Exportado(valores.value(0))));
        ++total;
        if (contador)
            contador(total);
        },
        parametros);
    const QString erro = Conclui_Gravacao(arquivo);
    if (!erro.isEmpty())
        throw Erro_Dados(erro);
    return total;
}

}  // namespace vestrel::impexp
