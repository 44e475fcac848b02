/*
 * Gives each test a fresh temporary data folder, default settings and a newly created register
 * opened as Db_Atual, and closes the register and deletes the settings file afterwards. The
 * helpers either query Db_Atual directly or read the rows of a list widget by their shown text.
 * svc_ and principal_ record the messages, answers and main-window calls the dialogs make, so
 * tests enqueue answers before acting and read the records after.
 */
#pragma once
// Ground of the auxiliary-window tests: a fresh data folder and settings store, a new register
// made by Cria_Banco_Arquivo open as Db_Atual, the scripted services and a fake main window.

#include "core/Banco.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "tests/support/FakeJanelaPrincipal.h"
#include "tests/support/FakeServicos.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <memory>

namespace vestrel::teste {

class DialogoTeste : public ::testing::Test {
protected:
    void SetUp() override {
        pasta_ = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(pasta_->isValid());
        // Removing the settings file before loading keeps a file written by an earlier test from
        // reaching this one.
        QFile::remove(Config_Arquivo());
        Carrega_Configuracao();
        Pasta_Dados = pasta_->path() + QLatin1Char('/');
        Fecha_Banco();
        const QString caminho = pasta_->filePath(QStringLiteral("clube.dbk"));
        Cria_Banco_Arquivo(caminho);
        ASSERT_TRUE(Abre_Banco(caminho));
        Recarregar_Nomes = false;
    }
    void TearDown() override {
        Fecha_Banco();
        QFile::remove(Config_Arquivo());
    }

    static QVariant Valor(const QString& sql, const QVariantList& parametros = {}) {
        return Db_Atual->Valor(sql, parametros);
    }
    static QStringList Linhas(const QListWidget* lista) {
        QStringList r;
        for (int i = 0; i < lista->count(); ++i)
            r << lista->item(i)->text();
        return r;
    }
    // Returns the first row whose text matches exactly, or -1, which callers assert against.
    static int Linha(const QListWidget* lista, const QString& texto) {
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->text() == texto)
                return i;
        return -1;
    }
    // A person, optionally in some groups.
    static void Pessoa(int numero, const QString& nome, std::initializer_list<int> grupos = {}) {
        // Stores the name upper-cased as nome_sem_acento, accents kept, and leaves the person
        // unmarked.
        Db_Atual->Executar(
            QStringLiteral("insert into CLIENTES (numero, nome, nome_sem_acento, sel) values (?, ?, ?, 'N')"),
            {numero, nome, nome.toUpper()});
        for (int g : grupos)
            Db_Atual->Executar(
                QStringLiteral("insert into CLIENTES_GRUPOS (numero_cliente, numero_grupo) values (?, ?)"),
                {numero, g});
    }

    FakeServicos svc_;
    FakeJanelaPrincipal principal_;
    std::unique_ptr<QTemporaryDir> pasta_;
};

}  // namespace vestrel::teste
