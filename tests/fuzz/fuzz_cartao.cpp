// Feeds arbitrary bytes to the card file reader (loading and appending as a back) and to the
// paper-model reader. A card that reads must write, and what it writes must read back and
// write the same bytes again (unless the first write had to cut a value, with a warning).

#include "apoio_fuzz.h"
#include "designer/model/Arquivo_Cartao.h"
#include "designer/model/Modelo_Papel.h"

#include <QDir>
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

    vestrel::Cartao cartao;
    QString lado;
    if (vestrel::Le_dados_Cartao_Bytes(bytes, QStringLiteral("fuzz.vcb"), lado, false, cartao)) {
        cartao.Lado = lado == QLatin1String("V") ? lado : QStringLiteral("F");
        QByteArray primeira;
        silencio->mensagens = 0;
        const bool montou = vestrel::Monta_dados_Cartao(cartao, primeira);
        // A value the format cannot hold is cut with a warning; only warning-free writes
        // must then survive unchanged.
        const bool fiel = silencio->mensagens == 0;
        if (montou) {
            vestrel::Cartao de_novo;
            QString lado2;
            if (!vestrel::Le_dados_Cartao_Bytes(primeira, QStringLiteral("fuzz.vcb"), lado2, false,
                                                de_novo)) {
                std::abort();  // the reader refused what the writer wrote
            }
            de_novo.Lado = cartao.Lado;
            QByteArray segunda;
            if (fiel && (!vestrel::Monta_dados_Cartao(de_novo, segunda) || segunda != primeira)) {
                std::abort();  // a written card did not survive a read and write unchanged
            }
        }
    }

    vestrel::Cartao frente;
    frente.Total_Objetos = 1;
    vestrel::Le_dados_Cartao_Bytes(bytes, QStringLiteral("fuzz_Verso.vcb"), lado, true, frente);
    if (frente.Total_Objetos != 1 || frente.Ultimo_Verso < frente.Primeiro_Verso - 1) {
        std::abort();
    }

    const QString modelo = vestrel::fuzz::Arquivo_Temporario(QStringLiteral("m.vpm"));
    QFile f(modelo);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(bytes.left(64));
        f.close();
        vestrel::Modelo_Papel m;
        vestrel::Le_Modelo_Papel(modelo, m);
    }
    return 0;
}
