#include "core/Conclusao_Fotos.h"

#include "core/Fotos_Sem_Pessoa.h"
#include "core/db/Uso_Exclusivo.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>

namespace vestrel {
namespace {

// A folder locked for this holder alone, without waiting; -1 when another holds it. A file
// system without advisory locks cannot tell: the folder is taken.
int Trava_Pasta(const QString& pasta) {
    int fd = -1;
    do {
        fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

bool Reserva_Importacao_Interrompida(const QString& caminhoBanco, const QString& pastaFotos) {
    if (pastaFotos.isEmpty())
        return false;
    const QString trabalho = Pasta_Fotos_Importando(pastaFotos);
    if (!QFileInfo(trabalho).isDir())
        return false;
    try {
        // Every connection, of either program, holds the file shared while open: taken here for
        // this one alone, no import is running anywhere, and none begins before it is let go.
        const db::Uso_Exclusivo uso = db::Uso_Exclusivo::Tomar(caminhoBanco);
        const QString reservada = pastaFotos + QStringLiteral("/.importacao-concluir-") +
                                  QUuid::createUuid().toString(QUuid::Id128);
        return ::rename(QFile::encodeName(trabalho).constData(), QFile::encodeName(reservada).constData()) ==
               0;
    } catch (const std::exception&) {
        // In use elsewhere (an import may be running), or not a file that can be opened.
        return false;
    }
}

Conclusao_Fotos::~Conclusao_Fotos() {
    Liberar();
}

Conclusao_Fotos::Conclusao_Fotos(Conclusao_Fotos&& outra) noexcept
    : pastaFotos_(std::move(outra.pastaFotos_)),
      pasta_(std::move(outra.pasta_)),
      nomes_(std::move(outra.nomes_)),
      feitas_(std::exchange(outra.feitas_, 0)),
      nomeadas_(std::exchange(outra.nomeadas_, 0)),
      trava_(std::exchange(outra.trava_, -1)) {}

Conclusao_Fotos& Conclusao_Fotos::operator=(Conclusao_Fotos&& outra) noexcept {
    if (this != &outra) {
        Liberar();
        pastaFotos_ = std::move(outra.pastaFotos_);
        pasta_ = std::move(outra.pasta_);
        nomes_ = std::move(outra.nomes_);
        feitas_ = std::exchange(outra.feitas_, 0);
        nomeadas_ = std::exchange(outra.nomeadas_, 0);
        trava_ = std::exchange(outra.trava_, -1);
    }
    return *this;
}

Conclusao_Fotos Conclusao_Fotos::Tomar(const QString& pastaFotos) {
    Conclusao_Fotos conclusao;
    for (const QString& pasta : Pastas_Fotos_Concluir(pastaFotos)) {
        const int fd = Trava_Pasta(pasta);
        if (fd < 0)
            continue;  // another program is finishing it
        const QStringList nomes =
            QDir(pasta).entryList({QStringLiteral("*.jpg")}, QDir::Files | QDir::Hidden);
        if (nomes.isEmpty()) {
            // Nothing of ours left: only a file put there by hand keeps the folder.
            QDir().rmdir(pasta);
            ::close(fd);
            continue;
        }
        conclusao.trava_ = fd;
        conclusao.pastaFotos_ = pastaFotos;
        conclusao.pasta_ = pasta;
        conclusao.nomes_ = nomes;
        break;
    }
    return conclusao;
}

bool Conclusao_Fotos::Passo(const db::Conexao& banco, int maximo) {
    if (!Tomada())
        return false;
    const int parte = std::min(Total() - feitas_, std::max(1, maximo));
    nomeadas_ += Conclui_Fotos_Da_Pasta(banco, pastaFotos_, pasta_, nomes_.mid(feitas_, parte), true);
    feitas_ += parte;
    if (feitas_ < Total())
        return true;
    QDir().rmdir(pasta_);  // only when empty
    Liberar();
    return false;
}

void Conclusao_Fotos::Liberar() {
    if (trava_ >= 0)
        ::close(trava_);
    trava_ = -1;
}

}  // namespace vestrel
