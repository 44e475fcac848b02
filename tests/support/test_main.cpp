// Every test program runs with a throw-away home, settings, data and temporary folder,
// offscreen, with pt_BR number conventions: tests never touch the real home. Before every test
// the program-wide state of the core, the settings store and what Qt's file dialogs remember start
// afresh, so that tests pass in any order (scripts/test.sh runs them shuffled too). After every
// test, what it left changed of the application's own state (Estado_Qt_Guardado) is put back, the
// test is named and the program fails.

#include "core/Banco.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Tabela_Campos.h"
#include "core/ui/Janela_Principal.h"
#include "tests/support/Estado_Qt_Guardado.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include <openssl/crypto.h>

// Built with AddressSanitizer: gcc says so with __SANITIZE_ADDRESS__, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define VESTREL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VESTREL_ASAN 1
#endif
#endif

#if defined(VESTREL_ASAN)
// The C library's allocator under its own names, which the sanitizer does not take over.
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void __libc_free(void*);
#endif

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
        // Qt's own file dialogs keep their view (list or details), folder history and last folder
        // here, written when one closes and read when the next one opens.
        QFile::remove(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                      QStringLiteral("/QtProject.conf"));
    }
    void OnTestEnd(const ::testing::TestInfo& teste) override {
        const QStringList mudou = aplicacao_.Restaura();
        if (mudou.isEmpty())
            return;
        deixou_estado_ = true;
        std::fprintf(stderr, "%s.%s left process-wide state behind: %s\n", teste.test_suite_name(),
                     teste.name(), qPrintable(mudou.join(QStringLiteral("; "))));
    }

public:
    bool Deixou_Estado() const { return deixou_estado_; }

private:
    vestrel::teste::Estado_Qt_Guardado aplicacao_;  // as main made it, before the first test
    bool deixou_estado_ = false;
};

// Under AddressSanitizer, OpenSSL's own memory comes from the C library's allocator. A register's
// password is stretched over 64,000 rounds whenever the register is made or opened, and OpenSSL
// takes and frees four blocks at every round of each half of the key: some 500,000 blocks, each
// kept in the sanitizer's quarantine with the stack that took it, most of a second of a test's
// time for every register it makes or opens. OpenSSL is not built with the sanitizer, so it checks
// nothing in those blocks, and no code of ours touches them.
#if defined(VESTREL_ASAN)
void* Aloca_OpenSSL(size_t n, const char*, int) {
    return __libc_malloc(n);
}
void* Realoca_OpenSSL(void* p, size_t n, const char*, int) {
    return __libc_realloc(p, n);
}
void Libera_OpenSSL(void* p, const char*, int) {
    __libc_free(p);
}
#endif

}  // namespace

int main(int argc, char** argv) {
#if defined(VESTREL_ASAN)
    // Before anything of OpenSSL runs: it refuses new functions once it has taken memory.
    if (!CRYPTO_set_mem_functions(Aloca_OpenSSL, Realoca_OpenSSL, Libera_OpenSSL))
        std::abort();
#endif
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
    auto* estado = new Estado_Inicial;  // owned by the listener list
    ::testing::UnitTest::GetInstance()->listeners().Append(estado);
    const int resultado = RUN_ALL_TESTS();
    const bool deixou = estado->Deixou_Estado();
    delete ::testing::UnitTest::GetInstance()->listeners().Release(estado);  // while the application is there
    return (resultado != 0 || deixou) ? 1 : 0;
}
