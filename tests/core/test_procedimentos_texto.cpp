// Folder and file name of a path, accent removal, e-mail checks and the numeric key filter.

#include "core/ProcedimentosTexto.h"

#include <gtest/gtest.h>

using namespace vestrel;

struct Caso {
    const char* entrada;
    const char* esperado;
};

TEST(Caminhos, FolderOfAPath) {
    const Caso casos[] = {
        {"/home/ana/dados/base.dbk", "/home/ana/dados"},
        {"/base.dbk", "/"},  // a file directly in the root keeps the root
        {"/", "/"},
        {"base.dbk", "base.dbk"},  // no folder at all: the name itself
        {"C:", "C:/"},
        {"C:/base.dbk", "C:/"},
        {"", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Pasta_do_Arquivo(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.esperado)) << c.entrada;
}

TEST(Caminhos, FileNameWithoutFolderAndExtension) {
    const Caso casos[] = {
        {"/home/ana/minha.base.dbk", "minha"},  // cut at the first dot
        {"/home/ana/sem_ponto", "sem_ponto"},
        {"/home/ana/termina.", "termina"},
        {"alunos.dbk", "alunos"},
        {"/home/a.b/arquivo", "arquivo"},  // dots in folders do not count
        {"", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Nome_Arquivo(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.esperado)) << c.entrada;
}

TEST(Acentos, ReplacedByTheTableOnly) {
    const Caso casos[] = {
        {"São João D'Ávila", "Sao Joao D´Avila"},
        {"ÀÁÂÃÄàáâãäÈÉÊËèéêëÌÍÎÏìíîïÒÓÔÕÖòóôõöÙÚÛÜùúûüÇç", "AAAAAaaaaaEEEEeeeeIIIIiiiiOOOOOoooooUUUUuuuuCc"},
        {"Ñandú ý", "Ñandu ý"},  // ñ, Ñ and ý stay
        {"", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Tira_Acentos(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.esperado)) << c.entrada;
}

TEST(Email, DomainAfterTheFirstAtSign) {
    EXPECT_EQ(Dominio_Email("ana@escola.com.br"), "escola.com.br");
    EXPECT_EQ(Dominio_Email("a@b@c"), "b@c");
    EXPECT_EQ(Dominio_Email("sem arroba"), "");
    EXPECT_EQ(Dominio_Email(""), "");
}

TEST(Email, NameAndAddressAreSplit) {
    struct {
        const char* entrada;
        const char* texto;
        const char* nome;
    } casos[] = {
        {"Ana Souza <ana@x.com>", "ana@x.com", "Ana Souza "},  // blank before "<" kept
        {"\"Ana Souza\" <ana@x.com>", "ana@x.com", "Ana Souza"},
        {"<ana@x.com>", "ana@x.com", ""},
        {"ana@x.com", "ana@x.com", ""},                // no "<": unchanged
        {"Ana <ana@x.com", "Ana <ana@x.com", "Ana "},  // no ">": the text stays
        {"\"Ana <ana@x.com>", "ana@x.com", ""},        // a single quote gives no name
    };
    for (const auto& c : casos) {
        QString texto = QString::fromUtf8(c.entrada);
        QString nome = QStringLiteral("lixo");
        Separa_Nome_Email(texto, nome);
        EXPECT_EQ(texto, QString::fromUtf8(c.texto)) << c.entrada;
        EXPECT_EQ(nome, QString::fromUtf8(c.nome)) << c.entrada;
    }
}

TEST(Email, ShapeOfTheAddress) {
    const char* aceitos[] = {"ana@escola.com.br", "  Ana.Souza@Escola.COM  ", "a_b-c@x1.org", "9ana@abc.de"};
    for (const char* e : aceitos)
        EXPECT_TRUE(Email_Valido(QString::fromUtf8(e))) << e;
    const char* recusados[] = {
        "ana souza@escola.com",  // blank inside
        "ana@escola@x.com",      // two at signs
        "ana@.escola.com",       // dot right after the at sign
        "ana@escola..com",       // two dots in a row
        "ana@escola.com1",       // ends with a digit
        "-ana@escola.com",
        ".ana@escola.com",
        "_ana@escola.com",
        "@ana.escola.com",
        "ana@escola.com.b",  // ends with com.b
        "ana@x.c",           // not more than four characters after the at sign
        "a@b.c",             // too short
        "anaescola.com",     // no at sign
        "ana@escolacom",     // no dot
        "joão@escola.com",   // not a plain letter
        "\tana@escola.com",  // only blanks are taken off the ends
        "ana@escola.com\t",
    };
    for (const char* e : recusados)
        EXPECT_FALSE(Email_Valido(QString::fromUtf8(e))) << e;
}

TEST(Email, TopLevelDomainOfTheAddress) {
    EXPECT_TRUE(Email_Dominio_Valido("ana@escola.com.br"));
    EXPECT_TRUE(Email_Dominio_Valido("ana@prefeitura.gov"));
    EXPECT_TRUE(Email_Dominio_Valido("ana@prefeitura.go"));  // through "gov"
    EXPECT_TRUE(Email_Dominio_Valido("Ana@Escola.BR"));
    EXPECT_FALSE(Email_Dominio_Valido("ana@escola.c"));     // one letter
    EXPECT_FALSE(Email_Dominio_Valido("ana@escola.com "));  // trailing blank
    EXPECT_FALSE(Email_Dominio_Valido(" ana@escola.com"));  // leading blank
    EXPECT_FALSE(Email_Dominio_Valido("ana@escola.xyz"));
    EXPECT_FALSE(Email_Dominio_Valido("anaescola.com"));
    EXPECT_FALSE(Email_Dominio_Valido("a@b@escola.com"));
    EXPECT_FALSE(Email_Dominio_Valido("a@.br"));  // shorter than six
    EXPECT_FALSE(Email_Dominio_Valido(""));
}

TEST(Email, DomainListIsASubstringSearch) {
    const char* aceitos[] = {"com", ".COM", "br", "tv", "ed", "or", "zw", "co"};
    for (const char* d : aceitos)
        EXPECT_TRUE(Dominio_Valido(d)) << d;
    const char* recusados[] = {"", ".", "c", "xx", "comx", "info"};
    for (const char* d : recusados)
        EXPECT_FALSE(Dominio_Valido(d)) << d;
}

TEST(TeclaNumero, DigitsBackspaceAndOneComma) {
    struct {
        const char* texto;
        int tecla;
        bool inteiros;
        bool passa;
    } casos[] = {
        {"", '5', true, true},      {"", 8, true, true},       {"", ',', true, false},
        {"", 'a', true, false},     {"", '-', true, false},    {"12", ',', false, true},
        {"1,2", ',', false, false}, {"1,2", '3', false, true}, {"", ' ', false, false},
    };
    for (const auto& c : casos) {
        int tecla = c.tecla;
        Filtra_Tecla_Numero(QString::fromUtf8(c.texto), tecla, c.inteiros);
        EXPECT_EQ(tecla, c.passa ? c.tecla : 0) << c.texto << " key " << c.tecla;
    }
}
