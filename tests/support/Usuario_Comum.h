#pragma once
// Steps a test runs as an ordinary user, where file permissions bind (they do not bind root), and
// a folder such a user owns: for tests of files the user may not write.

#include "core/db/ErroBanco.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <string>

namespace vestrel::teste {

// The ordinary user a test run by root drops to ("nobody" on Debian).
constexpr uid_t kUsuarioComum = 65534;
constexpr gid_t kGrupoComum = 65534;

// Runs `passos` as an ordinary user, in a child process that drops the superuser's rights when the
// tests run as root (file permissions do not bind root). Returns the child's exit code: 90 when
// the rights could not be dropped, 91 when a database error escaped.
inline int ComoUsuarioComum(const std::function<int()>& passos) {
    const pid_t filho = fork();
    if (filho == 0) {
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(kGrupoComum) != 0 || setuid(kUsuarioComum) != 0))
            _exit(90);
        int r = 91;
        try {
            r = passos();
        } catch (const db::ErroBanco& e) {
            fprintf(stderr, "%s\n", qPrintable(e.Descricao()));
        }
        _exit(r);
    }
    int estado = 0;
    waitpid(filho, &estado, 0);
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : 99;
}

// A folder of the test's own that the ordinary user owns and can reach, removed at the end. Run
// by an ordinary user, it is a sub-folder of the test's folder. Run by root, the temporary folder
// the tests were given may be closed to others (and folders above it are not the test's to open),
// so it is made in the first of the system's shared temporary folders the ordinary user can reach.
class Pasta_Usuario_Comum {
public:
    explicit Pasta_Usuario_Comum(const QString& pasta_teste) {
        QStringList bases = {pasta_teste};
        if (geteuid() == 0)
            bases = {QStringLiteral("/tmp"), QStringLiteral("/var/tmp"), QStringLiteral("/dev/shm")};
        for (const QString& base : bases) {
            const QByteArray b = QFile::encodeName(base);
            const int alcanca = ComoUsuarioComum([&] { return access(b.constData(), X_OK) == 0 ? 0 : 1; });
            if (alcanca == 90) {
                motivo_ = "cannot run as an ordinary user: dropping the superuser's rights was refused";
                return;
            }
            if (alcanca != 0)
                continue;
            QByteArray modelo = b + "/vestrel-usuario-comum-XXXXXX";
            if (!mkdtemp(modelo.data()))
                continue;
            caminho_ = QFile::decodeName(modelo);
            if (geteuid() == 0 && chown(modelo.constData(), kUsuarioComum, kGrupoComum) != 0) {
                QDir(caminho_).removeRecursively();
                caminho_.clear();
                continue;
            }
            Modo(0755);
            return;
        }
        motivo_ = "no temporary folder an ordinary user can reach";
    }
    ~Pasta_Usuario_Comum() {
        if (!caminho_.isEmpty()) {
            Modo(0755);
            QDir(caminho_).removeRecursively();
        }
    }
    Pasta_Usuario_Comum(const Pasta_Usuario_Comum&) = delete;
    Pasta_Usuario_Comum& operator=(const Pasta_Usuario_Comum&) = delete;

    const QString& Caminho() const { return caminho_; }
    const std::string& Motivo() const { return motivo_; }  // why there is none
    void Modo(mode_t modo) const { chmod(QFile::encodeName(caminho_).constData(), modo); }

private:
    QString caminho_;
    std::string motivo_;
};

}  // namespace vestrel::teste
