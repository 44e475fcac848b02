// The shown person deleted by another program, and her number taken by a newcomer, while the
// main window still shows her: every write on her (delete, mark, groups, photos) acts on her row
// (her number and registration date) or on nothing, and says so.

#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "test_entrada_apoio.h"

#include "core/Fotos_Pessoa.h"
#include "core/Pessoa.h"
#include "tests/support/Arquivos_Teste.h"
#include "tests/support/FakeCaptura.h"

#include <QDir>
#include <QImage>
#include <algorithm>
#include <functional>

namespace vestrel::teste {
namespace {

const QString Aviso_Trocada = QStringLiteral("excluída ou alterada por outro usuário");

class PessoaTrocadaTeste : public EntradaTeste {
protected:
    // People 1 (Ana) and 2 (Bruno, in `grupos`, with photo 1); groups 1 to 4 on the keys F5 to
    // F8; the window shown and active, Bruno on screen.
    frmEntrada& AbreComBruno(const QList<int>& grupos) {
        banco_ = NovoBanco(QStringLiteral("clube%1.dbk").arg(++bancos_));
        {
            auto con = Conecta(banco_);
            con.Executar(
                QStringLiteral("INSERT INTO GRUPOS (numero, nome, situacao) VALUES (4, 'SÓCIOS', ' ')"));
            InserePessoa(con, 1, QStringLiteral("Ana"));
            InserePessoa(con, 2, QStringLiteral("Bruno"));
            for (const int g : grupos)
                Entra_Grupo(con, 2, g);
        }
        Config().FKey = {1, 2, 3, 4};
        frmEntrada& w = Abre(banco_);
        QDir().mkpath(Pasta_Fotos);
        EXPECT_TRUE(Quadro_Teste(50, 50).save(Caminho_Foto(Pasta_Fotos, 2, 1), "JPG"));
        Mostra(1);
        EXPECT_EQ(Controle<QLineEdit>(w, "txtNome")->text(), QStringLiteral("Bruno"));
        EXPECT_EQ(Controle<QListWidget>(w, "lstgrupos")->count(), grupos.size());
        Controle<QLineEdit>(w, "txtNome")->setFocus();
        svc_.mensagens.clear();
        return w;
    }

    // Another program deletes Bruno (memberships, row, photos) and, with `novata`, adds Carla,
    // who takes his number, with the same groups and a photo 1 of her own.
    void OutroProgramaTroca(bool novata, const QList<int>& grupos) {
        auto outro = Conecta(banco_);
        Exclui_Pessoa(outro, 2, Pasta_Fotos);
        if (!novata)
            return;
        Pessoa carla;
        carla.nome = QStringLiteral("Carla");
        carla.telefone1 = QStringLiteral("5555");
        ASSERT_EQ(Grava_Pessoa(outro, carla, grupos, Pasta_Fotos), Resultado_Gravacao::Gravada);
        ASSERT_EQ(carla.numero, 2);
        ASSERT_TRUE(Quadro_Teste(80, 60).save(Caminho_Foto(Pasta_Fotos, 2, 1), "JPG"));
        carla_ = *Le_Pessoa(outro, 2);
        fotoCarla_ = Bytes(Caminho_Foto(Pasta_Fotos, 2, 1));
    }

    QList<int> Grupos_de_2() const {
        QList<int> g = Grupos_Pessoa(Db_Atual, 2);
        std::sort(g.begin(), g.end());
        return g;
    }
    QStringList Fotos() const { return QDir(Pasta_Fotos).entryList(QDir::Files, QDir::Name); }

    // A key pressed where the focus is, as the user presses it.
    static void Tecla(int tecla, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        QTest::keyClick(foco, static_cast<Qt::Key>(tecla), mods);
    }

    QString banco_;
    int bancos_ = 0;
    Pessoa carla_;
    QByteArray fotoCarla_;
    Camera_Teste camera_;
};

TEST_F(PessoaTrocadaTeste, EscritaNaPessoaMostradaSoValeParaALinhaVista) {
    const QList<int> todos{1, 2, 3, 4};
    struct Caso {
        const char* nome;
        QList<int> grupos;  // Bruno's groups, and the newcomer's
        std::function<void(frmEntrada&)> comando;
    };
    const auto clica = [](frmEntrada& w, const char* botao) {
        QTest::mouseClick(Controle<QPushButton>(w, botao), Qt::LeftButton);
    };
    const Caso casos[] = {
        {"Excluir", todos,
         [&](frmEntrada& w) {
             svc_.respostas.enqueue(Resposta::Sim);
             clica(w, "cmdExcluir");
         }},
        {"F9", todos, [](frmEntrada&) { Tecla(Qt::Key_F9); }},
        {"F5", {}, [](frmEntrada&) { Tecla(Qt::Key_F5); }},
        {"F6", {}, [](frmEntrada&) { Tecla(Qt::Key_F6); }},
        {"F7", {}, [](frmEntrada&) { Tecla(Qt::Key_F7); }},
        {"F8", {}, [](frmEntrada&) { Tecla(Qt::Key_F8); }},
        {"Ctrl+F5", todos, [](frmEntrada&) { Tecla(Qt::Key_F5, Qt::ControlModifier); }},
        {"Ctrl+F6", todos, [](frmEntrada&) { Tecla(Qt::Key_F6, Qt::ControlModifier); }},
        {"Ctrl+F7", todos, [](frmEntrada&) { Tecla(Qt::Key_F7, Qt::ControlModifier); }},
        {"Ctrl+F8", todos, [](frmEntrada&) { Tecla(Qt::Key_F8, Qt::ControlModifier); }},
        {"cmdGrupoEntrar",
         {},
         [&](frmEntrada& w) {
             Controle<QComboBox>(w, "cmbGrupos")->setCurrentIndex(0);
             clica(w, "cmdGrupoEntrar");
         }},
        {"cmdGrupoSair", todos,
         [&](frmEntrada& w) {
             Controle<QListWidget>(w, "lstgrupos")->setCurrentRow(0);
             clica(w, "cmdGrupoSair");
         }},
        {"foto do arquivo", todos,
         [&](frmEntrada& w) {
             const QString escolhido = Caminho(QStringLiteral("escolhida.bmp"));
             ASSERT_TRUE(Quadro_Teste(30, 30).save(escolhido, "BMP"));
             svc_.caminhos.enqueue(escolhido);
             clica(w, "cmdFotoPeq");
         }},
        {"captura", todos,
         [&](frmEntrada& w) {
             clica(w, "cmdFotoJanela");
             clica(w, "cmdFotoCapturar");
         }},
        {"excluir foto", todos,
         [&](frmEntrada& w) {
             svc_.respostas.enqueue(Resposta::Sim);
             clica(w, "cmdFotoExcluirPeq");
         }},
    };
    for (const bool novata : {true, false}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.nome) + (novata ? " (newcomer took the number)" : " (deleted only)"));
            frmEntrada& w = AbreComBruno(c.grupos);
            OutroProgramaTroca(novata, c.grupos);
            c.comando(w);

            EXPECT_TRUE(svc_.Mostrou(Aviso_Trocada));
            if (novata) {
                // The newcomer, her groups and her photos are as the other program left them.
                EXPECT_EQ(Le_Pessoa(Db_Atual, 2), std::optional<Pessoa>(carla_));
                EXPECT_EQ(Grupos_de_2(), c.grupos);
                EXPECT_EQ(Fotos(), QStringList{QStringLiteral("00002P01.jpg")});
                EXPECT_EQ(Bytes(Caminho_Foto(Pasta_Fotos, 2, 1)), fotoCarla_);
                // What is stored now is on screen, nothing pending.
                EXPECT_EQ(Controle<QLineEdit>(w, "txtNome")->text(), QStringLiteral("Carla"));
                EXPECT_FALSE(Controle<QPushButton>(w, "cmdGravar")->isEnabled());
            } else {
                // Nothing comes back under his number, and he leaves the screen as after Delete.
                EXPECT_FALSE(Le_Pessoa(Db_Atual, 2).has_value());
                EXPECT_TRUE(Grupos_de_2().isEmpty());
                EXPECT_TRUE(Fotos().isEmpty());
                EXPECT_TRUE(Controle<QLineEdit>(w, "txtNome")->isHidden());
                EXPECT_TRUE(Controle<QLabel>(w, "lblNseq")->text().isEmpty());
                EXPECT_FALSE(svc_.Mostrou(QStringLiteral("Erro")));
            }
            // Ana is never touched.
            EXPECT_EQ(Le_Pessoa(Db_Atual, 1)->nome, QStringLiteral("Ana"));
            const QString fotos = Pasta_Fotos;
            janela_.reset();
            Fecha_Banco();
            QDir(fotos).removeRecursively();
        }
    }
}

// A person changed (not deleted) by another program is still herself: a write on her goes
// through, and what was typed here and not yet saved stays in its box until her Save, which keeps
// the other program's change.
TEST_F(PessoaTrocadaTeste, AlteradaPorOutroProgramaGuardaODigitado) {
    frmEntrada& w = AbreComBruno({});
    {
        auto outro = Conecta(banco_);
        outro.Executar(QStringLiteral("UPDATE CLIENTES SET telefone1 = '9999' WHERE numero = 2"));
    }
    Controle<QLineEdit>(w, "txtCidade")->setText(QStringLiteral("Olinda"));
    Tecla(Qt::Key_F5);
    EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
    EXPECT_EQ(Grupos_de_2(), QList<int>{1});
    EXPECT_EQ(Controle<QLineEdit>(w, "txtCidade")->text(), QStringLiteral("Olinda"));
    EXPECT_TRUE(Controle<QPushButton>(w, "cmdGravar")->isEnabled());

    w.Executa_Comando(ComandoTecla::Gravar);
    EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
    EXPECT_EQ(Le_Pessoa(Db_Atual, 2)->telefone1, QStringLiteral("9999"));
    EXPECT_EQ(Le_Pessoa(Db_Atual, 2)->cidade, QStringLiteral("Olinda"));
    EXPECT_EQ(Controle<QLineEdit>(w, "txtTel")->text(), QStringLiteral("9999"));
}

}  // namespace
}  // namespace vestrel::teste
