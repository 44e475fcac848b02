#pragma once
// Ground of the main-window tests: a fresh data folder, an empty settings store, a real
// database made by Cria_Banco_Arquivo, the scripted services and the window itself.

#include "core/Banco.h"
#include "core/BancoEsquema.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Tabela_Campos.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "core/ui/CaixaMascara.h"
#include "register/frmEntrada.h"
#include "tests/support/FakeServicos.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace vestrel::teste {

class EntradaTeste : public ::testing::Test {
protected:
    void SetUp() override {
        pasta_ = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(pasta_->isValid());
        QFile::remove(Config_Arquivo());
        Carrega_Configuracao();
        Pasta_Dados = pasta_->path() + QLatin1Char('/');
        Fecha_Banco();
        Caminho_Banco.clear();
        Pasta_Fotos.clear();
        Tabela_Campos = Catalogo_Campos::Padrao();
        Padroes_Pessoa = {};
    }
    void TearDown() override {
        janela_.reset();
        Fecha_Banco();
        DefinirCarregadorParametros(nullptr);
        QFile::remove(Config_Arquivo());
    }

    QString Caminho(const QString& nome) const { return pasta_->filePath(nome); }

    QString NovoBanco(const QString& nome = QStringLiteral("clube.dbk")) {
        const QString c = Caminho(nome);
        Cria_Banco_Arquivo(c);
        return c;
    }

    // A connection of its own to a database file (as another program would hold it).
    static db::Conexao Conecta(const QString& caminho) {
        return db::Conexao::Abrir(caminho, Config().senha_banco);
    }

    frmEntrada& Carrega(const QString& caminho) {
        janela_ = std::make_unique<frmEntrada>();
        janela_->Carrega({caminho});
        return *janela_;
    }

    // Loads the register into the main window, shown and active, as a user meets it.
    frmEntrada& Abre(const QString& caminho) {
        frmEntrada& w = Carrega(caminho);
        w.show();
        QApplication::setActiveWindow(&w);
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        svc_.mensagens.clear();
        return w;
    }

    // Shows the person of the selection at the given 0-based position.
    void Mostra(int posicao) {
        Rs_Clientes.Vai_Para_Primeira();
        for (int i = 0; i < posicao; ++i)
            Rs_Clientes.Proxima();
        janela_->Mostra_Pessoa();
    }

    QVariant Valor(const QString& sql, const QVariantList& parametros = {}) const {
        return Db_Atual->Valor(sql, parametros);
    }

    FakeServicos svc_;
    std::unique_ptr<QTemporaryDir> pasta_;
    std::unique_ptr<frmEntrada> janela_;
};

// A control of a window by its object name (the main window keeps its controls private).
template <class T>
T* Controle(const QObject& janela, const QString& nome) {
    T* c = janela.findChild<T*>(nome);
    EXPECT_NE(c, nullptr) << "no control " << nome.toStdString();
    return c;
}
template <class T>
T* Controle(const QObject& janela, const char* nome) {
    return Controle<T>(janela, QString::fromLatin1(nome));
}

// Types text into a widget key by key, as the keyboard would.
inline void QTest_Tecla(QWidget* alvo, const QString& texto) {
    for (const QChar c : texto) {
        const int codigo = c.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, codigo, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(alvo, &press);
        QKeyEvent solta(QEvent::KeyRelease, codigo, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(alvo, &solta);
    }
}

// Inserts a person with a few fields through a statement.
inline void InserePessoa(const db::Conexao& con, int numero, const QString& nome,
                         const QVariantMap& outros = {}) {
    QStringList campos{QStringLiteral("numero"), QStringLiteral("nome"), QStringLiteral("nome_sem_acento"),
                       QStringLiteral("sel")};
    QVariantList valores{numero, nome, nome.toUpper(), QStringLiteral("N")};
    for (auto it = outros.begin(); it != outros.end(); ++it) {
        const int i = campos.indexOf(it.key());
        if (i >= 0) {
            valores[i] = it.value();
        } else {
            campos << it.key();
            valores << it.value();
        }
    }
    QStringList marcas;
    for (int i = 0; i < campos.size(); ++i)
        marcas << QStringLiteral("?");
    con.Executar(
        QStringLiteral("INSERT INTO CLIENTES (%1) VALUES (%2)").arg(campos.join(','), marcas.join(',')),
        valores);
}

}  // namespace vestrel::teste
