#include "core/Arquivo_Imagem.h"

#include "core/Arquivo_Guardado.h"
#include "core/Imagem_Completa.h"
#include "core/Jpeg_Direto.h"

#include <QBuffer>
#include <QImageReader>
#include <limits>

namespace vestrel {

namespace {

Falha_Imagem Falha_Da_Leitura(Falha_Arquivo falha) {
    switch (falha) {
        case Falha_Arquivo::Nenhuma:
            return Falha_Imagem::Nenhuma;
        case Falha_Arquivo::Ausente:
            return Falha_Imagem::Ausente;
        case Falha_Arquivo::Nao_E_Arquivo:
        case Falha_Arquivo::Grande_Demais:
            return Falha_Imagem::Nao_E_Imagem;
        case Falha_Arquivo::Ilegivel:
            break;
    }
    return Falha_Imagem::Ilegivel;
}

// The bytes the decoded picture may take, as the toolkit's reader bounds it (0: no bound). Half
// of it is handed to the direct JPEG decoder, so that a picture near the bound is always judged
// by the reader itself.
qint64 Metade_Do_Limite(int limiteMB) {
    const qint64 mb = limiteMB > 0 ? limiteMB : QImageReader::allocationLimit();
    return mb > 0 ? mb * 1024 * 1024 / 2 : std::numeric_limits<qint64>::max();
}

}  // namespace

Falha_Imagem Abre_Arquivo_Imagem(const QString& caminho, QFile& arquivo) {
    return Falha_Da_Leitura(Abre_Arquivo_Guardado(caminho, Maior_Arquivo_Imagem, arquivo));
}

Falha_Imagem Le_Bytes_Imagem(const QString& caminho, QByteArray& bytes) {
    return Falha_Da_Leitura(Le_Arquivo_Guardado(caminho, Maior_Arquivo_Imagem, bytes));
}

QImage Decodifica_Imagem(const QByteArray& bytes, int limiteMB, const QList<QByteArray>& formatos) {
    if (bytes.isEmpty() || !Imagem_Completa(bytes))
        return {};
    // A plain JPEG (a camera's or a scanner's photo without orientation) straight into its pixels,
    // the same as the reader below would give; any other file goes to the reader.
    if (formatos.isEmpty() || formatos.contains(QByteArrayLiteral("jpeg")))
        if (std::optional<QImage> jpeg = Decodifica_Jpeg_Direto(bytes, Metade_Do_Limite(limiteMB)))
            return *std::move(jpeg);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader leitor(&buffer);
    leitor.setDecideFormatFromContent(true);
    leitor.setAutoTransform(true);
    if (limiteMB > 0)
        leitor.setAllocationLimit(limiteMB);
    if (!formatos.isEmpty() && !formatos.contains(leitor.format().toLower()))
        return {};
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
    if (!Imagem_Completa(r.bytes)) {
        r.falha = Falha_Imagem::Incompleta;
        return r;
    }
    r.imagem = Decodifica_Imagem(r.bytes, limiteMB);
    if (r.imagem.isNull())
        r.falha = Falha_Imagem::Nao_E_Imagem;
    return r;
}

}  // namespace vestrel
