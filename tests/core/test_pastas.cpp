// Program, temporary and data folders, the use_current_folder.txt marker and the private
// temporary folder.

#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Pastas.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace vestrel;

namespace {

// Each test starts and ends with the same global folder strings, because Define_Pastas and the
// tests overwrite Pasta_Programa, Pasta_Temp and Pasta_Dados. pastaPrograma is a fresh folder that
// is removed when the fixture goes.
class PastasTest : public ::testing::Test {
protected:
    void SetUp() override {
        programa = Pasta_Programa;
        temp = Pasta_Temp;
        dados = Pasta_Dados;
        // Every test uses this folder as a program folder or as scratch space, so a test that
        // could not create it stops here.
        ASSERT_TRUE(pastaPrograma.isValid());
    }
    void TearDown() override {
        Pasta_Programa = programa;
        Pasta_Temp = temp;
        Pasta_Dados = dados;
    }
    // Reads the environment on each call, so the expectations follow whatever the test process or
    // a test has set.
    static QString DadosDoUsuario() { return QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")); }
    QString programa, temp, dados;
    QTemporaryDir pastaPrograma;
};

// Returns the nine permission bits of the path itself, or -1 when lstat fails. Because lstat does
// not follow a link, a link at the path reports its own mode, not its target's. For example, a
// folder made with 0700 gives 0700.
int Modo(const QString& caminho) {
    struct stat st {};
    return lstat(QFile::encodeName(caminho).constData(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

}  // namespace

TEST_F(PastasTest, SpecialFolders) {
    const QString t = Pasta_Especial(0);
    EXPECT_EQ(t, QString::fromLocal8Bit(qgetenv("TMPDIR")) + "/");
    EXPECT_EQ(Pasta_Especial(35), DadosDoUsuario());
    EXPECT_FALSE(Pasta_Especial(5).isEmpty());
    EXPECT_FALSE(Pasta_Especial(5).endsWith('/'));
    EXPECT_EQ(Pasta_Especial(12345), "");
}

TEST_F(PastasTest, DataFolderUnderTheUsersDataLocation) {
    // The path is given without a trailing "/", and the stored program folder gains exactly one.
    ASSERT_TRUE(Define_Pastas(pastaPrograma.path()));
    EXPECT_EQ(Pasta_Programa, pastaPrograma.path() + "/");
    EXPECT_EQ(Pasta_Temp, Pasta_Especial(0));
    EXPECT_EQ(Pasta_Dados, DadosDoUsuario() + "/Orvane/Vestrel/");
    EXPECT_TRUE(QFileInfo(Pasta_Dados).isDir());
}

TEST_F(PastasTest, MarkerFileMakesTheProgramFolderTheDataFolder) {
    // Removing the user's data location first means the final isDir check shows that Define_Pastas
    // made the folder itself.
    QDir(DadosDoUsuario()).removeRecursively();
    QFile marca(pastaPrograma.filePath("use_current_folder.txt"));
    ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
    marca.close();
    // This path already ends in "/", and the expectation below shows no second one is added.
    ASSERT_TRUE(Define_Pastas(pastaPrograma.path() + "/"));
    EXPECT_EQ(Pasta_Programa, pastaPrograma.path() + "/");  // a single trailing "/"
    EXPECT_EQ(Pasta_Dados, Pasta_Programa);
    // The usual data folder is created all the same.
    EXPECT_TRUE(QFileInfo(DadosDoUsuario() + "/Orvane/Vestrel").isDir());
}

TEST_F(PastasTest, ProgramFolderIsTheExecutablesFolder) {
    ASSERT_TRUE(Define_Pastas());
    EXPECT_EQ(Pasta_Programa, QCoreApplication::applicationDirPath() + "/");
    // A marker lying beside the test executable would make the data folder the program folder, so
    // the data folder is checked only without it.
    if (!QFileInfo::exists(Pasta_Programa + "use_current_folder.txt")) {
        EXPECT_EQ(Pasta_Dados, DadosDoUsuario() + "/Orvane/Vestrel/");
    }
}

TEST_F(PastasTest, DataFolderThatCannotBeCreatedIsNeverTheRoot) {
    // The user's data location is taken by a file: no data folder can be made under it.
    const QByteArray antes = qgetenv("XDG_DATA_HOME");
    QFile bloqueio(pastaPrograma.filePath("bloqueio"));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    // Pointing the variable at a regular file makes every folder under it impossible to create.
    qputenv("XDG_DATA_HOME", QFile::encodeName(bloqueio.fileName()));
    const bool ok = Define_Pastas(pastaPrograma.path());
    const QString semMarca = Pasta_Dados;
    QFile marca(pastaPrograma.filePath("use_current_folder.txt"));
    ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
    marca.close();
    const bool okComMarca = Define_Pastas(pastaPrograma.path());
    // The variable is restored straight after the second call, before any expectation runs.
    qputenv("XDG_DATA_HOME", antes);

    EXPECT_FALSE(ok);  // the caller says so and stops
    EXPECT_EQ(semMarca, "");
    // A failed call must not join an empty base with the data subpath, which would create a folder
    // at the filesystem root.
    EXPECT_FALSE(QFileInfo::exists("/Orvane"));
    // The program folder still serves when the marker stands there.
    EXPECT_TRUE(okComMarca);
    EXPECT_EQ(Pasta_Dados, pastaPrograma.path() + "/");
}

TEST_F(PastasTest, RootProgramFolderKeepsOneSlash) {
    // The result is ignored; only the stored program folder matters, and "/" must not become "//".
    Define_Pastas("/");
    EXPECT_EQ(Pasta_Programa, "/");
}

TEST_F(PastasTest, PrivateTemporaryFolderIsOursAlone) {
    QTemporaryDir compartilhada;
    // Pasta_Temp is redirected to a fresh folder so the private name cannot collide with another
    // run. For uid 1000 the expected result is "<folder>/vestrel-1000/".
    Pasta_Temp = compartilhada.path() + "/";
    const QString nome = Pasta_Temp + QStringLiteral("vestrel-%1").arg(getuid());

    const QString p = Pasta_Temp_Privada();
    EXPECT_EQ(p, nome + "/");
    EXPECT_EQ(Modo(nome), 0700);
    // A loosened mode is put right.
    chmod(QFile::encodeName(nome).constData(), 0777);
    EXPECT_EQ(Pasta_Temp_Privada(), p);
    EXPECT_EQ(Modo(nome), 0700);

    // The name taken by a link (or anything not a folder of ours) is not used.
    QDir(nome).removeRecursively();
    QTemporaryDir alheia;
    // A symbolic link now stands at the expected name and points to a folder made here, so the
    // call must choose another name.
    ASSERT_TRUE(QFile::link(alheia.path(), nome));
    const QString outra = Pasta_Temp_Privada();
    EXPECT_NE(outra, nome + "/");
    EXPECT_TRUE(outra.startsWith(Pasta_Temp));
    EXPECT_TRUE(outra.endsWith('/'));
    // chopped(1) drops the trailing "/" so that lstat sees the folder itself.
    EXPECT_EQ(Modo(outra.chopped(1)), 0700);
    QDir(outra).removeRecursively();
    // Only the link is removed; its target is removed with alheia.
    QFile::remove(nome);
}
