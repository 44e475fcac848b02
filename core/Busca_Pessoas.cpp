#include "core/Busca_Pessoas.h"

#include "core/ProcedimentosTexto.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"

namespace vestrel {

namespace {

// The numeric value at the start of a text (blanks before it skipped): 0 when none.
QVariant Valor_Inicial(const QString& texto) {
    int i = 0;
    while (i < texto.size() && texto.at(i).isSpace())
        ++i;
    QString numero;
    if (i < texto.size() && (texto.at(i) == QLatin1Char('-') || texto.at(i) == QLatin1Char('+')))
        numero += texto.at(i++);
    bool ponto = false;
    bool digito = false;
    for (; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            numero += c;
            digito = true;
        } else if (c == QLatin1Char('.') && !ponto) {
            numero += c;
            ponto = true;
        } else {
            break;
        }
    }
    if (!digito)
        return 0;
    bool ok = false;
    if (!ponto) {
        const qlonglong inteiro = numero.toLongLong(&ok);
        if (ok)
            return inteiro;
    }
    const double real = numero.toDouble(&ok);
    return ok ? QVariant(real) : QVariant(0);
}

// A pattern with a "[" that is never closed cannot be read by the old wildcards.
bool Padrao_Legivel(const QString& padrao) {
    for (qsizetype i = 0; i < padrao.size(); ++i) {
        if (padrao.at(i) == QLatin1Char('[')) {
            const qsizetype fecha = padrao.indexOf(QLatin1Char(']'), i + 1);
            if (fecha < 0)
                return false;
            i = fecha;
        }
    }
    return true;
}

QString Sem_Espacos_Finais(QString texto) {
    while (!texto.isEmpty() && texto.back() == QLatin1Char(' '))
        texto.chop(1);
    return texto;
}

bool Ascii_Imprimivel(const QString& texto) {
    for (const QChar c : texto)
        if (c.unicode() < 0x20 || c.unicode() >= 0x7E)
            return false;
    return true;
}

const QString kExpressaoIndice = QStringLiteral("upper(nome_sem_acento)");

}  // namespace

Criterio_Busca Monta_Criterio_Busca(Campo_Busca campo, const QString& digitado, bool qualquerParte) {
    Criterio_Busca c;
    if (campo == Campo_Busca::Numero) {
        c.condicao = QStringLiteral("numero = ?");
        c.valores = {Valor_Inicial(digitado)};
        return c;
    }
    const QString coluna = campo == Campo_Busca::Nome         ? QStringLiteral("nome_sem_acento")
                           : campo == Campo_Busca::Observacao ? QStringLiteral("observacao")
                                                              : QStringLiteral("matricula");
    const QString texto = campo == Campo_Busca::Nome ? Tira_Acentos(digitado) : digitado;
    if (qualquerParte) {
        // Wildcards typed by the user keep their meaning.
        c.condicao = coluna + QStringLiteral(" LIKE ?");
        c.valores = {QStringLiteral("*") + texto + QStringLiteral("*")};
        c.legivel = Padrao_Legivel(c.valores.constLast().toString());
        return c;
    }
    const QString inicio = Sem_Espacos_Finais(texto);
    c.condicao = QStringLiteral("substr(%1, 1, ?) = ? COLLATE %2").arg(coluna, QLatin1String(db::kColacao));
    c.valores = {static_cast<int>(inicio.size()), inicio};
    // A name start of plain letters, digits and signs is first narrowed through the index of the
    // upper-case accent-free name: every name whose start equals it (letter case aside) lies in
    // [START, START with its last character raised by one) there. The exact test stays.
    if (campo == Campo_Busca::Nome && !inicio.isEmpty() && Ascii_Imprimivel(inicio)) {
        const QString de = inicio.toUpper();
        QString ate = de;
        ate.back() = QChar(ate.back().unicode() + 1);
        c.condicao = QStringLiteral("%1 >= ? AND %1 < ? AND ").arg(kExpressaoIndice) + c.condicao;
        c.valores.prepend(ate);
        c.valores.prepend(de);
    }
    return c;
}

bool Procura_Pessoa(db::Recordset& selecao, const Criterio_Busca& criterio, bool desdeInicio) {
    if (!selecao.Aberto() || selecao.RecordCount() == 0 || !criterio.legivel)
        return false;
    return desdeInicio ? selecao.FindFirst(criterio.condicao, criterio.valores)
                       : selecao.FindNext(criterio.condicao, criterio.valores);
}

db::Recordset Selecao_Todas(const db::Conexao& banco) {
    return db::Recordset::Dynaset(
        banco,
        QStringLiteral("select * from CLIENTES order by nome COLLATE %1").arg(QLatin1String(db::kColacao)));
}

db::Recordset Selecao_Marcadas(const db::Conexao& banco) {
    return db::Recordset::Dynaset(
        banco, QStringLiteral("select * from CLIENTES where sel='S' order by nome COLLATE %1")
                   .arg(QLatin1String(db::kColacao)));
}

db::Recordset Selecao_Pessoa(const db::Conexao& banco, qint32 numero) {
    return db::Recordset::Snapshot(banco, QStringLiteral("select * from CLIENTES where numero = ?"),
                                   {numero});
}

bool Garante_Indice_Busca(const db::Conexao& banco) {
    try {
        banco.Executar(QStringLiteral("CREATE INDEX IF NOT EXISTS \"CLIENTES.busca_nome\" ON CLIENTES (%1)")
                           .arg(kExpressaoIndice));
        return true;
    } catch (const db::ErroBanco&) {
        return false;  // read-only or busy: the search works without it
    }
}

}  // namespace vestrel
