/*
 * Turns a chosen image file or a camera frame into the person's photo file. The result is a
 * Resultado_Foto that carries a state, the image to show and, on failure, a Portuguese message.
 * Files are read through Le_Arquivo_Imagem and cut with Corta_Foto. Output is written with
 * Grava_Jpeg, or with Grava_Arquivo_Seguro when the bytes are kept unchanged.
 */
#include "core/Fotos_Pessoa.h"

#include "core/ArquivoSeguro.h"
#include "core/Arquivo_Imagem.h"
#include "core/Imagens.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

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

}  // namespace

QImage Le_Foto(const QString& caminho) {
    return Le_Arquivo_Imagem(caminho).imagem;
}

// Steps run in order: read and classify the file, then detect the photo itself, then either cut to
// JPEG or copy the original bytes. Nothing is written before the read succeeds.
Resultado_Foto Foto_de_Arquivo(const QString& escolhido, const QString& caminhoFoto,
                               const Corte_Arquivo& corte) {
    const QString naoEImagem =
        QStringLiteral("O arquivo %1 não é uma imagem que o programa consiga ler.").arg(escolhido);
    const Imagem_Arquivo lida = Le_Arquivo_Imagem(escolhido);
    switch (lida.falha) {
        case Falha_Imagem::Nenhuma:
            break;
        case Falha_Imagem::Nao_E_Imagem:
            return Falha(naoEImagem);
        case Falha_Imagem::Incompleta:
            // chopped(1) removes the message's final period before the detail is appended.
            return Falha(naoEImagem.chopped(1) +
                         QStringLiteral(": a imagem está incompleta (o arquivo termina antes do fim dela)."));
        case Falha_Imagem::Ausente:
        case Falha_Imagem::Ilegivel:
            return Falha(QStringLiteral("Não foi possível ler o arquivo %1.").arg(escolhido));
    }
    // Shown, and cut, the way the file says it is to be shown.
    const QImage& imagem = lida.imagem;
    const QByteArray& bytes = lida.bytes;

    // The photo itself was chosen: it stays as it is.
    const QString canonicoEscolhido = QFileInfo(escolhido).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist. The emptiness test keeps two
    // missing paths from counting as the same file.
    if (!canonicoEscolhido.isEmpty() && canonicoEscolhido == QFileInfo(caminhoFoto).canonicalFilePath()) {
        Resultado_Foto r;
        r.estado = Resultado_Foto::Estado::Mesmo_Arquivo;
        r.imagem = imagem;
        return r;
    }

    QString erro;
    // Only autocortar 1 cuts the photo. Any other value copies the chosen file's bytes unchanged,
    // keeping its format.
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

// For example, a 640×480 frame with a 137×161 cut gives x = 507/2 = 253 and y = 323/2 = 161.
QPoint Origem_Corte_WebCam(const QSize& quadro, const QSize& corte) {
    // Integer halving drops the fraction, towards zero, as the old integer division did.
    return QPoint((quadro.width() + 4 - corte.width()) / 2, (quadro.height() + 4 - corte.height()) / 2);
}

// The whole frame is always saved as BMP to arquivoQuadro first. The photo is then either those
// same BMP bytes or the centred cut saved as JPEG.
Resultado_Foto Foto_da_WebCam(const QImage& quadro, const QString& arquivoQuadro, const QString& caminhoFoto,
                              bool quadroInteiro, const QSize& corte) {
    if (quadro.isNull())
        return Falha(QStringLiteral("A câmera não entregou nenhuma imagem."));
    QByteArray bmp;
    {
        QBuffer buffer(&bmp);
        // The buffer's scope ends before bmp is used, so the encoded bytes are complete by then.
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

// erro may be null. A path that is not a regular file returns false with erro left empty. A failed
// removal returns false with a message, so callers can tell the two cases apart.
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
