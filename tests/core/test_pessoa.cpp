// The person layer: the column table and the catalogue built from it, saving, deleting,
// marking, groups, duplicate checks, photo files and the Portuguese engine-error texts.

#include "core/Colunas_Clientes.h"
#include "core/ErroBancoTexto.h"
#include "core/Pessoa.h"
#include "core/Tabela_Campos.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "test_banco_apoio.h"

#include <QDir>
#include <QImage>

using namespace vestrel;
using namespace vestrel::teste;

namespace {

// Each test gets a new database opened with the test password. The clock is fixed at 17 May 2024,
// 10:00, so a new person's registration date can be predicted.
class PessoaCore : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        con_ = db::Conexao::Abrir(NovoBanco(), kSenhaTeste);
        svc_.agora = QDateTime(QDate(2024, 5, 17), QTime(10, 0));
    }
    void TearDown() override {
        // The connection is closed before the base teardown.
        con_.Fechar();
        BancoTeste::TearDown();
    }
    // Returns the first value of the query as an int, such as a count(*).
    int Conta(const QString& sql, const QVariantList& p = {}) const { return con_.Valor(sql, p).toInt(); }

    // The accents, e-mail, registration, extra field and mark exercise the derived columns. Saved,
    // this person gives nome_sem_acento "Ana Lucia", domain "clube.org.br" and sel 'S'.
    static Pessoa Ana() {
        Pessoa p;
        p.nome = QStringLiteral("Ána Lúcia");
        p.sexo = QStringLiteral("F");
        p.email = QStringLiteral("ana@clube.org.br");
        p.dtnascimento = QDate(1990, 2, 28);
        p.matricula = QStringLiteral("M-1");
        p.campo[12] = QStringLiteral("último");
        p.sel = true;
        return p;
    }

    db::Conexao con_;
};

TEST(ColunasClientes, CatalogoEDatasVemDaTabelaDeColunas) {
    const Catalogo_Campos c = Catalogo_Campos::Padrao();
    // The catalogue holds 42 entries; asking for a column past them, as with 43 below, gives an
    // empty string.
    ASSERT_EQ(c.Qtd_Campos(), 42);
    // Every entry up to 37 names a column of the table, and each catalogued column has its entry.
    for (int n = 1; n <= Ultima_Entrada_Coluna; ++n) {
        const Coluna_Cliente* coluna = Coluna_Clientes(c[n].Campo);
        ASSERT_NE(coluna, nullptr) << n;
        EXPECT_EQ(coluna->catalogo, n);
    }
    EXPECT_EQ(c[3].Campo, QStringLiteral("observacao"));
    EXPECT_EQ(c[20].Rotulo, QStringLiteral("dominio do e-mail"));
    EXPECT_EQ(c[38].Campo, QStringLiteral("GRUPOS"));
    EXPECT_EQ(c.Coluna(43), QString());
    EXPECT_EQ(c.Numero(QStringLiteral("DTADESAO")), 25);

    QStringList datas;
    for (const Coluna_Cliente& col : Colunas_Clientes())
        if (Coluna_Data(col.nome.toUpper()))
            datas << col.nome;
    EXPECT_EQ(datas, (QStringList{"dtnascimento", "dtcadastro", "dtadesao"}));
    EXPECT_FALSE(Coluna_Data(QStringLiteral("nome")));
}

TEST_F(PessoaCore, ParametrosDoBancoDaoRotulosNulosEPadroes) {
    con_.Executar(QStringLiteral(
        "UPDATE PARAMETROS SET campo1='Sócio', campo2=NULL, campo3='', cidade='Recife', grupo=3"));
    const Parametros_Banco p = Le_Parametros_Banco(con_);
    EXPECT_EQ(p.Catalogo[26].Rotulo, QStringLiteral("Sócio"));
    EXPECT_TRUE(p.Catalogo.Titulos_Nulos[2]);
    EXPECT_FALSE(p.Catalogo.Titulos_Nulos[3]);
    EXPECT_EQ(p.Padroes.Cidade, QStringLiteral("Recife"));
    EXPECT_EQ(p.Padroes.Grupo, 3);
}

TEST_F(PessoaCore, NovaPessoaRecebeNumeroLinhaEGruposJuntos) {
    // With only row 41 present, the new person is given number 42.
    InserePessoa(con_, 41, QStringLiteral("Bia"));
    Pessoa p = Ana();
    ASSERT_EQ(Grava_Pessoa(con_, p, {2, 3}, QString()), Resultado_Gravacao::Gravada);
    ASSERT_EQ(p.numero, 42);
    EXPECT_EQ(p.dtcadastro, QDate(2024, 5, 17));
    const std::optional<Pessoa> lida = Le_Pessoa(con_, 42);
    ASSERT_TRUE(lida);
    EXPECT_EQ(*lida, p);
    EXPECT_EQ(
        con_.Valor(QStringLiteral("SELECT nome_sem_acento || '|' || dominio || '|' || sel FROM CLIENTES "
                                  "WHERE numero = 42"))
            .toString(),
        QStringLiteral("Ana Lucia|clube.org.br|S"));
    EXPECT_EQ(Grupos_Pessoa(con_, 42), (QList<int>{2, 3}));

    // A refused row takes neither a number nor memberships.
    Pessoa longa;
    longa.nome = QString(61, QLatin1Char('x'));
    // The name is longer than its column allows, so the engine refuses the row. The counts below
    // show that neither the row nor the membership in group 1 stayed.
    EXPECT_THROW(Grava_Pessoa(con_, longa, {1}, QString()), db::ErroBanco);
    EXPECT_FALSE(longa.numero);
    EXPECT_EQ(Total_Pessoas(con_), 2);
    EXPECT_EQ(Conta(QStringLiteral("SELECT count(*) FROM CLIENTES_GRUPOS")), 2);
}

TEST_F(PessoaCore, NovaPessoaPelaSelecaoEntraNoConjunto) {
    InserePessoa(con_, 1, QStringLiteral("Bia"));
    db::Recordset rs = db::Recordset::Tabela(con_, QStringLiteral("CLIENTES"));
    Pessoa p = Ana();
    // Handing over the recordset adds the new row to it; LastModified then points at that row.
    Grava_Pessoa(con_, p, {}, QString(), nullptr, &rs);
    EXPECT_EQ(rs.RecordCount(), 2);
    rs.DefinirBookmark(rs.LastModified());
    EXPECT_EQ(rs.Campo(QStringLiteral("numero")).toInt(), 2);
    EXPECT_EQ(Pessoa_do_Registro(rs), p);
}

TEST_F(PessoaCore, GravarPessoaExistenteConfereComOQueFoiLido) {
    Pessoa p = Ana();
    Grava_Pessoa(con_, p, {}, QString());
    const Pessoa lida = *Le_Pessoa(con_, *p.numero);

    Pessoa minha = lida;
    minha.cidade = QStringLiteral("Olinda");
    // For a saved person the group list is not written, so group 1 is not added.
    ASSERT_EQ(Grava_Pessoa(con_, minha, {1}, QString(), &lida), Resultado_Gravacao::Gravada);
    EXPECT_EQ(Le_Pessoa(con_, *p.numero)->cidade, QStringLiteral("Olinda"));
    // Her row alone: memberships of a saved person are not the save's to write.
    EXPECT_EQ(Grupos_Pessoa(con_, *p.numero), QList<int>{});

    // Another program changes the person after it was read: a save of the older copy writes
    // what it changed and keeps the other program's change, and p becomes her row as stored.
    const Pessoa antes = *Le_Pessoa(con_, *p.numero);
    // A second connection to the same file acts as the other program.
    db::Conexao outro = db::Conexao::Abrir(con_.Caminho(), kSenhaTeste);
    outro.Executar(QStringLiteral("UPDATE CLIENTES SET telefone1 = '5555' WHERE numero = ?"), {*p.numero});
    Pessoa velha = antes;
    velha.cidade = QStringLiteral("Recife");
    velha.nome = QStringLiteral("Ána");
    EXPECT_EQ(Grava_Pessoa(con_, velha, {}, QString(), &antes), Resultado_Gravacao::Gravada);
    const Pessoa agora = *Le_Pessoa(con_, *p.numero);
    EXPECT_EQ(agora.telefone1, QStringLiteral("5555"));
    EXPECT_EQ(agora.cidade, QStringLiteral("Recife"));
    EXPECT_EQ(velha, agora);
    // The derived name follows the name written.
    EXPECT_EQ(con_.Valor(QStringLiteral("SELECT nome_sem_acento FROM CLIENTES WHERE numero = ?"), {*p.numero})
                  .toString(),
              Nome_Sem_Acento(QStringLiteral("Ána")));

    // Both changed the same field: nothing written, and the field is named.
    outro.Executar(QStringLiteral("UPDATE CLIENTES SET cidade = 'Olinda' WHERE numero = ?"), {*p.numero});
    Pessoa outra = agora;
    outra.cidade = QStringLiteral("Natal");
    outra.email = QStringLiteral("ana@x.com");
    // Unlike Grava_Pessoa, this returns the conflicting field names and the row as stored,
    // alongside the result.
    const Gravacao_Pessoa g = Grava_Alteracoes(con_, agora, outra);
    EXPECT_EQ(g.resultado, Resultado_Gravacao::Em_Conflito);
    EXPECT_EQ(g.conflitos, QStringList{QStringLiteral("cidade")});
    EXPECT_EQ(g.guardada->cidade, QStringLiteral("Olinda"));
    // In a conflict nothing is written, not even the e-mail that only this side changed.
    EXPECT_EQ(Le_Pessoa(con_, *p.numero)->email, agora.email);

    outro.Executar(QStringLiteral("DELETE FROM CLIENTES WHERE numero = ?"), {*p.numero});
    // The other connection deleted the row, so the save reports Excluida and does not insert it
    // again.
    EXPECT_EQ(Grava_Pessoa(con_, velha, {}, QString(), &agora), Resultado_Gravacao::Excluida);
    EXPECT_EQ(Conta(QStringLiteral("SELECT count(*) FROM CLIENTES")), 0);
    outro.Fechar();
}

TEST_F(PessoaCore, ExcluirApagaGruposOcorrenciasLinhaEFotosDeDoisDigitos) {
    Pessoa p = Ana();
    Grava_Pessoa(con_, p, {1, 2}, QString());
    Pessoa outra;
    outra.nome = QStringLiteral("Bia");
    Grava_Pessoa(con_, outra, {1}, QString());
    con_.Executar(
        QStringLiteral("INSERT INTO OCORRENCIAS (numero_cliente, numero_ocorrencia) VALUES (1, 1)"));
    QDir pasta(pasta_->path());
    ASSERT_TRUE(pasta.mkpath(QStringLiteral("fotos")));
    const QString fotos = pasta.filePath(QStringLiteral("fotos"));
    for (const char* nome :
         {"00001P01.jpg", "00001P02.jpg", "00001P123.jpg", "100001P01.jpg", "00002P01.jpg"}) {
        QFile f(fotos + QLatin1Char('/') + QLatin1String(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(Exclui_Pessoa(con_, 1, fotos), 2);
    EXPECT_EQ(Conta(QStringLiteral("SELECT count(*) FROM CLIENTES_GRUPOS WHERE numero_cliente = 1")), 0);
    EXPECT_EQ(Conta(QStringLiteral("SELECT count(*) FROM OCORRENCIAS")), 0);
    EXPECT_FALSE(Le_Pessoa(con_, 1));
    EXPECT_EQ(Grupos_Pessoa(con_, 2), (QList<int>{1}));
    EXPECT_EQ(QDir(fotos).entryList(QDir::Files, QDir::Name),
              (QStringList{"00001P123.jpg", "00002P01.jpg", "100001P01.jpg"}));

    // Through the selection on that row: the row leaves a hole the moves skip.
    db::Recordset rs = db::Recordset::Tabela(con_, QStringLiteral("CLIENTES"));
    // An empty photo folder is passed, so only the row is involved.
    Exclui_Pessoa(con_, 2, QString(), &rs);
    EXPECT_EQ(rs.RecordCount(), 0);
}

TEST_F(PessoaCore, MarcasEGrupos) {
    InserePessoa(con_, 1, QStringLiteral("Ana"));
    InserePessoa(con_, 2, QStringLiteral("Bia"));
    Marca_Pessoa(con_, 2, true);
    EXPECT_TRUE(Pessoa_Marcada(con_, 2));
    EXPECT_FALSE(Pessoa_Marcada(con_, 1));
    Marca_Todas(con_, true);
    EXPECT_EQ(Conta(QStringLiteral("SELECT count(*) FROM CLIENTES WHERE sel = 'S'")), 2);
    Marca_Todas(con_, false);
    EXPECT_EQ(Conta(QStringLiteral("SELECT count(*) FROM CLIENTES WHERE sel = 'N'")), 2);

    // The call returns true only when a membership is actually added.
    EXPECT_TRUE(Entra_Grupo(con_, 1, 3));
    EXPECT_FALSE(Entra_Grupo(con_, 1, 3));  // never twice
    EXPECT_FALSE(Entra_Grupo(con_, 9, 3));  // nor for a person that does not exist
    EXPECT_EQ(Conta(QStringLiteral("SELECT count(*) FROM CLIENTES_GRUPOS")), 1);
    Sai_Grupo(con_, 1, 3);
    EXPECT_TRUE(Grupos_Pessoa(con_, 1).isEmpty());

    // Marking group 1 as 'd' drops it from the active list, leaving two groups with ALUNOS first.
    con_.Executar(QStringLiteral("UPDATE GRUPOS SET situacao = 'd' WHERE numero = 1"));
    const auto ativos = Grupos_Ativos(con_);
    ASSERT_EQ(ativos.size(), 2);
    EXPECT_EQ(ativos[0].second, QStringLiteral("ALUNOS"));
    EXPECT_EQ(Logradouros(con_).first(), QStringLiteral("Av."));
}

TEST_F(PessoaCore, NomeEMatriculaRepetidos) {
    Pessoa p = Ana();
    Grava_Pessoa(con_, p, {}, QString());
    // The name check ignores letter case but not accents, and skips the number passed as the
    // person's own. Number 99 is no one's, so Ana still counts as a repeat.
    EXPECT_TRUE(Nome_Repetido(con_, QStringLiteral("ÁNA LÚCIA"), std::nullopt));
    EXPECT_FALSE(Nome_Repetido(con_, QStringLiteral("Ána Lúcia"), p.numero));  // the person's own
    EXPECT_TRUE(Nome_Repetido(con_, QStringLiteral("ána lúcia"), 99));
    EXPECT_FALSE(Nome_Repetido(con_, QStringLiteral("Ana Lucia"), std::nullopt));  // accents differ
    EXPECT_TRUE(Matricula_Repetida(con_, QStringLiteral("m-1"), std::nullopt));
    EXPECT_FALSE(Matricula_Repetida(con_, QStringLiteral("M-1"), p.numero));
    // An empty registration is never reported as repeated.
    EXPECT_FALSE(Matricula_Repetida(con_, QString(), std::nullopt));
}

TEST(FotosPessoa, NomeDoArquivoEPastaDoBanco) {
    const struct {
        qint64 numero;
        int foto;
        const char* nome;
    } casos[] = {{123, 1, "00123P01.jpg"}, {1, 12, "00001P12.jpg"}, {123456, 100, "123456P100.jpg"}};
    for (const auto& c : casos)
        EXPECT_EQ(Caminho_Foto(QStringLiteral("/f"), c.numero, c.foto), QStringLiteral("/f/") + c.nome);
    // The photo folder is "imagens" beside the database file, named after the file without its
    // extension.
    EXPECT_EQ(Pasta_Fotos_Banco(QStringLiteral("/dados/clube.dbk")), QStringLiteral("/dados/imagens/clube"));
    // A relative database path is taken from the current folder.
    EXPECT_EQ(Pasta_Fotos_Banco(QStringLiteral("clube.dbk")),
              QDir::currentPath() + QStringLiteral("/imagens/clube"));
}

TEST(ErroBancoTexto, FalhasComunsEmPortugues) {
    const struct {
        int codigo;
        const char* motor;
        const char* contem;
    } casos[] = {{26, "file is not a database", "senha do banco de dados não confere"},
                 {8, "attempt to write a readonly database", "somente leitura"},
                 {13, "database or disk is full", "disco está cheio"},
                 {11, "database disk image is malformed", "danificado"},
                 {5, "database is locked", "em uso por outro programa"},
                 {6, "database table is locked", "em uso por outro programa"},
                 {1, "no such table: X", "a tabela X não existe"},
                 {1, "table CLIENTES has no column named y", "a tabela CLIENTES não tem o campo y"},
                 {19, "NOT NULL constraint failed: T.c", "o campo T.c não pode ficar vazio"},
                 {19, "CHECK constraint failed: CLIENTES.estado", "O campo CLIENTES.estado não aceita"}};
    for (const auto& c : casos) {
        // Built from the engine's text and result code, the same way a failing query would build
        // it.
        const db::ErroBanco erro(QString::fromUtf8(c.motor), c.codigo);
        // The error itself carries the Portuguese text, so every window that shows it does too.
        for (const QString& t : {erro.Descricao(), QString::fromUtf8(erro.what()), Texto_Erro_Banco(erro)}) {
            EXPECT_TRUE(t.contains(QString::fromUtf8(c.contem))) << t.toStdString();
            EXPECT_FALSE(t.contains(QString::fromUtf8(c.motor))) << t.toStdString();
        }
        EXPECT_EQ(erro.TextoMotor(), QString::fromUtf8(c.motor));
    }
    // Any other engine failure keeps its text, after a separator; our own texts stand as they are.
    EXPECT_EQ(Mensagem_Erro_Banco(QStringLiteral("Erro"),
                                  db::ErroBanco(QStringLiteral("near \"x\": syntax error"), 1)),
              QStringLiteral("Erro - erro no banco de dados - detalhe: near \"x\": syntax error"));
    // An error made without an engine code carries its own text, which is returned unchanged.
    EXPECT_EQ(Texto_Erro_Banco(db::ErroBanco(QStringLiteral("O banco de dados está fechado."))),
              QStringLiteral("O banco de dados está fechado."));
}

}  // namespace
