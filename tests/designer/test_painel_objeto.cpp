// The object panel alone: it shows one object without reporting anything, and reports the
// user's edits as changes for the kind it shows, which the owner writes into its card.

#include "designer/editor/Painel_Objeto.h"
#include "test_desenho_apoio.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace vestrel;
using namespace vestrel::teste;

namespace {

struct Edicao_Recebida {
    int16_t tipo;
    Painel_Objeto::Mudanca mudanca;
    Painel_Objeto::Efeito efeito;
};

class PainelObjeto : public DesenhoTeste {
protected:
    void SetUp() override {
        DesenhoTeste::SetUp();
        painel_ = std::make_unique<Painel_Objeto>(Lista_Campos({}));
        QObject::connect(painel_.get(), &Painel_Objeto::Editou, painel_.get(),
                         [this](int16_t tipo, const Painel_Objeto::Mudanca& m, Painel_Objeto::Efeito e) {
                             edicoes_ << Edicao_Recebida{tipo, m, e};
                         });
        cartao_ = Cartao_Exemplo();
    }
    Painel_Objeto& P() { return *painel_; }

    std::unique_ptr<Painel_Objeto> painel_;
    QList<Edicao_Recebida> edicoes_;
    Cartao cartao_;
};

TEST_F(PainelObjeto, MostrarNaoRelataNada) {
    for (int i = 1; i <= cartao_.Total_Objetos; ++i)
        P().Mostra(cartao_.Objetos[i]);
    P().Limpa();
    EXPECT_TRUE(edicoes_.isEmpty());
    EXPECT_TRUE(Filho<QGroupBox>(P(), "fraCampo")->isHidden());
}

TEST_F(PainelObjeto, EdicaoValeParaOTipoMostradoEMudaSoOQueOUsuarioMudou) {
    Objeto_Cartao& nome = cartao_.Objetos[3];  // a CAMPO
    P().Mostra(nome);
    // The card's object moved since it was shown: the edit changes the title only.
    nome.X = 150;
    Filho<QLineEdit>(P(), "txtTitulo")->setText(QStringLiteral("Sócio"));
    ASSERT_EQ(edicoes_.size(), 1);
    EXPECT_EQ(edicoes_[0].tipo, Tipo_Objeto::CAMPO);
    EXPECT_EQ(edicoes_[0].efeito, Painel_Objeto::Efeito::Redesenha);
    ASSERT_TRUE(edicoes_[0].mudanca(nome));
    EXPECT_EQ(nome.Texto, QStringLiteral("Sócio"));
    EXPECT_EQ(nome.X, 150);

    // A check box only marks.
    Filho<QCheckBox>(P(), "chkCentralizar")->click();
    ASSERT_EQ(edicoes_.size(), 2);
    EXPECT_EQ(edicoes_[1].efeito, Painel_Objeto::Efeito::Marca);

    // A control of another kind's frame reports nothing; neither does anything once the object
    // shown is forgotten (deleted) or the panel cleared.
    Filho<QLineEdit>(P(), "txtTexto")->setText(QStringLiteral("x"));
    P().Esquece();
    Filho<QLineEdit>(P(), "txtTitulo")->setText(QStringLiteral("y"));
    svc_.cor = 0x123456;
    Filho<QPushButton>(P(), "cmdCor_0")->click();
    P().Limpa();
    Filho<QCheckBox>(P(), "chkDimiFonte")->click();
    EXPECT_EQ(edicoes_.size(), 2);
}

TEST_F(PainelObjeto, OrientacaoIgualNaoMudaNada) {
    Objeto_Cartao& texto = cartao_.Objetos[2];
    P().Mostra(texto);
    Escolhe_Item(Filho<QComboBox>(P(), "cmbOrientacao_0"), Orientacao_Texto::Sobe);
    ASSERT_EQ(edicoes_.size(), 1);
    EXPECT_EQ(edicoes_[0].efeito, Painel_Objeto::Efeito::Caixa);
    const QSize antes(texto.Largura, texto.Altura);
    ASSERT_TRUE(edicoes_[0].mudanca(texto));
    EXPECT_EQ(QSize(texto.Largura, texto.Altura), antes.transposed());
    // The same orientation again changes nothing, so nothing is written nor marked.
    EXPECT_FALSE(edicoes_[0].mudanca(texto));
}

}  // namespace
