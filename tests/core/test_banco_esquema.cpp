// Creation of a new person database: tables, fields, limits, indexes and default rows.

#include "core/BancoEsquema.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "test_banco_apoio.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

using namespace vestrel;
using namespace vestrel::teste;

namespace {

// The layout a new file must have, as "field TYPE" per table, in creation order.
const QList<QPair<QString, QString>> kLayout = {
    {"CLIENTES",
     "numero LONG|nome TEXT(60)|nome_sem_acento TEXT(60)|sexo TEXT(1)|logradouro TEXT(10)|rua TEXT(60)|"
     "numero_casa TEXT(10)|complemento TEXT(10)|cidade TEXT(60)|bairro TEXT(50)|estado TEXT(2)|pais TEXT(20)|"
     "cep TEXT(9)|ddd TEXT(5)|telefone1 TEXT(16)|telefone2 TEXT(16)|fax TEXT(16)|celular TEXT(16)|"
     "email TEXT(60)|dominio TEXT(60)|observacao TEXT(50)|status TEXT(4)|dtnascimento DATETIME|"
     "dtcadastro DATETIME|sel TEXT(1)|matricula TEXT(15)|dtadesao DATETIME|campo1 TEXT(30)|campo2 TEXT(30)|"
     "campo3 TEXT(30)|campo4 TEXT(30)|campo5 TEXT(30)|campo6 TEXT(30)|campo7 TEXT(30)|campo8 TEXT(30)|"
     "campo9 TEXT(30)|campo10 TEXT(30)|campo11 TEXT(30)|campo12 TEXT(30)|usuario SHORT"},
    {"CLIENTES_GRUPOS", "numero_cliente LONG|numero_grupo SHORT|usuario SHORT"},
    {"GRUPOS", "nome TEXT(50)|numero SHORT|situacao TEXT(1)"},
    {"PARAMETROS",
     "campo1 TEXT(10)|campo2 TEXT(10)|campo3 TEXT(10)|campo4 TEXT(10)|campo5 TEXT(10)|campo6 TEXT(10)|"
     "campo7 TEXT(10)|campo8 TEXT(10)|campo9 TEXT(10)|campo10 TEXT(10)|campo11 TEXT(10)|campo12 TEXT(10)|"
     "cidade TEXT(60)|estado TEXT(2)|pais TEXT(20)|grupo SHORT|tipo_ocorrencia SHORT|dir_fotos TEXT(100)|"
     "dir_imagens TEXT(100)|dir_fotos_lembrar TEXT(1)|dir_imagens_lembrar TEXT(1)|mostrar_primeiro SHORT|"
     "dir_fotos_db TEXT(100)"},
    {"USUARIO", "usuario SHORT|nome TEXT(30)|nomecompleto TEXT(40)|senha TEXT(100)|nivel SHORT"},
    {"LOGRADOUROS", "numero SHORT|nome TEXT(10)"},
    {"OCORRENCIAS",
     "numero_cliente LONG|numero_ocorrencia SHORT|tipo_ocorrencia SHORT|obs_ocorrencia TEXT(255)|"
     "data_ocorrencia DATETIME"},
    {"TIPO_OCORRENCIA", "numero_tipo SHORT|descricao_tipo TEXT(20)|situacao TEXT(1)"},
    {"CONSTANTES",
     "tipo_const SHORT|numero_const SHORT|nome_const TEXT(20)|descricao_const TEXT(100)|situacao_const "
     "TEXT(1)"},
};

// Each entry is "TABLE.index:field,field" with the fields in key order. The test builds the same
// strings from sqlite_master names sorted by name, so this list must stay in that sort order:
// "CLIENTES.ind1" comes before "CLIENTES_GRUPOS.ind1" because '.' sorts before '_'.
const QStringList kIndices = {"CLIENTES.ind1:nome", "CLIENTES_GRUPOS.ind1:numero_cliente,numero_grupo",
                              "GRUPOS.ind1:nome", "OCORRENCIAS.ind1:numero_cliente,numero_ocorrencia",
                              "USUARIO.ind1:nome"};

// Runs the sqlcipher command-line tool on a file with a script on its standard input
// (the password never appears on a command line).
QString Sqlcipher(const QString& arquivo, const QString& script) {
    QProcess p;
    // -batch keeps the tool from prompting. -list prints each row as '|'-separated columns with no
    // header, which is the form every caller splits on '|'.
    p.start(QStringLiteral("sqlcipher"), {QStringLiteral("-batch"), QStringLiteral("-list"), arquivo});
    // If the tool cannot start, the result is an empty string, so the comparisons against the
    // expected layout fail instead of passing on no output.
    if (!p.waitForStarted())
        return {};
    p.write(QStringLiteral("PRAGMA key = '%1';\nPRAGMA cipher_page_size = 4096;\n%2\n")
                .arg(kSenhaTeste, script)
                .toUtf8());
    // Closing standard input marks the end of the script, so the tool runs it and exits; without
    // this, the wait below would run until its timeout.
    p.closeWriteChannel();
    p.waitForFinished(30000);
    // Trimming drops the trailing newline, so a later split does not end in an empty item.
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

}  // namespace

// The empty body only gives these tests their own suite name; NovoBanco, Caminho, Resumo and the
// recording svc_ all come from BancoTeste.
class EsquemaTest : public BancoTeste {};

TEST_F(EsquemaTest, NewFileHasEveryTableFieldAndIndexAsTheCommandLineToolSeesThem) {
    // scripts/deps.sh installs the tool: its absence is a fault of the machine, not a pass.
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("sqlcipher")).isEmpty())
        << "sqlcipher command-line tool not installed";
    // After this line the file is read only through the external tool, apart from the program's
    // own connection code.
    const QString arquivo = NovoBanco();

    QStringList tabelas;
    // Each table_info row is cid|name|type|notnull|dflt_value|pk. Columns 1 and 2 rebuild the
    // "field TYPE" form of kLayout, so names, declared types with their lengths, and column order
    // must all match.
    for (const auto& [tabela, campos] : kLayout) {
        tabelas << tabela;
        const QString saida = Sqlcipher(arquivo, QStringLiteral("PRAGMA table_info(%1);").arg(tabela));
        QStringList vistos;
        for (const QString& linha : saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList c = linha.split(QLatin1Char('|'));
            // Fewer than six columns means the line is not a table_info row (for example, an error
            // text), and stopping here avoids indexing past the end.
            ASSERT_GE(c.size(), 6) << linha.toStdString();
            vistos << c[1] + QLatin1Char(' ') + c[2];
            EXPECT_EQ(c[3], "0") << "no field is required: " << linha.toStdString();
            // In list mode a NULL default prints as an empty column, so "" means there is no
            // DEFAULT clause.
            EXPECT_EQ(c[4], "") << "no field has a default: " << linha.toStdString();
            EXPECT_EQ(c[5], "0") << "no primary key: " << linha.toStdString();
        }
        // A missing table gives an empty vistos, which fails here against its expected fields.
        EXPECT_EQ(vistos.join(QLatin1Char('|')), campos) << tabela.toStdString();
    }
    // Ordering by rowid lists the tables in the order they were entered into sqlite_master. This
    // also checks that no table exists beyond kLayout and that creation followed kLayout's order.
    EXPECT_EQ(Sqlcipher(arquivo, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid;")
                  .split(QLatin1Char('\n')),
              tabelas);

    QStringList indices;
    for (const QString& linha :
         Sqlcipher(arquivo, "SELECT name FROM sqlite_master WHERE type='index' ORDER BY name;")
             .split(QLatin1Char('\n'))) {
        // The index names contain a dot, hence the double quotes. Each index_info row is
        // seqno|cid|name, so section 2 gives the column name in key order.
        const QStringList c = Sqlcipher(arquivo, QStringLiteral("PRAGMA index_info(\"%1\");").arg(linha))
                                  .split(QLatin1Char('\n'));
        QStringList campos;
        for (const QString& l : c)
            campos << l.section(QLatin1Char('|'), 2, 2);
        indices << linha + QLatin1Char(':') + campos.join(QLatin1Char(','));
    }
    EXPECT_EQ(indices, kIndices);
    // Plain indexes: none of them unique.
    for (const auto& [tabela, campos] : kLayout) {
        // Each index_list row is seq|name|unique|origin|partial; section 2 is the unique flag.
        // This also catches indexes made automatically by UNIQUE or PRIMARY KEY constraints, which
        // would show 1.
        for (const QString& l : Sqlcipher(arquivo, QStringLiteral("PRAGMA index_list(%1);").arg(tabela))
                                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            EXPECT_EQ(l.section(QLatin1Char('|'), 2, 2), "0") << l.toStdString();
    }
}

TEST_F(EsquemaTest, NewFileStartsWithTheDefaultRows) {
    // Unlike the first test, this one reads the file through the program's own connection, with
    // the test password.
    const db::Conexao con = db::Conexao::Abrir(NovoBanco(), kSenhaTeste);
    // Row counts right after creation: only GRUPOS, PARAMETROS and LOGRADOUROS are seeded.
    for (const auto& [tabela, linhas] : QList<QPair<QString, int>>{{"CLIENTES", 0},
                                                                   {"CLIENTES_GRUPOS", 0},
                                                                   {"GRUPOS", 3},
                                                                   {"PARAMETROS", 1},
                                                                   {"USUARIO", 0},
                                                                   {"LOGRADOUROS", 12},
                                                                   {"OCORRENCIAS", 0},
                                                                   {"TIPO_OCORRENCIA", 0},
                                                                   {"CONSTANTES", 0}})
        EXPECT_EQ(con.Valor("SELECT count(*) FROM " + tabela).toInt(), linhas) << tabela.toStdString();

    // PARAMETROS holds one row, and its twelve campoN fields hold "fld N".
    db::Recordset p = db::Recordset::Tabela(con, "PARAMETROS");
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(p.Campo(QStringLiteral("campo%1").arg(i)).toString(), QStringLiteral("fld %1").arg(i));
    // An invalid QVariant from Campo stands for SQL NULL here, which is different from empty text.
    for (const char* nulo :
         {"cidade", "estado", "pais", "grupo", "tipo_ocorrencia", "dir_fotos", "dir_imagens",
          "dir_fotos_lembrar", "dir_imagens_lembrar", "mostrar_primeiro", "dir_fotos_db"})
        EXPECT_FALSE(p.Campo(nulo).isValid()) << nulo;

    QStringList logradouros;
    // Ordering by rowid checks the order the rows were inserted, together with each numero.
    for (const QVariantList& l : con.Linhas("SELECT numero, nome FROM LOGRADOUROS ORDER BY rowid"))
        logradouros << l[0].toString() + QLatin1Char(' ') + l[1].toString();
    EXPECT_EQ(logradouros, QStringList({"1 Av.", "2 Al.", "3 R.", "4 Tr.", "5 Vl.", "6 Rdv.", "7 Etr.",
                                        "8 Pça.", "9 Lgo.", "10 Jd.", "11 Prq.", "12 Pr."}));
    QStringList grupos;
    // situacao is a single space for every default group; the brackets make it visible in a
    // failure message.
    for (const QVariantList& l : con.Linhas("SELECT numero, nome, situacao FROM GRUPOS ORDER BY rowid"))
        grupos << QStringLiteral("%1 %2 [%3]").arg(l[0].toInt()).arg(l[1].toString(), l[2].toString());
    EXPECT_EQ(grupos, QStringList({"1 CLIENTES [ ]", "2 ALUNOS [ ]", "3 FUNCIONÁRIOS [ ]"}));
}

TEST_F(EsquemaTest, FieldsKeepTheOldEngineLimits) {
    const db::Conexao con = db::Conexao::Abrir(NovoBanco(), kSenhaTeste);
    // Each case writes one value into one CLIENTES column and states whether the insert must
    // succeed.
    struct Caso {
        const char* campo;
        QVariant valor;
        bool aceito;
    };
    // TEXT(n) counts characters, not bytes: 60 'á' fit even though they are 120 UTF-8 bytes. LONG
    // takes the signed 32-bit range and SHORT the signed 16-bit range, so 2147483648 and 32768
    // fail one step past the top.
    const QList<Caso> casos = {
        {"nome", QString(60, QChar(0xE1)), true},  // 60 accented letters are 60 characters
        {"nome", QString(61, QLatin1Char('a')), false},
        {"sexo", QString(), true},   // the empty text
        {"sexo", QVariant(), true},  // null
        {"sexo", QStringLiteral("MF"), false},
        {"numero", 2147483647, true},
        {"numero", -2147483648LL, true},
        {"numero", 2147483648LL, false},
        {"numero", QStringLiteral("abc"), false},
        {"numero", QStringLiteral("123"), true},  // a whole number given as text is stored as the number
        {"numero", 1.5, false},
        {"usuario", 32767, true},
        {"usuario", -32768, true},
        {"usuario", 32768, false},
        {"usuario", -32769, false},
        {"dtnascimento", QDate(1980, 2, 29), true},
        {"dtnascimento", QDateTime(QDate(2001, 1, 2), QTime(3, 4, 5)), true},
        {"dtnascimento", QStringLiteral("29/02/1980"), false},
        {"cep", 12345, true},  // a number given to a text field is kept as its text
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " = " + c.valor.toString().toStdString());
        bool aceito = true;
        try {
            // Every case inserts a new row with only this column set. Accepted rows stay in the
            // table, and the counts below run over all of them.
            con.Executar(QStringLiteral("INSERT INTO CLIENTES (%1) VALUES (?)").arg(c.campo), {c.valor});
        } catch (const db::ErroBanco& e) {
            aceito = false;
            // A refused value must raise ErroBanco, and its description must name the column as
            // "CLIENTES.field".
            EXPECT_TRUE(e.Descricao().contains(QStringLiteral("CLIENTES.%1").arg(c.campo)))
                << e.Descricao().toStdString();
        }
        EXPECT_EQ(aceito, c.aceito);
    }
    // Values come back as they went in: empty text and null stay apart.
    EXPECT_EQ(con.Valor("SELECT count(*) FROM CLIENTES WHERE sexo = ''").toInt(), 1);
    // Only the cep case set cep, so exactly one row is read. typeof followed by the value gives
    // "text12345".
    EXPECT_EQ(con.Valor("SELECT typeof(cep) || cep FROM CLIENTES WHERE cep IS NOT NULL").toString(),
              "text12345");
    // The row from the "123" case stored an integer, not the text it was given.
    EXPECT_EQ(con.Valor("SELECT typeof(numero) FROM CLIENTES WHERE numero = 123").toString(), "integer");
    // Names are not unique.
    con.Executar("INSERT INTO GRUPOS (numero, nome, situacao) VALUES (4, 'ALUNOS', ' ')");
    // ALUNOS already exists as default group 2, so a second row with the same nome shows the index
    // on nome allows duplicates.
    EXPECT_EQ(con.Valor("SELECT count(*) FROM GRUPOS WHERE nome = 'ALUNOS'").toInt(), 2);
}

TEST_F(EsquemaTest, RefusedCreationShowsTheMessageAndLeavesNothing) {
    // An existing file is never touched.
    const QString existente = Caminho("existe.dbk");
    {
        QFile f(existente);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("conteúdo anterior");
    }
    // The digest taken before the attempt must equal the one taken after, so the file's bytes are
    // unchanged.
    const QByteArray antes = Resumo(existente);
    // Cria_Banco reports failure through a svc_ message instead of an exception, and the test
    // expects exactly one message.
    Cria_Banco(existente);
    ASSERT_EQ(svc_.mensagens.size(), 1);
    EXPECT_TRUE(svc_.UltimaMensagem().startsWith("Erro ao tentar criar novo banco de dados - "));
    // The message must carry text after the prefix, which is the reason for the failure.
    EXPECT_GT(svc_.UltimaMensagem().size(), QString("Erro ao tentar criar novo banco de dados - ").size());
    EXPECT_EQ(svc_.mensagens.last().titulo, Titulo_Programa());
    EXPECT_EQ(Resumo(existente), antes);

    // A missing folder: the same message, no file.
    Cria_Banco(Caminho("nao/existe/novo.dbk"));
    EXPECT_EQ(svc_.mensagens.size(), 2);
    EXPECT_TRUE(svc_.UltimaMensagem().startsWith("Erro ao tentar criar novo banco de dados - "));
    // Creation does not build the missing folders, so not even the first level "nao" appears.
    EXPECT_FALSE(QFileInfo::exists(Caminho("nao")));

    // No work file is left behind, and the program's database state is not touched.
    EXPECT_EQ(QDir(pasta_->path()).entryList(QDir::Files | QDir::Hidden), QStringList({"existe.dbk"}));
    // Banco_Aberto and Db_Atual are the program-wide database state, and a failed creation must
    // leave both closed.
    EXPECT_FALSE(Banco_Aberto);
    EXPECT_FALSE(Db_Atual.Aberta());
}

// Incrementa adds one and returns the value from before, across the int16_t range; for example,
// -32768 returns -32768 and leaves -32767.
TEST(Incrementa, ReturnsTheOldValueAndRefusesToOverflow) {
    for (const auto& [entrada, retorno, depois] : QList<std::tuple<int16_t, int16_t, int16_t>>{
             {0, 0, 1}, {-1, -1, 0}, {-32768, -32768, -32767}, {32766, 32766, 32767}}) {
        int16_t contador = entrada;
        EXPECT_EQ(Incrementa(contador), retorno);
        EXPECT_EQ(contador, depois);
    }
    // At 32767, adding one would overflow, so Incrementa throws ErroEstouro and leaves the counter
    // unchanged.
    int16_t contador = 32767;
    EXPECT_THROW(Incrementa(contador), ErroEstouro);
    EXPECT_EQ(contador, 32767);
}
