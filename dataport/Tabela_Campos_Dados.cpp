/*
 * Helpers over the field catalogue: Catalogo_Dados builds a catalogue whose twelve user field
 * titles come from the first row of the parametros table, each padded by Campo_Tamanho_Fixo to its
 * column's width. The remaining functions list the entries the import may fill, find an entry by
 * exact column name, give a field's title, and recognise the three photo fields.
 */
#include "dataport/Tabela_Campos_Dados.h"

#include "core/ProcedimentosData.h"
#include "core/db/Recordset.h"

namespace vestrel::impexp {

Catalogo_Campos Catalogo_Dados(const db::Conexao& banco, const Catalogo_Campos& anterior) {
    // Titles start as the previous catalogue's, so an empty parametros table keeps them; only
    // entries 1 to 12 are replaced.
    std::array<QString, 13> titulos = anterior.Titulos_Campos;
    db::Recordset rs = db::Recordset::Snapshot(banco, QStringLiteral("select * from parametros"));
    if (!rs.Eof()) {
        for (int k = 1; k <= 12; ++k) {
            const QString nome = QStringLiteral("campo%1").arg(k);
            const int indice = rs.IndiceCampo(nome);
            // A missing campoN column throws before any title is built, so no partial catalogue
            // comes back.
            if (indice < 0)
                throw db::ErroBanco(QStringLiteral("Item não encontrado nesta coleção. %1").arg(nome));
            titulos[k] = Campo_Tamanho_Fixo(rs.Campo(indice), rs.Campos().at(indice));
        }
    }
    return Catalogo_Campos::Monta(titulos);
}

QList<int> Campos_Importaveis(const Catalogo_Campos& catalogo) {
    QList<int> campos;
    for (int n = 1; n <= catalogo.Qtd_Campos(); ++n) {
        const QString& nome = catalogo[n].Campo;
        // dominio and GRUPOS are left out; the comparison is case-sensitive.
        if (nome != QLatin1String("dominio") && nome != QLatin1String("GRUPOS"))
            campos << n;
    }
    return campos;
}

// First match wins; 0 means no match, since entries count from 1.
int Numero_Exato(const Catalogo_Campos& catalogo, const QString& nome) {
    for (int n = 1; n <= catalogo.Qtd_Campos(); ++n)
        if (catalogo[n].Campo == nome)
            return n;
    return 0;
}

QString Campo_Tamanho_Fixo(const QVariant& valor, const db::InfoCampo& campo) {
    int largura = 0;
    // Widths: Integer 5, Long and Date 10, Text its declared size, any other type 0 (no padding).
    // Example: Text of size 8 with "Ana" gives "Ana" and five blanks; a longer text is not cut.
    switch (campo.tipo) {
        case db::TipoCampo::Integer:
            largura = 5;
            break;
        case db::TipoCampo::Long:
        case db::TipoCampo::Date:
            largura = 10;
            break;
        case db::TipoCampo::Text:
            largura = campo.tamanho;
            break;
        default:
            break;
    }
    if (Valor_Nulo(valor))
        return QString(largura, QLatin1Char(' '));
    const QString texto =
        Texto_Campo(valor, campo.tipo == db::TipoCampo::Date ? TipoCampo::Data : TipoCampo::Texto);
    return texto.size() < largura ? texto.leftJustified(largura, QLatin1Char(' ')) : texto;
}

QString Titulo_Campo(const Catalogo_Campos& catalogo, const QString& campo) {
    const QString titulo = catalogo.Rotulo(Numero_Exato(catalogo, campo)).trimmed();
    // A blank title falls back to the column name itself.
    return titulo.isEmpty() ? campo : titulo;
}

bool Campo_Foto(const QString& nome) {
    return Numero_Foto(nome) > 0;
}

int Numero_Foto(const QString& nome) {
    if (nome == QLatin1String("FOTO1"))
        return 1;
    if (nome == QLatin1String("FOTO2"))
        return 2;
    if (nome == QLatin1String("FOTO3"))
        return 3;
    return 0;
}

}  // namespace vestrel::impexp
