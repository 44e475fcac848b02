#include "core/Arquivo_Imagem.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>

namespace vestrel {

Falha_Imagem Abre_Arquivo_Imagem(const QString& caminho, QFile& arquivo) {
    if (caminho.isEmpty())
        return Falha_Imagem::Ausente;
    const QFileInfo info(caminho);
    if (!info.exists())
        return Falha_Imagem::Ausente;
    if (!info.isFile() || info.size() > Maior_Arquivo_Imagem)
        return Falha_Imagem::Nao_E_Imagem;
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? Falha_Imagem::Ausente : Falha_Imagem::Ilegivel;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > Maior_Arquivo_Imagem) {
        ::close(fd);
        return Falha_Imagem::Nao_E_Imagem;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!arquivo.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Falha_Imagem::Ilegivel;
    }
    return Falha_Imagem::Nenhuma;
}

Falha_Imagem Le_Bytes_Imagem(const QString& caminho, QByteArray& bytes) {
    bytes.clear();
    QFile arquivo;
    const Falha_Imagem falha = Abre_Arquivo_Imagem(caminho, arquivo);
    if (falha != Falha_Imagem::Nenhuma)
        return falha;
    // Room for the file as it is now and one byte more, grown should it grow meanwhile: asking
    // for the whole bound at once would take (and give back) 100 MiB for every photo read.
    QByteArray lidos(qsizetype(std::clamp<qint64>(arquivo.size(), 0, Maior_Arquivo_Imagem) + 1),
                     Qt::Uninitialized);
    qsizetype total = 0;
    for (;;) {
        if (total == lidos.size()) {
            if (total > Maior_Arquivo_Imagem)
                return Falha_Imagem::Nao_E_Imagem;  // grew meanwhile
            lidos.resize(qsizetype(std::min<qint64>(Maior_Arquivo_Imagem + 1, qint64(total) * 2)));
        }
        const qint64 n = arquivo.read(lidos.data() + total, lidos.size() - total);
        if (n < 0 || arquivo.error() != QFileDevice::NoError)
            return Falha_Imagem::Ilegivel;
        if (n == 0)
            break;
        total += qsizetype(n);
    }
    lidos.truncate(total);
    bytes = std::move(lidos);
    return Falha_Imagem::Nenhuma;
}

QImage Decodifica_Imagem(const QByteArray& bytes, int limiteMB) {
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader leitor(&buffer);
    leitor.setDecideFormatFromContent(true);
    leitor.setAutoTransform(true);
    if (limiteMB > 0)
        leitor.setAllocationLimit(limiteMB);
    QImage imagem = leitor.read();
    if (imagem.width() < 1 || imagem.height() < 1)
        return {};
    return imagem;
}

Imagem_Arquivo Le_Arquivo_Imagem(const QString& caminho, int limiteMB) {
    Imagem_Arquivo r;
    r.falha = Le_Bytes_Imagem(caminho, r.bytes);
    if (r.falha != Falha_Imagem::Nenhuma)
        return r;
    r.imagem = Decodifica_Imagem(r.bytes, limiteMB);
    if (r.imagem.isNull())
        r.falha = Falha_Imagem::Nao_E_Imagem;
    return r;
}

}  // namespace vestrel
