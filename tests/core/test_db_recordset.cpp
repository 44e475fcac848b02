// Recordsets: keyset, moves, fresh reads, finds, editing, clones, joins and snapshots.

#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "test_banco_apoio.h"

using namespace vestrel;
using namespace vestrel::teste;
using db::ErroBanco;
using db::Recordset;

// Each test gets a new register holding five people, numbered 1 to 5 in the stored order of the
// list: "Zélia Prado" is 1, "ana souza" 2, "Álvaro Reis" 3, "Alvo Dias" 4 and "Bruno Lima" 5,
// which the tests below rely on.
class RecordsetTest : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        con_ = db::Conexao::Abrir(NovoBanco(), kSenhaTeste);
        // Stored order differs from name order on purpose.
        const QStringList nomes = {"Zélia Prado", "ana souza", "Álvaro Reis", "Alvo Dias", "Bruno Lima"};
        for (int i = 0; i < nomes.size(); ++i)
            InserePessoa(con_, i + 1, nomes[i]);
    }
    void TearDown() override {
        // This test close runs after every test, including one that has already closed the
        // connection itself, so a second close must not throw.
        con_.Fechar();
        BancoTeste::TearDown();
    }
    // Walks from the first row to Eof, so it leaves the recordset passed in at Eof rather than on
    // the row it was on.
    static QStringList Nomes(Recordset& rs) {
        QStringList r;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            r << rs.Campo("nome").toString();
        return r;
    }
    db::Conexao con_;
};

TEST_F(RecordsetTest, MovesFollowTheOldEngine) {
    Recordset rs = Recordset::Tabela(con_, "CLIENTES");
    EXPECT_EQ(rs.RecordCount(), 5);
    EXPECT_FALSE(rs.Bof());
    // Positions count from zero, and a recordset on a row reads 0 for its first row; at Eof it
    // reads -1.
    EXPECT_EQ(rs.AbsolutePosition(), 0);
    EXPECT_EQ(Nomes(rs), QStringList({"Zélia Prado", "ana souza", "Álvaro Reis", "Alvo Dias", "Bruno Lima"}));
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.AbsolutePosition(), -1);
    // A move past Eof throws instead of staying at Eof.
    EXPECT_THROW(rs.MoveNext(), ErroBanco);
    // Stepping back from Eof lands on the last row, number 5.
    rs.MovePrevious();
    EXPECT_EQ(rs.Campo("numero").toInt(), 5);
    rs.MoveFirst();
    // Stepping back from the first row reaches Bof, where there is no current row and Campo
    // throws.
    rs.MovePrevious();
    EXPECT_TRUE(rs.Bof());
    EXPECT_FALSE(rs.Eof());
    EXPECT_THROW(rs.Campo("nome"), ErroBanco);
    // Position 3 counts from zero, so it is the fourth stored row, number 4.
    rs.DefinirAbsolutePosition(3);
    EXPECT_EQ(rs.Campo("NOME").toString(), "Alvo Dias");  // names without regard to case
    EXPECT_THROW(rs.Campo("nao_existe"), ErroBanco);

    // A statement with no rows gives a recordset that is at Bof and Eof at once.
    Recordset vazio = Recordset::Dynaset(con_, "select * from clientes where numero > 100");
    EXPECT_TRUE(vazio.Bof());
    EXPECT_TRUE(vazio.Eof());
    EXPECT_EQ(vazio.RecordCount(), 0);
    vazio.MoveFirst();  // harmless on an empty recordset
    EXPECT_TRUE(vazio.Eof());
    EXPECT_THROW(vazio.Campo("nome"), ErroBanco);
}

TEST_F(RecordsetTest, ValuesAreReadFreshAndChangesElsewhereAreSeen) {
    Recordset rs = Recordset::Tabela(con_, "CLIENTES");
    // The clone is taken before the change, yet both it and `rs` see it, as Campo reads the row
    // each time it is called.
    Recordset clone = rs.Clone();
    EXPECT_EQ(rs.Campo("nome").toString(), "Zélia Prado");
    con_.Executar("UPDATE CLIENTES SET nome = ? WHERE numero = 1", {QStringLiteral("Zélia O'Hara")});
    EXPECT_EQ(rs.Campo("nome").toString(), "Zélia O'Hara");
    clone.Edit();
    clone.DefinirCampo("cidade", QStringLiteral("São Paulo"));
    clone.Update();
    EXPECT_EQ(rs.Campo("cidade").toString(), "São Paulo");
    // Null and the empty text stay apart; dates come back as dates.
    EXPECT_FALSE(rs.Campo("bairro").isValid());
    rs.Edit();
    // Empty text is stored as text: it reads back valid and empty, while dtadesao, set to an
    // invalid QVariant, reads back as null.
    rs.DefinirCampo("bairro", QString(""));
    // A leap day, so the date round trip holds on a day that only some years have.
    rs.DefinirCampo("dtnascimento", QDate(1980, 2, 29));
    rs.DefinirCampo("dtcadastro", QDate(2026, 12, 14));
    rs.DefinirCampo("dtadesao", QVariant());
    rs.Update();
    EXPECT_FALSE(rs.Campo("dtadesao").isValid());
    EXPECT_TRUE(rs.Campo("bairro").isValid());
    EXPECT_EQ(rs.Campo("bairro").toString(), "");
    EXPECT_EQ(rs.Campo("dtnascimento").toDate(), QDate(1980, 2, 29));
    EXPECT_EQ(con_.Valor("SELECT dtcadastro FROM CLIENTES WHERE numero = 1").toDate(), QDate(2026, 12, 14));
    // After Update, LastModified is the bookmark of the row just written, here the current one.
    EXPECT_EQ(rs.LastModified(), rs.Bookmark());

    // Screen text is the form's to convert: a date column refuses it whole, whatever it reads.
    for (const QString& tela : {QStringLiteral("29/02/1980"), QStringLiteral("  /  /    ")}) {
        rs.Edit();
        rs.DefinirCampo("dtadesao", tela);
        EXPECT_THROW(rs.Update(), ErroBanco) << tela.toStdString();
        // Drops the refused text, so the next pass and the null check below start from the stored
        // null.
        rs.CancelUpdate();
    }
    EXPECT_FALSE(rs.Campo("dtadesao").isValid());
}

TEST_F(RecordsetTest, AddDeleteAndClonesShareTheKeyset) {
    Recordset rs = Recordset::Tabela(con_, "CLIENTES");
    rs.MoveLast();
    Recordset clone = rs.Clone();
    EXPECT_EQ(clone.Campo("numero").toInt(), 5);  // the clone starts on the same row

    rs.AddNew();
    rs.DefinirCampo("numero", 6);
    rs.DefinirCampo("nome", QStringLiteral("Caio Nunes"));
    EXPECT_EQ(rs.Campo("nome").toString(), "Caio Nunes");  // the row being edited
    rs.Update();
    EXPECT_EQ(rs.Campo("numero").toInt(), 5);  // the current row stays where it was
    EXPECT_EQ(rs.RecordCount(), 6);
    // The clone shares the keyset, so the row added through `rs` counts for it too.
    EXPECT_EQ(clone.RecordCount(), 6);
    // LastModified points at the added row, so moving to it shows the new person.
    rs.DefinirBookmark(rs.LastModified());
    EXPECT_EQ(rs.Campo("nome").toString(), "Caio Nunes");

    // Delete leaves a hole that every recordset of the keyset skips.
    rs.MoveFirst();
    // `rs` is now on the second stored row, number 2.
    rs.MoveNext();
    // The bookmark of the third row, number 3, is taken through a clone that is dropped at once,
    // so `rs` stays on the row it is about to delete.
    const db::Marcador terceiro = [&] {
        Recordset c = rs.Clone();
        c.MoveNext();
        return c.Bookmark();
    }();
    // The current row becomes a hole: Campo throws and the count drops from 6 to 5.
    rs.Delete();
    EXPECT_THROW(rs.Campo("nome"), ErroBanco);
    EXPECT_EQ(rs.RecordCount(), 5);
    // Moving on from the hole reaches number 3, at position 1, as the deleted row no longer counts
    // toward positions.
    rs.MoveNext();
    EXPECT_EQ(rs.Bookmark(), terceiro);
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    EXPECT_EQ(Nomes(clone),
              QStringList({"Zélia Prado", "Álvaro Reis", "Alvo Dias", "Bruno Lima", "Caio Nunes"}));
    clone.MoveFirst();
    clone.MoveNext();
    // Stepping back from number 3 skips the hole and lands on number 1.
    clone.MovePrevious();
    EXPECT_EQ(clone.Campo("numero").toInt(), 1);
    EXPECT_EQ(con_.Valor("SELECT count(*) FROM CLIENTES").toInt(), 5);

    // A row removed by a plain statement is reported, not invented.
    con_.Executar("DELETE FROM CLIENTES WHERE numero = 5");
    // With number 2 gone, the clone's rows are 1, 3, 4, 5 and 6, so position 3 is number 5, which
    // the plain DELETE removed; reading it throws.
    clone.DefinirAbsolutePosition(3);
    EXPECT_THROW(clone.Campo("nome"), ErroBanco);
    // The requery builds a new keyset from the table, now 1, 3, 4 and 6, while `rs` keeps the old
    // one with its five rows.
    clone.Requery();
    EXPECT_EQ(clone.RecordCount(), 4);
    EXPECT_EQ(rs.RecordCount(), 5);  // a requery gives that recordset its own fresh keyset
}

TEST_F(RecordsetTest, FindsUseTheCriterionWithBoundValues) {
    Recordset rs = Recordset::Dynaset(con_, "select * from CLIENTES order by nome collate TEXTO");
    EXPECT_EQ(Nomes(rs), QStringList({"Álvaro Reis", "Alvo Dias", "ana souza", "Bruno Lima", "Zélia Prado"}));
    rs.MoveFirst();
    // "Álvaro Reis" is first in this order but does not match "a*", so the search settles on the
    // second row.
    EXPECT_TRUE(rs.FindFirst("nome LIKE ?", {QStringLiteral("a*")}));  // accents count in a pattern
    EXPECT_EQ(rs.Campo("nome").toString(), "Alvo Dias");
    EXPECT_TRUE(rs.FindNext("nome LIKE ?", {QStringLiteral("a*")}));
    EXPECT_EQ(rs.Campo("nome").toString(), "ana souza");
    // After "ana souza" only "Bruno Lima" and "Zélia Prado" remain, and neither starts with "a".
    EXPECT_FALSE(rs.FindNext("nome LIKE ?", {QStringLiteral("a*")}));
    EXPECT_TRUE(rs.NoMatch());
    EXPECT_EQ(rs.Campo("nome").toString(), "ana souza");  // not found: the row stays
    // FindLast searches from the end; "Zélia Prado" holds an "a".
    EXPECT_TRUE(rs.FindLast("nome LIKE ?", {QStringLiteral("*a*")}));
    EXPECT_EQ(rs.Campo("nome").toString(), "Zélia Prado");
    // Searching back from the last row, number 3 is "Álvaro Reis", the first row in this order.
    EXPECT_TRUE(rs.FindPrevious("numero = ?", {3}));
    EXPECT_EQ(rs.Campo("nome").toString(), "Álvaro Reis");
    EXPECT_FALSE(rs.NoMatch());
    // Typed text is a value, never part of the statement.
    EXPECT_FALSE(rs.FindFirst("nome = ?", {QStringLiteral("x' OR 1=1 --")}));
    // COLLATE TEXTO in the criterion makes the match ignore case.
    EXPECT_TRUE(rs.FindFirst("nome = ? COLLATE TEXTO", {QStringLiteral("BRUNO LIMA")}));
    EXPECT_THROW(rs.FindFirst("nome = ?", {}), ErroBanco);  // a missing value is an error, not a null
}

TEST_F(RecordsetTest, JoinResultIsUpdatableThroughThePersonTable) {
    // Person 2 is in groups 1 and 2, and person 4 is in group 2; no one else is in either.
    con_.Executar("INSERT INTO CLIENTES_GRUPOS (numero_cliente, numero_grupo) VALUES (2, 1), (2, 2), (4, 2)");
    Recordset rs = Recordset::Dynaset(con_,
                                      "select distinct CLIENTES.numero, nome, sel from CLIENTES inner join "
                                      "CLIENTES_GRUPOS on CLIENTES.numero = "
                                      "CLIENTES_GRUPOS.numero_cliente where (numero_grupo = ? or "
                                      "numero_grupo = ?) order by nome collate TEXTO",
                                      {1, 2});
    ASSERT_EQ(rs.RecordCount(), 2);  // person 2 belongs to both groups but comes once
    EXPECT_EQ(rs.Campos().size(), 3);
    // The name field reports the type and size of the table's column, not those of the join.
    EXPECT_EQ(rs.Campos()[1].tipo, db::TipoCampo::Text);
    EXPECT_EQ(rs.Campos()[1].tamanho, 60);
    EXPECT_EQ(Nomes(rs), QStringList({"Alvo Dias", "ana souza"}));
    rs.MoveFirst();
    // The first row by name is "Alvo Dias", number 4, which the check below reads through the
    // table.
    rs.Edit();
    rs.DefinirCampo("sel", QStringLiteral("S"));
    rs.Update();
    EXPECT_EQ(con_.Valor("SELECT sel FROM CLIENTES WHERE numero = 4").toString(), "S");
    EXPECT_EQ(rs.TabelaBase(), "CLIENTES");

    // A column that is not of the person table cannot be part of an updatable result.
    EXPECT_THROW(Recordset::Dynaset(con_,
                                    "select nome, numero_grupo from CLIENTES inner join CLIENTES_GRUPOS on "
                                    "CLIENTES.numero = CLIENTES_GRUPOS.numero_cliente"),
                 ErroBanco);
    // A table that does not exist is refused when the recordset is opened.
    EXPECT_THROW(Recordset::Dynaset(con_, "select * from NAO_HA"), ErroBanco);
}

TEST_F(RecordsetTest, RefusedUpdateKeepsTheEditAndNamesTheField) {
    Recordset rs = Recordset::Tabela(con_, "CLIENTES");
    rs.Edit();
    // Three letters, one more than the error below says the column takes.
    rs.DefinirCampo("estado", QStringLiteral("SPX"));
    try {
        rs.Update();
        FAIL() << "a text over its size was stored";
    } catch (const ErroBanco& e) {
        EXPECT_TRUE(e.Descricao().contains("CLIENTES.estado")) << e.Descricao().toStdString();
    }
    // The refused Update leaves the edit open, so the values can be corrected and saved again.
    EXPECT_EQ(rs.EditMode(), Recordset::ModoEdicao::Edicao);
    rs.CancelUpdate();
    // Cancelling drops the value, and the stored column is still null.
    EXPECT_FALSE(rs.Campo("estado").isValid());
    rs.AddNew();
    rs.DefinirCampo("usuario", 40000);
    EXPECT_THROW(rs.Update(), ErroBanco);
    rs.CancelUpdate();
    // The cancelled AddNew added no row.
    EXPECT_EQ(rs.RecordCount(), 5);
    EXPECT_THROW(rs.Update(), ErroBanco);  // Update without AddNew or Edit
}

TEST_F(RecordsetTest, SnapshotCopiesRowsAndIsReadOnly) {
    Recordset s =
        Recordset::Snapshot(con_, "select numero, nome from CLIENTES where numero >= ? order by numero", {2});
    // Numbers 2 to 5, so four rows, starting on number 2.
    EXPECT_EQ(s.RecordCount(), 4);
    con_.Executar("UPDATE CLIENTES SET nome = 'mudou'");
    // The UPDATE after opening does not reach the snapshot's copied rows.
    EXPECT_EQ(s.Campo("nome").toString(), "ana souza");  // a copy
    EXPECT_TRUE(s.FindFirst("numero = ?", {4}));
    // Number 4 is the third row from number 2, so its position is 2.
    EXPECT_EQ(s.AbsolutePosition(), 2);
    EXPECT_FALSE(s.FindNext("numero = ?", {4}));
    Recordset c = s.Clone();
    // The clone moves on its own; the snapshot stays on number 4.
    c.MoveLast();
    EXPECT_EQ(c.Campo("numero").toInt(), 5);
    EXPECT_EQ(s.Campo("numero").toInt(), 4);
    EXPECT_THROW(s.Edit(), ErroBanco);
    EXPECT_THROW(s.AddNew(), ErroBanco);
    EXPECT_THROW(s.Delete(), ErroBanco);
    // An unnamed column is read by its index.
    EXPECT_EQ(Recordset::Snapshot(con_, "select count(*) from CLIENTES").Campo(0).toInt(), 5);
}

TEST_F(RecordsetTest, ClosedConnectionIsReportedNotCrashed) {
    Recordset rs = Recordset::Tabela(con_, "CLIENTES");
    con_.Fechar();
    EXPECT_THROW(rs.Campo("nome"), ErroBanco);
    EXPECT_THROW(rs.MoveNext(), ErroBanco);
    EXPECT_THROW(con_.Executar("SELECT 1"), ErroBanco);
}

TEST_F(RecordsetTest, NewNumberAndItsInsertAreOneTransaction) {
    const auto insere = [&](const db::Conexao& c, const QString& nome) {
        return c.InserirComNovoNumero("CLIENTES", "numero", [&](qint32 n) { InserePessoa(c, n, nome); });
    };
    // The five people of the setup leave 6 as the next number.
    EXPECT_EQ(insere(con_, "Seis"), 6);
    // A second connection (another program) takes the next number, never the same one.
    db::Conexao outra = db::Conexao::Abrir(con_.Caminho(), kSenhaTeste);
    EXPECT_EQ(insere(outra, "Sete"), 7);
    EXPECT_EQ(insere(con_, "Oito"), 8);
    // A failed insert takes nothing.
    EXPECT_THROW(con_.InserirComNovoNumero("CLIENTES", "numero",
                                           [&](qint32 n) {
                                               InserePessoa(con_, n, "Nove");
                                               // The throw comes after the insert, so the insert is
                                               // undone with the number: the maximum stays 8.
                                               throw ErroBanco("falhou");
                                           }),
                 ErroBanco);
    EXPECT_EQ(con_.Valor("SELECT max(numero) FROM CLIENTES").toInt(), 8);
    // The failed insert leaves no transaction open behind it.
    EXPECT_FALSE(con_.EmTransacao());
    // A person added through a recordset in a transaction that is undone leaves its keyset too.
    Recordset rs = Recordset::Tabela(con_, "CLIENTES");
    // Eight people: the five of the setup and numbers 6, 7 and 8.
    const int antes = rs.RecordCount();
    EXPECT_THROW(con_.InserirComNovoNumero("CLIENTES", "numero",
                                           [&](qint32 n) {
                                               rs.AddNew();
                                               rs.DefinirCampo("numero", n);
                                               rs.Update();
                                               // The number 9 row added through the recordset is
                                               // undone with the transaction and must leave its
                                               // keyset too.
                                               throw ErroBanco("os grupos falharam");
                                           }),
                 ErroBanco);
    EXPECT_EQ(rs.RecordCount(), antes);
    rs.MoveLast();
    EXPECT_EQ(rs.Campo("numero").toInt(), 8);
    // Inside a bulk transaction it uses that transaction.
    {
        // The bulk transaction ends without Confirmar, so numbers 9 and 10 are undone together
        // when it goes out of scope.
        db::Transacao t(con_, true);
        EXPECT_EQ(insere(con_, "Nove"), 9);
        EXPECT_EQ(insere(con_, "Dez"), 10);
    }
    EXPECT_EQ(con_.Valor("SELECT max(numero) FROM CLIENTES").toInt(), 8);
}

TEST_F(RecordsetTest, UpdatableStatementsGiveTheirRowsInTheirOrder) {
    // Person 2 is in groups 1 and 2, person 4 in group 2 and person 5 in group 1; persons 1 and 3
    // are in none.
    con_.Executar(
        "INSERT INTO CLIENTES_GRUPOS (numero_cliente, numero_grupo) VALUES (2, 1), (2, 2), (4, 2), (5, 1)");
    // Only persons 1 and 4 are marked, so the others are "sel<>'S'": 2, 3 and 5.
    con_.Executar("UPDATE CLIENTES SET sel = 'S' WHERE numero IN (1, 4)");
    struct Caso {
        QString sql;
        QList<int> numeros;
    };
    // In the distinct join, person 1 is marked but in no group, so the inner join leaves it out; 4
    // (marked), 2 and 5 (group 1) remain, and by name they come as "Alvo Dias", "ana souza",
    // "Bruno Lima".
    const QList<Caso> casos = {
        {"select * from CLIENTES", {1, 2, 3, 4, 5}},  // stored order
        {"SELECT * FROM clientes WHERE sel='S'", {1, 4}},
        {"select * from CLIENTES where sel<>'S' order by numero desc", {5, 3, 2}},
        {"select CLIENTES.* from CLIENTES c2, CLIENTES where CLIENTES.numero = c2.numero and c2.numero > 3",
         {4, 5}},
        {"select c.numero, c.nome from CLIENTES as c where c.nome like 'a*' ", {2, 4}},
        {"select * from CLIENTES where numero in (select numero from CLIENTES inner join CLIENTES_GRUPOS on "
         "CLIENTES.numero = CLIENTES_GRUPOS.numero_cliente group by numero having count(*) > 1)",
         {2}},
        {"select * from CLIENTES where numero not in (select numero_cliente from CLIENTES_GRUPOS)", {1, 3}},
        {"select distinct CLIENTES.* from CLIENTES inner join CLIENTES_GRUPOS on CLIENTES.numero = "
         "CLIENTES_GRUPOS.numero_cliente where sel = 'S' or numero_grupo = 1 order by nome collate TEXTO",
         {4, 2, 5}},
        {"select * from CLIENTES where nome = 'it''s from here' order by nome", {}},
        {"select * from CLIENTES where numero > 1 limit 2", {2, 3}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql.toStdString());
        // Each statement opens as an updatable recordset, and its count must equal the rows
        // walked, the empty case included.
        Recordset rs = Recordset::Dynaset(con_, c.sql);
        QList<int> numeros;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            numeros << rs.Campo("numero").toInt();
        EXPECT_EQ(numeros, c.numeros);
        EXPECT_EQ(rs.RecordCount(), c.numeros.size());
    }
}
