// The committed fuzz corpus read by the ordinary test build: every seed, the inputs that once broke
// a reader or writer among them, must keep the property of its fuzz target.

#include "Propriedades_Fuzz.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

namespace {

struct Alvo {
    const char* nome;  // the fuzz target's folder in the corpus
    QString (*confere)(const QByteArray&);
};

void PrintTo(const Alvo& alvo, std::ostream* saida) {
    *saida << alvo.nome;
}

class SementesFuzz : public ::testing::TestWithParam<Alvo> {};

TEST_P(SementesFuzz, CadaSementeGuardaAPropriedadeDoAlvo) {
    const QDir pasta(QStringLiteral(VESTREL_SEMENTES "/") + QLatin1String(GetParam().nome));
    const QFileInfoList sementes = pasta.entryInfoList(QDir::Files, QDir::Name);
    ASSERT_FALSE(sementes.isEmpty()) << "no seed in " << pasta.path().toStdString();
    for (const QFileInfo& semente : sementes) {
        QFile f(semente.filePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << semente.filePath().toStdString();
        EXPECT_EQ(GetParam().confere(f.readAll()).toStdString(), "") << semente.fileName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Alvos, SementesFuzz,
                         ::testing::Values(Alvo{"cartao", vestrel::fuzz::Confere_Cartao},
                                           Alvo{"modelo", vestrel::fuzz::Confere_Modelo}
#ifdef VESTREL_FUZZ_DADOS
                                           ,
                                           Alvo{"dados", vestrel::fuzz::Confere_Dados}
#endif
                                           ),
                         [](const ::testing::TestParamInfo<Alvo>& info) {
                             return std::string(info.param.nome);
                         });

}  // namespace
