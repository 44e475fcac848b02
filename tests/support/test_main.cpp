// Every test program runs with a throw-away home, settings, data and temporary folder,
// offscreen, with pt_BR number conventions: tests never touch the real home.

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <cstdlib>

int main(int argc, char** argv) {
    QTemporaryDir casa;  // created under the TMPDIR we were given, removed at the end
    const QByteArray raiz = casa.path().toUtf8();
    for (const char* sub : {"/home", "/config", "/data", "/cache", "/tmp", "/runtime"})
        QDir().mkpath(casa.path() + QLatin1String(sub));
    setenv("HOME", (raiz + "/home").constData(), 1);
    setenv("XDG_CONFIG_HOME", (raiz + "/config").constData(), 1);
    setenv("XDG_DATA_HOME", (raiz + "/data").constData(), 1);
    setenv("XDG_CACHE_HOME", (raiz + "/cache").constData(), 1);
    setenv("XDG_RUNTIME_DIR", (raiz + "/runtime").constData(), 1);
    setenv("TMPDIR", (raiz + "/tmp").constData(), 1);
    QFile::setPermissions(casa.path() + QLatin1String("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vestrel"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
