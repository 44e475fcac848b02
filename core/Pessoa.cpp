/*
 * Maps a person to the CLIENTES table and back, and keeps that person's group memberships,
 * selection mark and photo files. A table of member pointers drives reading, writing and comparing
 * the plain text and date columns, while numero, sel and campo1..campo12 are handled by name.
 * Valor_Coluna and Define_Coluna are the two conversions that every read and write passes through.
 * A new person gets a number from InserirComNovoNumero. A change to an existing person runs inside
 * a write transaction, and Confere_Linha first reports a row that was deleted or no longer matches
 * what was read, instead of overwriting it.
 */
#include "core/Pessoa.h"

#include "core/Fotos_Sem_Pessoa.h"
#include "core/ProcedimentosTexto.h"
#include "core/Servicos.h"
#include "core/Tabelas_Auxiliares.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace vestrel {

namespace {

// One column of a person: its name and a pointer to either a QString member or an optional date
// member. In kMembros exactly one of the two pointers is set.
struct Membro {
    const char* coluna;
    QString Pessoa::*texto;
    std::optional<QDate> Pessoa::*data;
};

// The plain text and date columns of a person; numero, sel and campo1..campo12 are handled apart.
const Membro kMembros[] = {
    {"nome", &Pessoa::nome, nullptr},
    {"sexo", &Pessoa::sexo, nullptr},
    {"logradouro", &Pessoa::logradouro, nullptr},
    {"rua", &Pessoa::rua, nullptr},
    {"numero_casa", &Pessoa::numero_casa, nullptr},
    {"complemento", &Pessoa::complemento, nullptr},
    {"cidade", &Pessoa::cidade, nullptr},
    {"bairro", &Pessoa::bairro, nullptr},
    {"estado", &Pessoa::estado, nullptr},
    {"pais", &Pessoa::pais, nullptr},
    {"cep", &Pessoa::cep, nullptr},
    {"ddd", &Pessoa::ddd, nullptr},
    {"telefone1", &Pessoa::telefone1, nullptr},
    {"telefone2", &Pessoa::telefone2, nullptr},
    {"fax", &Pessoa::fax, nullptr},
    {"celular", &Pessoa::celular, nullptr},
    {"email", &Pessoa::email, nullptr},
    {"observacao", &Pessoa::observacao, nullptr},
    {"dtnascimento", nullptr, &Pessoa::dtnascimento},
    {"dtcadastro", nullptr, &Pessoa::dtcadastro},
    {"matricula", &Pessoa::matricula, nullptr},
    {"dtadesao", nullptr, &Pessoa::dtadesao},
};

// Linear search that ignores case. It gives nullptr for numero, sel, campoN and the derived
// columns, which callers then test by name.
const Membro* Procura_Membro(const QString& coluna) {
    for (const Membro& m : kMembros)
        if (coluna.compare(QLatin1String(m.coluna), Qt::CaseInsensitive) == 0)
            return &m;
    return nullptr;
}

// Free field number of "campoN" (1 to 12), 0 otherwise.
int Campo_Livre(const QString& coluna) {
    if (!coluna.startsWith(QLatin1String("campo"), Qt::CaseInsensitive))
        return 0;
    bool ok = false;
    const int k = coluna.mid(5).toInt(&ok);
    // The digits must be the number written plainly, so "campo01", "campo+1" and "campo13" give 0.
    // The prefix ignores case, so "CAMPO3" gives 3.
    return ok && k >= 1 && k <= 12 && coluna.mid(5) == QString::number(k) ? k : 0;
}

// Null and invalid values both read as an empty string, so in a Pessoa a NULL column looks the
// same as an empty one.
QString Texto(const QVariant& v) {
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

// Accepts a QDate, the date part of a QDateTime, or text whose first ten characters form a
// yyyy-MM-dd date. Anything else, and any invalid date, gives no date.
std::optional<QDate> Data(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    QDate d;
    if (v.typeId() == QMetaType::QDate)
        d = v.toDate();
    else if (v.typeId() == QMetaType::QDateTime)
        d = v.toDateTime().date();
    else
        d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

// Every column written for a person: its own columns and the two derived ones.
const QStringList& Colunas_Gravadas() {
    // Built once, on first use; the two derived columns come after every column of Colunas_Pessoa.
    static const QStringList colunas = [] {
        QStringList c = Colunas_Pessoa();
        c << QStringLiteral("nome_sem_acento") << QStringLiteral("dominio");
        return c;
    }();
    return colunas;
}

void Insere_Linha(const db::Conexao& banco, const Pessoa& p, db::Recordset* selecao) {
    const QStringList& colunas = Colunas_Gravadas();
    // Through an open, updatable selection the row is added via the recordset itself; otherwise a
    // parameterised INSERT writes the same columns.
    if (selecao && selecao->Aberto() && selecao->Atualizavel()) {
        selecao->AddNew();
        try {
            for (const QString& c : colunas)
                selecao->DefinirCampo(c, Valor_Coluna(p, c));
            selecao->Update();
        } catch (...) {
            // A failure while setting a field or in Update cancels the pending new record before
            // rethrowing, so the recordset does not stay in add mode.
            selecao->CancelUpdate();
            throw;
        }
        return;
    }
    // One "?" placeholder per column, with the values in the same order as Colunas_Gravadas.
    QStringList marcas;
    QVariantList valores;
    for (const QString& c : colunas) {
        marcas << QStringLiteral("?");
        valores << Valor_Coluna(p, c);
    }
    banco.Executar(QStringLiteral("INSERT INTO CLIENTES (%1) VALUES (%2)")
                       .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                   valores);
}

// Within the caller's write transaction: how the row stored under `numero` stands against
// `lida` (none: only that it still exists); `guardada` receives the row found.
Resultado_Gravacao Confere_Linha(const db::Conexao& banco, qint32 numero, const Pessoa* lida,
                                 std::optional<Pessoa>* guardada = nullptr) {
    std::optional<Pessoa> linha = Le_Pessoa(banco, numero);
    // Example: a missing row gives Excluida. When lida is given and its numero or dtcadastro
    // differs from the stored row, the result is Alterada_por_Outro. In every other case it is
    // Gravada.
    const Resultado_Gravacao r = !linha ? Resultado_Gravacao::Excluida
                                 : lida && !Mesma_Pessoa(*lida, *linha)
                                     ? Resultado_Gravacao::Alterada_por_Outro
                                     : Resultado_Gravacao::Gravada;
    // The row found is handed back even when the result is not Gravada.
    if (guardada)
        *guardada = std::move(linha);
    return r;
}

// Writes the given columns of p over the row of its number, with the derived columns of the
// name and the e-mail when these are among them.
void Atualiza_Linha(const db::Conexao& banco, const Pessoa& p, const QStringList& colunas) {
    QStringList atribuicoes;
    QVariantList valores;
    const auto poe = [&](const QString& c) {
        atribuicoes << c + QStringLiteral(" = ?");
        valores << Valor_Coluna(p, c);
    };
    for (const QString& c : colunas) {
        // numero only identifies the row, in the WHERE clause, and is never assigned.
        if (c == QLatin1String("numero"))
            continue;
        poe(c);
        // Writing nome or email also rewrites nome_sem_acento or dominio, so each derived column
        // follows its source.
        if (c == QLatin1String("nome"))
            poe(QStringLiteral("nome_sem_acento"));
        else if (c == QLatin1String("email"))
            poe(QStringLiteral("dominio"));
    }
    // With nothing to assign, no statement runs, since SQL does not allow an UPDATE with an empty
    // SET.
    if (atribuicoes.isEmpty())
        return;
    // p.numero must be set; this last value fills the WHERE placeholder.
    valores << *p.numero;
    banco.Executar(
        QStringLiteral("UPDATE CLIENTES SET %1 WHERE numero = ?").arg(atribuicoes.join(QStringLiteral(", "))),
        valores);
}

}  // namespace

// Order: numero, then the kMembros columns with sel placed right after dtcadastro, then campo1 to
// campo12. Le_Pessoa selects in this order and maps each value back by its index.
const QStringList& Colunas_Pessoa() {
    static const QStringList colunas = [] {
        QStringList c{QStringLiteral("numero")};
        for (const Membro& m : kMembros) {
            c << QString::fromLatin1(m.coluna);
            if (qstrcmp(m.coluna, "dtcadastro") == 0)
                c << QStringLiteral("sel");
        }
        for (int k = 1; k <= 12; ++k)
            c << QStringLiteral("campo%1").arg(k);
        return c;
    }();
    return colunas;
}

// Dates become a QDate or a null QVariant, and sel becomes "S" or "N". The derived columns are
// computed from nome and email, and an unknown column gives an invalid QVariant.
QVariant Valor_Coluna(const Pessoa& p, const QString& coluna) {
    if (const Membro* m = Procura_Membro(coluna)) {
        if (m->texto)
            return p.*(m->texto);
        const std::optional<QDate>& d = p.*(m->data);
        return d ? QVariant(*d) : QVariant();
    }
    if (const int k = Campo_Livre(coluna))
        return p.campo[k];
    if (coluna.compare(QLatin1String("numero"), Qt::CaseInsensitive) == 0)
        return p.numero ? QVariant(*p.numero) : QVariant();
    if (coluna.compare(QLatin1String("sel"), Qt::CaseInsensitive) == 0)
        return p.sel ? QStringLiteral("S") : QStringLiteral("N");
    if (coluna.compare(QLatin1String("nome_sem_acento"), Qt::CaseInsensitive) == 0)
        return Nome_Sem_Acento(p.nome);
    if (coluna.compare(QLatin1String("dominio"), Qt::CaseInsensitive) == 0)
        return Dominio_Gravado(p.email);
    return {};
}

bool Define_Coluna(Pessoa& p, const QString& coluna, const QVariant& valor) {
    if (const Membro* m = Procura_Membro(coluna)) {
        if (m->texto)
            p.*(m->texto) = Texto(valor);
        else
            p.*(m->data) = Data(valor);
        return true;
    }
    if (const int k = Campo_Livre(coluna)) {
        p.campo[k] = Texto(valor);
        return true;
    }
    if (coluna.compare(QLatin1String("numero"), Qt::CaseInsensitive) == 0) {
        bool ok = false;
        // A null numero, or a value that does not convert to an int, leaves the person without a
        // number.
        const qint32 n = valor.isNull() ? 0 : valor.toInt(&ok);
        p.numero = ok ? std::optional<qint32>(n) : std::nullopt;
        return true;
    }
    if (coluna.compare(QLatin1String("sel"), Qt::CaseInsensitive) == 0) {
        // Only an exact "S" marks the person; a lowercase "s", NULL and anything else leave the
        // person unmarked.
        p.sel = Texto(valor) == QLatin1String("S");
        return true;
    }
    // Derived and unknown columns are not kept in a Pessoa, and false tells the caller so.
    return false;
}

QString Nome_Sem_Acento(const QString& nome) {
    return Tira_Acentos(nome);
}

QString Dominio_Gravado(const QString& email) {
    return Dominio_Email(email);
}

// Rearranges a dd/MM/yyyy text into yyyy-MM-dd by position alone (characters 6–9, then 3–4, then
// 0–1). Separators and digits are not checked.
QString Data_Gravada(QStringView d) {
    QString gravada;
    gravada.reserve(10);
    gravada.append(d.mid(6, 4))
        .append(QLatin1Char('-'))
        .append(d.mid(3, 2))
        .append(QLatin1Char('-'))
        .append(d.mid(0, 2));
    return gravada;
}

// An invalid date gives an empty string.
QString Data_Gravada(const QDate& data) {
    return data.isValid() ? data.toString(Qt::ISODate) : QString();
}

// Only a single M or F, in either case, is kept, and it is returned in uppercase. Anything else,
// including "" and longer text, becomes "".
QString Sexo_Gravado(const QString& valor) {
    if (valor.size() != 1)
        return {};
    const QChar c = valor.at(0).toUpper();
    return c == QLatin1Char('M') || c == QLatin1Char('F') ? QString(c) : QString();
}

// The same rule as Sexo_Gravado, for the letters S and N.
QString Marca_Gravada(const QString& valor) {
    if (valor.size() != 1)
        return {};
    const QChar c = valor.at(0).toUpper();
    return c == QLatin1Char('S') || c == QLatin1Char('N') ? QString(c) : QString();
}

qint64 Maior_Numero_Pessoa(const db::Conexao& banco) {
    const QVariant maior = banco.Valor(QStringLiteral("SELECT max(numero) FROM CLIENTES"));
    // An empty table gives 0, whether max() comes back as an invalid value or as a null one.
    return maior.isValid() ? maior.toLongLong() : 0;
}

int Entra_Grupo_Desde(const db::Conexao& banco, int grupo, qint64 primeiro) {
    // Adds every person numbered primeiro or above to grupo in one statement and returns the count
    // Executar gives. Unlike Entra_Grupo, it does not check for memberships that already exist.
    return banco.Executar(QStringLiteral("INSERT INTO CLIENTES_GRUPOS (numero_cliente, numero_grupo) "
                                         "SELECT numero, ? FROM CLIENTES WHERE numero >= ? ORDER BY numero"),
                          {grupo, primeiro});
}

std::optional<Pessoa> Le_Pessoa(const db::Conexao& banco, qint32 numero) {
    const QStringList& colunas = Colunas_Pessoa();
    // LIMIT 1 means only the first matching row is read; each of its values is placed by the
    // column at the same index.
    const auto linhas = banco.Linhas(QStringLiteral("SELECT %1 FROM CLIENTES WHERE numero = ? LIMIT 1")
                                         .arg(colunas.join(QStringLiteral(", "))),
                                     {numero});
    if (linhas.isEmpty())
        return std::nullopt;
    Pessoa p;
    for (int i = 0; i < colunas.size(); ++i)
        Define_Coluna(p, colunas[i], linhas.first().value(i));
    return p;
}

qint64 Total_Pessoas(const db::Conexao& banco) {
    return banco.Valor(QStringLiteral("SELECT count(*) FROM CLIENTES")).toLongLong();
}

Pessoa Pessoa_do_Registro(const db::Recordset& rs) {
    Pessoa p;
    // Columns the recordset lacks are skipped, so those members keep the defaults of Pessoa.
    for (const QString& c : Colunas_Pessoa()) {
        const int i = rs.IndiceCampo(c);
        if (i >= 0)
            Define_Coluna(p, c, rs.Campo(i));
    }
    return p;
}

Resultado_Gravacao Grava_Pessoa(const db::Conexao& banco, Pessoa& p, const QList<int>& grupos,
                                const QString& pastaFotos, const Pessoa* original, db::Recordset* selecao) {
    // A new person: inside InserirComNovoNumero's callback the number is chosen, the photo folder
    // is prepared, the row is inserted and the groups are joined, all for that number. p is
    // replaced only after the call returns, so if the call throws, p still has no number.
    if (!p.numero) {
        Pessoa nova = p;
        // A missing registration date becomes today's date, taken from Svc().
        if (!nova.dtcadastro)
            nova.dtcadastro = Svc().Agora().date();
        banco.InserirComNovoNumero(QStringLiteral("CLIENTES"), QStringLiteral("numero"), [&](qint32 n) {
            nova.numero = n;
            Prepara_Numero_Novo(pastaFotos, n);
            Insere_Linha(banco, nova, selecao);
            for (int g : grupos)
                Entra_Grupo(banco, n, g);
        });
        p = nova;
        return Resultado_Gravacao::Gravada;
    }

    // When the row as first read is given, changes merge column by column and conflicts are
    // reported. lida takes p's number, so the check always targets p's row.
    if (original) {
        Pessoa lida = *original;
        lida.numero = p.numero;
        Gravacao_Pessoa g = Grava_Alteracoes(banco, lida, p);
        if (g.resultado == Resultado_Gravacao::Gravada)
            p = *g.guardada;
        return g.resultado;
    }
    // Without an original, only the row's existence is checked, and then every column of p is
    // written over it, including changes others made since it was read.
    db::Transacao transacao(banco, true);
    if (const Resultado_Gravacao r = Confere_Linha(banco, *p.numero, nullptr);
        r != Resultado_Gravacao::Gravada)
        return r;
    Atualiza_Linha(banco, p, Colunas_Pessoa());
    transacao.Confirmar();
    return Resultado_Gravacao::Gravada;
}

// Compares only the number and the registration date, which is the row's identity, not its
// contents. A person deleted and added again under the same number with another dtcadastro counts
// as different.
bool Mesma_Pessoa(const Pessoa& lida, const Pessoa& guardada) {
    return lida.numero == guardada.numero && lida.dtcadastro == guardada.dtcadastro;
}

// Order: the kMembros columns, then sel, then campo1 to campo12. numero and the derived columns
// are never compared.
QStringList Colunas_Diferentes(const Pessoa& a, const Pessoa& b) {
    QStringList colunas;
    for (const Membro& m : kMembros)
        if (m.texto ? a.*(m.texto) != b.*(m.texto) : a.*(m.data) != b.*(m.data))
            colunas << QString::fromLatin1(m.coluna);
    if (a.sel != b.sel)
        colunas << QStringLiteral("sel");
    for (int k = 1; k <= 12; ++k)
        if (a.campo[k] != b.campo[k])
            colunas << QStringLiteral("campo%1").arg(k);
    return colunas;
}

Gravacao_Pessoa Grava_Alteracoes(const db::Conexao& banco, const Pessoa& lida, const Pessoa& editada,
                                 const std::function<void(Pessoa&)>& forma) {
    if (!lida.numero)
        throw db::ErroBanco(QStringLiteral("A pessoa não tem número."));
    Gravacao_Pessoa g;
    db::Transacao transacao(banco, true);
    g.resultado = Confere_Linha(banco, *lida.numero, &lida, &g.guardada);
    if (g.resultado != Resultado_Gravacao::Gravada)
        return g;
    // Mine: what the caller changed. Theirs: what the row holds now against what was read.
    QStringList minhas = Colunas_Diferentes(lida, editada);
    // The merge starts from the stored row, so columns the caller did not change keep whatever
    // others wrote.
    Pessoa nova = *g.guardada;
    for (const QString& c : minhas) {
        const QVariant guardado = Valor_Coluna(*g.guardada, c);
        const QVariant meu = Valor_Coluna(editada, c);
        // A conflict needs both sides to have changed the column differently. Example: read "A",
        // stored now "B", caller wrote "C" gives a conflict; if the caller wrote "B", there is no
        // conflict.
        if (guardado != Valor_Coluna(lida, c) && guardado != meu)
            g.conflitos << c;
        Define_Coluna(nova, c, meu);
    }
    // Any conflict returns before writing and without Confirmar. g.guardada still holds the stored
    // row.
    if (!g.conflitos.isEmpty()) {
        g.resultado = Resultado_Gravacao::Em_Conflito;
        return g;
    }
    // forma may adjust the merged person further; any column it changes is added to the columns
    // written.
    if (forma) {
        const Pessoa antes = nova;
        forma(nova);
        for (const QString& c : Colunas_Diferentes(antes, nova))
            if (!minhas.contains(c))
                minhas << c;
    }
    Atualiza_Linha(banco, nova, minhas);
    transacao.Confirmar();
    // On success guardada holds the merged values as they were written; the row is not read again.
    g.guardada = std::move(nova);
    return g;
}

// Runs escrita inside the write transaction only when the row still matches lida, so what escrita
// writes is confirmed together with the check.
Resultado_Gravacao Escreve_na_Pessoa_Lida(const db::Conexao& banco, const Pessoa& lida,
                                          const std::function<void()>& escrita) {
    if (!lida.numero)
        throw db::ErroBanco(QStringLiteral("A pessoa não tem número."));
    db::Transacao transacao(banco, true);
    if (const Resultado_Gravacao r = Confere_Linha(banco, *lida.numero, &lida);
        r != Resultado_Gravacao::Gravada)
        return r;
    escrita();
    transacao.Confirmar();
    return Resultado_Gravacao::Gravada;
}

int Exclui_Pessoa(const db::Conexao& banco, qint32 numero, const QString& pastaFotos,
                  db::Recordset* selecao) {
    {
        std::optional<db::Transacao> transacao;
        // Uses a transaction the caller already has open; only otherwise does it start and confirm
        // its own.
        if (!banco.EmTransacao())
            transacao.emplace(banco, true);
        // Group memberships and occurrences are deleted first, then the person's row.
        banco.Executar(QStringLiteral("DELETE FROM CLIENTES_GRUPOS WHERE numero_cliente = ?"), {numero});
        banco.Executar(QStringLiteral("DELETE FROM OCORRENCIAS WHERE numero_cliente = ?"), {numero});
        // The recordset deletes the row itself only when its current record is this person, which
        // keeps the selection in step.
        const bool naSelecao = selecao && selecao->Aberto() && selecao->Atualizavel() && !selecao->Bof() &&
                               !selecao->Eof() &&
                               selecao->Campo(QStringLiteral("numero")) == QVariant(numero);
        if (naSelecao)
            selecao->Delete();
        else
            banco.Executar(QStringLiteral("DELETE FROM CLIENTES WHERE numero = ?"), {numero});
        if (transacao)
            transacao->Confirmar();
    }
    // Photo files are removed after the database change. The count of files actually removed is
    // returned, and a file that cannot be removed is simply not counted.
    int apagadas = 0;
    if (!pastaFotos.isEmpty()) {
        const QDir pasta(pastaFotos);
        for (const QString& f : Fotos_Pessoa(pastaFotos, numero))
            if (QFile::remove(pasta.filePath(f)))
                ++apagadas;
    }
    return apagadas;
}

void Marca_Pessoa(const db::Conexao& banco, qint32 numero, bool marcada) {
    banco.Executar(QStringLiteral("UPDATE CLIENTES SET sel = ? WHERE numero = ?"),
                   {marcada ? QStringLiteral("S") : QStringLiteral("N"), numero});
}

void Marca_Todas(const db::Conexao& banco, bool marcadas) {
    // One transaction covers the whole table, so every row gets the same mark or none does.
    db::Transacao transacao(banco, true);
    banco.Executar(QStringLiteral("UPDATE CLIENTES SET sel = ?"),
                   {marcadas ? QStringLiteral("S") : QStringLiteral("N")});
    transacao.Confirmar();
}

bool Pessoa_Marcada(const db::Conexao& banco, qint32 numero) {
    // A missing row, like any value other than "S", reads as unmarked.
    return banco.Valor(QStringLiteral("SELECT sel FROM CLIENTES WHERE numero = ?"), {numero}).toString() ==
           QLatin1String("S");
}

bool Entra_Grupo(const db::Conexao& banco, qint32 numero, int grupo) {
    // Inserts only when the person exists and is not already in the group, so a duplicate or an
    // unknown person gives false. The group number is not checked against GRUPOS.
    return banco.Executar(QStringLiteral("INSERT INTO CLIENTES_GRUPOS (numero_cliente, numero_grupo) "
                                         "SELECT ?, ? WHERE EXISTS (SELECT 1 FROM CLIENTES WHERE numero = ?) "
                                         "AND NOT EXISTS (SELECT 1 FROM CLIENTES_GRUPOS "
                                         "WHERE numero_cliente = ? AND numero_grupo = ?)"),
                          {numero, grupo, numero, numero, grupo}) > 0;
}

void Sai_Grupo(const db::Conexao& banco, qint32 numero, int grupo) {
    banco.Executar(
        QStringLiteral("DELETE FROM CLIENTES_GRUPOS WHERE numero_cliente = ? AND numero_grupo = ?"),
        {numero, grupo});
}

QList<int> Grupos_Pessoa(const db::Conexao& banco, qint32 numero) {
    QList<int> grupos;
    for (const QVariantList& l : banco.Linhas(
             QStringLiteral("SELECT numero_grupo FROM CLIENTES_GRUPOS WHERE numero_cliente = ?"), {numero}))
        if (!l.isEmpty() && !l[0].isNull())
            grupos << l[0].toInt();
    return grupos;
}

QList<int> Grupos_Existentes(const db::Conexao& banco, const QList<int>& grupos) {
    // Keeps the requested order and any duplicates, dropping numbers that are not in GRUPOS; an
    // empty list makes no query.
    if (grupos.isEmpty())
        return {};
    QSet<int> existentes;
    for (const QVariantList& l : banco.Linhas(QStringLiteral("SELECT numero FROM GRUPOS")))
        if (!l.isEmpty() && !l[0].isNull())
            existentes.insert(l[0].toInt());
    QList<int> r;
    for (const int g : grupos)
        if (existentes.contains(g))
            r << g;
    return r;
}

QList<std::pair<int, QString>> Grupos_Ativos(const db::Conexao& banco) {
    QList<std::pair<int, QString>> grupos;
    for (const Linha_Auxiliar& g : Le_Grupos_Ativos(banco))
        grupos.push_back({g.numero, g.nome});
    return grupos;
}

QStringList Logradouros(const db::Conexao& banco) {
    QStringList nomes;
    // NULL names are skipped; the order is whatever the query returns.
    for (const QVariantList& l : banco.Linhas(QStringLiteral("SELECT nome FROM LOGRADOUROS")))
        if (!l.value(0).isNull())
            nomes << l.value(0).toString();
    return nomes;
}

bool Nome_Repetido(const db::Conexao& banco, const QString& nome, std::optional<qint32> proprio) {
    // Compares under the db::kColacao collation. With proprio given, that person's own row is
    // excluded; without it, any matching row counts. Both proprio placeholders receive the same
    // value.
    return banco
        .Valor(QStringLiteral(
                   "SELECT 1 FROM CLIENTES WHERE nome = ? COLLATE %1 AND (? IS NULL OR numero IS NOT ?) "
                   "LIMIT 1")
                   .arg(QLatin1String(db::kColacao)),
               {nome, proprio ? QVariant(*proprio) : QVariant(), proprio ? QVariant(*proprio) : QVariant()})
        .isValid();
}

bool Matricula_Repetida(const db::Conexao& banco, const QString& matricula, std::optional<qint32> proprio) {
    // An empty matricula never counts as repeated.
    if (matricula.isEmpty())
        return false;
    return banco
        .Valor(
            QStringLiteral(
                "SELECT 1 FROM CLIENTES WHERE matricula = ? COLLATE %1 AND (? IS NULL OR numero IS NOT "
                "?) LIMIT 1")
                .arg(QLatin1String(db::kColacao)),
            {matricula, proprio ? QVariant(*proprio) : QVariant(), proprio ? QVariant(*proprio) : QVariant()})
        .isValid();
}

QString Arquivo_Foto(qint64 numero, int foto) {
    // Example: number 42 and photo 3 give "00042P03.jpg". Wider values are not cut, so 123456 and
    // 100 give "123456P100.jpg".
    return QStringLiteral("%1P%2.jpg")
        .arg(numero, 5, 10, QLatin1Char('0'))
        .arg(foto, 2, 10, QLatin1Char('0'));
}

QString Caminho_Foto(const QString& pastaFotos, qint64 numero, int foto) {
    return pastaFotos + QLatin1Char('/') + Arquivo_Foto(numero, foto);
}

QStringList Fotos_Pessoa(const QString& pastaFotos, qint64 numero) {
    const QString prefixo = QStringLiteral("%1P").arg(numero, 5, 10, QLatin1Char('0'));
    // The register's photo files of a person: two characters after the "P" (photos 1 to 99).
    const QRegularExpression forma(QStringLiteral("^%1..\\.jpg$").arg(QRegularExpression::escape(prefixo)));
    QStringList fotos;
    // The wildcard lists candidates sorted by name. The pattern then keeps only names with exactly
    // two characters before ".jpg", so "00042P03.jpg" is kept but "00042P100.jpg" is not.
    for (const QString& f :
         QDir(pastaFotos).entryList({prefixo + QStringLiteral("*")}, QDir::Files, QDir::Name))
        if (forma.match(f).hasMatch())
            fotos << f;
    return fotos;
}

bool Le_Arquivo_Foto(const QString& nome, qint64& numero, int& foto) {
    // Example: "00042P03.jpg" gives 42 and 3. "000042P03.jpg", "00042P003.jpg" and number or photo
    // 0 are refused, and on refusal numero and foto are left as they were.
    static const QRegularExpression forma(QStringLiteral("^([0-9]{5,18})P([0-9]{2,9})\\.jpg$"));
    const QRegularExpressionMatch m = forma.match(nome);
    if (!m.hasMatch())
        return false;
    const qint64 n = m.capturedView(1).toLongLong();
    const int f = m.capturedView(2).toInt();
    // Only the name the rule itself gives (no extra leading zeros).
    if (n < 1 || f < 1 || Arquivo_Foto(n, f) != nome)
        return false;
    numero = n;
    foto = f;
    return true;
}

QString Pasta_Fotos_Banco(const QString& caminhoBanco) {
    // The photo folder is built from the absolute path of the database: its folder, then
    // "imagens/", then what Nome_Arquivo gives for that path.
    const QString absoluto = QFileInfo(caminhoBanco).absoluteFilePath();
    QString pasta = Pasta_do_Arquivo(absoluto);
    // Drops a trailing slash so that exactly one separator comes before "imagens".
    if (pasta.endsWith(QLatin1Char('/')))
        pasta.chop(1);
    return pasta + QStringLiteral("/imagens/") + Nome_Arquivo(absoluto);
}

}  // namespace vestrel
