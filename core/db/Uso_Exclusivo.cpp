#include "core/db/Uso_Exclusivo.h"

#include "core/db/Interno.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <utility>

namespace vestrel::db {

namespace detalhe {

namespace {

constexpr int kOcupado = 5;     // the engine's SQLITE_BUSY: "in use by another program"
constexpr int kSemAcesso = 14;  // the engine's SQLITE_CANTOPEN

// Opens the file to hold its lock, without ever waiting: a FIFO (or a symlink to one) named as a
// register would hold a plain open until another program opened its other end. What was opened is
// looked at on the descriptor itself, so a path swapped for a FIFO, a device or a folder after any
// earlier look is refused all the same.
int AbreParaTravar(const QString& caminho) {
    const QByteArray nome = QFile::encodeName(caminho);
    int fd = -1;
    do {
        fd = ::open(nome.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int erro = errno;
        if (erro == ENXIO)  // a socket
            throw ErroBanco(QStringLiteral("not a regular file"), ErroBanco::kNaoEArquivo);
        throw ErroBanco(QStringLiteral("unable to open database file: %1")
                            .arg(QString::fromLocal8Bit(std::strerror(erro))),
                        kSemAcesso);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int erro = errno;
        ::close(fd);
        throw ErroBanco(QStringLiteral("unable to open database file: %1")
                            .arg(QString::fromLocal8Bit(std::strerror(erro))),
                        kSemAcesso);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        throw ErroBanco(QStringLiteral("not a regular file"), ErroBanco::kNaoEArquivo);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// flock without waiting; 0, or errno.
int Trava(int fd, int modo) {
    int rc = 0;
    do {
        rc = ::flock(fd, modo | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
}

}  // namespace

int TravaCompartilhada(const QString& caminho) {
    const int fd = AbreParaTravar(caminho);
    const int erro = Trava(fd, LOCK_SH);
    if (erro == 0)
        return fd;
    ::close(fd);
    if (erro == EWOULDBLOCK)
        throw ErroBanco(QStringLiteral("database file is held by another program for itself alone"),
                        kOcupado);
    // A file system without advisory locks: the connection works, unannounced.
    return -1;
}

bool MesmoArquivo(int fd, const QString& caminho) {
    if (fd < 0)
        return true;
    struct stat travado {};
    struct stat nome {};
    return ::fstat(fd, &travado) == 0 && ::stat(QFile::encodeName(caminho).constData(), &nome) == 0 &&
           travado.st_dev == nome.st_dev && travado.st_ino == nome.st_ino;
}

void SoltaTrava(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

}  // namespace detalhe

Uso_Exclusivo::~Uso_Exclusivo() {
    Liberar();
}

Uso_Exclusivo::Uso_Exclusivo(Uso_Exclusivo&& outro) noexcept
    : arquivo_(std::exchange(outro.arquivo_, -1)), caminho_(std::move(outro.caminho_)) {}

Uso_Exclusivo& Uso_Exclusivo::operator=(Uso_Exclusivo&& outro) noexcept {
    if (this != &outro) {
        Liberar();
        arquivo_ = std::exchange(outro.arquivo_, -1);
        caminho_ = std::move(outro.caminho_);
    }
    return *this;
}

Uso_Exclusivo Uso_Exclusivo::Tomar(const QString& caminho) {
    Uso_Exclusivo uso;
    uso.arquivo_ = detalhe::AbreParaTravar(caminho);
    uso.caminho_ = caminho;
    const int erro = detalhe::Trava(uso.arquivo_, LOCK_EX);
    if (erro == EWOULDBLOCK)
        throw ErroBanco(QStringLiteral("database file is open in another connection or program"),
                        detalhe::kOcupado);
    // Any other failure is a file system without advisory locks: no program can announce its
    // use there, so there is nothing to wait for.
    return uso;
}

Conexao Uso_Exclusivo::Abrir(const QString& senha) const {
    if (!Tomado())
        throw ErroBanco(QStringLiteral("O arquivo do banco de dados não está reservado."));
    return Conexao::AbrirSemTrava(caminho_, senha);
}

void Uso_Exclusivo::Liberar() {
    detalhe::SoltaTrava(arquivo_);
    caminho_.clear();
}

}  // namespace vestrel::db
