/*
 * Reads, checks and changes the GRUPOS and LOGRADOUROS name tables. Each is described by a
 * Tabela_Nomes giving the table, the longest name allowed and the word used in messages.
 * Recusa_Nome_Vazio and Recusa_Nome return an error text, empty when a name is accepted, and
 * Inclui_Nome stores a name under a fresh number. A group is disabled by a situacao of "d" and
 * enabled by a blank. Grupo_do_Nome finds or creates a group, and Desabilita_ou_Exclui_Grupo
 * deletes a group only when it has no members.
 */
#include "core/Tabelas_Auxiliares.h"

#include "core/ProcedimentosTexto.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"

namespace vestrel {

const Tabela_Nomes& Tabela_Grupos() {
    static const Tabela_Nomes t{QStringLiteral("GRUPOS"), 50, QStringLiteral("grupo")};
    return t;
}

const Tabela_Nomes& Tabela_Logradouros() {
    static const Tabela_Nomes t{QStringLiteral("LOGRADOUROS"), 10, QStringLiteral("logradouro")};
    return t;
}

namespace {

// Expects numero and nome as the first two columns and, when comSituacao is set, situacao as the
// third. Rows whose name is null are left out of the list.
QList<Linha_Auxiliar> Le_Linhas(const db::Conexao& banco, const QString& sql, bool comSituacao) {
    QList<Linha_Auxiliar> linhas;
    for (const QVariantList& r : banco.Linhas(sql)) {
        if (r.at(1).isNull() || !r.at(1).isValid())
            continue;
        Linha_Auxiliar l;
        l.numero = r.at(0).toInt();
        l.nome = r.at(1).toString();
        // Only an exact "d" disables; a blank or null situacao leaves the group enabled.
        l.desabilitado = comSituacao && r.at(2).isValid() && r.at(2).toString() == QLatin1String("d");
        linhas << l;
    }
    return linhas;
}

}  // namespace

QList<Linha_Auxiliar> Le_Grupos(const db::Conexao& banco) {
    return Le_Linhas(banco,
                     QStringLiteral("select numero, nome, situacao from GRUPOS order by nome COLLATE %1")
                         .arg(QLatin1String(db::kColacao)),
                     true);
}

QList<Linha_Auxiliar> Le_Grupos_Ativos(const db::Conexao& banco, Ordem_Grupos ordem) {
    // Groups whose situacao is null are not listed, as "situacao <> 'd'" is not true for them.
    const QString ordenacao = ordem == Ordem_Grupos::Nome
                                  ? QStringLiteral("nome COLLATE %1").arg(QLatin1String(db::kColacao))
                                  : QStringLiteral("rowid");
    return Le_Linhas(
        banco,
        QStringLiteral("select numero, nome, situacao from GRUPOS where situacao <> 'd' order by ") +
            ordenacao,
        true);
}

QList<Linha_Auxiliar> Le_Logradouros(const db::Conexao& banco) {
    // There is no ORDER BY, so the rows come in whatever order the engine returns.
    return Le_Linhas(banco, QStringLiteral("select numero, nome from LOGRADOUROS"), false);
}

bool Mesmo_Nome(const QString& a, const QString& b) {
    return Tira_Acentos(a).toCaseFolded() == Tira_Acentos(b).toCaseFolded();
}

QString Recusa_Nome_Vazio(const Tabela_Nomes& t, const QString& nome) {
    // A name made only of blanks counts as empty. An empty result means the name is accepted.
    if (nome.trimmed().isEmpty())
        return QStringLiteral("Preencher o nome do %1.").arg(t.palavra);
    return {};
}

QString Recusa_Nome(const db::Conexao& banco, const Tabela_Nomes& t, const QString& nome,
                    std::optional<int> proprio) {
    // The limit is counted in QString characters. A 51-character group name is refused (the limit
    // is 50) before the table is read.
    if (nome.size() > t.tamanho)
        return QStringLiteral("O nome do %1 pode ter no máximo %2 caracteres.").arg(t.palavra).arg(t.tamanho);
    // Every row is looked at, not just the first one found: a table that already holds the same
    // name twice (an import) must not let a third copy in through a rename.
    const auto linhas = banco.Linhas(QStringLiteral("select numero, nome from %1 where nome is not null")
                                         .arg(db::Identificador(t.tabela)));
    for (const QVariantList& r : linhas) {
        // On a rename, proprio is the row's own number. Keeping the name, or changing only its
        // letter case, therefore does not clash with the row itself.
        if (proprio && r.at(0).toInt() == *proprio)
            continue;
        if (Mesmo_Nome(r.at(1).toString(), nome))
            return QStringLiteral("Nome do %1 já existe.").arg(t.palavra);
    }
    return {};
}

int Inclui_Nome(const db::Conexao& banco, const Tabela_Nomes& t, const QString& nome) {
    const bool grupos = t.tabela == Tabela_Grupos().tabela;
    // InserirComNovoNumero passes a number to the callback, which inserts the row under it.
    // Grupo_do_Nome uses the result as the new row's number.
    return banco.InserirComNovoNumero(t.tabela, QStringLiteral("numero"), [&](qint32 numero) {
        if (numero > Maior_Numero_Auxiliar)
            throw db::ErroBanco(QStringLiteral("Não há mais números livres para um novo %1 (o maior é %2).")
                                    .arg(t.palavra)
                                    .arg(Maior_Numero_Auxiliar));
        if (grupos)
            banco.Executar(QStringLiteral("insert into GRUPOS (numero, nome, situacao) values (?, ?, ' ')"),
                           {numero, nome});
        else
            banco.Executar(QStringLiteral("insert into LOGRADOUROS (numero, nome) values (?, ?)"),
                           {numero, nome});
    });
}

Grupo_Achado Grupo_do_Nome(const db::Conexao& banco, const QString& nome) {
    // Looks for an exact match under the collation and takes the oldest row when a name is stored
    // twice. With no match the group is created, and the flag says so.
    const QVariant achado = banco.Valor(
        QStringLiteral("select numero from GRUPOS where nome = ? COLLATE %1 order by rowid limit 1")
            .arg(QLatin1String(db::kColacao)),
        {nome});
    if (achado.isValid())
        return {achado.toInt(), false};
    return {Inclui_Nome(banco, Tabela_Grupos(), nome), true};
}

void Renomeia(const db::Conexao& banco, const Tabela_Nomes& t, int numero, const QString& nome) {
    banco.Executar(QStringLiteral("update %1 set nome = ? where numero = ?").arg(db::Identificador(t.tabela)),
                   {nome, numero});
}

void Define_Grupo_Desabilitado(const db::Conexao& banco, int numero, bool desabilitado) {
    banco.Executar(QStringLiteral("update GRUPOS set situacao = ? where numero = ?"),
                   {desabilitado ? QStringLiteral("d") : QStringLiteral(" "), numero});
}

int Membros_Grupo(const db::Conexao& banco, int numero) {
    const QVariant n =
        banco.Valor(QStringLiteral("select count(*) from CLIENTES_GRUPOS where numero_grupo = ?"), {numero});
    // No answer counts as no members.
    return n.isValid() ? n.toInt() : 0;
}

Resultado_Exclusao_Grupo Desabilita_ou_Exclui_Grupo(const db::Conexao& banco, int numero) {
    Resultado_Exclusao_Grupo r;
    db::Transacao transacao(banco, true);
    // The group is disabled first, inside the transaction, so a group with members stays disabled.
    // Only a group with 0 members is deleted, and excluido reports whether the delete removed a
    // row.
    Define_Grupo_Desabilitado(banco, numero, true);
    r.membros = Membros_Grupo(banco, numero);
    if (r.membros == 0)
        r.excluido = banco.Executar(QStringLiteral("delete from GRUPOS where numero = ?"), {numero}) > 0;
    transacao.Confirmar();
    return r;
}

QString Mensagem_Grupo_Com_Membros(int membros) {
    // The count is written with the leading blank of a number joined to a text.
    return QStringLiteral(
               "O grupo ficou Desabilitado,\nmas não é possível excluir pois existem  %1"
               " pessoas associadas a ele.")
        .arg(membros);
}

void Exclui_Logradouro(const db::Conexao& banco, int numero) {
    banco.Executar(QStringLiteral("delete from LOGRADOUROS where numero = ?"), {numero});
}

}  // namespace vestrel
