// The settings store: defaults, the text form of values and the derived colours.

#include "core/Configuracao.h"
#include "core/Globais.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vestrel;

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
    EXPECT_EQ(c.senha_banco.size(), 10);
    EXPECT_FALSE(Banco_Aberto);
    // The built-in password is never written to the store by the load.
    EXPECT_EQ(Config_Ler("config", "senha_banco", "<nada>"), "<nada>");
}

TEST_F(ConfiguracaoTest, StoredTextIsConvertedOrIgnored) {
    Config_Gravar("config", "imagem_prop", "False");
    Config_Gravar("config", "foto_peq_grande", "abc");      // not a number: default
    Config_Gravar("config", "web_cam_janela_larg", "40000");  // beyond 16 bits: default
    Config_Gravar("config", "cor_fundo", "255");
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
    Config_GravarBool("config", "readonly", true);
    Config_GravarNumero("config", "FKey2", 7);
    QFile f(Config_Arquivo());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray ini = f.readAll();
    EXPECT_TRUE(ini.contains("readonly=True"));
    EXPECT_TRUE(ini.contains("FKey2=7"));
    EXPECT_TRUE(ini.contains("[config]"));
    EXPECT_TRUE(Config_Arquivo().endsWith("tvo/tvo.ini"));
}

TEST(CorLista, HalfwayColourRoundsHalvesToEven) {
    // Defaults: red 128, green 164, blue 146.
    EXPECT_EQ(Calcula_Cor_Lista(0x244800, 0xFFFFFF), 0x92A480u);
    // 1+2 = 3 -> 1.5 -> 2; 3+4 = 7 -> 3.5 -> 4; 0+5 -> 2.5 -> 2
    EXPECT_EQ(Calcula_Cor_Lista(0x000301, 0x050402), 0x020402u);
}
