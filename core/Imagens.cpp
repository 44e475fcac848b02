/*
 * Image helpers for the windows that work only on values passed in: the window passes a picture or
 * size and gets back a new one, and only Degrade changes its argument in place. Grava_Jpeg writes
 * through a QSaveFile, so the target file appears only after a full write. Corta_Foto and Degrade
 * paint with a QPainter on a 32-bit copy. Encaixa_Imagem gets its size from Encaixa_Tamanho and
 * then scales to it.
 */
#include "core/Imagens.h"

#include "core/ArquivoSeguro.h"
#include "core/Numeros.h"
#include "core/Servicos.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <algorithm>

namespace vestrel {
namespace {

// Each failure path reports through this, so callers may pass a null `erro` when they need no
// reason.
void DefineErro(QString* erro, const QString& texto) {
    if (erro)
        *erro = texto;
}

}  // namespace

bool Grava_Jpeg(const QImage& imagem, const QString& caminho, QString* erro, bool substituir) {
    if (imagem.isNull()) {
        DefineErro(erro, QStringLiteral("Não há imagem para gravar."));
        return false;
    }
    // Checked before any work so an existing file is refused without touching it; with
    // `substituir` the QSaveFile replaces it only when it commits.
    if (!substituir && QFileInfo::exists(caminho)) {
        DefineErro(erro, QStringLiteral("O arquivo já existe: %1").arg(caminho));
        return false;
    }
    // JPEG has no transparency: what is transparent shows white, as on a picture box.
    QImage opaca = imagem;
    // Painting onto a white RGB32 canvas blends each pixel by its alpha, so a half-transparent
    // pixel comes out half white.
    if (imagem.hasAlphaChannel()) {
        opaca = QImage(imagem.size(), QImage::Format_RGB32);
        opaca.fill(Qt::white);
        QPainter p(&opaca);
        p.drawImage(0, 0, imagem);
    }
    QSaveFile arquivo(caminho);
    auto falha = [&](const QString& motivo) {
        DefineErro(erro, QStringLiteral("Não foi possível gravar o arquivo %1.\n%2").arg(caminho, motivo));
        return false;
    };
    if (!arquivo.open(QIODevice::WriteOnly))
        return falha(Descricao_Falha_Gravacao(arquivo, caminho));
    QImageWriter escritor(&arquivo, "jpeg");
    escritor.setQuality(80);
    // A failed flush counts as a failed write, because buffered bytes that never reach the disk
    // would leave a short file.
    if (!escritor.write(opaca) || !arquivo.flush()) {
        // The file's own reason (a full disk) before the writer's, which knows none.
        const QString motivo = arquivo.error() != QFileDevice::NoError
                                   ? Descricao_Falha_Gravacao(arquivo, caminho)
                                   : escritor.errorString();
        // Drops the temporary file so nothing stays at `caminho`, and an existing file there is
        // untouched.
        arquivo.cancelWriting();
        return falha(motivo);
    }
    // Conclui_Gravacao returns an empty text on success; anything else means the rename into place
    // failed.
    if (!Conclui_Gravacao(arquivo).isEmpty())
        return falha(QStringLiteral("Não foi possível gravar o arquivo."));
    return true;
}

QImage Corta_Foto(const QImage& foto, int x, int y, int largura, int altura, const QColor& fundo) {
    // Checked first because QImage cannot have a zero or negative side.
    if (largura <= 0 || altura <= 0)
        return QImage();
    QImage corte(largura, altura, QImage::Format_RGB32);
    // Filled before drawing, so where the source rectangle lies outside the photo (say x = -10)
    // the pixels keep `fundo`.
    corte.fill(fundo);
    QPainter p(&corte);
    p.drawImage(QPoint(0, 0), foto, QRect(x, y, largura, altura));
    return corte;
}

QSize Encaixa_Tamanho(const QSize& alvo, const QSize& fonte, bool proporcional) {
    if (!proporcional || fonte.width() <= 0 || fonte.height() <= 0 || alvo.width() <= 0 || alvo.height() <= 0)
        return alvo;
    // Tries filling the width first. For a 300x600 source in a 200x150 box, h = 600*200/300 = 400,
    // which is too tall, so w = 300*150/600 = 75 gives 75x150.
    const long long h = Arredonda(static_cast<double>(fonte.height()) * alvo.width() / fonte.width());
    if (h <= alvo.height())
        return QSize(alvo.width(), static_cast<int>(std::max(1LL, h)));
    const long long w = Arredonda(static_cast<double>(fonte.width()) * alvo.height() / fonte.height());
    return QSize(static_cast<int>(std::max(1LL, w)), alvo.height());
}

QImage Encaixa_Imagem(const QImage& fonte, QSize& alvo, bool proporcional) {
    if (fonte.isNull() || alvo.width() <= 0 || alvo.height() <= 0)
        return QImage();
    // `alvo` is updated before scaling, so the caller's box and the picture have the same size
    // even when the fit is not proportional.
    alvo = Encaixa_Tamanho(alvo, fonte.size(), proporcional);
    // The aspect ratio is already built into `alvo`, so IgnoreAspectRatio only stretches to the
    // size that was computed.
    return fonte.scaled(alvo, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void Degrade(QImage& superficie, const QString& direcao, int r1, int g1, int b1, int r2, int g2, int b2) {
    const int largura = superficie.width();
    const int altura = superficie.height();
    const bool horizontal = direcao == QLatin1String("H");
    // "H" draws one horizontal line per row, so N is the height; any other direction uses the
    // width.
    const int n = horizontal ? altura : largura;
    if (n <= 0 || superficie.isNull())
        return;
    // Palette and one-bit pictures cannot be painted on: they become full-colour first.
    if (superficie.format() == QImage::Format_Indexed8 || superficie.format() == QImage::Format_Mono ||
        superficie.format() == QImage::Format_MonoLSB)
        superficie = superficie.convertToFormat(QImage::Format_RGB32);
    // Steps in single precision, as the gradient was always computed.
    const float passoR = static_cast<float>(r2 - r1) / static_cast<float>(n);
    const float passoG = static_cast<float>(g2 - g1) / static_cast<float>(n);
    const float passoB = static_cast<float>(b2 - b1) / static_cast<float>(n);
    auto canal = [](int inicio, int t, float passo) {
        const float v = static_cast<float>(inicio) + static_cast<float>(t) * passo;
        return static_cast<int>(std::clamp<long long>(Arredonda(v), 0, 255));
    };
    QPainter p(&superficie);
    // Starts at 1, so row or column 0 keeps its old pixels.
    for (int t = 1; t <= n; ++t) {
        p.setPen(QColor(canal(r1, t, passoR), canal(g1, t, passoG), canal(b1, t, passoB)));
        if (horizontal)
            p.drawLine(0, t, largura, t);
        else
            p.drawLine(t, 0, t, altura);
    }
}

void Separa_RGB(int16_t& vermelho, int16_t& verde, int16_t& azul, uint32_t cor) {
    // Example: cor = 197121 (3*65536 + 2*256 + 1) gives r = 1, then b = 197120/65536 = 3, then g =
    // (197120 - 196608)/256 = 2.
    const uint32_t r = cor % 256;
    const uint32_t b = (cor - r) / 65536;
    const uint32_t g = (cor - r - 65536 * b) / 256;
    vermelho = static_cast<int16_t>(r);
    verde = static_cast<int16_t>(g);
    azul = static_cast<int16_t>(b);
}

bool Tem_Impressora() {
    // Asks the services object, so tests can replace the answer.
    return Svc().ImpressoraPresente();
}

}  // namespace vestrel
