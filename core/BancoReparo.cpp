// Repair and compaction of the open person database.

#include "core/ArquivoSeguro.h"
#include "core/Banco.h"
#include "core/BancoAmpulheta.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Servicos.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <limits>

namespace vestrel {

namespace {

const QString kBkBak = QStringLiteral("bk.bak");
const QString kBk2 = QStringLiteral("bk_2.dbk");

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

// Copies what the engine can still read of a damaged database into `novo`, table by table,
// each one as far as its rows can be read.
void CopiaLegivel(const db::Conexao& origem, const QString& destinoArquivo) {
    db::Conexao destino = db::Conexao::Criar(destinoArquivo, Config().senha_banco);
    const QList<QVariantList> objetos = origem.Linhas(
        QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT GLOB "
                       "'sqlite_*' ORDER BY CASE type WHEN 'table' THEN 0 ELSE 1 END, rowid"));
    db::Transacao transacao(destino);
    for (const QVariantList& o : objetos)
        destino.Executar(o.at(2).toString());
    for (const QVariantList& o : objetos) {
        if (o.at(0).toString() != QLatin1String("table"))
            continue;
        const QString tabela = db::Identificador(o.at(1).toString());
        const int colunas = origem.Campos(o.at(1).toString()).size();
        QStringList marcas;
        for (int i = 0; i < colunas; ++i)
            marcas << QStringLiteral("?");
        const QString inserir =
            QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(tabela, marcas.join(QLatin1Char(',')));
        // Read in slices by rowid so a damaged page ends one slice, not the whole table.
        qint64 ultimo = std::numeric_limits<qint64>::min();
        for (;;) {
            QList<QVariantList> linhas;
            try {
                linhas = origem.Linhas(
                    QStringLiteral("SELECT rowid, * FROM %1 WHERE rowid > ? ORDER BY rowid LIMIT 500")
                        .arg(tabela),
                    {ultimo});
            } catch (const db::ErroBanco& e) {
                if (e.Ocupado())
                    throw;
                break;  // a damaged page: the rest of this table cannot be read
            }
            if (linhas.isEmpty())
                break;
            for (QVariantList& l : linhas) {
                ultimo = l.takeFirst().toLongLong();
                destino.Executar(inserir, l);
            }
        }
    }
    transacao.Confirmar();
    destino.Fechar();
}

// Compacts `origem` into the file `destino` (a fresh keyed database).
void Compacta(const QString& origem, const QString& destino) {
    db::Conexao con = db::Conexao::Abrir(origem, Config().senha_banco);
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
    // The file is ours alone for the check and the export: a program that is using it makes the
    // repair fail (after the busy timeout) instead of losing its changes.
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
    if (!exportou) {
        // A database that fails the check is still saved as far as the engine can read it.
        Remove(trabalho);
        CopiaLegivel(con, trabalho);
    }
    con.Fechar();
    // The new file must open as a database before it replaces anything.
    db::Conexao::Abrir(trabalho, Config().senha_banco).Fechar();
    Remove(destino);
    if (!QFile::rename(trabalho, destino))
        throw db::ErroBanco(QStringLiteral("Não foi possível gravar %1.").arg(destino));
}

}  // namespace

void Repara_Banco() {
    if (Svc().Pergunta(QStringLiteral("Reparar Banco de Dados agora ?"), Botoes::SimNao, Resposta::Nao) !=
        Resposta::Sim)
        return;
    const QString caminho = Caminho_Banco;
    Ampulheta ampulheta;
    bool reaberto = false;
    try {
        Fecha_Banco();
        // The file as it is, before anything touches it.
        CopiaArquivo(caminho, Pasta_Dados + kBkBak);
        Compacta(caminho, Pasta_Dados + kBk2);
        CopiaArquivo(Pasta_Dados + kBk2, caminho);
        reaberto = Abre_Banco(caminho);
    } catch (const std::exception&) {
        reaberto = false;
    }
    ampulheta.Restaura();
    if (reaberto) {
        MsgBox(QStringLiteral("Reparar-Terminado"));
        return;
    }
    MsgBox(QStringLiteral(
        "Não foi possivel Reparar o Banco de Dados - possivelmente o programa está sendo utilizado por outro "
        "usuário"));
    if (!Banco_Aberto)
        Abre_Banco(caminho);
}

}  // namespace vestrel
