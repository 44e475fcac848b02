// The shown person changed or deleted by another program between her showing and the user's
// Save: Save writes what the user changed and keeps what the other program changed; only a field
// both changed stops it, with the typing kept; a person deleted elsewhere leaves the screen and
// the count as after Delete.

#include "core/db/Conexao.h"
#include "test_entrada_apoio.h"

#include "core/Pessoa.h"

#include <functional>

namespace vestrel::teste {
namespace {

class OutroProgramaTeste : public EntradaTeste {
protected:
    // Ana (1) and Bruno (2, phone 1111, city Olinda, marked or not); the window shown and active,
    // Bruno on screen.
    frmEntrada& AbreComBruno(bool marcado) {
        banco_ = NovoBanco(QStringLiteral("clube%1.dbk").arg(++bancos_));
        {
            auto con = Conecta(banco_);
            InserePessoa(con, 1, QStringLiteral("Ana"));
            InserePessoa(con, 2, QStringLiteral("Bruno"),
                         {{"telefone1", "1111"}, {"cidade", "Olinda"}, {"sel", marcado ? "S" : "N"}});
        }
        frmEntrada& w = Abre(banco_);
        Mostra(1);
        EXPECT_EQ(Controle<QLineEdit>(w, "txtNome")->text(), QStringLiteral("Bruno"));
        svc_.mensagens.clear();
        return w;
    }

    // Types into a box as the user does: focus, everything selected, the keys.
    static void Digita(QLineEdit* caixa, const QString& texto) {
        caixa->setFocus();
        caixa->selectAll();
        QTest_Tecla(caixa, texto);
        ASSERT_EQ(caixa->text(), texto);
    }

    // Bruno's phone, city, mark and first free field as stored ("" when he is gone).
    QString Guardado() const {
        const QVariantList l = Db_Atual
                                   ->Linhas(QStringLiteral("SELECT telefone1, cidade, sel, campo1 FROM "
                                                           "CLIENTES WHERE numero = 2"))
                                   .value(0);
        QStringList r;
        for (const QVariant& v : l)
            r << v.toString();
        return r.join(QLatin1Char('|'));
    }

    void Salva(frmEntrada& w) { QTest::mouseClick(Controle<QPushButton>(w, "cmdGravar"), Qt::LeftButton); }

    QString banco_;
    int bancos_ = 0;
};

const QString Recusa_Conflito = QStringLiteral("nos mesmos campos que você alterou");
const QString Aviso_Excluida = QStringLiteral("Esta pessoa foi excluída por outro usuário");

// The user types a phone (and a free field) for Bruno; meanwhile another program writes on him.
TEST_F(OutroProgramaTeste, SalvarGravaSoOQueOUsuarioAlterou) {
    struct Caso {
        const char* nome;
        bool marcado;                             // Bruno's mark when shown
        std::function<void(db::Conexao&)> outro;  // what the other program does
        bool digitaCampo1;                        // the user also fills the first free field
        QString guardado;                         // telefone1|cidade|sel|campo1 after Save
        QString aviso;                            // a part of the one message shown ("" none)
        QStringList rotulos;                      // the fields the message names
        QString cidadeNaTela;                     // what the city box shows after Save
        bool marcaNaTela;
    };
    const auto sql = [](const char* s) { return [s](db::Conexao& c) { c.Executar(QString::fromUtf8(s)); }; };
    const Caso casos[] = {
        {"marks him (F9 or the marking window)",
         false,
         [](db::Conexao& c) { Marca_Pessoa(c, 2, true); },
         false,
         "3333|Olinda|S|",
         "",
         {},
         "Olinda",
         true},
        {"unmarks him",
         true,
         [](db::Conexao& c) { Marca_Pessoa(c, 2, false); },
         false,
         "3333|Olinda|N|",
         "",
         {},
         "Olinda",
         false},
        {"changes another field",
         false,
         sql("UPDATE CLIENTES SET cidade = 'Recife' WHERE numero = 2"),
         false,
         "3333|Recife|N|",
         "",
         {},
         "Recife",
         false},
        {"stores the same value in the same field",
         false,
         sql("UPDATE CLIENTES SET telefone1 = '3333' WHERE numero = 2"),
         false,
         "3333|Olinda|N|",
         "",
         {},
         "Olinda",
         false},
        {"changes the same field",
         false,
         sql("UPDATE CLIENTES SET telefone1 = '9999' WHERE numero = 2"),
         false,
         "9999|Olinda|N|",
         Recusa_Conflito,
         {"Telefone 1"},
         "Olinda",
         false},
        {"changes the same two fields and marks him",
         false,
         sql("UPDATE CLIENTES SET telefone1 = '9999', campo1 = 'xyz', sel = 'S' WHERE numero = 2"),
         true,
         "9999|Olinda|S|xyz",
         Recusa_Conflito,
         {"Telefone 1", "fld 1"},
         "Olinda",
         true},
        {"deletes him",
         false,
         [](db::Conexao& c) { Exclui_Pessoa(c, 2, QString()); },
         false,
         "",
         Aviso_Excluida,
         {},
         "",
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        frmEntrada& w = AbreComBruno(c.marcado);
        auto* tel = Controle<QLineEdit>(w, "txtTel");
        Digita(tel, QStringLiteral("3333"));
        if (c.digitaCampo1)
            Digita(Controle<QLineEdit>(w, "txtCampo1"), QStringLiteral("abc"));
        {
            auto outro = Conecta(banco_);
            c.outro(outro);
        }
        Salva(w);

        EXPECT_EQ(Guardado().toStdString(), c.guardado.toStdString());
        if (c.aviso.isEmpty()) {
            EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
        } else {
            ASSERT_EQ(svc_.mensagens.size(), 1);
            EXPECT_TRUE(svc_.mensagens[0].texto.contains(c.aviso)) << svc_.mensagens[0].texto.toStdString();
            for (const QString& r : c.rotulos)
                EXPECT_TRUE(svc_.mensagens[0].texto.contains(r)) << r.toStdString();
        }
        if (c.guardado.isEmpty()) {
            EXPECT_TRUE(Controle<QLineEdit>(w, "txtNome")->isHidden());
        } else if (c.rotulos.isEmpty()) {
            // Saved: the screen shows him as stored now, nothing pending.
            EXPECT_EQ(tel->text().toStdString(), "3333");
            EXPECT_EQ(Controle<QLineEdit>(w, "txtCidade")->text(), c.cidadeNaTela);
            EXPECT_EQ(Controle<QCheckBox>(w, "chkSel")->isChecked(), c.marcaNaTela);
            EXPECT_FALSE(Controle<QPushButton>(w, "cmdGravar")->isEnabled());
        } else {
            // Refused: the typing stays beside what the other program stored elsewhere, and a
            // second Save stores it over the other program's values.
            EXPECT_EQ(tel->text().toStdString(), "3333");
            EXPECT_EQ(Controle<QLineEdit>(w, "txtCampo1")->text(),
                      c.digitaCampo1 ? QStringLiteral("abc") : QString());
            EXPECT_EQ(Controle<QCheckBox>(w, "chkSel")->isChecked(), c.marcaNaTela);
            EXPECT_TRUE(Controle<QPushButton>(w, "cmdGravar")->isEnabled());
            svc_.mensagens.clear();
            Salva(w);
            EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
            EXPECT_EQ(Guardado(), QStringLiteral("3333|Olinda|%1|%2")
                                      .arg(c.marcaNaTela ? "S" : "N", c.digitaCampo1 ? "abc" : ""));
            EXPECT_FALSE(Controle<QPushButton>(w, "cmdGravar")->isEnabled());
        }
        // Ana is never touched.
        EXPECT_EQ(Le_Pessoa(Db_Atual, 1)->nome, QStringLiteral("Ana"));
        janela_.reset();
        Fecha_Banco();
    }
}

// A person deleted elsewhere leaves the count as one deleted here does: her place and the old
// total are not kept in the banner.
TEST_F(OutroProgramaTeste, ExcluidaPorOutroSaiDaContagemComoNoExcluir) {
    struct Caso {
        const char* nome;
        bool outroExclui;
        std::function<void(frmEntrada&)> comando;
    };
    const Caso casos[] = {
        {"Excluir here", false,
         [this](frmEntrada& w) {
             svc_.respostas.enqueue(Resposta::Sim);
             QTest::mouseClick(Controle<QPushButton>(w, "cmdExcluir"), Qt::LeftButton);
         }},
        {"Save refused", true,
         [this](frmEntrada& w) {
             Digita(Controle<QLineEdit>(w, "txtTel"), QStringLiteral("3333"));
             Salva(w);
         }},
        {"F9 refused", true, [](frmEntrada&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        banco_ = NovoBanco(QStringLiteral("clube%1.dbk").arg(++bancos_));
        {
            auto con = Conecta(banco_);
            for (int n = 1; n <= 5; ++n)
                InserePessoa(con, n, QStringLiteral("Pessoa %1").arg(n));
        }
        frmEntrada& w = Abre(banco_);
        Mostra(4);
        auto* total = Controle<QLabel>(w, "pwbTotal");
        ASSERT_EQ(total->text().trimmed(), QStringLiteral("5 / 5"));
        Controle<QLineEdit>(w, "txtNome")->setFocus();
        if (c.outroExclui) {
            auto outro = Conecta(banco_);
            Exclui_Pessoa(outro, 5, QString());
        }
        c.comando(w);

        EXPECT_TRUE(Controle<QLineEdit>(w, "txtNome")->isHidden());
        EXPECT_EQ(total->text().toStdString(), "         1 / 4");
        // The next step goes on over the four left.
        QTest::mouseClick(Controle<QPushButton>(w, "CmdNavegProx"), Qt::LeftButton);
        EXPECT_EQ(total->text().toStdString(), "         2 / 4");
        EXPECT_EQ(Controle<QLineEdit>(w, "txtNome")->text(), QStringLiteral("Pessoa 2"));
        janela_.reset();
        Fecha_Banco();
    }
}

}  // namespace
}  // namespace vestrel::teste
