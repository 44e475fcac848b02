#include "dataport/Tabela_Campos_Dados.h"

#include "core/ProcedimentosData.h"
#include "core/db/Recordset.h"

namespace vestrel::impexp {
namespace {

// Column names and labels of entries 1 to 25, as the main program numbers them.
const char* const kFixos[25][2] = {
    {"numero", "n.cadast."},      {"nome", "nome"},
    {"observacao", "observação"}, {"sexo", "sexo"},
    {"logradouro", "logr."},      {"rua", "rua"},
    {"numero_casa", "núm.casa"},  {"complemento", "compl."},
    {"cidade", "cidade"},         {"estado", "estado"},
    {"pais", "pais"},             {"cep", "cep"},
    {"bairro", "bairro"},         {"ddd", "ddd"},
    {"telefone1", "telefone1"},   {"telefone2", "telefone2"},
    {"fax", "fax"},               {"celular", "celular"},
    {"email", "e-mail"},          {"dominio", "dominio do e-mail"},
    {"dtnascimento", "dt.nascim."}, {"dtcadastro", "dt.cadast."},
    {"sel", "marcado"},           {"matricula", "matrícula"},
    {"dtadesao", "dt.adesão"},
};

// Entries 38 to 42: the group and photo pseudo-fields and the occurrences.
const char* const kPseudos[5][2] = {
    {"GRUPOS", "GRUPOS"}, {"FOTO1", "FOTO 1"}, {"FOTO2", "FOTO 2"}, {"FOTO3", "FOTO 3"}, {"OCORR", "Ocorrências"},
};

}  // namespace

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
    for (int i = 0; i < 25; ++i)
        Tabela_Campos[i + 1].Nome_Campo = QString::fromUtf8(kFixos[i][0]);
    for (int k = 1; k <= 12; ++k)
        Tabela_Campos[25 + k].Nome_Campo = QStringLiteral("campo%1").arg(k);
    for (int i = 0; i < 5; ++i)
        Tabela_Campos[38 + i].Nome_Campo = QString::fromUtf8(kPseudos[i][0]);
    Qtd_Campos = 42;
    for (int i = 0; i < 25; ++i)
        Tabela_Campos[i + 1].Rotulo = QString::fromUtf8(kFixos[i][1]);
    for (int k = 1; k <= 12; ++k)
        Tabela_Campos[25 + k].Rotulo = Titulos_Campos[k];
    for (int i = 0; i < 5; ++i)
        Tabela_Campos[38 + i].Rotulo = QString::fromUtf8(kPseudos[i][1]);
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
