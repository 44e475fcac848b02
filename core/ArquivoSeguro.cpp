#include "core/ArquivoSeguro.h"

namespace vestrel {

bool Conclui_Gravacao(QSaveFile& arquivo) {
    if (!arquivo.flush()) {
        arquivo.cancelWriting();
        arquivo.commit();  // drops the temporary file
        return false;
    }
    return arquivo.commit();
}

bool Grava_Arquivo_Seguro(const QString& caminho, const QByteArray& dados, QString* erro) {
    QSaveFile arquivo(caminho);
    const bool ok = arquivo.open(QIODevice::WriteOnly) && arquivo.write(dados) == dados.size() &&
                    Conclui_Gravacao(arquivo);
    if (!ok) {
        if (erro)
            *erro = arquivo.errorString();
        if (arquivo.isOpen()) {
            arquivo.cancelWriting();
            arquivo.commit();
        }
    }
    return ok;
}

}  // namespace vestrel
