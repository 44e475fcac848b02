#pragma once
// Shared ground of the import/export program's tests: a fresh data folder (and all-users data
// folder) per test, a test password, the program's state back to its start, and small helpers;
// and the main window loaded with a new register, for the tests that go through it.

#include "core/Banco.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Texto1252.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "dataport/Posicoes.h"
#include "dataport/Tabela_Campos_Dados.h"
#include "dataport/ui/Form1.h"
#include "tests/support/FakeServicos.h"
#include "tests/support/Pasta_Trabalho.h"
#include "tests/support/Usuario_Modal.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>
#include <optional>

namespace vestrel::teste {

class DadosTeste : public ::testing::Test {
protected:
    void SetUp() override {
        pasta_ = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(pasta_->isValid());
        trabalho_.emplace(pasta_->path());
        dadosAnterior_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", (pasta_->path() + QStringLiteral("/xdg")).toUtf8());
        Config().senha_banco = QStringLiteral("senha-de-teste");
        Pasta_Dados = pasta_->path() + QLatin1Char('/');
        Fecha_Banco();
        Caminho_Banco.clear();
        banco_padrao.clear();
        Pasta_Fotos.clear();
    }
    void TearDown() override {
        Fecha_Banco();
        trabalho_.reset();
        qputenv("XDG_DATA_HOME", dadosAnterior_);
    }

    QString Caminho(const QString& nome) const { return pasta_->filePath(nome); }
    // A path in the test's folder as the user types it into the 100-character file box: relative
    // to the working folder, which is the test's folder.
    QString Digitado(const QString& caminho) const {
        const QString curto = trabalho_->Curto(caminho);
        EXPECT_LE(curto.size(), 100) << curto.toStdString();
        return curto;
    }

    QString NovoBanco(const QString& nome = QStringLiteral("teste.dbk")) {
        const QString c = Caminho(nome);
        Cria_Banco_Arquivo(c);
        return c;
    }

    static void Grava(const QString& caminho, const QByteArray& bytes) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray Le(const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The lines of a Windows-1252 file with CR LF ends (the last end required).
    static QStringList Linhas1252(const QString& caminho) {
        const QString texto = DeWin1252(Le(caminho));
        EXPECT_TRUE(texto.endsWith(QStringLiteral("\r\n")));
        QStringList linhas = texto.split(QStringLiteral("\r\n"));
        linhas.removeLast();
        return linhas;
    }

    // Adds people 1 to n named "PESSOA <n>" through plain statements.
    static void InserePessoas(const db::Conexao& con, int n) {
        for (int i = 1; i <= n; ++i)
            con.Executar(QStringLiteral("INSERT INTO CLIENTES (numero, nome, sel) VALUES (?, ?, 'N')"),
                         {i, QStringLiteral("PESSOA %1").arg(i)});
    }

    FakeServicos svc_;
    std::unique_ptr<QTemporaryDir> pasta_;
    std::optional<Pasta_Trabalho> trabalho_;
    QByteArray dadosAnterior_;
};

// The user in the program's modal window named `janela` (frmPosicoes, frmTestar), once it is the
// one on top: `passos` run in it, then it is closed (rejected) unless they closed it. Its
// Terminou() says whether that window came; a window that never leaves fails the test after the
// driver's time limit.
[[nodiscard]] inline std::unique_ptr<Usuario_Modal> Na_Janela(const char* janela,
                                                              std::function<void(QDialog&)> passos = {}) {
    return std::make_unique<Usuario_Modal>(
        [nome = QString::fromLatin1(janela), passos = std::move(passos)](QWidget* modal) {
            auto* dialogo = qobject_cast<QDialog*>(modal);
            if (dialogo == nullptr || dialogo->objectName() != nome)
                return false;  // not up yet
            if (passos)
                passos(*dialogo);
            if (dialogo->isVisible())
                dialogo->reject();
            return true;
        });
}

// The main window with a new register "Cadastro.dbk" loaded, its controls by name, and what the
// register holds after an import.
class JanelaDadosTeste : public DadosTeste {
protected:
    void SetUp() override {
        DadosTeste::SetUp();
        banco_ = NovoBanco(QStringLiteral("Cadastro.dbk"));
        ASSERT_TRUE(janela_.Carregar({banco_}, QStringLiteral("1.0")));
        svc_.mensagens.clear();
    }
    // Shows the window and makes it the active one, as the user meets it.
    void Mostra_Ativa() {
        janela_.show();
        janela_.activateWindow();
        QApplication::setActiveWindow(&janela_);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela_));
    }
    template <typename T>
    T* C(const char* nome) {
        T* w = janela_.findChild<T*>(QLatin1String(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    QList<QVariantList> Pessoas(const QString& colunas) {
        return janela_.Cadastro_em_Uso().Conexao->Linhas(
            QStringLiteral("SELECT %1 FROM CLIENTES ORDER BY numero").arg(colunas));
    }
    qint64 Conta(const QString& tabela) {
        return janela_.Cadastro_em_Uso()
            .Conexao->Valor(QStringLiteral("SELECT count(*) FROM %1").arg(tabela))
            .toLongLong();
    }
    QString Log() { return C<QPlainTextEdit>("txtResult")->toPlainText(); }
    // The fields the columns feed, as the positions window leaves them.
    void Posicoes(const QStringList& campos) {
        impexp::Mapa_Colunas mapa;
        mapa.campos = campos;
        mapa.ajustado = true;
        janela_.Define_Mapa(mapa);
    }
    // Names the file in the file box and clicks the execute button.
    void Importa(const QString& arquivo) {
        QLineEdit* caixa = C<QLineEdit>("txtArquivo");
        caixa->setFocus();
        caixa->setText(Digitado(arquivo));
        QTest::mouseClick(C<QToolButton>("cmdIniciar"), Qt::LeftButton);
    }
    // Clicks `botao` of the main window; the modal window `janela` it opens is handed to `passos`
    // and then closed (see Na_Janela). False when that window did not open.
    bool Abre_Modal(const char* botao, const char* janela, std::function<void(QDialog&)> passos = {}) {
        const auto usuario = Na_Janela(janela, std::move(passos));
        QTest::mouseClick(C<QToolButton>(botao), Qt::LeftButton);
        return usuario->Terminou();
    }
    // Clicks the preview button and reads the names the preview lists while it is shown; it is
    // then closed.
    QStringList Nomes_Da_Previa() {
        QStringList nomes;
        EXPECT_TRUE(Abre_Modal("cmdTestar", "frmTestar", [&nomes](QDialog& previa) {
            if (auto* lista = previa.findChild<QListWidget*>(QStringLiteral("lstNomes")))
                for (int i = 0; i < lista->count(); ++i)
                    nomes << lista->item(i)->text();
        })) << "the preview did not open";
        return nomes;
    }

    QString banco_;
    impexp::Form1 janela_;
};

}  // namespace vestrel::teste
