#include "core/Fotos_Pessoa.h"

#include "core/ArquivoSeguro.h"
#include "core/Imagens.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vestrel {
namespace {

Resultado_Foto Falha(const QString& erro) {
    Resultado_Foto r;
    r.estado = Resultado_Foto::Estado::Falhou;
    r.erro = erro;
    return r;
}

Resultado_Foto Gravada(const QImage& imagem) {
    Resultado_Foto r;
    r.estado = Resultado_Foto::Estado::Gravada;
    r.imagem = imagem;
    return r;
}

QString Falha_Gravacao(const QString& caminho, const QString& motivo) {
    return QStringLiteral("Não foi possível gravar a foto %1.\n%2").arg(caminho, motivo);
}

enum class Leitura { Lida, Nao_E_Foto, Falhou };

// Reads a picture file the user chose. Only a regular file of at most Maior_Arquivo_Foto bytes
// is read: a FIFO would hold the window until another program opened it, and a device such as
// /dev/zero never ends. The file is opened without waiting and checked again on what was
// opened, so a file swapped for a FIFO after the first look is refused all the same.
Leitura Le_Arquivo_Escolhido(const QString& caminho, QByteArray& bytes) {
    const QFileInfo info(caminho);
    if (!info.exists())
        return Leitura::Falhou;
    if (!info.isFile() || info.size() > Maior_Arquivo_Foto)
        return Leitura::Nao_E_Foto;
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Leitura::Falhou;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > Maior_Arquivo_Foto) {
        ::close(fd);
        return Leitura::Nao_E_Foto;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    QFile arquivo;
    if (!arquivo.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Leitura::Falhou;
    }
    bytes = arquivo.read(Maior_Arquivo_Foto + 1);
    if (arquivo.error() != QFileDevice::NoError)
        return Leitura::Falhou;
    return bytes.size() > Maior_Arquivo_Foto ? Leitura::Nao_E_Foto : Leitura::Lida;  // grew meanwhile
}

}  // namespace

QImage Le_Foto(const QString& caminho) {
    if (!QFileInfo(caminho).isFile())
        return QImage();
    QImageReader leitor(caminho);
    leitor.setDecideFormatFromContent(true);
    return leitor.read();
}

Resultado_Foto Foto_de_Arquivo(const QString& escolhido, const QString& caminhoFoto,
                               const Corte_Arquivo& corte) {
    const QString naoEImagem =
        QStringLiteral("O arquivo %1 não é uma imagem que o programa consiga ler.").arg(escolhido);
    QByteArray bytes;
    switch (Le_Arquivo_Escolhido(escolhido, bytes)) {
        case Leitura::Lida:
            break;
        case Leitura::Nao_E_Foto:
            return Falha(naoEImagem);
        case Leitura::Falhou:
            return Falha(QStringLiteral("Não foi possível ler o arquivo %1.").arg(escolhido));
    }
    QImage imagem;
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader leitor(&buffer);
        leitor.setDecideFormatFromContent(true);
        imagem = leitor.read();
    }
    if (imagem.isNull())
        return Falha(naoEImagem);

    // The photo itself was chosen: it stays as it is.
    const QString canonicoEscolhido = QFileInfo(escolhido).canonicalFilePath();
    if (!canonicoEscolhido.isEmpty() && canonicoEscolhido == QFileInfo(caminhoFoto).canonicalFilePath()) {
        Resultado_Foto r;
        r.estado = Resultado_Foto::Estado::Mesmo_Arquivo;
        r.imagem = imagem;
        return r;
    }

    QString erro;
    if (corte.autocortar == 1) {
        const QImage cortada = Corta_Foto(imagem, corte.x, corte.y, corte.largura, corte.altura);
        if (cortada.isNull())
            return Falha(
                QStringLiteral("O recorte das fotos tem largura ou altura zero; a foto não foi gravada."));
        if (!Grava_Jpeg(cortada, caminhoFoto, &erro, true))
            return Falha(erro);
        return Gravada(cortada);
    }
    if (!Grava_Arquivo_Seguro(caminhoFoto, bytes, &erro))
        return Falha(Falha_Gravacao(caminhoFoto, erro));
    return Gravada(imagem);
}

QPoint Origem_Corte_WebCam(const QSize& quadro, const QSize& corte) {
    // Integer halving drops the fraction, towards zero, as the old integer division did.
    return QPoint((quadro.width() + 4 - corte.width()) / 2, (quadro.height() + 4 - corte.height()) / 2);
}

Resultado_Foto Foto_da_WebCam(const QImage& quadro, const QString& arquivoQuadro, const QString& caminhoFoto,
                              bool quadroInteiro, const QSize& corte) {
    if (quadro.isNull())
        return Falha(QStringLiteral("A câmera não entregou nenhuma imagem."));
    QByteArray bmp;
    {
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        if (!quadro.save(&buffer, "BMP"))
            return Falha(QStringLiteral("Não foi possível converter a imagem da câmera."));
    }
    QString erro;
    if (!Grava_Arquivo_Seguro(arquivoQuadro, bmp, &erro))
        return Falha(
            QStringLiteral("Não foi possível gravar a imagem da câmera em %1: %2").arg(arquivoQuadro, erro));

    if (quadroInteiro) {
        if (!Grava_Arquivo_Seguro(caminhoFoto, bmp, &erro))
            return Falha(Falha_Gravacao(caminhoFoto, erro));
        return Gravada(quadro);
    }
    const QPoint origem = Origem_Corte_WebCam(quadro.size(), corte);
    const QImage cortada = Corta_Foto(quadro, origem.x(), origem.y(), corte.width(), corte.height());
    if (cortada.isNull())
        return Falha(QStringLiteral(
            "O tamanho da janela da WebCam tem largura ou altura zero; a foto não foi gravada."));
    if (!Grava_Jpeg(cortada, caminhoFoto, &erro, true))
        return Falha(erro);
    return Gravada(cortada);
}

bool Exclui_Foto(const QString& caminhoFoto, QString* erro) {
    if (erro)
        erro->clear();
    QFile arquivo(caminhoFoto);
    if (!QFileInfo(caminhoFoto).isFile())
        return false;
    if (!arquivo.remove()) {
        if (erro)
            *erro = QStringLiteral(
                        "Não foi possível excluir a foto %1. Verifique se ela não está aberta em "
                        "outro programa e se a pasta permite alterações.")
                        .arg(caminhoFoto);
        return false;
    }
    return true;
}

}  // namespace vestrel
