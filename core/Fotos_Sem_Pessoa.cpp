#include "core/Fotos_Sem_Pessoa.h"

#include "core/ArquivoSeguro.h"
#include "core/Arquivo_Guardado.h"
#include "core/Arquivo_Imagem.h"
#include "core/Pessoa.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "core/db/Uso_Exclusivo.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <limits>

namespace vestrel {
namespace {

const QString Sufixo_Anterior = QStringLiteral(".anterior-a-importacao");

// The numbers of the photo files `nomes` that people hold, read in one statement over their range.
QSet<qint64> Numeros_Com_Pessoa(const db::Conexao& banco, const QStringList& nomes) {
    qint64 menor = std::numeric_limits<qint64>::max();
    qint64 maior = std::numeric_limits<qint64>::min();
    for (const QString& nome : nomes) {
        qint64 numero = 0;
        int foto = 0;
        if (Le_Arquivo_Foto(nome, numero, foto)) {
            menor = std::min(menor, numero);
            maior = std::max(maior, numero);
        }
    }
    QSet<qint64> numeros;
    if (menor > maior)
        return numeros;
    for (const QVariantList& linha : banco.Linhas(
             QStringLiteral("SELECT numero FROM CLIENTES WHERE numero BETWEEN ? AND ?"), {menor, maior}))
        numeros.insert(linha.value(0).toLongLong());
    return numeros;
}

}  // namespace

QString Pasta_Fotos_Importando(const QString& pastaFotos) {
    return pastaFotos + QStringLiteral("/.importacao");
}

int Conclui_Fotos_Da_Pasta(const db::Conexao& banco, const QString& pastaFotos, const QString& pasta,
                           const QStringList& nomes, bool removerSemPessoa) {
    const QSet<qint64> comPessoa = Numeros_Com_Pessoa(banco, nomes);
    int concluidas = 0;
    for (const QString& nome : nomes) {
        qint64 numero = 0;
        int foto = 0;
        if (!Le_Arquivo_Foto(nome, numero, foto))
            continue;  // not one of ours
        const QString copia = pasta + QLatin1Char('/') + nome;
        if (comPessoa.contains(numero)) {
            const QString final = pastaFotos + QLatin1Char('/') + nome;
            // A photo already at the name was put there after the import: it is the newer one.
            if (!QFileInfo::exists(final) && QFile::rename(copia, final))
                ++concluidas;
            else
                QFile::remove(copia);
        } else if (removerSemPessoa) {
            QFile::remove(copia);
        }
    }
    return concluidas;
}

int Conclui_Fotos_Importadas(const db::Conexao& banco, const QString& pastaFotos, bool removerSemPessoa) {
    if (pastaFotos.isEmpty())
        return 0;
    const QString trabalho = Pasta_Fotos_Importando(pastaFotos);
    if (!QFileInfo(trabalho).isDir())
        return 0;
    const QStringList nomes = QDir(trabalho).entryList({QStringLiteral("*.jpg")}, QDir::Files | QDir::Hidden);
    const int concluidas = Conclui_Fotos_Da_Pasta(banco, pastaFotos, trabalho, nomes, removerSemPessoa);
    QDir().rmdir(trabalho);  // only when empty
    return concluidas;
}

void Conclui_Fotos_Abertura(const db::Conexao& banco, const QString& pastaFotos) {
    try {
        Conclui_Fotos_Importadas(banco, pastaFotos, false);
    } catch (const std::exception&) {
        // The register is held by another program: the next save or import finishes them.
    }
}

namespace {

// The files of `pasta` named by the photo rule (or an earlier version's copy of one) for a number
// from `primeiro` up. One pass over a folder that may hold tens of thousands of photos: the number
// before the "P" is read first, and only a name at a number from `primeiro` up is checked whole.
int Remove_Numeros_Novos(const QString& pasta, qint64 primeiro) {
    QStringList saem;
    QDirIterator it(pasta, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        const QString nome = it.fileName();
        const qsizetype p = nome.indexOf(QLatin1Char('P'));
        bool numero_ok = false;
        if (p < 5 || QStringView(nome).left(p).toLongLong(&numero_ok) < primeiro || !numero_ok)
            continue;
        QString foto = nome;
        if (foto.endsWith(Sufixo_Anterior))
            foto.chop(Sufixo_Anterior.size());
        qint64 numero = 0;
        int n = 0;
        if (Le_Arquivo_Foto(foto, numero, n))
            saem << nome;
    }
    const QDir dir(pasta);
    int removidas = 0;
    for (const QString& nome : saem)
        if (QFile::remove(dir.filePath(nome)))
            ++removidas;
    return removidas;
}

}  // namespace

QStringList Pastas_Fotos_Concluir(const QString& pastaFotos) {
    if (pastaFotos.isEmpty())
        return {};
    const QDir pasta(pastaFotos);
    QStringList pastas;
    for (const QString& nome : pasta.entryList({QStringLiteral(".importacao-concluir-*")},
                                               QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
        pastas << pasta.filePath(nome);
    return pastas;
}

int Prepara_Numeros_Novos(const db::Conexao& banco, const QString& pastaFotos, qint64 primeiro) {
    if (pastaFotos.isEmpty())
        return 0;
    Conclui_Fotos_Importadas(banco, pastaFotos, true);
    // The folders set aside to be finished first: a photo there at a number now given must not
    // take its name after the photo folder was cleared.
    int removidas = 0;
    for (const QString& pasta : Pastas_Fotos_Concluir(pastaFotos))
        removidas += Remove_Numeros_Novos(pasta, primeiro);
    return removidas + Remove_Numeros_Novos(pastaFotos, primeiro);
}

int Prepara_Numero_Novo(const QString& pastaFotos, qint64 numero) {
    if (pastaFotos.isEmpty())
        return 0;
    // Only the names that start with the number's own prefix are listed.
    const QStringList prefixo{QStringLiteral("%1P*").arg(numero, 5, 10, QLatin1Char('0'))};
    int removidas = 0;
    // The folders set aside to be finished first, the photo folder last (Prepara_Numeros_Novos).
    const QStringList pastas =
        Pastas_Fotos_Concluir(pastaFotos) + QStringList{Pasta_Fotos_Importando(pastaFotos), pastaFotos};
    for (const QString& caminho : pastas) {
        const QDir pasta(caminho);
        for (const QString& nome :
             pasta.entryList(prefixo, QDir::Files | QDir::Hidden | QDir::CaseSensitive)) {
            QString foto = nome;
            if (foto.endsWith(Sufixo_Anterior))
                foto.chop(Sufixo_Anterior.size());
            qint64 n = 0;
            int f = 0;
            if (Le_Arquivo_Foto(foto, n, f) && n == numero && QFile::remove(pasta.filePath(nome)))
                ++removidas;
        }
    }
    return removidas;
}

Fotos_Importadas::Fotos_Importadas(QString pastaFotos)
    : pasta_(std::move(pastaFotos)),
      trabalho_(pasta_.isEmpty() ? QString() : Pasta_Fotos_Importando(pasta_)) {}

Fotos_Importadas::~Fotos_Importadas() {
    Desfaz();
}

namespace {

// Copies a picture file byte for byte, opened by the picture reader's rules: a FIFO, a device or
// a file past the size limit is not copied (nor waited on). Returns the empty text, or why the
// copy failed as one Portuguese sentence (a full disk said as the other writers say it).
QString Copia_Arquivo_Imagem(const QString& origem, const QString& destino) {
    QFile entrada;
    QString erro;
    const Falha_Arquivo falha = Abre_Arquivo_Guardado(origem, Maior_Arquivo_Imagem, entrada, &erro);
    if (falha != Falha_Arquivo::Nenhuma)
        return Motivo_Falha_Arquivo(falha, erro);
    QFile saida(destino);
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Descricao_Falha_Gravacao(saida, destino);
    QByteArray bloco(64 * 1024, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const qint64 n = entrada.read(bloco.data(), bloco.size());
        if (n < 0)
            return Motivo_Falha_Arquivo(Falha_Arquivo::Ilegivel, entrada.errorString());
        if (n == 0)
            break;
        total += n;
        if (total > Maior_Arquivo_Imagem)
            return Motivo_Falha_Arquivo(Falha_Arquivo::Grande_Demais);
        if (saida.write(bloco.constData(), n) != n)
            return Descricao_Falha_Gravacao(saida, destino);
    }
    if (!saida.flush())
        return Descricao_Falha_Gravacao(saida, destino);
    return {};
}

}  // namespace

bool Fotos_Importadas::Copia(const QString& origem, qint64 numero, int foto, QString* erro) {
    const QString nome = Arquivo_Foto(numero, foto);
    const QString copia = trabalho_ + QLatin1Char('/') + nome;
    const QString final = pasta_ + QLatin1Char('/') + nome;
    // The reason follows the sentence, as every writer gives it.
    const auto falha = [&](const QString& motivo) {
        if (erro)
            *erro =
                QStringLiteral("Não foi possível copiar a foto %1 para %2. %3").arg(origem, final, motivo);
        return false;
    };
    if (trabalho_.isEmpty())
        return falha(QStringLiteral("Nenhuma pasta de fotos foi informada."));
    QFile::remove(copia);  // the same photo twice in one line: the last one stands
    if (!QDir().mkpath(trabalho_))
        return falha(QStringLiteral("Não foi possível criar a pasta %1.").arg(trabalho_));
    const QString motivo = Copia_Arquivo_Imagem(origem, copia);
    if (!motivo.isEmpty()) {
        QFile::remove(copia);
        return falha(motivo);
    }
    copiadas_.append({copia, final});
    return true;
}

QStringList Fotos_Importadas::Conclui() {
    QStringList falhas;
    for (const auto& [copia, final] : copiadas_) {
        if (!QFileInfo::exists(copia))
            continue;  // another program finished it already
        // Renamed over whatever stands at the name, in one step.
        if (::rename(QFile::encodeName(copia).constData(), QFile::encodeName(final).constData()) != 0)
            falhas << QStringLiteral("Não foi possível gravar a foto %1.").arg(final);
    }
    copiadas_.clear();
    if (!trabalho_.isEmpty())
        QDir().rmdir(trabalho_);
    return falhas;
}

void Fotos_Importadas::Desfaz() {
    for (const auto& [copia, final] : copiadas_)
        QFile::remove(copia);
    copiadas_.clear();
    if (!trabalho_.isEmpty())
        QDir().rmdir(trabalho_);
}

}  // namespace vestrel
