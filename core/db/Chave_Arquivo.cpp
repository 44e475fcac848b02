#include "core/db/Interno.h"

#include <openssl/evp.h>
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

// The salt of the file: read through `fd` (the file this connection holds) when there is one.
bool LeSal(int fd, const QString& caminho, unsigned char* sal) {
    if (fd < 0) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) && f.read(reinterpret_cast<char*>(sal), kSal) == kSal;
    }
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
    if (!LeSal(fd, caminho, sal))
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
