#include "core/db/Interno.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <cerrno>
#include <cstring>

namespace vestrel::db::detalhe {

namespace {

// The file format (SQLCipher 3.4's defaults): the first 16 bytes of the file are the salt, and
// the 256-bit key is the password stretched over it by PBKDF2 with HMAC-SHA1, 64,000 rounds.
constexpr int kSal = 16;
constexpr int kChave = 32;
constexpr int kRodadas = 64000;

// The salt of the file, read through `fd`.
bool LeSal(int fd, unsigned char* sal) {
    int lidos = 0;
    while (lidos < kSal) {
        const ssize_t n = ::pread(fd, sal + lidos, static_cast<size_t>(kSal - lidos), lidos);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        lidos += static_cast<int>(n);
    }
    return true;
}

// The salt of the file by its name (a file system without advisory locks, where the connection
// holds no descriptor): opened without waiting, and only a regular file, as the lock's open does.
bool LeSalDoNome(const QString& caminho, unsigned char* sal) {
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    const bool lido = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && LeSal(fd, sal);
    ::close(fd);
    return lido;
}

}  // namespace

QByteArray ChaveDoArquivo(int fd, const QString& caminho, const QString& senha) {
    const QByteArray frase = senha.toUtf8();
    // An empty password keys nothing, and a password written as a key (x'...') is the engine's
    // own to read: both go to it as they are.
    if (frase.isEmpty() || frase.startsWith("x'") || frase.startsWith("X'"))
        return frase;
    unsigned char sal[kSal];
    // A file without a salt yet (new or empty): the engine makes one when it first writes, and
    // stretches the password then.
    if (!(fd < 0 ? LeSalDoNome(caminho, sal) : LeSal(fd, sal)))
        return frase;
    unsigned char chave[kChave];
    if (PKCS5_PBKDF2_HMAC_SHA1(frase.constData(), static_cast<int>(frase.size()), sal, kSal, kRodadas, kChave,
                               chave) != 1)
        return frase;
    // The engine's raw form: x' then the key and the salt in hexadecimal, then '.
    const QByteArray r =
        "x'" + QByteArray::fromRawData(reinterpret_cast<const char*>(chave), kChave).toHex().toUpper() +
        QByteArray::fromRawData(reinterpret_cast<const char*>(sal), kSal).toHex().toUpper() + "'";
    std::memset(chave, 0, sizeof chave);
    return r;
}

}  // namespace vestrel::db::detalhe
