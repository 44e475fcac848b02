/*
 * Brings outside pictures into the form a card keeps them in and runs the editor round trip.
 * Le_Imagem_Arquivo reads a file and passes it through Imagem_Para_Cartao. An editor trip takes
 * its path from Arquivo_Editor, writes the picture with Grava_Arquivo_Editor, then calls
 * Abre_No_Editor. Abre_No_Editor follows Monta_Chamada_Editor's choice between the desktop's
 * associated program and the configured one. Failures come back as a null image, or as false with
 * a Portuguese message.
 */
#include "designer/model/Imagens_Cartao.h"

#include "core/Arquivo_Imagem.h"
#include "core/Pastas.h"
#include "core/Servicos.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QUrl>
#include <algorithm>

namespace vestrel {

namespace {

// Pictures picked from files are refused above this many megabytes decoded.
constexpr int Limite_Imagem_MB = 64;

}  // namespace

QImage Imagem_Para_Cartao(const QImage& imagem) {
    if (imagem.isNull())
        return {};
    // Without an alpha channel a format conversion is enough. With one, the picture is painted
    // over white so transparent parts come out white.
    if (!imagem.hasAlphaChannel())
        return imagem.convertToFormat(QImage::Format_RGB32);
    QImage opaca(imagem.size(), QImage::Format_RGB32);
    // The new image is given the source's dots per metre so the picture keeps its resolution.
    opaca.setDotsPerMeterX(imagem.dotsPerMeterX());
    opaca.setDotsPerMeterY(imagem.dotsPerMeterY());
    opaca.fill(Qt::white);
    QPainter p(&opaca);
    p.drawImage(0, 0, imagem);
    return opaca;
}

QImage Le_Imagem_Arquivo(const QString& caminho) {
    if (caminho.isEmpty())
        return {};
    // By content: an editor may save another format under the work file's name.
    return Imagem_Para_Cartao(Le_Arquivo_Imagem(caminho, Limite_Imagem_MB).imagem);
}

QString Mensagem_Imagem_Ilegivel(const QString& caminho) {
    return QStringLiteral("Não foi possível ler a imagem ") + caminho;
}

QImage Fundo_Em_Branco(const QSize& superficie) {
    // Each side is at least 1 before doubling, so an empty surface still yields a 2 x 2 picture
    // rather than a null one.
    const QSize tamanho(std::max(superficie.width(), 1) * 2, std::max(superficie.height(), 1) * 2);
    QImage branco(tamanho, QImage::Format_RGB32);
    branco.fill(Qt::white);
    return branco;
}

QString Arquivo_Editor(Destino_Editor destino) {
    const QString pasta = Pasta_Temp_Privada();
    // An empty path here later makes Grava_Arquivo_Editor report that the temporary folder could
    // not be created.
    if (pasta.isEmpty())
        return {};
    return pasta +
           QStringLiteral("temp-%1-%2.bmp")
               .arg(QCoreApplication::applicationPid())
               .arg(destino == Destino_Editor::Fundo ? QStringLiteral("fundo") : QStringLiteral("imagem"));
}

bool Grava_Arquivo_Editor(const QImage& imagem, const QString& arquivo, QString* erro) {
    auto falha = [&](const QString& motivo) {
        if (erro)
            *erro = motivo;
        return false;
    };
    if (arquivo.isEmpty())
        return falha(QStringLiteral("Não foi possível criar a pasta temporária para a edição da imagem."));
    if (imagem.isNull())
        return falha(QStringLiteral("Não há imagem para editar."));
    // The old work file is removed first; if that fails, nothing is written.
    if (QFile::exists(arquivo) && !QFile::remove(arquivo))
        return falha(QStringLiteral("Não foi possível apagar o arquivo de trabalho ") + arquivo);
    QImageWriter escritor(arquivo, "BMP");
    if (!escritor.write(imagem)) {
        // A failed write may leave part of a file behind. Removing it keeps that part from being
        // read back as the edited picture.
        QFile::remove(arquivo);
        return falha(QStringLiteral("Não foi possível gravar o arquivo de trabalho ") + arquivo +
                     QStringLiteral(" - ") + escritor.errorString());
    }
    return true;
}

Chamada_Editor Monta_Chamada_Editor(const QString& editorExterno, const QString& arquivo,
                                    const QString& pasta) {
    Chamada_Editor c;
    c.Pasta = pasta;
    // A blank setting selects the desktop association, and Programa and Argumentos stay empty.
    if (editorExterno.trimmed().isEmpty()) {
        c.Associado = true;
        return c;
    }
    // The setting names the program; its path is taken as it stands, spaces and all.
    c.Programa = editorExterno;
    c.Argumentos = QStringList{arquivo};
    return c;
}

bool Abre_No_Editor(const QString& editorExterno, const QString& arquivo, const QString& pasta,
                    QString* erro) {
    const Chamada_Editor c = Monta_Chamada_Editor(editorExterno, arquivo, pasta);
    const bool ok = c.Associado ? Svc().AbrirComPrograma(QUrl::fromLocalFile(arquivo))
                                : Svc().IniciarPrograma(c.Programa, c.Argumentos, c.Pasta);
    // The message depends on which way the editor was to be started, so the user sees whether the
    // association or the named program failed.
    if (!ok && erro)
        *erro = c.Associado
                    ? QStringLiteral("Não foi possível abrir a imagem com o programa associado a ela.")
                    : QStringLiteral("Não foi possível iniciar o editor de imagens ") + c.Programa;
    return ok;
}

}  // namespace vestrel
