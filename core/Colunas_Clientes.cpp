/*
 * Builds the CLIENTES column table once, on first use, and looks columns up by name. Monta lists
 * the fixed columns in table order through one helper per type. It then appends campo1 to campo12
 * and usuario. Coluna_Clientes scans the table, ignoring letter case, and Coluna_Data builds on
 * it.
 */
#include "core/Colunas_Clientes.h"

#include "core/db/Conexao.h"
#include "core/db/Recordset.h"

namespace vestrel {

bool Coluna_Cliente::Data() const {
    return tipo == db::TipoCampo::Date;
}

using db::TipoCampo;

namespace {

std::vector<Coluna_Cliente> Monta() {
    // Each helper fixes the type; only Text takes a size, and Long and Date get 0.
    const auto L = [](const char* n, int cat, const char* r) {
        return Coluna_Cliente{QString::fromLatin1(n), TipoCampo::Long, 0, cat, QString::fromUtf8(r)};
    };
    const auto T = [](const char* n, int tam, int cat, const char* r) {
        return Coluna_Cliente{QString::fromLatin1(n), TipoCampo::Text, tam, cat, QString::fromUtf8(r)};
    };
    const auto D = [](const char* n, int cat, const char* r) {
        return Coluna_Cliente{QString::fromLatin1(n), TipoCampo::Date, 0, cat, QString::fromUtf8(r)};
    };
    std::vector<Coluna_Cliente> c = {
        L("numero", 1, "n.cadast."),
        T("nome", 60, 2, "nome"),
        T("nome_sem_acento", 60, 0, ""),
        T("sexo", 1, 4, "sexo"),
        T("logradouro", 10, 5, "logr."),
        T("rua", 60, 6, "rua"),
        T("numero_casa", 10, 7, "núm.casa"),
        T("complemento", 10, 8, "compl."),
        T("cidade", 60, 9, "cidade"),
        T("bairro", 50, 13, "bairro"),
        T("estado", 2, 10, "estado"),
        T("pais", 20, 11, "pais"),
        T("cep", 9, 12, "cep"),
        T("ddd", 5, 14, "ddd"),
        T("telefone1", 16, 15, "telefone1"),
        T("telefone2", 16, 16, "telefone2"),
        T("fax", 16, 17, "fax"),
        T("celular", 16, 18, "celular"),
        T("email", 60, 19, "e-mail"),
        T("dominio", 60, 20, "dominio do e-mail"),
        T("observacao", 50, 3, "observação"),
        T("status", 4, 0, ""),
        D("dtnascimento", 21, "dt.nascim."),
        D("dtcadastro", 22, "dt.cadast."),
        T("sel", 1, 23, "marcado"),
        T("matricula", 15, 24, "matrícula"),
        D("dtadesao", 25, "dt.adesão"),
    };
    // k=1 gives campo1 at entry Primeira_Entrada_Livre (26), and k=12 gives campo12 at 37,
    // Ultima_Entrada_Coluna. The label is empty because it is set per database.
    for (int k = 1; k <= 12; ++k)
        c.push_back({Coluna_Campo_Livre(k), TipoCampo::Text, 30, Primeira_Entrada_Livre + k - 1, QString()});
    // usuario comes last and stays out of the catalogue (entry 0).
    c.push_back({QStringLiteral("usuario"), TipoCampo::Integer, 0, 0, QString()});
    return c;
}

}  // namespace

const std::vector<Coluna_Cliente>& Colunas_Clientes() {
    // Built on the first call. The vector lives to the end of the program, so pointers into it
    // stay valid.
    static const std::vector<Coluna_Cliente> colunas = Monta();
    return colunas;
}

const Coluna_Cliente* Coluna_Clientes(const QString& nome) {
    for (const Coluna_Cliente& c : Colunas_Clientes())
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

bool Coluna_Data(const QString& nome) {
    const Coluna_Cliente* c = Coluna_Clientes(nome);
    // An unknown name is not a date column.
    return c && c->Data();
}

QString Coluna_Campo_Livre(int k) {
    return QStringLiteral("campo%1").arg(k);
}

}  // namespace vestrel
