// The person on screen as a value, without a window: what stops a Save, what a Save writes (a new
// person's row and memberships, a saved person's row alone), the values no box can show, the
// checks against another program's change, and the memberships and mark written at once.

#include "core/Pessoa_em_Edicao.h"
#include "core/Procedimentos.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "test_banco_apoio.h"

#include <functional>
#include <vector>

using namespace vestrel;
using namespace vestrel::teste;

namespace {

// A list as a vector, for comparing: two empty lists compare alike however each was emptied.
std::vector<int> Vetor(const QList<int>& l) {
    return {l.begin(), l.end()};
}

class PessoaEdicao : public BancoTeste {
public:
    void SetUp() override {
        BancoTeste::SetUp();
        con_ = db::Conexao::Abrir(NovoBanco(), kSenhaTeste);
        svc_.agora = QDateTime(QDate(2024, 5, 17), QTime(10, 0));
        // ANA (1, registration M-1, in group 2) and BIA (2, odd stored values).
        InserePessoa(con_, 1, QStringLiteral("ANA"));
        InserePessoa(con_, 2, QStringLiteral("BIA"));
        con_.Executar(QStringLiteral("UPDATE CLIENTES SET matricula = 'M-1' WHERE numero = 1"));
        con_.Executar(
            QStringLiteral("UPDATE CLIENTES SET sexo = 'm', logradouro = 'Rua', cep = '1234', "
                           "telefone1 = '5555' WHERE numero = 2"));
        con_.Executar(
            QStringLiteral("INSERT INTO CLIENTES_GRUPOS (numero_cliente, numero_grupo) VALUES (1, 2)"));
    }
    void TearDown() override {
        con_.Fechar();
        BancoTeste::TearDown();
    }
    // The person of that number shown, as the window shows her.
    Pessoa_em_Edicao Mostrada(int numero) const {
        Pessoa_em_Edicao e;
        e.Mostra(*Le_Pessoa(con_, numero), Grupos_Pessoa(con_, numero));
        return e;
    }
    static Pessoa_em_Edicao Nova(const QString& nome) {
        Pessoa_em_Edicao e;
        e.Nova(Pessoa{}, false, {});
        e.Define_Texto(QStringLiteral("nome"), nome);
        return e;
    }
    QList<int> Grupos(int numero) const { return Grupos_Pessoa(con_, numero); }

    db::Conexao con_;
};

// ---------------------------------------------------------------------------------------
// What stops a Save

TEST_F(PessoaEdicao, VerificaDizOQueImpedeSalvar) {
    using F = Falha_Edicao;
    struct Caso {
        const char* nome;
        std::function<Pessoa_em_Edicao(PessoaEdicao&)> pessoa;
        Regras_Edicao regras;
        F esperada;
    };
    auto nova = [](const char* nome, std::function<void(Pessoa_em_Edicao&)> mais = {}) {
        return [=](PessoaEdicao&) {
            Pessoa_em_Edicao e = Nova(QString::fromUtf8(nome));
            if (mais)
                mais(e);
            return e;
        };
    };
    auto mostrada = [](int numero, std::function<void(Pessoa_em_Edicao&)> mais) {
        return [=](PessoaEdicao& t) {
            Pessoa_em_Edicao e = t.Mostrada(numero);
            mais(e);
            return e;
        };
    };
    auto texto = [](const char* coluna, const char* valor) {
        return [=](Pessoa_em_Edicao& e) {
            e.Define_Texto(QString::fromLatin1(coluna), QString::fromUtf8(valor));
        };
    };
    auto data = [](const char* coluna, const char* valor) {
        return [=](Pessoa_em_Edicao& e) {
            e.Define_Data(QString::fromLatin1(coluna), QString::fromLatin1(valor));
        };
    };
    auto cep = [](const char* valor) {
        return [=](Pessoa_em_Edicao& e) { e.Define_Cep(QString::fromLatin1(valor)); };
    };
    const Caso casos[] = {
        {"new, a name", nova("CARLA"), {}, F::Nenhuma},
        {"new, no name", nova(""), {}, F::Nome_Vazio},
        {"new, blanks for a name", nova("   "), {}, F::Nome_Vazio},
        {"new, a name another has", nova("ana"), {}, F::Nome_Existe},
        {"new, a name another has, allowed", nova("ana"), {true, false}, F::Nome_Existe_Pergunta},
        {"saved, own name untouched", mostrada(1, texto("cidade", "RECIFE")), {}, F::Nenhuma},
        {"saved, own name retyped", mostrada(1, texto("nome", "ANA")), {}, F::Nenhuma},
        {"saved, another's name typed", mostrada(1, texto("nome", "BIA")), {}, F::Nome_Existe},
        {"saved, name emptied", mostrada(1, texto("nome", "")), {}, F::Nome_Vazio},
        {"new, a registration another has",
         nova("CARLA", texto("matricula", "M-1")),
         {},
         F::Matricula_Existe},
        {"new, repeated registration allowed",
         nova("CARLA", texto("matricula", "M-1")),
         {false, true},
         F::Nenhuma},
        {"saved, own registration retyped", mostrada(1, texto("matricula", "M-1")), {}, F::Matricula_Existe},
        {"saved, registration untouched", mostrada(1, texto("cidade", "X")), {}, F::Nenhuma},
        {"birth date blank", nova("CARLA", data("dtnascimento", "  /  /    ")), {}, F::Nenhuma},
        {"birth date whole", nova("CARLA", data("dtnascimento", "29/02/2000")), {}, F::Nenhuma},
        {"birth date no day", nova("CARLA", data("dtnascimento", "31/02/2000")), {}, F::Data_Nascimento},
        {"birth date half typed", nova("CARLA", data("dtnascimento", "12/05/    ")), {}, F::Data_Nascimento},
        {"joining date wrong", nova("CARLA", data("dtadesao", "12/13/2000")), {}, F::Data_Adesao},
        {"postal code whole", nova("CARLA", cep("50000-123")), {}, F::Nenhuma},
        {"postal code blank", nova("CARLA", cep("     -   ")), {}, F::Nenhuma},
        {"postal code half typed", nova("CARLA", cep("50000-1  ")), {}, F::Cep},
        {"odd stored postal code untouched", mostrada(2, texto("cidade", "X")), {}, F::Nenhuma},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Pessoa_em_Edicao e = c.pessoa(*this);
        EXPECT_EQ(e.Verifica(con_, c.regras), c.esperada);
    }
    // Once the operator agreed to the repeated name, the other checks still stop the Save.
    Pessoa_em_Edicao e = Nova(QStringLiteral("ANA"));
    e.Define_Data(QStringLiteral("dtadesao"), QStringLiteral("99/99/9999"));
    EXPECT_EQ(e.Verifica(con_, {true, false}), F::Nome_Existe_Pergunta);
    EXPECT_EQ(e.Verifica(con_, {true, false}, true), F::Data_Adesao);
}

// A date box's text: blank and wrong are told apart, and a wrong date is never stored as none.
TEST_F(PessoaEdicao, DataDigitadaSeparaVaziaDeErrada) {
    using E = Data_Digitada::Estado;
    struct Caso {
        const char* texto;
        E estado;
        std::optional<QDate> data;
    };
    const Caso casos[] = {
        {"  /  /    ", E::Vazia, std::nullopt},        {"", E::Vazia, std::nullopt},
        {"12/05/1980", E::Valida, QDate(1980, 5, 12)}, {"31/04/1980", E::Errada, std::nullopt},
        {"12/05/    ", E::Errada, std::nullopt},       {"01/01/1899", E::Errada, std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const Data_Digitada d = Data_Digitada::De(QString::fromLatin1(c.texto));
        EXPECT_EQ(d.estado, c.estado);
        EXPECT_EQ(d.data, c.data);
    }
    // A person whose birth date box is wrong keeps her edit pending, never saved with no date.
    Pessoa_em_Edicao e = Mostrada(1);
    e.Define_Data(QStringLiteral("dtnascimento"), QStringLiteral("31/04/1980"));
    EXPECT_EQ(e.Nascimento().estado, E::Errada);
    EXPECT_EQ(e.Nascimento().texto, QStringLiteral("31/04/1980"));
    EXPECT_TRUE(e.Alterada());
}

// ---------------------------------------------------------------------------------------
// What a Save writes

TEST_F(PessoaEdicao, SalvarPessoaNovaGravaNumeroLinhaGruposETelefoneZero) {
    Pessoa_em_Edicao e;
    Pessoa padrao;
    padrao.cidade = QStringLiteral("Recife");
    e.Nova(padrao, true, {3});
    EXPECT_TRUE(e.Nova());
    EXPECT_FALSE(e.Numero());
    e.Define_Texto(QStringLiteral("nome"), QStringLiteral("CARLA"));
    e.Define_Data(QStringLiteral("dtnascimento"), QStringLiteral("12/05/1980"));
    e.Define_Cep(QStringLiteral("50000-123"));
    e.Define_Escolha(QStringLiteral("sexo"), QStringLiteral("F"));
    EXPECT_EQ(e.Entra_Grupo(con_, 1), Resultado_Gravacao::Gravada);
    ASSERT_EQ(e.Verifica(con_, {}), Falha_Edicao::Nenhuma);
    ASSERT_EQ(e.Salva(con_, QString()), Resultado_Gravacao::Gravada);

    EXPECT_EQ(e.Numero(), 3);
    EXPECT_FALSE(e.Nova());
    EXPECT_FALSE(e.Alterada());
    const Pessoa lida = *Le_Pessoa(con_, 3);
    EXPECT_EQ(lida, *e.Guardada());
    EXPECT_EQ(lida.telefone1, QStringLiteral("0"));
    EXPECT_EQ(lida.cidade, QStringLiteral("Recife"));
    EXPECT_EQ(lida.cep, QStringLiteral("50000-123"));
    EXPECT_EQ(lida.sexo, QStringLiteral("F"));
    EXPECT_TRUE(lida.sel);
    EXPECT_EQ(lida.dtnascimento, QDate(1980, 5, 12));
    EXPECT_EQ(lida.dtcadastro, QDate(2024, 5, 17));
    QList<int> grupos = Grupos(3);
    std::sort(grupos.begin(), grupos.end());
    EXPECT_EQ(grupos, (QList<int>{1, 3}));
}

// A refused write (a name longer than the column) leaves the new person as she was: new, changed,
// with no number; a second try after the fix goes through.
TEST_F(PessoaEdicao, SalvarRecusadoDeixaAPessoaComoEstava) {
    Pessoa_em_Edicao e = Nova(QString(61, QLatin1Char('x')));
    e.Entra_Grupo(con_, 1);
    EXPECT_THROW(e.Salva(con_, QString()), db::ErroBanco);
    EXPECT_TRUE(e.Nova());
    EXPECT_TRUE(e.Alterada());
    EXPECT_FALSE(e.Numero());
    EXPECT_EQ(e.Grupos(), QList<int>{1});
    EXPECT_EQ(Total_Pessoas(con_), 2);
    e.Define_Texto(QStringLiteral("nome"), QStringLiteral("CARLA"));
    ASSERT_EQ(e.Salva(con_, QString()), Resultado_Gravacao::Gravada);
    EXPECT_EQ(Grupos(3), QList<int>{1});
}

// Save of a saved person writes her row, never her memberships: a membership another program
// removed (or added) between show and Save stays as that program left it.
TEST_F(PessoaEdicao, SalvarPessoaGuardadaNaoReescreveGrupos) {
    con_.Executar(QStringLiteral("INSERT INTO CLIENTES_GRUPOS (numero_cliente, numero_grupo) VALUES (1, 3)"));
    Pessoa_em_Edicao e = Mostrada(1);
    ASSERT_EQ(e.Grupos().size(), 2);
    {
        db::Conexao outro = db::Conexao::Abrir(con_.Caminho(), kSenhaTeste);
        outro.Executar(
            QStringLiteral("DELETE FROM CLIENTES_GRUPOS WHERE numero_cliente = 1 AND numero_grupo = 3"));
        outro.Executar(
            QStringLiteral("INSERT INTO CLIENTES_GRUPOS (numero_cliente, numero_grupo) VALUES (1, 1)"));
    }
    e.Define_Texto(QStringLiteral("telefone1"), QStringLiteral("3333"));
    ASSERT_EQ(e.Salva(con_, QString()), Resultado_Gravacao::Gravada);
    EXPECT_EQ(Le_Pessoa(con_, 1)->telefone1, QStringLiteral("3333"));
    QList<int> grupos = Grupos(1);
    std::sort(grupos.begin(), grupos.end());
    EXPECT_EQ(grupos, (QList<int>{1, 2}));
}

// Another program wrote on the person since she was read: a Save writes the fields edited here
// and keeps the other program's; a field both changed, a person deleted or a number given to a
// newcomer stop it, with nothing written, and the value says which.
TEST_F(PessoaEdicao, SalvarConfereAlteracaoDeOutroPrograma) {
    struct Caso {
        const char* nome;
        const char* outro;
        Resultado_Gravacao resultado;
        const char* guardado;  // cidade|telefone1|sel of ANA afterwards ("" when she is gone)
        QStringList conflitos;
    };
    const Caso casos[] = {
        // The phone box was left empty: a phone given elsewhere stays, else "0" is stored.
        {"another field",
         "UPDATE CLIENTES SET telefone1 = '9999' WHERE numero = 1",
         Resultado_Gravacao::Gravada,
         "OLINDA|9999|N",
         {}},
        {"marked",
         "UPDATE CLIENTES SET sel = 'S' WHERE numero = 1",
         Resultado_Gravacao::Gravada,
         "OLINDA|0|S",
         {}},
        {"same field, same value",
         "UPDATE CLIENTES SET cidade = 'OLINDA' WHERE numero = 1",
         Resultado_Gravacao::Gravada,
         "OLINDA|0|N",
         {}},
        {"same field",
         "UPDATE CLIENTES SET cidade = 'RECIFE', sel = 'S' WHERE numero = 1",
         Resultado_Gravacao::Em_Conflito,
         "RECIFE||S",
         {QStringLiteral("cidade")}},
        {"deleted", "DELETE FROM CLIENTES WHERE numero = 1", Resultado_Gravacao::Excluida, "", {}},
        {"newcomer under her number",
         "DELETE FROM CLIENTES WHERE numero = 1; INSERT INTO CLIENTES (numero, nome, sel, dtcadastro) "
         "VALUES (1, 'ANA', 'N', '2024-05-17')",
         Resultado_Gravacao::Alterada_por_Outro,
         "||N",
         {}},
    };
    const auto guardado = [this] {
        return con_
            .Valor(QStringLiteral("SELECT coalesce(cidade, '') || '|' || coalesce(telefone1, '') || '|' || "
                                  "sel FROM CLIENTES WHERE numero = 1"))
            .toString();
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        con_.Executar(QStringLiteral("DELETE FROM CLIENTES WHERE numero = 1"));
        InserePessoa(con_, 1, QStringLiteral("ANA"));
        Pessoa_em_Edicao e = Mostrada(1);
        {
            db::Conexao outro = db::Conexao::Abrir(con_.Caminho(), kSenhaTeste);
            outro.Executar(QString::fromLatin1(c.outro));
        }
        e.Define_Texto(QStringLiteral("cidade"), QStringLiteral("OLINDA"));
        EXPECT_EQ(e.Salva(con_, QString()), c.resultado);
        EXPECT_EQ(e.Conflitos(), c.conflitos);
        EXPECT_EQ(guardado(), QString::fromLatin1(c.guardado));
        if (c.resultado == Resultado_Gravacao::Gravada) {
            // What is stored is what she is now: nothing left to save.
            EXPECT_FALSE(e.Alterada());
            EXPECT_EQ(e.Editada(), *Le_Pessoa(con_, 1));
            continue;
        }
        if (c.resultado != Resultado_Gravacao::Em_Conflito) {
            EXPECT_FALSE(e.Alterada());
            continue;
        }
        // The edit stays, over her row as stored now; the next Save writes it knowingly.
        EXPECT_TRUE(e.Alterada());
        EXPECT_EQ(e.Editada().cidade, QStringLiteral("OLINDA"));
        EXPECT_TRUE(e.Editada().sel);
        EXPECT_EQ(e.Salva(con_, QString()), Resultado_Gravacao::Gravada);
        EXPECT_EQ(guardado(), QStringLiteral("OLINDA|0|S"));
    }
}

// What no box can show (a lower-case sex, a street type the list lacks, a postal code of another
// shape) is kept while its box is untouched, and replaced once it changes.
TEST_F(PessoaEdicao, ValoresQueAsCaixasNaoMostramSaoMantidos) {
    Pessoa_em_Edicao e = Mostrada(2);
    EXPECT_EQ(e.Texto_Cep(), Pessoa_em_Edicao::Cep_Vazio);
    e.Define_Escolha(QStringLiteral("sexo"), std::nullopt);
    e.Define_Escolha(QStringLiteral("logradouro"), std::nullopt);
    e.Define_Cep(Pessoa_em_Edicao::Cep_Vazio);
    e.Define_Texto(QStringLiteral("cidade"), QStringLiteral("Recife"));
    ASSERT_EQ(e.Verifica(con_, {}), Falha_Edicao::Nenhuma);
    ASSERT_EQ(e.Salva(con_, QString()), Resultado_Gravacao::Gravada);
    EXPECT_EQ(
        con_.Valor(QStringLiteral("SELECT logradouro || sexo || cep || cidade || telefone1 FROM CLIENTES "
                                  "WHERE numero = 2"))
            .toString(),
        QStringLiteral("Ruam1234Recife5555"));

    e.Define_Escolha(QStringLiteral("sexo"), QStringLiteral("F"));
    e.Define_Escolha(QStringLiteral("logradouro"), QStringLiteral("Av."));
    e.Define_Cep(QStringLiteral("50000-123"));
    ASSERT_EQ(e.Salva(con_, QString()), Resultado_Gravacao::Gravada);
    EXPECT_EQ(con_.Valor(QStringLiteral("SELECT logradouro || sexo || cep FROM CLIENTES WHERE numero = 2"))
                  .toString(),
              QStringLiteral("Av.F50000-123"));
}

// Edits while read-only change the value but leave nothing to save.
TEST_F(PessoaEdicao, SomenteLeituraNaoDeixaNadaParaSalvar) {
    Pessoa_em_Edicao e;
    e.Somente_Leitura(true);
    e.Mostra(*Le_Pessoa(con_, 1), {});
    e.Define_Texto(QStringLiteral("cidade"), QStringLiteral("Recife"));
    EXPECT_FALSE(e.Alterada());
    e.Somente_Leitura(false);
    e.Define_Texto(QStringLiteral("cidade"), QStringLiteral("Olinda"));
    EXPECT_TRUE(e.Alterada());
}

// ---------------------------------------------------------------------------------------
// Memberships and mark

// A saved person's group and mark changes are written at once; a new person's only change the
// value until her Save. A failed write leaves the value as it was.
TEST_F(PessoaEdicao, GruposEMarcaDaPessoaGuardadaSaoGravadosNaHora) {
    struct Caso {
        const char* nome;
        std::function<Resultado_Gravacao(Pessoa_em_Edicao&, const db::Conexao&)> comando;
        QList<int> grupos;  // of the value afterwards
        bool marcada;
    };
    const Caso casos[] = {
        {"enter",
         [](Pessoa_em_Edicao& e, const db::Conexao& c) { return e.Entra_Grupo(c, 3); },
         {2, 3},
         false},
        {"leave", [](Pessoa_em_Edicao& e, const db::Conexao& c) { return e.Sai_Grupo(c, 2); }, {}, false},
        {"mark", [](Pessoa_em_Edicao& e, const db::Conexao& c) { return e.Alterna_Marca(c); }, {2}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Pessoa_em_Edicao e = Mostrada(1);
        EXPECT_EQ(c.comando(e, con_), Resultado_Gravacao::Gravada);
        EXPECT_EQ(Vetor(e.Grupos()), Vetor(c.grupos));
        EXPECT_EQ(Vetor(Grupos(1)), Vetor(c.grupos));
        EXPECT_EQ(e.Marcada(), c.marcada);
        EXPECT_EQ(Pessoa_Marcada(con_, 1), c.marcada);
        EXPECT_FALSE(e.Alterada());
        con_.Executar(QStringLiteral("UPDATE CLIENTES SET sel = 'N'"));
        con_.Executar(QStringLiteral("DELETE FROM CLIENTES_GRUPOS"));
        con_.Executar(
            QStringLiteral("INSERT INTO CLIENTES_GRUPOS (numero_cliente, numero_grupo) VALUES (1, 2)"));

        // The same command while another program holds the register.
        Pessoa_em_Edicao recusada = Mostrada(1);
        con_.Valor(QStringLiteral("PRAGMA busy_timeout = 50"));
        db::Conexao outro = db::Conexao::Abrir(con_.Caminho(), kSenhaTeste);
        outro.Executar(QStringLiteral("BEGIN EXCLUSIVE"));
        EXPECT_THROW(c.comando(recusada, con_), db::ErroBanco);
        outro.Desfazer();
        EXPECT_EQ(recusada.Grupos(), QList<int>{2});
        EXPECT_FALSE(recusada.Marcada());
    }
    // A new person's groups and mark wait for her Save.
    Pessoa_em_Edicao nova = Nova(QStringLiteral("CARLA"));
    EXPECT_EQ(nova.Entra_Grupo(con_, 3), Resultado_Gravacao::Gravada);
    EXPECT_EQ(nova.Entra_Grupo(con_, 3), Resultado_Gravacao::Gravada);  // already in: her list keeps one
    EXPECT_EQ(nova.Alterna_Marca(con_), Resultado_Gravacao::Gravada);
    EXPECT_EQ(
        con_.Valor(QStringLiteral("SELECT count(*) FROM CLIENTES_GRUPOS WHERE numero_grupo = 3")).toInt(), 0);
    EXPECT_EQ(nova.Grupos(), QList<int>{3});
    EXPECT_TRUE(nova.Marcada());
}

// A group deleted while a new person lists it leaves her list; one that still exists stays.
TEST_F(PessoaEdicao, GrupoExcluidoSaiDaListaDaPessoaNova) {
    Pessoa_em_Edicao e = Nova(QStringLiteral("CARLA"));
    e.Entra_Grupo(con_, 1);
    e.Entra_Grupo(con_, 3);
    con_.Executar(QStringLiteral("DELETE FROM GRUPOS WHERE numero = 3"));
    e.Confere_Grupos(con_);
    EXPECT_EQ(e.Grupos(), QList<int>{1});
    ASSERT_EQ(e.Salva(con_, QString()), Resultado_Gravacao::Gravada);
    EXPECT_EQ(Grupos(3), QList<int>{1});
}

// A new person starts in the default group only when it is active; an e-mail typed is accepted
// blank or whole.
TEST(PessoaEdicaoRegras, GruposIniciaisEEmailAceito) {
    const QList<std::pair<int, QString>> ativos{{2, QStringLiteral("ALUNOS")}, {5, QStringLiteral("STAFF")}};
    EXPECT_EQ(Vetor(Pessoa_em_Edicao::Grupos_Iniciais(5, ativos)), std::vector<int>{5});
    EXPECT_TRUE(Pessoa_em_Edicao::Grupos_Iniciais(3, ativos).isEmpty());  // disabled or deleted
    EXPECT_TRUE(Pessoa_em_Edicao::Grupos_Iniciais(0, ativos).isEmpty());  // no default group
    EXPECT_TRUE(Pessoa_em_Edicao::Grupos_Iniciais(5, {}).isEmpty());

    const struct {
        const char* email;
        bool aceito;
    } casos[] = {
        {"", true},
        {"   ", true},
        {"ana@exemplo.com.br", true},
        {"ana@", false},
        {"ana.exemplo.com", false},
        {"ana@exemplo", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Pessoa_em_Edicao::Email_Aceito(QString::fromUtf8(c.email)), c.aceito) << c.email;
}

}  // namespace
