/*
 * Reads a path given by the user only when it names a regular file within a size bound.
 * Examina_Arquivo_Guardado takes the first look by path. Abre_Arquivo_Guardado repeats that look,
 * opens without blocking, checks type and size again with fstat on the opened descriptor, and
 * hands the descriptor to a QFile. Le_Arquivo_Guardado reads through that open into a growing
 * buffer, and Motivo_Falha_Arquivo turns any outcome into a sentence for the user.
 */
#include "core/Arquivo_Guardado.h"

#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>

namespace vestrel {

namespace {

// Writes the system's text for the code only when the caller asked for it.
void Define_Erro(QString* erro, int codigo) {
    if (erro)
        *erro = qt_error_string(codigo);
}

}  // namespace

Falha_Arquivo Examina_Arquivo_Guardado(const QString& caminho) {
    if (caminho.isEmpty())
        return Falha_Arquivo::Ausente;
    const QFileInfo info(caminho);
    if (!info.exists())
        return Falha_Arquivo::Ausente;
    if (!info.isFile())
        return Falha_Arquivo::Nao_E_Arquivo;
    return Falha_Arquivo::Nenhuma;
}

Falha_Arquivo Abre_Arquivo_Guardado(const QString& caminho, qint64 limite, QFile& arquivo, QString* erro) {
    if (const Falha_Arquivo falha = Examina_Arquivo_Guardado(caminho); falha != Falha_Arquivo::Nenhuma)
        return falha;
    // The size is checked by path first, so a file already too big is refused without being
    // opened.
    if (QFileInfo(caminho).size() > limite)
        return Falha_Arquivo::Grande_Demais;
    // Without waiting: a FIFO put in its place meanwhile opens at once and is refused below.
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // errno is saved before any other call. ENOENT here means the file vanished between the
        // look and the open.
        const int codigo = errno;
        if (codigo == ENOENT)
            return Falha_Arquivo::Ausente;
        Define_Erro(erro, codigo);
        return Falha_Arquivo::Ilegivel;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        Define_Erro(erro, errno);
        ::close(fd);
        return Falha_Arquivo::Ilegivel;
    }
    // The descriptor's own type and size decide, whatever stood at the path a moment before.
    if (!S_ISREG(st.st_mode) || st.st_size > limite) {
        ::close(fd);
        return S_ISREG(st.st_mode) ? Falha_Arquivo::Grande_Demais : Falha_Arquivo::Nao_E_Arquivo;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // With AutoCloseHandle the QFile closes the descriptor itself. If the QFile fails to open, it
    // is closed here instead.
    if (!arquivo.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (erro)
            *erro = arquivo.errorString();
        return Falha_Arquivo::Ilegivel;
    }
    return Falha_Arquivo::Nenhuma;
}

Falha_Arquivo Le_Arquivo_Guardado(const QString& caminho, qint64 limite, QByteArray& bytes, QString* erro) {
    bytes.clear();
    QFile arquivo;
    const Falha_Arquivo falha = Abre_Arquivo_Guardado(caminho, limite, arquivo, erro);
    if (falha != Falha_Arquivo::Nenhuma)
        return falha;
    // Room for the file as it is now and one byte more, grown should it grow meanwhile: asking
    // for the whole bound at once would take (and give back) that much for every file read.
    QByteArray lidos(qsizetype(std::clamp<qint64>(arquivo.size(), 0, limite) + 1), Qt::Uninitialized);
    qsizetype total = 0;
    for (;;) {
        if (total == lidos.size()) {
            if (total > limite)
                return Falha_Arquivo::Grande_Demais;  // grew meanwhile
            lidos.resize(qsizetype(std::min<qint64>(limite + 1, qint64(total) * 2)));
        }
        const qint64 n = arquivo.read(lidos.data() + total, lidos.size() - total);
        // A short count together with a device error is treated as a failed read, not as the end
        // of the file.
        if (n < 0 || arquivo.error() != QFileDevice::NoError) {
            if (erro)
                *erro = arquivo.errorString();
            return Falha_Arquivo::Ilegivel;
        }
        if (n == 0)
            break;
        total += qsizetype(n);
    }
    lidos.truncate(total);
    bytes = std::move(lidos);
    return Falha_Arquivo::Nenhuma;
}

QString Motivo_Falha_Arquivo(Falha_Arquivo falha, const QString& erro) {
    switch (falha) {
        case Falha_Arquivo::Nenhuma:
            return {};
        case Falha_Arquivo::Ausente:
            return QStringLiteral("O arquivo não existe.");
        case Falha_Arquivo::Nao_E_Arquivo:
            return QStringLiteral(
                "O caminho não é de um arquivo comum (é uma pasta, um dispositivo ou uma fila).");
        case Falha_Arquivo::Grande_Demais:
            return QStringLiteral("Arquivo grande demais.");
        case Falha_Arquivo::Ilegivel:
            break;
    }
    // For Ilegivel, the reader's own text is used when one was given.
    return erro.isEmpty() ? QStringLiteral("Não foi possível ler o arquivo.") : erro;
}

}  // namespace vestrel
