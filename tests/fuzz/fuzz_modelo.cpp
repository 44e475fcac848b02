// Feeds arbitrary bytes to the paper-model reader. A model that reads must write, and what it
// writes must read back to the same model.

#include "designer/model/Modelo_Papel.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {

QTemporaryDir* pasta = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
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
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        return 0;
    f.write(vestrel::Bytes_Modelo_Papel(m));
    f.close();
    vestrel::Modelo_Papel de_novo;
    if (vestrel::Le_Modelo_Papel(caminho, de_novo) != vestrel::Leitura_Modelo::Lido ||
        vestrel::Bytes_Modelo_Papel(de_novo) != vestrel::Bytes_Modelo_Papel(m))
        std::abort();  // a written model did not read back
    return 0;
}
