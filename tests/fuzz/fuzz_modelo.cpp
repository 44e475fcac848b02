// Feeds arbitrary bytes to the paper-model reader. A model that reads must write, what it writes
// must read, and, unless the write had to cut a value too large for its field (with a warning),
// read back to the same bytes.

#include "apoio_fuzz.h"
#include "designer/model/Modelo_Papel.h"

#include <QFile>
#include <cstdint>
#include <cstdlib>

using vestrel::fuzz::silencio;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    vestrel::fuzz::Prepara_Fuzz(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const QByteArray bytes(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho));
    const QString caminho = vestrel::fuzz::Arquivo_Temporario(QStringLiteral("m.vpm"));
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
