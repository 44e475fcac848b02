// Every test program runs with a throw-away home, settings, data and temporary folder,
// offscreen, with pt_BR number conventions: tests never touch the real home. Before every test
// the program-wide state of the core and the settings store start afresh, so that tests pass in
// any order (scripts/test.sh runs them shuffled too).

#include "core/Banco.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Tabela_Campos.h"
#include "core/ui/Janela_Principal.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <cstdlib>

namespace {

class Estado_Inicial final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        using namespace vestrel;
        Fecha_Banco();
        DefinirCarregadorParametros(nullptr);
        Registra_Principal(nullptr);
        Pasta_Programa.clear();
        Pasta_Temp.clear();
        Pasta_Dados.clear();
        Pasta_Fotos.clear();
        Caminho_Banco.clear();
        banco_padrao.clear();
        Recarregar_Nomes = false;
        Status_Impressao = 0;
        Cancela_Impressao = false;
        Tabela_Campos = Catalogo_Campos::Padrao();
        Padroes_Pessoa = {};
        Config_Aviso_Gravacao_Dado = false;
        QFile::remove(Config_Arquivo());
        Carrega_Configuracao();
    }
};

}  // namespace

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
    ::testing::UnitTest::GetInstance()->listeners().Append(new Estado_Inicial);
    return RUN_ALL_TESTS();
}
