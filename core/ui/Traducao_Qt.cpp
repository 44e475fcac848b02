#include "core/ui/Traducao_Qt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vestrel {

bool Define_Portugues(QCoreApplication& app) {
    const QLocale portugues(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(portugues);
    auto* traducao = new QTranslator(&app);
    if (!traducao->load(portugues, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(traducao)) {
        delete traducao;
        return false;
    }
    return true;
}

}  // namespace vestrel
