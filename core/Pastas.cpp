#include "core/Pastas.h"

#include "core/Configuracao.h"
#include "core/Globais.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstdlib>

namespace vestrel {
namespace {

QString ComBarra(QString pasta) {
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

// A folder that is ours alone: a real directory (not a link), owned by us, mode 0700.
bool PastaSoNossa(const QByteArray& caminho) {
    struct stat st {};
    if (lstat(caminho.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid())
        return false;
    if ((st.st_mode & 0777) != 0700 && chmod(caminho.constData(), 0700) != 0)
        return false;
    return true;
}

}  // namespace

QString Pasta_Especial(int numero) {
    switch (numero) {
        case 0: {
            const QString temp = QDir::tempPath();
            return temp.isEmpty() ? QString() : ComBarra(temp);
        }
        case 35:
            return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        case 5:
            return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        default:
            return QString();
    }
}

bool Define_Pastas() {
    return Define_Pastas(QCoreApplication::applicationDirPath());
}

bool Define_Pastas(const QString& pastaPrograma) {
    Pasta_Programa = ComBarra(pastaPrograma);
    Pasta_Temp = ComBarra(Pasta_Especial(0));
    QString dados = Pasta_Especial(35);
    if (dados.isEmpty() && QDir::homePath() != QDir::rootPath()) {
        // Never fall back to the file-system root: use the home folder's data location.
        dados = QDir::homePath() + QStringLiteral("/.local/share");
    }
    bool criada = false;
    QString pastaDados;
    if (!dados.isEmpty()) {
        pastaDados = ComBarra(dados) + QStringLiteral("Orvane/") + Nome_Programa + QLatin1Char('/');
        criada = QDir().mkpath(pastaDados);
    }
    Pasta_Dados = criada ? pastaDados : QString();
    if (QFileInfo::exists(Pasta_Programa + QStringLiteral("use_current_folder.txt")))
        Pasta_Dados = Pasta_Programa;
    return !Pasta_Dados.isEmpty();
}

QString Pasta_Temp_Privada() {
    // Fixed-name files never go straight into the shared temporary folder: they go into a
    // folder only this user can reach. When that name is taken by someone else (or is a
    // link), a fresh private folder is made for this run instead.
    static QString reserva;
    const QString base = Pasta_Temp.isEmpty() ? ComBarra(QDir::tempPath()) : Pasta_Temp;
    const QString pasta = base + QStringLiteral("vestrel-%1/").arg(getuid());
    const QByteArray nativo = QFile::encodeName(pasta.chopped(1));
    if (mkdir(nativo.constData(), 0700) == 0 || errno == EEXIST) {
        if (PastaSoNossa(nativo))
            return pasta;
    }
    if (reserva.isEmpty() || !PastaSoNossa(QFile::encodeName(reserva.chopped(1)))) {
        QByteArray modelo = QFile::encodeName(base + QStringLiteral("vestrel-%1-XXXXXX").arg(getuid()));
        if (mkdtemp(modelo.data()))
            reserva = ComBarra(QFile::decodeName(modelo));
    }
    return reserva;
}

}  // namespace vestrel
