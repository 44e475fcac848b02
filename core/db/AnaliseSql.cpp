// Reading the statement of an updatable recordset: a small scanner of SQL text (words outside
// quotes and parentheses) and the definition of the keyset and row statements.

#include "core/db/DadosRecordset.h"

namespace vestrel::db::detalhe {

namespace {

// ---- A small scanner of SQL text: words outside quotes and parentheses ----

bool Letra(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Index just after a quoted or bracketed run starting at i, or i+1.
int PulaCitacao(const QString& s, int i) {
    const QChar c = s.at(i);
    QChar fecha;
    if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`'))
        fecha = c;
    else if (c == QLatin1Char('['))
        fecha = QLatin1Char(']');
    else
        return i + 1;
    int j = i + 1;
    while (j < s.size()) {
        if (s.at(j) == fecha) {
            if (fecha != QLatin1Char(']') && j + 1 < s.size() && s.at(j + 1) == fecha) {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    return j;
}

// Walks s from `de`, past quoted and bracketed runs, keeping count of parentheses. At each other
// character outside parentheses calls `visita(i)`, which returns the index to go on from, or -1
// to stop.
template <typename Visita>
void PercorreNivelZero(const QString& s, int de, Visita visita) {
    int nivel = 0;
    int i = de;
    while (i < s.size()) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') ||
            c == QLatin1Char('[')) {
            i = PulaCitacao(s, i);
            continue;
        }
        if (c == QLatin1Char('(')) {
            ++nivel;
        } else if (c == QLatin1Char(')')) {
            --nivel;
        } else if (nivel == 0) {
            i = visita(i);
            if (i < 0)
                return;
            continue;
        }
        ++i;
    }
}

// Position of a keyword (or two, like "order by") at the top level of s, from `de`; -1 if none.
int Palavra(const QString& s, const QString& palavra, int de = 0, const QString& segunda = {}) {
    int achado = -1;
    PercorreNivelZero(s, de, [&](int i) {
        if (!Letra(s.at(i)) || (i > 0 && Letra(s.at(i - 1))))
            return i + 1;
        int f = i;
        while (f < s.size() && Letra(s.at(f)))
            ++f;
        if (s.mid(i, f - i).compare(palavra, Qt::CaseInsensitive) != 0)
            return f;
        if (!segunda.isEmpty()) {
            int g = f;
            while (g < s.size() && s.at(g).isSpace())
                ++g;
            int h = g;
            while (h < s.size() && Letra(s.at(h)))
                ++h;
            if (s.mid(g, h - g).compare(segunda, Qt::CaseInsensitive) != 0)
                return f;
        }
        achado = i;
        return -1;
    });
    return achado;
}

// Reads a name (plain, "quoted", [bracketed] or `quoted`) at i; returns it unquoted.
QString LeNome(const QString& s, int& i) {
    while (i < s.size() && s.at(i).isSpace())
        ++i;
    if (i >= s.size())
        return {};
    const QChar c = s.at(i);
    if (c == QLatin1Char('"') || c == QLatin1Char('[') || c == QLatin1Char('`')) {
        const int f = PulaCitacao(s, i);
        QString nome = s.mid(i + 1, f - i - 2);
        if (c == QLatin1Char('"'))
            nome.replace(QStringLiteral("\"\""), QStringLiteral("\""));
        i = f;
        return nome;
    }
    const int ini = i;
    while (i < s.size() && Letra(s.at(i)))
        ++i;
    return s.mid(ini, i - ini);
}

// Splits a column list at its top-level commas.
QStringList Divide(const QString& s) {
    QStringList partes;
    int ini = 0;
    PercorreNivelZero(s, 0, [&](int i) {
        if (s.at(i) == QLatin1Char(',')) {
            partes << s.mid(ini, i - ini).trimmed();
            ini = i + 1;
        }
        return i + 1;
    });
    partes << s.mid(ini).trimmed();
    return partes;
}

bool PalavraChave(const QString& w) {
    static const QStringList chaves = {
        QStringLiteral("where"),    QStringLiteral("inner"), QStringLiteral("left"),
        QStringLiteral("right"),    QStringLiteral("cross"), QStringLiteral("join"),
        QStringLiteral("natural"),  QStringLiteral("order"), QStringLiteral("group"),
        QStringLiteral("having"),   QStringLiteral("limit"), QStringLiteral("on"),
        QStringLiteral("union"),    QStringLiteral("full"),  QStringLiteral("outer"),
        QStringLiteral("indexed"),  QStringLiteral("not"),   QStringLiteral("except"),
        QStringLiteral("intersect")};
    return chaves.contains(w, Qt::CaseInsensitive);
}

// Fills the definition of a dynaset from its statement.
}  // namespace

void DefineDynaset(DadosRecordset& d) {
    const QString s = d.sql.trimmed();
    int i = 0;
    if (LeNome(s, i).compare(QLatin1String("select"), Qt::CaseInsensitive) != 0)
        throw ErroBanco(QStringLiteral("Um conjunto de registros atualizável precisa de um comando SELECT."));
    int depois = i;
    const QString talvez = LeNome(s, depois);
    bool distinto = false;
    if (talvez.compare(QLatin1String("distinctrow"), Qt::CaseInsensitive) == 0 ||
        talvez.compare(QLatin1String("distinct"), Qt::CaseInsensitive) == 0) {
        distinto = true;
        i = depois;
    } else if (talvez.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0) {
        i = depois;
    }
    const int from = Palavra(s, QStringLiteral("from"), i);
    if (from < 0)
        throw ErroBanco(QStringLiteral("Falta a cláusula FROM no comando."));
    const QString colunas = s.mid(i, from - i).trimmed();
    QString resto = s.mid(from + 4);
    if (resto.endsWith(QLatin1Char(';')))
        resto.chop(1);

    int j = 0;
    const QString escrito = LeNome(resto, j);
    QString apelido;
    {
        int k = j;
        QString w = LeNome(resto, k);
        if (w.compare(QLatin1String("as"), Qt::CaseInsensitive) == 0)
            apelido = LeNome(resto, k);
        else if (!w.isEmpty() && !PalavraChave(w))
            apelido = w;
    }

    // The table as named in the file (the engine matches names without regard to case).
    {
        Comando c(
            *d.con,
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
            {escrito});
        if (!c.Passo())
            throw ErroBanco(QStringLiteral("no such table: %1").arg(escrito), SQLITE_ERROR);
        d.tabela = c.Coluna(0).toString();
    }
    const QString ref = apelido.isEmpty() ? Identificador(d.tabela) : Identificador(apelido);

    // Fields of the base table.
    QList<InfoCampo> todos;
    {
        Comando c(*d.con, QStringLiteral("PRAGMA table_info(%1)").arg(Identificador(d.tabela)));
        while (c.Passo()) {
            InfoCampo info;
            info.nome = c.Coluna(1).toString();
            const QByteArray tipo = c.Coluna(2).toString().toUtf8();
            info.tipo = detalhe::TipoDeclarado(tipo.constData(), &info.tamanho);
            todos << info;
        }
    }
    const auto ehTudo = [&](const QString& item) {
        if (item == QLatin1String("*"))
            return true;
        if (!item.endsWith(QLatin1String(".*")))
            return false;
        int p = 0;
        const QString prefixo = LeNome(item, p);
        return prefixo.compare(d.tabela, Qt::CaseInsensitive) == 0 ||
               (!apelido.isEmpty() && prefixo.compare(apelido, Qt::CaseInsensitive) == 0);
    };
    d.campos.clear();
    for (const QString& item : Divide(colunas)) {
        if (ehTudo(item)) {
            d.campos += todos;
            continue;
        }
        int p = 0;
        QString nome = LeNome(item, p);
        if (p < item.size() && item.at(p) == QLatin1Char('.')) {
            const QString prefixo = nome;
            ++p;
            nome = LeNome(item, p);
            if (prefixo.compare(d.tabela, Qt::CaseInsensitive) != 0 &&
                prefixo.compare(apelido, Qt::CaseInsensitive) != 0)
                nome.clear();
        }
        while (p < item.size() && item.at(p).isSpace())
            ++p;
        const InfoCampo* achado = nullptr;
        if (p == item.size())
            for (const InfoCampo& c : todos)
                if (c.nome.compare(nome, Qt::CaseInsensitive) == 0)
                    achado = &c;
        if (!achado)
            throw ErroBanco(
                QStringLiteral("A coluna %1 não é um campo da tabela %2; o conjunto de registros não "
                               "pode ser atualizado.")
                    .arg(item, d.tabela));
        d.campos << *achado;
    }
    d.MontaIndice();

    QString chaves = QStringLiteral("SELECT %1%2.rowid FROM %3")
                         .arg(distinto ? QStringLiteral("DISTINCT ") : QString(), ref, resto);
    if (Palavra(resto, QStringLiteral("order"), 0, QStringLiteral("by")) < 0) {
        // No order asked: stored order. The "+" lets the engine read the rowids from the smallest
        // index that holds them and sort them, rather than walk every page of the table.
        const int limite = Palavra(chaves, QStringLiteral("limit"));
        const QString ordem = QStringLiteral(" ORDER BY +%1.rowid ").arg(ref);
        if (limite >= 0)
            chaves.insert(limite, ordem);
        else
            chaves += ordem;
    }
    d.sqlChaves = chaves;
    QStringList nomes;
    for (const InfoCampo& c : d.campos)
        nomes << Identificador(c.nome);
    d.sqlLinha = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                     .arg(nomes.join(QStringLiteral(", ")), Identificador(d.tabela));
    d.sqlInserir = QStringLiteral("INSERT INTO %1 ").arg(Identificador(d.tabela));
}

}  // namespace vestrel::db::detalhe
