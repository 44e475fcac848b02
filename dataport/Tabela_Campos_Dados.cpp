#include "dataport/Tabela_Campos_Dados.h"

#include "core/ProcedimentosData.h"
#include "core/Tabela_Campos.h"
#include "core/db/Recordset.h"

namespace vestrel::impexp {

void Limpa_Tabela_Campos() {
    Tabela_Campos = {};
    Qtd_Campos = 0;
    Titulos_Campos = {};
    Campo_Importavel = {};
    Total_Importaveis = 0;
}

void Monta_Tabela_Campos(const db::Conexao& banco) {
    // The free-field labels first: a PARAMETROS that cannot be read changes nothing.
    Carrega_Titulos_Campos(banco);
    // The program's own field catalogue, with the padded free-field labels.
    const Catalogo_Campos catalogo = Catalogo_Campos::Monta(Titulos_Campos);
    Qtd_Campos = static_cast<int16_t>(catalogo.Qtd_Campos());
    for (int n = 1; n <= Qtd_Campos; ++n)
        Tabela_Campos[n] = {catalogo.Coluna(n), catalogo.Rotulo(n)};
}

void Carrega_Titulos_Campos(const db::Conexao& banco) {
    if (!banco.Aberta())
        return;
    db::Recordset rs = db::Recordset::Snapshot(banco, QStringLiteral("select * from parametros"));
    if (rs.Eof())
        return;
    std::array<QString, 13> titulos;
    for (int k = 1; k <= 12; ++k) {
        const QString nome = QStringLiteral("campo%1").arg(k);
        const int indice = rs.IndiceCampo(nome);
        if (indice < 0)
            throw db::ErroBanco(QStringLiteral("Item não encontrado nesta coleção. %1").arg(nome));
        titulos[k] = Campo_Tamanho_Fixo(rs.Campo(indice), rs.Campos().at(indice));
    }
    Titulos_Campos = titulos;
    for (int k = 1; k <= 12; ++k)
        Tabela_Campos[25 + k].Rotulo = Titulos_Campos[k];
}

void Monta_Campos_Importaveis() {
    int slot = 1;
    for (int n = 1; n <= Qtd_Campos; ++n) {
        const QString& nome = Tabela_Campos[n].Nome_Campo;
        if (nome == QLatin1String("dominio") || nome == QLatin1String("GRUPOS"))
            continue;
        Campo_Importavel[slot] = {Tabela_Campos[n].Rotulo, static_cast<int16_t>(n)};
        ++slot;
    }
    for (int s = slot; s < static_cast<int>(Campo_Importavel.size()); ++s)
        Campo_Importavel[s] = {};
    Total_Importaveis = static_cast<int16_t>(slot - 1);
}

QString Campo_Tamanho_Fixo(const QVariant& valor, const db::InfoCampo& campo) {
    int largura = 0;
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
    const QString texto = Texto_Campo(valor, campo.tipo == db::TipoCampo::Date ? TipoCampo::Data : TipoCampo::Texto);
    return texto.size() < largura ? texto.leftJustified(largura, QLatin1Char(' ')) : texto;
}

QString Rotulo_do_Campo(const QString& nome) {
    const int n = Indice_do_Campo(nome);
    return n > 0 ? Tabela_Campos[n].Rotulo : QString();
}

int16_t Indice_do_Campo(const QString& nome) {
    for (int n = 1; n <= Qtd_Campos; ++n)
        if (Tabela_Campos[n].Nome_Campo == nome)
            return static_cast<int16_t>(n);
    return 0;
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
