/*
 * Builds the numbered field catalogue from the column table, the free-field labels and five fixed
 * pseudo-fields. It also reads those labels and the new-person defaults from a database's
 * PARAMETROS row. Entries are numbered from 1 and stored at index n - 1. A lookup outside 1 to the
 * entry count falls back to one static empty entry.
 */
#include "core/Tabela_Campos.h"

#include "core/Colunas_Clientes.h"
#include "core/db/Recordset.h"

namespace vestrel {

const Entrada_Catalogo& Catalogo_Campos::operator[](int n) const {
    static const Entrada_Catalogo vazia;
    if (n < 1 || n > Entradas.size())
        return vazia;
    return Entradas[n - 1];
}

QString Catalogo_Campos::Coluna(int n) const {
    return (*this)[n].Campo;
}

QString Catalogo_Campos::Rotulo(int n) const {
    return (*this)[n].Rotulo;
}

// A linear search that ignores letter case. The index found is turned back into an entry number,
// so index 1 gives 2.
int Catalogo_Campos::Numero(const QString& campo) const {
    for (int i = 0; i < Entradas.size(); ++i)
        if (Entradas[i].Campo.compare(campo, Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

QStringList Catalogo_Campos::Titulos_Livres() const {
    QStringList titulos;
    for (int k = 1; k <= 12; ++k)
        titulos << Titulos_Campos[k];
    return titulos;
}

Catalogo_Campos Catalogo_Campos::Monta(const std::array<QString, 13>& titulos) {
    Catalogo_Campos c;
    c.Titulos_Campos = titulos;
    // All 42 slots exist before they are filled; a slot that no column claims keeps an empty
    // column and label.
    c.Entradas.resize(42);
    for (const Coluna_Cliente& coluna : Colunas_Clientes()) {
        if (coluna.catalogo < 1)
            continue;
        Entrada_Catalogo& e = c.Entradas[coluna.catalogo - 1];
        e.Campo = coluna.nome;
        // Free entries take their label from titulos: the first free entry reads titulos[1], the
        // next titulos[2], and so on.
        e.Rotulo = coluna.catalogo >= Primeira_Entrada_Livre
                       ? titulos[coluna.catalogo - Primeira_Entrada_Livre + 1]
                       : coluna.rotulo;
    }
    c.Entradas[37] = {QStringLiteral("GRUPOS"), QStringLiteral("GRUPOS")};
    c.Entradas[38] = {QStringLiteral("FOTO1"), QStringLiteral("FOTO 1")};
    c.Entradas[39] = {QStringLiteral("FOTO2"), QStringLiteral("FOTO 2")};
    c.Entradas[40] = {QStringLiteral("FOTO3"), QStringLiteral("FOTO 3")};
    c.Entradas[41] = {QStringLiteral("OCORR"), QStringLiteral("Ocorrências")};
    return c;
}

Catalogo_Campos Catalogo_Campos::Padrao() {
    return Monta({});
}

Parametros_Banco Le_Parametros_Banco(const db::Conexao& banco) {
    Parametros_Banco p;
    std::array<QString, 13> titulos{};
    std::array<bool, 13> nulos{};
    // Every label starts as null, so a table without a row leaves all twelve null.
    nulos.fill(true);
    // Every column is optional: an older file may lack some of them.
    const db::Recordset rs =
        db::Recordset::Snapshot(banco, QStringLiteral("SELECT * FROM PARAMETROS LIMIT 1"));
    if (!rs.Eof()) {
        // A column missing from an older file reads as a null value, and so as an empty text or 0.
        const auto valor = [&](const QString& c) { return rs.TemCampo(c) ? rs.Campo(c) : QVariant(); };
        const auto texto = [&](const QString& c) {
            const QVariant v = valor(c);
            return v.isNull() ? QString() : v.toString();
        };
        for (int k = 1; k <= 12; ++k) {
            titulos[k] = texto(Coluna_Campo_Livre(k));
            nulos[k] = valor(Coluna_Campo_Livre(k)).isNull();
        }
        p.Padroes.Cidade = texto(QStringLiteral("cidade"));
        p.Padroes.Estado = texto(QStringLiteral("estado"));
        p.Padroes.Pais = texto(QStringLiteral("pais"));
        const QVariant grupo = valor(QStringLiteral("grupo"));
        p.Padroes.Grupo = grupo.isNull() ? int16_t(0) : static_cast<int16_t>(grupo.toInt());
        const QVariant tipo = valor(QStringLiteral("tipo_ocorrencia"));
        p.Padroes.Tipo_Ocorrencia = tipo.isNull() ? int16_t(0) : static_cast<int16_t>(tipo.toInt());
    }
    p.Catalogo = Catalogo_Campos::Monta(titulos);
    // Monta does not set the null flags, so they are copied in after the catalogue is built.
    p.Catalogo.Titulos_Nulos = nulos;
    return p;
}

Pessoa Pessoa_Nova(const Padroes_Novo& padroes) {
    Pessoa p;
    p.cidade = padroes.Cidade;
    p.estado = padroes.Estado;
    p.pais = padroes.Pais;
    return p;
}

}  // namespace vestrel
