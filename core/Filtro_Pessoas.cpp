/*
 * Builds the people filter from Criterios_Filtro in two forms. The first is a text in the old
 * engine's dialect, built by Texto_Antigo, which only sets filtrando. The second is a
 * parameterised statement over CLIENTES alone, with bound values. Its conditions are joined by
 * "and", and its sort columns are checked against the CLIENTES schema. Selecao_Filtrada runs that
 * statement as an updatable Dynaset recordset.
 */
#include "core/Filtro_Pessoas.h"

#include "core/BancoEsquema.h"
#include "core/ProcedimentosData.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"

#include <QDate>

namespace vestrel {

namespace {

// Used only by the old-dialect text.
const QString Juncao = QStringLiteral(
    " from CLIENTES inner join CLIENTES_GRUPOS on CLIENTES.numero = CLIENTES_GRUPOS.numero_cliente");

// Text that is not a dd/MM/yyyy date gives an invalid QDate.
QDate Data(const QString& ddmmyyyy) {
    return QDate::fromString(ddmmyyyy.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// Characters 4 and 5 of a typed date: its month.
QString Mes(const QString& ddmmyyyy) {
    // For example, "07/03/1990" gives "03".
    return ddmmyyyy.mid(3, 2);
}

// Both dates must parse. If either is blank or invalid, no birth condition is added at all.
bool Com_Datas(const Criterios_Filtro& c) {
    return Data(c.nascimento1).isValid() && Data(c.nascimento2).isValid();
}

// A sort column of CLIENTES, quoted, with the old engine's text order for text columns.
QString Coluna_Ordem(const QString& coluna) {
    // An unknown column returns empty and is then dropped from the order. Typed sort text
    // therefore reaches the run statement only as a schema column name.
    for (const CampoEsquema& campo : Esquema_Tabela(QStringLiteral("CLIENTES")).campos)
        if (campo.nome.compare(coluna, Qt::CaseInsensitive) == 0)
            return campo.tipo == db::TipoCampo::Text
                       ? db::Identificador(campo.nome) + QStringLiteral(" COLLATE ") +
                             QLatin1String(db::kColacao)
                       : db::Identificador(campo.nome);
    return {};
}

// ---- the old engine's statement ----

QString Texto_Antigo(const Criterios_Filtro& c, bool* filtrando) {
    QString marca;
    if (c.marca == Marca_Filtro::Marcados)
        marca = QStringLiteral("sel='S'");
    else if (c.marca == Marca_Filtro::Nao_Marcados)
        marca = QStringLiteral("sel<>") + QStringLiteral("'S'");

    QString grupo;
    if (c.lista_grupos_ativa && !c.grupos.isEmpty()) {
        for (int i = 0; i < c.grupos.size(); ++i)
            grupo += (i == 0 ? QStringLiteral("(") : QStringLiteral(" or ")) +
                     QStringLiteral(" numero_grupo=") + QString::number(c.grupos.at(i));
        grupo += QLatin1Char(')');
    }
    QString semGrupo;
    // This text replaces grupo further down. Because filtrando is computed after that, "Sem
    // grupos" also counts as filtering.
    if (!c.lista_grupos_ativa && c.modo_grupos == Modo_Grupos::Sem_Grupos)
        semGrupo = QStringLiteral(" numero not in (select numero_cliente from CLIENTES_GRUPOS)");

    QString sexo;
    if (c.sexo == QLatin1String("M") || c.sexo == QLatin1String("F"))
        sexo = QStringLiteral("sexo ='") + c.sexo + QLatin1Char('\'');
    if (Com_Datas(c)) {
        if (!sexo.isEmpty())
            sexo += QStringLiteral(" and ");
        if (c.usar_mes)
            sexo += QStringLiteral(" Month(dtNascimento) >= ") + Mes(c.nascimento1) +
                    QStringLiteral(" And Month(dtNascimento) <= ") + Mes(c.nascimento2);
        else
            sexo += QStringLiteral(" dtnascimento >=#") + Data_Americana(c.nascimento1) +
                    QStringLiteral("# and dtnascimento <=#") + Data_Americana(c.nascimento2) +
                    QStringLiteral("# ");
    }

    // A join is made only when groups were chosen or the option "Grupo" is set; otherwise the
    // plain table is selected.
    const bool juncao = !grupo.isEmpty() || c.opcao_grupo;
    QString s;
    if (juncao) {
        if (c.modo_grupos == Modo_Grupos::Pertencem_a) {
            s = QStringLiteral("select DISTINCTROW ") + QStringLiteral("numero") + Juncao;
        } else {
            QStringList colunas;
            // The joined column list leaves out `usuario`.
            for (const QString& col : c.colunas)
                if (col.compare(QLatin1String("usuario"), Qt::CaseInsensitive) != 0)
                    colunas << col;
            s = QStringLiteral("select DISTINCTROW ") + colunas.join(QLatin1Char(',')) + Juncao;
        }
    } else {
        s = QStringLiteral("select * from CLIENTES");
    }

    if (!semGrupo.isEmpty())
        grupo = semGrupo;
    // The first non-empty piece opens "where" and each later piece is added with "and".
    for (const QString& peca : {marca, grupo, sexo}) {
        if (peca.isEmpty())
            continue;
        s +=
            (s.contains(QLatin1String("where")) ? QStringLiteral(" and ") : QStringLiteral(" where ")) + peca;
    }
    *filtrando = !marca.isEmpty() || !grupo.isEmpty() || !sexo.isEmpty();

    // In "Pertencem a", the joined selection is wrapped in an outer select of numbers that appear
    // more than once.
    if (juncao && c.modo_grupos == Modo_Grupos::Pertencem_a)
        s = QStringLiteral("select * from CLIENTES where numero in (") + s +
            QStringLiteral("  group by numero having count(*) > 1") + QLatin1Char(')');

    // Sort columns are appended as typed, ordem1 before ordem2.
    if (!c.ordem1.isEmpty()) {
        s += QStringLiteral(" order by ") + c.ordem1;
        if (!c.ordem2.isEmpty())
            s += QStringLiteral(" ,") + c.ordem2;
    } else if (!c.ordem2.isEmpty()) {
        s += QStringLiteral(" order by ") + c.ordem2;
    }
    return s;
}

}  // namespace

Filtro_Montado Monta_Filtro(const Criterios_Filtro& c) {
    Filtro_Montado f;
    f.texto = Texto_Antigo(c, &f.filtrando);

    // The statement run here: every condition on CLIENTES itself, so the result is one row per
    // person and updatable; the values are bound.
    QStringList condicoes;
    // Values are appended in the same order as their '?' marks appear: group numbers, the group
    // count, sex, then the two dates or months.
    QVariantList& p = f.parametros;
    if (c.marca == Marca_Filtro::Marcados)
        condicoes << QStringLiteral("sel = 'S'");
    else if (c.marca == Marca_Filtro::Nao_Marcados)
        condicoes << QStringLiteral("sel <> 'S'");

    const bool comGrupos = c.lista_grupos_ativa && !c.grupos.isEmpty();
    if (comGrupos) {
        // Duplicates are removed so that the count matches the distinct groups. For example,
        // grupos {3, 5, 3} gives "in (?, ?)" bound to 3 and 5, and in "Pertencem a" adds "= ?"
        // bound to 2.
        QList<int> distintos;
        for (int g : c.grupos)
            if (!distintos.contains(g))
                distintos << g;
        QStringList marcas;
        for (int g : distintos) {
            marcas << QStringLiteral("?");
            p << g;
        }
        QString sub = QStringLiteral("select numero_cliente from CLIENTES_GRUPOS where numero_grupo in (") +
                      marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
        if (c.modo_grupos == Modo_Grupos::Pertencem_a) {
            sub += QStringLiteral(" group by numero_cliente having count(distinct numero_grupo) = ?");
            p << static_cast<int>(distintos.size());
        }
        condicoes << QStringLiteral("numero in (") + sub + QLatin1Char(')');
    } else if (!c.lista_grupos_ativa && c.modo_grupos == Modo_Grupos::Sem_Grupos) {
        // "is not null" matters because NOT IN over a subquery that yields a NULL matches no row.
        condicoes << QStringLiteral(
            "numero not in (select numero_cliente from CLIENTES_GRUPOS where numero_cliente is not null)");
    }
    // "Grupo" with no group chosen: the old membership join kept only people with some group, and
    // with "Pertencem a" its count kept those with two groups or more.
    if (c.opcao_grupo && !comGrupos) {
        if (c.modo_grupos == Modo_Grupos::Pertencem_a)
            condicoes << QStringLiteral(
                "numero in (select numero_cliente from CLIENTES_GRUPOS group by numero_cliente "
                "having count(distinct numero_grupo) >= 2)");
        else
            condicoes << QStringLiteral("numero in (select numero_cliente from CLIENTES_GRUPOS)");
    }

    if (c.sexo == QLatin1String("M") || c.sexo == QLatin1String("F")) {
        condicoes << QStringLiteral("sexo = ? COLLATE %1").arg(QLatin1String(db::kColacao));
        p << c.sexo;
    }
    if (Com_Datas(c)) {
        if (c.usar_mes) {
            // Takes characters 6–7 of the stored text, the month of a yyyy-mm-dd value. For
            // example, "1990-03-07" gives 3.
            condicoes << QStringLiteral(
                "cast(substr(dtnascimento, 6, 2) as integer) >= ? and "
                "cast(substr(dtnascimento, 6, 2) as integer) <= ?");
            p << Mes(c.nascimento1).toInt() << Mes(c.nascimento2).toInt();
        } else {
            condicoes << QStringLiteral("dtnascimento >= ? and dtnascimento <= ?");
            p << Data(c.nascimento1) << Data(c.nascimento2);
        }
    }

    f.sql = QStringLiteral("select * from CLIENTES");
    if (!condicoes.isEmpty())
        f.sql += QStringLiteral(" where ") + condicoes.join(QStringLiteral(" and "));
    QStringList ordem;
    // ordem1 comes before ordem2, and an empty or unknown column is skipped.
    for (const QString& col : {c.ordem1, c.ordem2}) {
        const QString o = col.isEmpty() ? QString() : Coluna_Ordem(col);
        if (!o.isEmpty())
            ordem << o;
    }
    if (!ordem.isEmpty())
        f.sql += QStringLiteral(" order by ") + ordem.join(QStringLiteral(", "));
    return f;
}

QString Sql_Todas_Pessoas() {
    return QStringLiteral("select * from CLIENTES");
}

db::Recordset Selecao_Filtrada(const db::Conexao& banco, const Filtro_Montado& f) {
    return db::Recordset::Dynaset(banco, f.sql, f.parametros);
}

// The same plain select with no order, as an updatable recordset.
db::Recordset Selecao_Registro(const db::Conexao& banco) {
    return db::Recordset::Dynaset(banco, Sql_Todas_Pessoas());
}

}  // namespace vestrel
