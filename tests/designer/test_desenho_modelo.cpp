// The card's paper model chosen in the designer: by file or through the paper-model window, and
// the warning when the model's card size does not fit the card's.

#include "designer/ui/frmModelos.h"
#include "test_desenho_apoio.h"
#include "test_impressao_apoio.h"
#include "tests/support/Usuario_Modal.h"

#include <QLineEdit>
#include <QPushButton>
#include <memory>

using namespace vestrel;
using namespace vestrel::teste;

namespace {

class ModeloDesenho : public DesenhoTeste {
protected:
    void SetUp() override {
        DesenhoTeste::SetUp();
        Grava_Exemplo(Cartao_Exemplo(), Caminho(QStringLiteral("c.vcb")));  // 85 x 54 mm
        Abre_Janela();
        ASSERT_TRUE(J().tb_Abrir(Caminho(QStringLiteral("c.vcb"))));
        svc_.mensagens.clear();
    }
    QString Modelo(double largura, double altura, const QString& nome) {
        Modelo_Papel m = Modelo_2x5();
        m.Largura = largura;
        m.Altura = altura;
        return Grava_Modelo(dir_.path(), m, nome);
    }
};

// Leaves the paper-model window as the user would, with the model it holds, after opening `outro`
// there when one is given.
std::unique_ptr<Usuario_Modal> Sai_Do_Modelo(const QString& outro = QString()) {
    return std::make_unique<Usuario_Modal>([outro](QWidget* modal) {
        auto* m = qobject_cast<frmModelos*>(modal);
        if (!m)
            return false;
        if (!outro.isEmpty())
            m->Procura_Modelo(outro);
        m->cmdVoltar_Click();
        return true;
    });
}

}  // namespace

TEST_F(ModeloDesenho, EscolhaDoArquivoAvisaQuandoOCartaoNaoCabe) {
    struct Caso {
        double largura, altura;
        QString aviso;
    };
    const Caso casos[] = {
        {85, 57.5, QStringLiteral("Possivel erro na altura do cartão, informada no modelo de papel\n")},
        {88, 54, QString()},
        {89, 50,
         QStringLiteral("Possivel erro na largura do cartão, informada no modelo de papel\nPossivel erro na "
                        "altura do cartão, informada no modelo de papel\n")},
    };
    int n = 0;
    for (const Caso& c : casos) {
        const QString modelo = Modelo(c.largura, c.altura, QStringLiteral("m%1.vpm").arg(++n));
        J().Alterou_Cartao(false);
        svc_.mensagens.clear();
        svc_.caminhos.enqueue(modelo);
        Filho<QPushButton>(J(), "cmdModeloPapel")->click();
        EXPECT_EQ(Filho<QLineEdit>(J(), "txtModeloPapel")->text(), modelo);
        EXPECT_EQ(Filho<QLineEdit>(J(), "txtModeloPapel")->toolTip(), modelo);
        EXPECT_EQ(J().Cartao_Atual().Modelo_Papel, modelo);
        EXPECT_TRUE(J().Cartao_Alterado());
        if (c.aviso.isEmpty()) {
            EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
        } else {
            ASSERT_EQ(svc_.mensagens.size(), 1);
            EXPECT_EQ(svc_.mensagens[0].texto, c.aviso);
            EXPECT_EQ(svc_.mensagens[0].titulo, QStringLiteral("Modelo de papel apropriado ?"));
        }
    }
    // A cancelled dialog changes nothing.
    J().Alterou_Cartao(false);
    Filho<QPushButton>(J(), "cmdModeloPapel")->click();
    EXPECT_FALSE(J().Cartao_Alterado());
}

TEST_F(ModeloDesenho, AJanelaDeModelosDevolveOModelo) {
    const QString modelo = Modelo(85, 54, QStringLiteral("bom.vpm"));
    svc_.caminhos.enqueue(modelo);
    Filho<QPushButton>(J(), "cmdModeloPapel")->click();
    // The same model handed back leaves the changed flag alone.
    J().Alterou_Cartao(false);
    auto usuario = Sai_Do_Modelo();
    Filho<QPushButton>(J(), "cmdModeloPapelEditar")->click();
    EXPECT_TRUE(usuario->Terminou());
    EXPECT_EQ(Filho<QLineEdit>(J(), "txtModeloPapel")->text(), modelo);
    EXPECT_FALSE(J().Cartao_Alterado());
    EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();

    // Another model opened there comes back and marks the card changed.
    const QString outro = Modelo(85, 57.5, QStringLiteral("outro.vpm"));
    usuario = Sai_Do_Modelo(outro);
    Filho<QPushButton>(J(), "cmdModeloPapelEditar")->click();
    EXPECT_TRUE(usuario->Terminou());
    EXPECT_EQ(Filho<QLineEdit>(J(), "txtModeloPapel")->text(), outro);
    EXPECT_EQ(Filho<QLineEdit>(J(), "txtModeloPapel")->toolTip(), outro);
    EXPECT_TRUE(J().Cartao_Alterado());
    EXPECT_TRUE(svc_.Mostrou(QStringLiteral("Possivel erro na altura do cartão")));
}
