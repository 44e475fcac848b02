#include "core/ArquivoSeguro.h"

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

bool Grava_Arquivo_Seguro(const QString& caminho, const QByteArray& dados, QString* erro) {
    QSaveFile arquivo(caminho);
    QString motivo;
    if (!arquivo.open(QIODevice::WriteOnly)) {
        motivo = arquivo.errorString();
        if (motivo.isEmpty())
            motivo = QStringLiteral("erro desconhecido");
    } else if (arquivo.write(dados) != dados.size()) {
        motivo = arquivo.errorString();
        arquivo.cancelWriting();
        arquivo.commit();  // drops the temporary file
    } else {
        motivo = Conclui_Gravacao(arquivo);
    }
    if (erro)
        *erro = motivo;
    return motivo.isEmpty();
}

}  // namespace vestrel
