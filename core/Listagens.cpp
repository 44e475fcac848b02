/*
 * Prints the people of a selection through Motor_Listagem in two forms. Imp_Ficha walks a clone of
 * the selection and builds each person's lines with Itens_Ficha, which queries the group
 * memberships through Linha_Grupos. It prints those lines under a header. Imp_Colunas walks the
 * same way but prints only a header and blank lines. Both call eventos once per person and stop on
 * Cancela_Impressao. The Selecao overloads pass on the selection's records and connection.
 */
#include "core/Listagens.h"

#include "core/Globais.h"
#include "core/ProcedimentosData.h"
#include "core/Selecao.h"
#include "core/Selecao_Banco.h"
#include "core/Servicos.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"

namespace vestrel {

namespace {

// The two tab columns of the full record and the ones derived from them.
constexpr int Col_Esq = 10;
// These are 1-based columns for Motor_Listagem::Impr, which places text at (column - 1) times the
// average character width, so Col_Dir 85 starts at 84 widths.
constexpr int Col_Dir = 85;

// Reads a field by name and formats it through Texto_Campo, as text unless another type is given.
QString Texto(const db::Recordset& rs, const char* campo, TipoCampo tipo = TipoCampo::Texto) {
    return Texto_Campo(rs.Campo(QLatin1String(campo)), tipo);
}

QString Data(const db::Recordset& rs, const char* campo) {
    return Texto(rs, campo, TipoCampo::Data);
}

// A clone of the selection on its first row.
db::Recordset Clone_No_Inicio(const db::Recordset& selecao) {
    // Works on a clone so the caller's current row stays put.
    db::Recordset rs = selecao.Clone();
    // MoveFirst is called only when the clone is on a row, neither Bof nor Eof.
    if (!rs.Bof() && !rs.Eof())
        rs.MoveFirst();
    return rs;
}

}  // namespace

QString Linha_Grupos(int numero, const db::Conexao& banco, const QList<std::pair<int, QString>>& grupos) {
    QString lista;
    // Runs one query per person, keyed by the person's number.
    db::Recordset linhas = db::Recordset::Snapshot(
        banco, QStringLiteral("SELECT numero_grupo from CLIENTES_GRUPOS where numero_cliente=?"), {numero});
    for (; !linhas.Eof(); linhas.MoveNext()) {
        const QVariant g = linhas.Campo(0);
        // Membership rows with a null group number are skipped.
        if (Valor_Nulo(g))
            continue;
        const int n = g.toInt();
        // A group absent from `grupos` adds nothing, and break keeps the first match. Memberships
        // 3 then 7 with grupos {(7,"B"),(3,"A")} give "Grupos: A / B".
        for (const auto& [numero_grupo, nome] : grupos) {
            if (numero_grupo == n) {
                if (!lista.isEmpty())
                    lista += QStringLiteral(" / ");
                lista += nome;
                break;
            }
        }
    }
    // A person with no matching group gets "Grupos: " alone.
    return QStringLiteral("Grupos: ") + lista;
}

QList<Item_Ficha> Itens_Ficha(const db::Recordset& p, const db::Conexao& banco, const Dados_Ficha& dados) {
    // The formatted number is both printed and passed to Linha_Grupos through toInt, which yields
    // 0 for non-numeric text.
    const QString numero = Texto(p, "numero", TipoCampo::Numero);
    // An item with false shares its line with the next one, so the name at column 6 and the number
    // at 85 form the first line.
    QList<Item_Ficha> l = {
        {Col_Esq - 4, QStringLiteral("NOME: ") + Texto(p, "nome"), false},
        {Col_Dir, QStringLiteral("núm. cadastro: ") + numero, true},
        {Col_Esq, QStringLiteral("data nascimento: ") + Data(p, "dtnascimento"), false},
        {Col_Dir, QStringLiteral("sexo: ") + Texto(p, "sexo"), true},
        {Col_Esq, QStringLiteral("observacao: ") + Texto(p, "observacao"), false},
        {Col_Dir, QStringLiteral("data cadastro: ") + Data(p, "dtcadastro"), true},
        {Col_Esq,
         QStringLiteral("endereço: ") + Texto(p, "logradouro") + QLatin1Char(' ') + Texto(p, "rua") +
             QLatin1Char(' ') + Texto(p, "numero_casa") + QLatin1Char(' ') + Texto(p, "complemento"),
         true},
        {Col_Esq, QStringLiteral("cidade: ") + Texto(p, "cidade") + QLatin1Char('-') + Texto(p, "estado"),
         false},
        {Col_Dir, QStringLiteral("cep: ") + Texto(p, "cep"), false},
        {Col_Dir + 17, QStringLiteral("bairro: ") + Texto(p, "bairro"), false},
        {Col_Dir + 47, QStringLiteral("pais: ") + Texto(p, "pais"), true},
        {Col_Esq, QStringLiteral("ddd: ") + Texto(p, "ddd"), false},
        {Col_Esq + 12, QStringLiteral("tel1: ") + Texto(p, "telefone1"), false},
        {Col_Dir, QStringLiteral("tel2: ") + Texto(p, "telefone2"), true},
        {Col_Esq, QStringLiteral("fax: ") + Texto(p, "fax"), false},
        {Col_Dir, QStringLiteral("celular: ") + Texto(p, "celular"), true},
        {Col_Esq, QStringLiteral("e-mail: ") + Texto(p, "email"), true},
        {Col_Esq, QStringLiteral("matrícula: ") + Texto(p, "matricula"), false},
        {Col_Dir, QStringLiteral("dt.adesão: ") + Data(p, "dtadesao"), true},
    };
    // Odd free fields go to the left column and even ones to the right, where the line ends, so
    // fields 1 and 2 share a line.
    for (int n = 1; n <= 12; ++n) {
        const QString campo = QStringLiteral("campo%1").arg(n);
        l.append({n % 2 ? Col_Esq : Col_Dir, dados.rotulos[n] + Texto_Campo(p.Campo(campo), TipoCampo::Texto),
                  n % 2 == 0});
    }
    // After the groups line come two empty lines that separate one record from the next.
    l.append({Col_Esq, Linha_Grupos(numero.toInt(), banco, dados.grupos), true});
    l.append({0, QString(), true});
    l.append({0, QString(), true});
    return l;
}

Fim_Listagem Imp_Ficha(Motor_Listagem& motor, const db::Recordset& selecao, const db::Conexao& banco,
                       const Dados_Ficha& dados, const Fonte_Listagem& escolhida,
                       const std::function<void()>& eventos) {
    // The printer is checked before the font changes, so an early return leaves the font
    // untouched.
    if (!Svc().ImpressoraPresente()) {
        MsgBox(QStringLiteral("Não existe impressora configurada para imprimir"));
        return Fim_Listagem::Sem_Impressora;
    }
    const Fonte_Listagem anterior = motor.Fonte();
    motor.Define_Fonte(escolhida);

    db::Recordset rs = Clone_No_Inicio(selecao);
    while (!rs.Eof()) {
        if (eventos)
            eventos();
        // caBecalho prints the header only on the first page or when fewer than five line heights
        // remain.
        motor.caBecalho(QStringLiteral(" Relatório"));
        const QList<Item_Ficha> itens = Itens_Ficha(rs, banco, dados);
        // The first line (name and number), then the cancel test.
        motor.Impr(itens[0].texto, itens[0].fim_linha, itens[0].coluna);
        motor.Impr(itens[1].texto, itens[1].fim_linha, itens[1].coluna);
        if (Cancela_Impressao)
            return Fim_Listagem::Cancelada;
        for (qsizetype i = 2; i < itens.size(); ++i)
            motor.Impr(itens[i].texto, itens[i].fim_linha, itens[i].coluna);
        rs.MoveNext();
    }
    // The closing empty line and the font restore happen only when every person was printed.
    motor.Impr(QString(), true, 0);
    motor.Define_Fonte(anterior);
    return Fim_Listagem::Completa;
}

Fim_Listagem Imp_Colunas(Motor_Listagem& motor, const db::Recordset& selecao,
                         const std::function<void()>& eventos) {
    db::Recordset rs = Clone_No_Inicio(selecao);
    while (!rs.Eof()) {
        // The cancel flag is tested before each person, not after the first line as in Imp_Ficha.
        if (Cancela_Impressao)
            return Fim_Listagem::Cancelada;
        if (eventos)
            eventos();
        // The two empty lines follow only a printed header, so later people on the same page print
        // nothing.
        if (motor.caBecalho(QStringLiteral(" Dados selecionados "))) {
            motor.Impr(QString(), true, 0);
            // The title row of the chosen columns: none can be chosen.
            motor.Impr(QString(), true, 0);
        }
        // The person's row of the chosen columns: none.
        rs.MoveNext();
    }
    return Fim_Listagem::Completa;
}

Fim_Listagem Imp_Ficha(Motor_Listagem& motor, const Selecao& selecao, const Dados_Ficha& dados,
                       const Fonte_Listagem& escolhida, const std::function<void()>& eventos) {
    // Takes the records and the connection from the selection through Acesso_Selecao.
    return Imp_Ficha(motor, Acesso_Selecao::Registros(selecao), Acesso_Selecao::Conexao(selecao), dados,
                     escolhida, eventos);
}

Fim_Listagem Imp_Colunas(Motor_Listagem& motor, const Selecao& selecao,
                         const std::function<void()>& eventos) {
    return Imp_Colunas(motor, Acesso_Selecao::Registros(selecao), eventos);
}

}  // namespace vestrel
