// Faults of the main window under imported data, a second program on the same register,
// engine errors and large registers.

#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "test_entrada_apoio.h"

#include <QFontMetrics>

namespace vestrel::teste {

class FalhasTeste : public EntradaTeste {
protected:
    frmEntrada& CarregaCom(const std::function<void(db::Conexao&)>& pessoas) {
        banco_ = NovoBanco();
        {
            auto con = Conecta(banco_);
            pessoas(con);
        }
        auto& w = Carrega(banco_);
        svc_.mensagens.clear();
        return w;
    }
    QString banco_;
};

// What the boxes cannot show (a street type missing from the list, a lower-case sex, a postal
// code of another shape) is kept when another box is saved, and replaced when its box changes.
TEST_F(FalhasTeste, ValoresQueAsCaixasNaoMostramSaoMantidos) {
    auto& w = CarregaCom([](db::Conexao& con) {
        InserePessoa(con, 1, QStringLiteral("Ana"), {{"logradouro", "Rua"}, {"sexo", "m"}, {"cep", "1234"}});
    });
    Mostra(0);
    EXPECT_EQ(Controle<QComboBox>(w, "cmbLogr")->currentIndex(), -1);
    EXPECT_EQ(Controle<QComboBox>(w, "cmbSexo")->currentIndex(), -1);
    Controle<QLineEdit>(w, "txtCidade")->setText(QStringLiteral("Recife"));
    w.Executa_Comando(ComandoTecla::Gravar);
    EXPECT_EQ(Valor(QStringLiteral("select logradouro || sexo || cep || cidade from CLIENTES")).toString(),
              QStringLiteral("Ruam1234Recife"));

    Controle<QComboBox>(w, "cmbSexo")->setCurrentIndex(2);
    Controle<QComboBox>(w, "cmbLogr")->setCurrentIndex(1);
    w.Executa_Comando(ComandoTecla::Gravar);
    EXPECT_EQ(Valor(QStringLiteral("select logradouro || sexo from CLIENTES")).toString(),
              QStringLiteral("Av.F"));
}

// Two programs on one register, same person: the second save does not overwrite the first's
// change of another field, and shows it.
TEST_F(FalhasTeste, SalvarNaoSobrescreveAlteracaoDeOutroPrograma) {
    auto& w = CarregaCom([](db::Conexao& con) { InserePessoa(con, 1, QStringLiteral("Ana")); });
    Mostra(0);
    {
        auto outro = Conecta(banco_);
        outro.Executar(QStringLiteral("UPDATE CLIENTES SET telefone1 = '9999' WHERE numero = 1"));
    }
    Controle<QLineEdit>(w, "txtCidade")->setText(QStringLiteral("Olinda"));
    w.Executa_Comando(ComandoTecla::Gravar);
    EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select cidade || telefone1 from CLIENTES")).toString(),
              QStringLiteral("Olinda9999"));
    // She is shown as stored, with nothing pending.
    EXPECT_EQ(Controle<QLineEdit>(w, "txtTel")->text(), QStringLiteral("9999"));
    EXPECT_EQ(Controle<QLineEdit>(w, "txtCidade")->text(), QStringLiteral("Olinda"));
    EXPECT_FALSE(Controle<QPushButton>(w, "cmdGravar")->isEnabled());
}

// An engine error is never fatal and never reads as "not found".
TEST_F(FalhasTeste, ErroDoBancoEmComandoEMostradoENaoEncerraOPrograma) {
    auto& w = CarregaCom([](db::Conexao& con) {
        InserePessoa(con, 1, QStringLiteral("Ana"));
        InserePessoa(con, 2, QStringLiteral("Bia"));
    });
    Mostra(0);
    // The table goes away under the window (as a damaged page would make it unreadable).
    {
        auto outro = Conecta(banco_);
        outro.Executar(QStringLiteral("ALTER TABLE CLIENTES RENAME TO ESTRAGADA"));
    }
    Controle<QLineEdit>(w, "txtProcurar")->setText(QStringLiteral("Bia"));
    w.Executa_Comando(ComandoTecla::Buscar);
    ASSERT_EQ(svc_.mensagens.size(), 1);
    EXPECT_TRUE(svc_.mensagens[0].texto.startsWith(QStringLiteral("Erro ao procurar - ")))
        << svc_.mensagens[0].texto.toStdString();
    EXPECT_FALSE(svc_.mensagens[0].texto.contains(QStringLiteral("não encontrado")));

    svc_.mensagens.clear();
    Controle<QPushButton>(w, "CmdNavegProx")->click();
    ASSERT_EQ(svc_.mensagens.size(), 1);
    EXPECT_TRUE(svc_.mensagens[0].texto.startsWith(QStringLiteral("Erro ao ler os dados da pessoa - ")))
        << svc_.mensagens[0].texto.toStdString();
}

// The totals box and the banner show their whole text at the window's real size.
TEST_F(FalhasTeste, TotaisEAvisoCabemInteiros) {
    auto& w = CarregaCom([](db::Conexao&) {});
    w.Mostra_Total(1000000000);
    const QString total = Controle<QLabel>(w, "pwbTotal")->text().trimmed();
    EXPECT_EQ(total, QStringLiteral("1000000000 / 0"));
    EXPECT_LE(QFontMetrics(Controle<QLabel>(w, "pwbTotal")->font()).horizontalAdvance(total),
              Controle<QLabel>(w, "pwbTotal")->contentsRect().width());

    w.showNormal();
    w.resize(1280, 900);
    const QString longo = QStringLiteral("Maria Aparecida dos Santos Oliveira Gonçalves não encontrado !");
    // The banner of a search that found nobody.
    Controle<QLineEdit>(w, "txtProcurar")
        ->setText(QStringLiteral("Maria Aparecida dos Santos Oliveira Gonçalves"));
    w.Executa_Comando(ComandoTecla::Buscar);
    EXPECT_EQ(w.Ultima_Mens(), longo);
    const QRect caixa = Controle<QLabel>(w, "picMens")->geometry();
    EXPECT_NEAR(caixa.center().x(), Controle<QWidget>(w, "frmEntrada_area")->width() / 2, 1);
    EXPECT_GE(caixa.width(), 280);
    EXPECT_LE(caixa.right(), Controle<QWidget>(w, "frmEntrada_area")->width());
}

// A relative database path on the command line is made absolute once, at start.
TEST_F(FalhasTeste, CaminhoRelativoNaLinhaDeComandoViraAbsoluto) {
    const QString atual = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(pasta_->path()));
    NovoBanco();
    const QString caminho = Caminho_Banco_Inicial({QStringLiteral("clube.dbk")});
    QDir::setCurrent(atual);
    EXPECT_EQ(caminho, pasta_->filePath(QStringLiteral("clube.dbk")));
    auto& w = Carrega(caminho);
    (void)w;
    EXPECT_EQ(Pasta_Fotos, pasta_->path() + QStringLiteral("/imagens/clube"));
}

}  // namespace vestrel::teste
