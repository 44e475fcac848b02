#pragma once
// Shared ground of the database tests: a fresh data folder and password per test, and small
// helpers to build files.

#include "core/Banco.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "tests/support/FakeServicos.h"

#include <gtest/gtest.h>
#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace vestrel::teste {

inline const QString kSenhaTeste = QStringLiteral("senha-de-teste");

class BancoTeste : public ::testing::Test {
protected:
    void SetUp() override {
        pasta_ = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(pasta_->isValid());
        Config().senha_banco = kSenhaTeste;
        Pasta_Dados = pasta_->path() + QLatin1Char('/');
        Fecha_Banco();
        Caminho_Banco.clear();
        banco_padrao.clear();
        Recarregar_Nomes = false;
    }
    void TearDown() override {
        Fecha_Banco();
        DefinirCarregadorParametros(nullptr);
    }

    QString Caminho(const QString& nome) const { return pasta_->filePath(nome); }

    // A new database made by Cria_Banco_Arquivo.
    QString NovoBanco(const QString& nome = QStringLiteral("teste.dbk")) {
        const QString c = Caminho(nome);
        Cria_Banco_Arquivo(c);
        return c;
    }

    static QByteArray Resumo(const QString& arquivo) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }

    FakeServicos svc_;
    std::unique_ptr<QTemporaryDir> pasta_;
};

// Inserts a person with the given number and name (and the accent-free name) through a statement.
inline void InserePessoa(const db::Conexao& con, int numero, const QString& nome,
                         const QString& semAcento = {}) {
    con.Executar(
        QStringLiteral("INSERT INTO CLIENTES (numero, nome, nome_sem_acento, sel) VALUES (?, ?, ?, 'N')"),
        {numero, nome, semAcento.isNull() ? nome.toUpper() : semAcento});
}

}  // namespace vestrel::teste
