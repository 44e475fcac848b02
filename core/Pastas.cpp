#include "core/Pastas.h"

#include "core/Configuracao.h"
#include "core/Globais.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <unistd.h>

namespace vestrel {
namespace {

QString ComBarra(QString pasta) {
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

}  // namespace

QString Pasta_Especial(int numero) {
    switch (numero) {
    case 0: return QDir::tempPath();
    case 35: return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    case 5: return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    default: return QString();
    }
}

bool Define_Pastas() {
    Pasta_Programa = ComBarra(QCoreApplication::applicationDirPath());
    Pasta_Temp = ComBarra(Pasta_Especial(0));
    QString dados = Pasta_Especial(35);
    if (dados.isEmpty()) {
        // Never fall back to the file-system root: use the home folder's data location.
        dados = QDir::homePath() + QStringLiteral("/.local/share");
    }
    dados = ComBarra(dados);
    const QString pastaDados = dados + QStringLiteral("Orvane/") + Nome_Programa + QLatin1Char('/');
    const bool criada = QDir().mkpath(pastaDados);
    Pasta_Dados = pastaDados;
    if (QFileInfo::exists(Pasta_Programa + QStringLiteral("use_current_folder.txt")))
        Pasta_Dados = Pasta_Programa;
    return criada || Pasta_Dados == Pasta_Programa;
}

QString Pasta_Temp_Privada() {
    const QString base = Pasta_Temp.isEmpty() ? ComBarra(QDir::tempPath()) : Pasta_Temp;
    const QString pasta = base + QStringLiteral("vestrel-%1/").arg(getuid());
    QDir().mkpath(pasta);
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return pasta;
}

}  // namespace vestrel
