// Feeds arbitrary bytes to the paper-model reader. A model that reads must write, what it writes
// must read, and, unless the write had to cut a value too large for its field (with a warning),
// read back to the same bytes.

#include "core/Servicos.h"
#include "designer/model/Modelo_Papel.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {

QTemporaryDir* pasta = nullptr;
// Shows nothing and counts the messages.
vestrel::ServicosSemJanela* silencio = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    silencio = new vestrel::ServicosSemJanela;
    silencio->mostra_mensagens = false;
    silencio->dorme = false;
    vestrel::DefinirServicos(silencio);
    pasta = new QTemporaryDir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const QByteArray bytes(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho));
    const QString caminho = pasta->filePath(QStringLiteral("m.vpm"));
    {
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(bytes);
    }
    vestrel::Modelo_Papel m;
    if (vestrel::Le_Modelo_Papel(caminho, m) != vestrel::Leitura_Modelo::Lido)
        return 0;
    silencio->mensagens = 0;
    const QByteArray escritos = vestrel::Bytes_Modelo_Papel(m);
    const bool fiel = silencio->mensagens == 0;
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        return 0;
    f.write(escritos);
    f.close();
    vestrel::Modelo_Papel de_novo;
    if (vestrel::Le_Modelo_Papel(caminho, de_novo) != vestrel::Leitura_Modelo::Lido)
        std::abort();  // the reader refused what the writer wrote
    if (fiel && vestrel::Bytes_Modelo_Papel(de_novo) != escritos)
        std::abort();  // a model written without a cut did not read back the same
    return 0;
}
