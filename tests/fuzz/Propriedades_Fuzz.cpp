// The card and paper-model properties of the fuzz targets.

#include "Propriedades_Fuzz.h"

#include "core/Servicos.h"
#include "designer/model/Arquivo_Cartao.h"
#include "designer/model/Modelo_Papel.h"

#include <QFile>
#include <QTemporaryDir>

namespace vestrel::fuzz {

namespace {

// Silent services for one check: messages are counted, not shown, and nothing sleeps. The
// services in force before are put back at the end.
class Silencio {
public:
    Silencio() : antes_(&Svc()) {
        servicos_.mostra_mensagens = false;
        servicos_.dorme = false;
        DefinirServicos(&servicos_);
    }
    ~Silencio() { DefinirServicos(antes_); }
    Silencio(const Silencio&) = delete;
    Silencio& operator=(const Silencio&) = delete;

    int Mensagens() const { return servicos_.mensagens; }
    void Zera() { servicos_.mensagens = 0; }

private:
    Servicos* antes_;
    ServicosSemJanela servicos_;
};

// A file `nome` in a scratch folder made under the temporary folder at first use and removed at exit.
QString Arquivo_Temporario(const QString& nome) {
    static QTemporaryDir pasta;
    return pasta.filePath(nome);
}

// Writes a new file each time: a file cut short and written again is pushed to the disk at close
// by some file systems, which would make a fuzz run wait on the disk.
bool Grava(const QString& caminho, const QByteArray& bytes) {
    QFile::remove(caminho);
    QFile f(caminho);
    return f.open(QIODevice::NewOnly) && f.write(bytes) == bytes.size();
}

}  // namespace

QString Confere_Cartao(const QByteArray& bytes) {
    Silencio silencio;
    Cartao cartao;
    QString lado;
    if (Le_dados_Cartao_Bytes(bytes, QStringLiteral("fuzz.vcb"), lado, false, cartao)) {
        cartao.Lado = lado == QLatin1String("V") ? lado : QStringLiteral("F");
        QByteArray primeira;
        silencio.Zera();
        const bool montou = Monta_dados_Cartao(cartao, primeira);
        // A value the format cannot hold is cut with a warning; only warning-free writes must
        // then survive unchanged.
        const bool fiel = silencio.Mensagens() == 0;
        if (montou) {
            Cartao de_novo;
            QString lado2;
            if (!Le_dados_Cartao_Bytes(primeira, QStringLiteral("fuzz.vcb"), lado2, false, de_novo))
                return QStringLiteral("the card reader refused what the card writer wrote");
            de_novo.Lado = cartao.Lado;
            QByteArray segunda;
            if (fiel && !Monta_dados_Cartao(de_novo, segunda))
                return QStringLiteral("a card that was written once could not be written again");
            if (fiel && segunda != primeira)
                return QStringLiteral("a written card did not survive a read and write unchanged");
        }
    }

    Cartao frente;
    frente.Total_Objetos = 1;
    Le_dados_Cartao_Bytes(bytes, QStringLiteral("fuzz_Verso.vcb"), lado, true, frente);
    if (frente.Total_Objetos != 1 || frente.Ultimo_Verso < frente.Primeiro_Verso - 1)
        return QStringLiteral("appending a back that does not read changed the front");

    const QString modelo = Arquivo_Temporario(QStringLiteral("m.vpm"));
    if (Grava(modelo, bytes.left(64))) {
        Modelo_Papel m;
        Le_Modelo_Papel(modelo, m);
    }
    return {};
}

QString Confere_Modelo(const QByteArray& bytes) {
    Silencio silencio;
    const QString caminho = Arquivo_Temporario(QStringLiteral("m.vpm"));
    if (!Grava(caminho, bytes))
        return {};
    Modelo_Papel m;
    if (Le_Modelo_Papel(caminho, m) != Leitura_Modelo::Lido)
        return {};
    silencio.Zera();
    const QByteArray escritos = Bytes_Modelo_Papel(m);
    const bool fiel = silencio.Mensagens() == 0;
    if (!Grava(caminho, escritos))
        return {};
    Modelo_Papel de_novo;
    if (Le_Modelo_Papel(caminho, de_novo) != Leitura_Modelo::Lido)
        return QStringLiteral("the paper-model reader refused what the paper-model writer wrote");
    if (fiel && Bytes_Modelo_Papel(de_novo) != escritos)
        return QStringLiteral("a paper model written without a cut did not read back the same");
    return {};
}

}  // namespace vestrel::fuzz
