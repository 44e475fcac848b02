// Repair and compaction of the person database.

#include "core/ArquivoSeguro.h"

#include "core/Banco.h"
#include "core/BancoAmpulheta.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Servicos.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "core/db/Uso_Exclusivo.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace vestrel {

namespace {

const QString kBk2 = QStringLiteral("bk_2.dbk");
constexpr qint64 kMenor = std::numeric_limits<qint64>::min();
constexpr qint64 kMaior = std::numeric_limits<qint64>::max();

// Copies a file through a work file in the target's folder and a rename, so the target is either
// the old file or the whole new one.
void CopiaArquivo(const QString& de, const QString& para) {
    QFile origem(de);
    if (!origem.open(QIODevice::ReadOnly))
        throw db::ErroBanco(QStringLiteral("Não foi possível ler %1: %2").arg(de, origem.errorString()));
    QSaveFile destino(para);
    if (!destino.open(QIODevice::WriteOnly))
        throw db::ErroBanco(
            QStringLiteral("Não foi possível gravar %1: %2").arg(para, destino.errorString()));
    QByteArray bloco;
    while (!(bloco = origem.read(1 << 20)).isEmpty()) {
        if (destino.write(bloco) != bloco.size())
            throw db::ErroBanco(
                QStringLiteral("Não foi possível gravar %1: %2").arg(para, destino.errorString()));
    }
    if (origem.error() != QFile::NoError)
        throw db::ErroBanco(QStringLiteral("Não foi possível ler %1: %2").arg(de, origem.errorString()));
    if (const QString erro = Conclui_Gravacao(destino); !erro.isEmpty())
        throw db::ErroBanco(QStringLiteral("Não foi possível gravar %1: %2").arg(para, erro));
}

void Remove(const QString& caminho) {
    if (QFileInfo::exists(caminho) && !QFile::remove(caminho))
        throw db::ErroBanco(QStringLiteral("Não foi possível apagar %1.").arg(caminho));
}

// The repaired copy replaces the file: the user must be allowed to write it and its folder.
bool Gravavel(const QString& caminho) {
    const QFileInfo arquivo(caminho);
    return arquivo.isWritable() && QFileInfo(arquivo.absolutePath()).isWritable();
}

bool Existe(const QString& caminho) {
    return QFileInfo::exists(caminho) || QFileInfo(caminho).isSymLink();
}

// How many rows could not be read: at least `minimo`, at most `maximo` (no bound known when
// `ilimitado`).
struct Contagem {
    qint64 minimo = 0;
    qint64 maximo = 0;
    bool ilimitado = false;

    void Soma(const Contagem& c) {
        minimo += c.minimo;
        maximo += c.maximo;
        ilimitado = ilimitado || c.ilimitado;
    }
    bool Nenhuma() const { return maximo == 0 && !ilimitado; }
};

// What a repair could not carry into the new file.
struct Perdas {
    Contagem pessoas;  // rows of CLIENTES
    Contagem outros;   // rows of the other tables
};

// A write to the new file failed: the repair stops (the damaged file is left as it was).
struct FalhaGravacao {
    db::ErroBanco erro;
};

// Copies one table of a damaged database row by row as far as the engine can read it. Rows
// are read in rowid order; where a read fails, the damaged place is narrowed down to the row:
// the rows the table's indexes list are tried one by one (so the unreadable ones are counted),
// and without a readable index the next readable place is found by seeking further and further
// ahead (the rows skipped there are counted between bounds: a damaged page holds one row at
// least, and no more than the rowids between its readable neighbours). Each row keeps its
// rowid, so the stored order stays.
class CopiaTabela {
public:
    CopiaTabela(const db::Conexao& origem, const db::Conexao& destino, const QString& nome)
        : origem_(origem), nome_(nome), tabela_(db::Identificador(nome)) {
        QStringList colunas, valores, marcas;
        for (const db::InfoCampo& c : origem.Campos(nome)) {
            const QString campo = db::Identificador(c.nome);
            colunas << campo;
            // A unary plus reads the stored value as it is, without the declared type's conversion.
            valores << QLatin1Char('+') + campo;
            marcas << QStringLiteral("?");
        }
        const QString lista = valores.join(QLatin1Char(','));
        sqlTudo_ = QStringLiteral("SELECT rowid,%1 FROM %2 NOT INDEXED WHERE rowid > ? ORDER BY rowid")
                       .arg(lista, tabela_);
        sqlUma_ = QStringLiteral("SELECT rowid,%1 FROM %2 NOT INDEXED WHERE rowid = ?").arg(lista, tabela_);
        sqlProxima_ =
            QStringLiteral("SELECT rowid FROM %1 NOT INDEXED WHERE rowid > ? ORDER BY rowid LIMIT 1")
                .arg(tabela_);
        inserir_ = std::make_unique<db::Instrucao>(
            destino, QStringLiteral("INSERT INTO %1 (rowid,%2) VALUES (?,%3)")
                         .arg(tabela_, colunas.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))));
    }

    void Copiar() {
        qint64 depois = kMenor;
        for (;;) {
            try {
                origem_.Percorrer(sqlTudo_,
                                  [&](const QVariantList& linha) {
                                      if (!Grava(linha))
                                          Perdeu();
                                      depois = linha.first().toLongLong();
                                  },
                                  {depois});
                return;  // the end of the table
            } catch (const db::ErroBanco& e) {
                if (e.Ocupado())
                    throw;
            }
            // The read stopped at a damaged place after `depois`.
            std::optional<qint64> proxima;
            try {
                proxima = Proxima(depois);
            } catch (const db::ErroBanco& e) {
                if (e.Ocupado())
                    throw;
                proxima = Salta(depois);
                if (!proxima)
                    return;
                depois = *proxima;
                continue;
            }
            if (!proxima)
                return;
            if (LeLinha(*proxima) == Leitura::Perdida)
                Perdeu();
            depois = *proxima;
        }
    }

    const Contagem& Perdidas() const { return perdidas_; }

private:
    enum class Leitura { Copiada, Perdida, Ausente };

    // One row known to be there could not be read.
    void Perdeu() {
        ++perdidas_.minimo;
        ++perdidas_.maximo;
    }

    // Writes a row read into the new file; false when the new file refuses its values (a damaged
    // row). Any other failure to write stops the repair.
    bool Grava(const QVariantList& linha) {
        try {
            inserir_->Executar(linha);
            return true;
        } catch (const db::ErroBanco& e) {
            const int codigo = e.Codigo() & 0xff;
            if (codigo != 19 && codigo != 20)
                throw FalhaGravacao{e};
            return false;
        }
    }

    // The first rowid after `depois`, or nothing at the end; throws where it cannot be read.
    std::optional<qint64> Proxima(qint64 depois) const {
        const QVariant v = origem_.Valor(sqlProxima_, {depois});
        if (!v.isValid())
            return std::nullopt;
        return v.toLongLong();
    }

    Leitura LeLinha(qint64 rowid) {
        QList<QVariantList> linhas;
        try {
            linhas = origem_.Linhas(sqlUma_, {rowid});
        } catch (const db::ErroBanco& e) {
            if (e.Ocupado())
                throw;
            return Leitura::Perdida;
        }
        if (linhas.isEmpty())
            return Leitura::Ausente;
        return Grava(linhas.first()) ? Leitura::Copiada : Leitura::Perdida;
    }

    // The rowids the table's indexes list, from the indexes alone; `completa_` when at least one
    // index was read whole.
    void LeIndices() {
        lidos_ = true;
        static const QRegularExpression parcial(QStringLiteral("\\bWHERE\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
        for (const QVariantList& i :
             origem_.Linhas(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND "
                                           "tbl_name = ? COLLATE NOCASE"),
                            {nome_})) {
            if (parcial.match(i.at(1).toString()).hasMatch())
                continue;  // a partial index does not list every row
            try {
                origem_.Percorrer(
                    QStringLiteral("SELECT rowid FROM %1 INDEXED BY %2")
                        .arg(tabela_, db::Identificador(i.at(0).toString())),
                    [&](const QVariantList& l) { listadas_.push_back(l.first().toLongLong()); });
                completa_ = true;
            } catch (const db::ErroBanco& e) {
                if (e.Ocupado())
                    throw;
            }
        }
        std::sort(listadas_.begin(), listadas_.end());
        listadas_.erase(std::unique(listadas_.begin(), listadas_.end()), listadas_.end());
    }

    // Nothing after `depois` can be reached in order. Tries the listed rows one by one, then
    // looks further ahead; returns the last rowid dealt with, or nothing at the end of the table.
    std::optional<qint64> Salta(qint64 depois) {
        if (!lidos_)
            LeIndices();
        for (auto it = std::upper_bound(listadas_.begin(), listadas_.end(), depois); it != listadas_.end();
             ++it) {
            const Leitura l = LeLinha(*it);
            if (l == Leitura::Copiada)
                return *it;
            if (l == Leitura::Perdida)
                Perdeu();
            depois = *it;
        }
        // Past the listed rows (or with no index at all): seek further and further ahead for a
        // place that reads, then narrow the step down to the first such place.
        qint64 ruim = depois;
        std::optional<qint64> achada;
        try {
            achada = Proxima(ruim);
            return Trata(achada);
        } catch (const db::ErroBanco& e) {
            if (e.Ocupado())
                throw;
        }
        // `bom` is a place after which the table reads; the end of the range of rowids counts as
        // one (nothing can come after it).
        qint64 passo = 1;
        qint64 bom = kMaior;
        achada.reset();
        for (;;) {
            if (ruim >= kMaior - passo)
                break;
            const qint64 tenta = ruim + passo;
            try {
                achada = Proxima(tenta);
                bom = tenta;
                break;
            } catch (const db::ErroBanco& e) {
                if (e.Ocupado())
                    throw;
            }
            ruim = tenta;
            if (passo < kMaior / 4)
                passo *= 2;
        }
        while (bom - ruim > 1) {
            const qint64 meio = ruim + (bom - ruim) / 2;
            try {
                achada = Proxima(meio);
                bom = meio;
            } catch (const db::ErroBanco& e) {
                if (e.Ocupado())
                    throw;
                ruim = meio;
            }
        }
        // The search finds the first place after which the table reads again: a row at that
        // very place is read on its own.
        const Leitura l = bom == kMaior ? Leitura::Ausente : LeLinha(bom);
        if (l == Leitura::Perdida)
            Perdeu();
        // Where an index listed the rows they are counted already; otherwise the place skipped
        // held one row at least, and at most as many as there are rowids up to the next row.
        if (!completa_) {
            const std::optional<qint64> seguinte =
                l != Leitura::Ausente ? std::optional<qint64>(bom) : achada;
            ++perdidas_.minimo;
            if (seguinte)
                perdidas_.maximo += std::max<qint64>(1, *seguinte - std::max<qint64>(depois, 0) - 1);
            else
                perdidas_.ilimitado = true;
        }
        return Trata(achada);
    }

    // Reads the row found ahead; nothing at the end of the table.
    std::optional<qint64> Trata(std::optional<qint64> rowid) {
        if (rowid && LeLinha(*rowid) == Leitura::Perdida)
            Perdeu();
        return rowid;
    }

    const db::Conexao& origem_;
    QString nome_;
    QString tabela_;
    QString sqlTudo_, sqlUma_, sqlProxima_;
    std::unique_ptr<db::Instrucao> inserir_;
    Contagem perdidas_;
    bool lidos_ = false;
    bool completa_ = false;
    std::vector<qint64> listadas_;
};

// Copies what the engine can still read of a damaged database into the new file `destinoArquivo`:
// the schema, then every table row by row, then the indexes.
Perdas CopiaLegivel(const db::Conexao& origem, const QString& destinoArquivo) {
    db::Conexao destino = db::Conexao::Criar(destinoArquivo, Config().senha_banco);
    const QList<QVariantList> objetos = origem.Linhas(
        QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT GLOB "
                       "'sqlite_*' ORDER BY CASE type WHEN 'table' THEN 0 ELSE 1 END, rowid"));
    Perdas perdas;
    db::Transacao transacao(destino);
    for (const QVariantList& o : objetos)
        if (o.at(0).toString() == QLatin1String("table"))
            destino.Executar(o.at(2).toString());
    for (const QVariantList& o : objetos) {
        if (o.at(0).toString() != QLatin1String("table"))
            continue;
        const QString nome = o.at(1).toString();
        CopiaTabela copia(origem, destino, nome);
        try {
            copia.Copiar();
        } catch (const FalhaGravacao& f) {
            throw f.erro;
        }
        const bool pessoas = nome.compare(QLatin1String("CLIENTES"), Qt::CaseInsensitive) == 0;
        (pessoas ? perdas.pessoas : perdas.outros).Soma(copia.Perdidas());
    }
    // Indexes (and anything else) once the rows are in: each is built in one pass.
    for (const QVariantList& o : objetos)
        if (o.at(0).toString() != QLatin1String("table"))
            destino.Executar(o.at(2).toString());
    transacao.Confirmar();
    destino.Fechar();
    return perdas;
}

// Compacts the file held by `uso` into the file `destino` (a fresh keyed database); a database
// that fails the engine's check is copied as far as it can be read. Returns what could not be read.
Perdas Compacta(const db::Uso_Exclusivo& uso, const QString& destino) {
    db::Conexao con = uso.Abrir(Config().senha_banco);
    const QString trabalho = destino + QStringLiteral(".novo");
    Remove(trabalho);
    // The connection may not create files (an open never makes a missing database): the work
    // file is made first, empty, then attached and keyed.
    {
        QFile vazio(trabalho);
        if (!vazio.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw db::ErroBanco(
                QStringLiteral("Não foi possível gravar %1: %2").arg(trabalho, vazio.errorString()));
    }
    con.Executar(QStringLiteral("ATTACH DATABASE ? AS novo KEY ?"), {trabalho, Config().senha_banco});
    con.Executar(QStringLiteral("PRAGMA novo.cipher_page_size = 4096"));
    // No connection but ours has the file open (the hold); the engine's own lock keeps it so for
    // anything that reaches the file without announcing itself.
    bool exportou = false;
    try {
        con.Executar(QStringLiteral("BEGIN EXCLUSIVE"));
        bool integro = false;
        try {
            integro =
                con.Valor(QStringLiteral("PRAGMA main.integrity_check")).toString() == QLatin1String("ok");
        } catch (const db::ErroBanco& e) {
            if (e.Ocupado())
                throw;
        }
        if (integro) {
            con.Valor(QStringLiteral("SELECT sqlcipher_export('novo')"));
            con.Confirmar();
            exportou = true;
        }
    } catch (const db::ErroBanco& e) {
        if (e.Ocupado()) {
            con.Fechar();
            Remove(trabalho);
            throw;
        }
    }
    if (con.EmTransacao())
        con.Desfazer();
    con.Executar(QStringLiteral("DETACH DATABASE novo"));
    Perdas perdas;
    if (!exportou) {
        // Each read runs on its own: after a damaged page the engine gives up the read it was in,
        // and the next one starts afresh.
        Remove(trabalho);
        perdas = CopiaLegivel(con, trabalho);
    }
    con.Fechar();
    // The new file must open as a database before it replaces anything.
    db::Conexao::Abrir(trabalho, Config().senha_banco).Fechar();
    Remove(destino);
    if (!QFile::rename(trabalho, destino))
        throw db::ErroBanco(QStringLiteral("Não foi possível gravar %1.").arg(destino));
    return perdas;
}

QString Numero(qint64 n) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n);
}

// "3 pessoas", "entre 2 e 40 pessoas", "pelo menos 1 pessoa".
QString Quantidade(const Contagem& c, const QString& singular, const QString& plural) {
    if (c.ilimitado)
        return QStringLiteral("pelo menos ") + Numero(c.minimo) + QLatin1Char(' ') +
               (c.minimo == 1 ? singular : plural);
    if (c.minimo == c.maximo)
        return Numero(c.minimo) + QLatin1Char(' ') + (c.minimo == 1 ? singular : plural);
    return QStringLiteral("entre ") + Numero(c.minimo) + QStringLiteral(" e ") + Numero(c.maximo) +
           QLatin1Char(' ') + plural;
}

// The end message of a repair: "Reparar-Terminado", then what could not be recovered and where
// the file as it was is kept.
QString Mensagem_Final(const Perdas& perdas, const QString& copia) {
    QString texto = QStringLiteral("Reparar-Terminado");
    if (perdas.pessoas.Nenhuma() && perdas.outros.Nenhuma())
        return texto;
    QStringList perdido;
    if (!perdas.pessoas.Nenhuma())
        perdido << Quantidade(perdas.pessoas, QStringLiteral("pessoa"), QStringLiteral("pessoas"));
    if (!perdas.outros.Nenhuma())
        perdido << Quantidade(perdas.outros, QStringLiteral("outro registro"),
                              QStringLiteral("outros registros"));
    return texto + QStringLiteral("\n\nO arquivo estava danificado. Não foi possível recuperar ") +
           perdido.join(QStringLiteral(" e ")) +
           QStringLiteral(".\nO arquivo como estava antes do reparo foi guardado em ") + copia +
           QLatin1Char('.');
}

}  // namespace

QString Nome_Copia_Reparo() {
    // The first repair's copy is "bk.bak"; later ones never replace it: "bk-002.bak", "bk-003.bak"...
    QString nome = Pasta_Dados + QStringLiteral("bk.bak");
    for (int contador = 2; Existe(nome); ++contador)
        nome = Pasta_Dados + QStringLiteral("bk-%1.bak").arg(contador, 3, 10, QLatin1Char('0'));
    return nome;
}

void Repara_Banco() {
    const QString caminho = Banco_Aberto ? Caminho_Banco : Banco_Danificado();
    if (caminho.isEmpty())
        return;
    if (Svc().Pergunta(QStringLiteral("Reparar Banco de Dados agora ?"), Botoes::SimNao, Resposta::Nao) !=
        Resposta::Sim)
        return;
    // A file the user may not write is said to be so (it is no other user's doing), and is left
    // as it was, open or not, with no copy made.
    if (!Gravavel(caminho)) {
        MsgBox(QStringLiteral("Não foi possivel Reparar o Banco de Dados - ") +
               db::ErroBanco::Texto_Somente_Leitura());
        return;
    }
    Ampulheta ampulheta;
    bool reaberto = false;
    Perdas perdas;
    QString copia;
    try {
        Fecha_Banco();
        // The repaired file replaces this one by a rename, which a program that has it open would
        // never notice: it would go on with the old file. So the file must be ours alone, from
        // the copy of it as it is to the replacement, or nothing is done.
        db::Uso_Exclusivo uso = db::Uso_Exclusivo::Tomar(caminho);
        // The file as it is, before anything touches it, under a name no earlier repair used.
        copia = Nome_Copia_Reparo();
        CopiaArquivo(caminho, copia);
        perdas = Compacta(uso, Pasta_Dados + kBk2);
        CopiaArquivo(Pasta_Dados + kBk2, caminho);
        uso.Liberar();
        reaberto = Abre_Banco(caminho);
    } catch (const std::exception&) {
        reaberto = false;
    }
    ampulheta.Restaura();
    if (reaberto) {
        MsgBox(Mensagem_Final(perdas, copia));
        return;
    }
    MsgBox(QStringLiteral(
        "Não foi possivel Reparar o Banco de Dados - possivelmente o programa está sendo utilizado por outro "
        "usuário"));
    if (!Banco_Aberto)
        Abre_Banco(caminho);
}

}  // namespace vestrel
