#include "core/ArquivoSeguro.h"

#include "core/Arquivo_Guardado.h"

#include <QFileInfo>

namespace vestrel {

QString Conclui_Gravacao(QSaveFile& arquivo) {
    // The reason is taken before the temporary file is dropped, which replaces it.
    if (!arquivo.flush() || !arquivo.commit()) {
        QString erro = arquivo.errorString();
        if (erro.isEmpty())
            erro = QStringLiteral("erro desconhecido");
        if (arquivo.isOpen()) {
            arquivo.cancelWriting();
            arquivo.commit();  // drops the temporary file
        }
        return erro;
    }
    return {};
}

QString Descricao_Falha_Gravacao(const QFileDevice& arquivo, const QString& caminho) {
    const QFileInfo info(caminho);
    const QFileInfo pasta(info.absolutePath());
    if (caminho.trimmed().isEmpty())
        return QStringLiteral("Nenhum arquivo foi informado.");
    if (!pasta.isDir())
        return QStringLiteral("A pasta do arquivo não existe.");
    if (info.isDir())
        return QStringLiteral("Já existe uma pasta com o nome do arquivo.");
    if (info.exists() && !info.isFile())
        return Motivo_Falha_Arquivo(Falha_Arquivo::Nao_E_Arquivo);
    if (!pasta.isWritable() || (info.exists() && !info.isWritable()) ||
        arquivo.error() == QFileDevice::PermissionsError)
        return QStringLiteral("Não há permissão para gravar o arquivo.");
    switch (arquivo.error()) {
        case QFileDevice::ResourceError:
        case QFileDevice::WriteError:
        // A write that came out short without a reason: the room ran out in the middle (the
        // device reports the error only on the next write).
        case QFileDevice::NoError:
            return QStringLiteral("Não foi possível gravar o arquivo; o disco pode estar cheio.");
        default:
            return QStringLiteral("Não foi possível gravar o arquivo.");
    }
}

bool Grava_Arquivo_Seguro(const QString& caminho, const QByteArray& dados, QString* erro) {
    QSaveFile arquivo(caminho);
    QString motivo;
    // A FIFO, a device or a symlink to one at the path is left alone: the save file would put a
    // regular file in place of whatever the symlink leads to, /dev/zero included.
    const QFileInfo info(caminho);
    if (info.exists() && !info.isFile()) {
        motivo = Descricao_Falha_Gravacao(arquivo, caminho);
    } else if (!arquivo.open(QIODevice::WriteOnly)) {
        motivo = Descricao_Falha_Gravacao(arquivo, caminho);
    } else if (arquivo.write(dados) != dados.size() || !arquivo.flush()) {
        // The reason is taken before the temporary file is dropped, which replaces it.
        motivo = Descricao_Falha_Gravacao(arquivo, caminho);
        arquivo.cancelWriting();
        arquivo.commit();  // drops the temporary file
    } else if (!Conclui_Gravacao(arquivo).isEmpty()) {
        motivo = QStringLiteral("Não foi possível gravar o arquivo.");
    }
    if (erro)
        *erro = motivo;
    return motivo.isEmpty();
}

}  // namespace vestrel
