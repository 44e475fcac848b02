// The settings store: defaults, the text form of values and the derived colours.

#include "core/Configuracao.h"
#include "core/Globais.h"
#include "tests/support/FakeServicos.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

using namespace vestrel;

// Each test starts and ends with no settings file, so defaults show and nothing carries over
// between tests.
class ConfiguracaoTest : public ::testing::Test {
protected:
    void SetUp() override { QFile::remove(Config_Arquivo()); }
    void TearDown() override { QFile::remove(Config_Arquivo()); }
};

TEST_F(ConfiguracaoTest, MissingKeysGiveTheirDefaults) {
    Carrega_Configuracao();
    const Configuracao& c = Config();
    EXPECT_TRUE(c.imagem_prop);
    EXPECT_TRUE(c.nome_maiusculo);
    EXPECT_TRUE(c.repetir_nome);
    EXPECT_TRUE(c.repetir_matricula);
    EXPECT_EQ(c.web_cam_janela_larg, 137);
    EXPECT_EQ(c.web_cam_janela_alt, 161);
    EXPECT_EQ(c.foto_peq_grande, 1);
    EXPECT_EQ(c.cor_frente, 16777215);
    EXPECT_EQ(c.cor_fundo, 2377728);
    // Only the length of the built-in password is checked.
    EXPECT_EQ(c.senha_banco.size(), 10);
    // Loading the settings opens no register.
    EXPECT_FALSE(Banco_Aberto);
    // The built-in password is never written to the store by the load.
    EXPECT_EQ(Config_Ler("config", "senha_banco", "<nada>"), "<nada>");
}

TEST_F(ConfiguracaoTest, StoredTextIsConvertedOrIgnored) {
    Config_Gravar("config", "imagem_prop", "False");
    Config_Gravar("config", "foto_peq_grande", "abc");        // not a number: default
    // Any value the 16-bit field cannot hold falls back to the default, here 137.
    Config_Gravar("config", "web_cam_janela_larg", "40000");  // beyond 16 bits: default
    Config_Gravar("config", "cor_fundo", "255");
    // Nome_Empresa also feeds nome_usuario.
    Config_Gravar("config", "Nome_Empresa", "Escola São José");
    Carrega_Configuracao();
    const Configuracao& c = Config();
    EXPECT_FALSE(c.imagem_prop);
    EXPECT_EQ(c.foto_peq_grande, 1);
    EXPECT_EQ(c.web_cam_janela_larg, 137);
    EXPECT_EQ(c.cor_fundo, 255);
    EXPECT_EQ(c.nome_usuario, "Escola São José");
}

TEST_F(ConfiguracaoTest, ValuesAreWrittenAsText) {
    // Booleans are stored as the words True or False, and numbers as decimal text, under the
    // [config] section.
    Config_GravarBool("config", "readonly", true);
    Config_GravarNumero("config", "FKey2", 7);
    QFile f(Config_Arquivo());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray ini = f.readAll();
    EXPECT_TRUE(ini.contains("readonly=True"));
    EXPECT_TRUE(ini.contains("FKey2=7"));
    EXPECT_TRUE(ini.contains("[config]"));
    // The store is tvo/tvo.ini under the folder that Config_Arquivo resolves.
    EXPECT_TRUE(Config_Arquivo().endsWith("tvo/tvo.ini"));
}

TEST(CorLista, HalfwayColourRoundsHalvesToEven) {
    // Defaults: red 128, green 164, blue 146.
    EXPECT_EQ(Calcula_Cor_Lista(0x244800, 0xFFFFFF), 0x92A480u);
    // 1+2 = 3 -> 1.5 -> 2; 3+4 = 7 -> 3.5 -> 4; 0+5 -> 2.5 -> 2
    EXPECT_EQ(Calcula_Cor_Lista(0x000301, 0x050402), 0x020402u);
}

TEST_F(ConfiguracaoTest, EveryKeyRoundTripsThroughTheIniFile) {
    // Written as the windows write them, read back by the start-up load.
    const struct {
        const char* chave;
        const char* texto;
    } gravados[] = {
        {"pasta_busca_fotos", "/home/ana/fotos"},
        {"pasta_busca_imagens", "/home/ana/imagens, logos"},
        {"pasta_backup", "/home/ana/cópias"},
        {"pasta_busca_fotos_lembrar", "True"},
        {"pasta_busca_imagens_lembrar", "True"},
        {"pasta_backup_lembrar", "True"},
        {"imagem_prop", "False"},
        {"foto_peq_grande", "4"},
        {"web_cam_janela", "True"},
        {"web_cam_janela_larg", "320"},
        {"web_cam_janela_alt", "240"},
        {"cartao_default", "/home/ana/cartoes/aluno.vcb"},
        {"arquivo_logo", "/home/ana/logo.bmp"},
        {"cortar_foto_larg", "100"},
        {"cortar_foto_alt", "120"},
        {"cortar_foto_autocortar", "1"},
        {"cortar_foto_x", "5"},
        {"cortar_foto_y", "6"},
        {"caption_sobre", "True"},
        {"nome_maiusculo", "False"},
        {"repetir_nome", "False"},
        {"repetir_matricula", "False"},
        {"campo_buscar", "3"},
        {"cor_fundo", "65535"},
        {"cor_frente", "0"},
        {"sempre_mover", "1"},
        {"tipo_impressao", "4"},
        {"readonly", "True"},
        {"tecla_esc", "True"},
        {"editor_externo", "/usr/bin/gimp"},
        {"Nome_Empresa", "Escola \"Nova\"; Ltda"},
        {"FKey1", "1"},
        {"FKey2", "2"},
        {"FKey3", "-3"},
        {"FKey4", "32767"},
        {"senha_banco", "outra=senha;"},
        {"dicas_iniciais", "False"},
        {"mostra_ocorrencias2", "2"},
    };
    // Every value goes in as text through Config_Gravar, the same path the settings windows use.
    for (const auto& g : gravados)
        Config_Gravar("config", g.chave, QString::fromUtf8(g.texto));
    Carrega_Configuracao();
    const Configuracao& c = Config();
    EXPECT_EQ(c.pasta_busca_fotos, "/home/ana/fotos");
    EXPECT_EQ(c.pasta_busca_imagens, "/home/ana/imagens, logos");
    EXPECT_EQ(c.pasta_backup, "/home/ana/cópias");
    EXPECT_TRUE(c.pasta_busca_fotos_lembrar && c.pasta_busca_imagens_lembrar && c.pasta_backup_lembrar);
    EXPECT_FALSE(c.imagem_prop);
    EXPECT_EQ(c.foto_peq_grande, 4);
    EXPECT_TRUE(c.web_cam_janela);
    EXPECT_EQ(c.web_cam_janela_larg, 320);
    EXPECT_EQ(c.web_cam_janela_alt, 240);
    EXPECT_EQ(c.cartao_default, "/home/ana/cartoes/aluno.vcb");
    EXPECT_EQ(c.arquivo_logo, "/home/ana/logo.bmp");
    EXPECT_EQ(c.cortar_foto_larg, 100);
    EXPECT_EQ(c.cortar_foto_alt, 120);
    EXPECT_EQ(c.cortar_foto_autocortar, 1);
    EXPECT_EQ(c.cortar_foto_x, 5);
    EXPECT_EQ(c.cortar_foto_y, 6);
    EXPECT_TRUE(c.caption_sobre);
    EXPECT_FALSE(c.nome_maiusculo || c.repetir_nome || c.repetir_matricula);
    EXPECT_EQ(c.campo_buscar, 3);
    EXPECT_EQ(c.cor_fundo, 65535);
    EXPECT_EQ(c.cor_frente, 0);
    EXPECT_EQ(c.sempre_mover, 1);
    EXPECT_EQ(c.tipo_impressao, 4);
    EXPECT_TRUE(c.readonly && c.tecla_esc);
    EXPECT_EQ(c.editor_externo, "/usr/bin/gimp");
    EXPECT_EQ(c.Nome_Empresa, "Escola \"Nova\"; Ltda");
    // FKey1 to FKey4 fill FKey[0] to FKey[3]. Both -3 and 32767 fit the 16-bit entries.
    EXPECT_EQ(c.FKey, (std::array<int16_t, 4>{1, 2, -3, 32767}));
    // A password holding = and ; survives the round trip unchanged.
    EXPECT_EQ(c.senha_banco, "outra=senha;");
    EXPECT_FALSE(c.dicas_iniciais);
    EXPECT_EQ(c.mostra_ocorrencias2, 2);
    // Derived values.
    EXPECT_TRUE(c.usar_web_cam);
    EXPECT_EQ(c.nome_usuario, c.Nome_Empresa);
    EXPECT_EQ(c.cor_lista, Calcula_Cor_Lista(65535, 0));
    // 65535 is red 255, green 255, blue 0. Against black this gives 127.5, 127.5 and 0, which
    // round to 0x008080.
    EXPECT_EQ(c.cor_lista, 0x008080u);  // 127.5 -> 128 on red and green
    // Read once, then switched off for the settings window to write back.
    EXPECT_FALSE(c.usar_abertura);
    EXPECT_FALSE(c.proteger);
}

TEST_F(ConfiguracaoTest, HandEditedIniIsReadAsText) {
    {
        // The folder is made by hand because no Config_Gravar call has created it in this test.
        QDir().mkpath(QFileInfo(Config_Arquivo()).path());
        QFile f(Config_Arquivo());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The text is UTF-8 bytes. FKey1 has spaces around it, foto_peq_grande is a fraction, and
        // cartao_default sits only in another section.
        f.write(
            "[config]\nimagem_prop=false\nFKey1= 12 \nfoto_peq_grande=2.5\ncor_fundo=99999999999\n"
            "readonly=talvez\nNome_Empresa=Escola S\xc3\xa3o Jos\xc3\xa9, Ltda\n"
            "editor_externo=/opt/a,b/editor\n[outra]\ncartao_default=/nao/e/daqui\n");
    }
    Carrega_Configuracao();
    const Configuracao& c = Config();
    EXPECT_FALSE(c.imagem_prop);
    // Spaces around a number are dropped, so " 12 " reads as 12.
    EXPECT_EQ(c.FKey[0], 12);
    EXPECT_EQ(c.foto_peq_grande, 1);   // not a whole number: default
    EXPECT_EQ(c.cor_fundo, 0x244800);  // beyond 32 bits: default
    EXPECT_FALSE(c.readonly);          // not a Boolean: default
    // Unquoted commas are part of the text, not a list.
    EXPECT_EQ(c.Nome_Empresa, "Escola São José, Ltda");
    EXPECT_EQ(c.editor_externo, "/opt/a,b/editor");
    EXPECT_EQ(c.cartao_default, "");  // another section's key is not this one
}

TEST_F(ConfiguracaoTest, EmptyDatabasePasswordFallsBackToTheBuiltInOne) {
    // An empty key would make the register an unencrypted file.
    Config_Gravar("config", "senha_banco", "");
    Carrega_Configuracao();
    EXPECT_EQ(Config().senha_banco, Senha_Banco_Padrao());
    // Even a Configuracao built with no file already holds a non-empty password.
    EXPECT_FALSE(Configuracao{}.senha_banco.isEmpty());
}

// A settings file that cannot be written is reported once, not lost in silence.
TEST_F(ConfiguracaoTest, StoreThatCannotBeWrittenSaysSoOnce) {
    teste::FakeServicos svc;
    // The once-only flag is reset before and after the test, so it sees exactly one warning and
    // leaves no state behind.
    Config_Aviso_Gravacao_Dado = false;
    const QString arquivo = Config_Arquivo();
    QFile::remove(arquivo);
    // A folder at the file's path makes every write to the store fail.
    ASSERT_TRUE(QDir().mkpath(arquivo));  // a folder where the file should be
    // Three failing writes of different kinds, a text, a Boolean and a removal, must give a single
    // message.
    Config_Gravar("config", "cor_fundo", "1");
    Config_GravarBool("config", "readonly", true);
    Config_Apagar("config", "cor_fundo");
    ASSERT_EQ(svc.mensagens.size(), 1);
    EXPECT_TRUE(
        svc.mensagens[0].texto.startsWith(QStringLiteral("Não foi possível gravar as configurações")));
    // The folder is removed so later tests can write the file again.
    QDir().rmdir(arquivo);
    Config_Aviso_Gravacao_Dado = false;
}
