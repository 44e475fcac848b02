// The selection the main window steps through, as a value: its moves, its finds, a person saved or
// deleted joining or leaving it, its count and its query run again, over a small register with no
// window built.

#include "core/Filtro_Pessoas.h"
#include "core/Pessoa.h"
#include "core/Pessoa_em_Edicao.h"
#include "core/Selecao.h"
#include "core/Selecao_Banco.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "test_banco_apoio.h"

#include <functional>
#include <vector>

using namespace vestrel;
using namespace vestrel::teste;

namespace {

enum class Acao {
    Primeira,
    Anterior,
    Proxima,
    Ultima,
    Numero,           // Vai_Para_Numero(arg)
    Procura,          // the name search from the first person, for `texto`
    Procura_Proxima,  // the same from the person after the cursor
    Nova,             // a new person named `texto` saved, then Entra_Pessoa
    Exclui,           // the person under the cursor deleted as the main window deletes her
    Outro_Grava,      // another program stores person `arg` named `texto`: the selection is not told
    Conta,            // the banner's count: `contado` is the place it gives
    Conta_Mantendo,   // the same, the person kept
    Reconsulta,
};

struct Passo {
    Acao acao;
    int arg = 0;
    const char* texto = "";
    bool ok = true;   // what a verb that answers returns
    int numero = 0;   // the person under the cursor afterwards; 0: none
    int posicao = 0;  // Posicao() afterwards
    int total = 0;
    int contado = 0;  // Conta, Conta_Mantendo: the place counted
};

class SelecaoTeste : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        con_ = db::Conexao::Abrir(NovoBanco(), kSenhaTeste);
        Povoa();
    }
    void TearDown() override {
        con_.Fechar();
        BancoTeste::TearDown();
    }
    void Povoa() {
        con_.Executar(QStringLiteral("DELETE FROM CLIENTES"));
        // Stored order 3 1 5 2 4; by name 1 2 3 4 5; marked 2 3 5.
        const struct {
            int numero;
            const char* nome;
            const char* sel;
        } pessoas[] = {{3, "Caio", "S"}, {1, "Ana", "N"}, {5, "Edu", "S"}, {2, "Bia", "S"}, {4, "Davi", "N"}};
        for (const auto& p : pessoas) {
            InserePessoa(con_, p.numero, QString::fromLatin1(p.nome));
            con_.Executar(QStringLiteral("UPDATE CLIENTES SET sel = ? WHERE numero = ?"),
                          {QString::fromLatin1(p.sel), p.numero});
        }
    }

    // Runs the steps, checking after each one what it answered and where the cursor stands.
    void Percorre(Selecao& s, const std::vector<Passo>& passos) {
        int i = 0;
        for (const Passo& p : passos) {
            SCOPED_TRACE(QStringLiteral("passo %1").arg(++i).toStdString());
            bool ok = true;
            Selecao::Contagem contagem;
            switch (p.acao) {
                case Acao::Primeira:
                    ok = s.Primeira();
                    break;
                case Acao::Anterior:
                    ok = s.Anterior();
                    break;
                case Acao::Proxima:
                    ok = s.Proxima();
                    break;
                case Acao::Ultima:
                    ok = s.Ultima();
                    break;
                case Acao::Numero:
                    ok = s.Vai_Para_Numero(p.arg);
                    break;
                case Acao::Procura:
                case Acao::Procura_Proxima:
                    ok = s.Procura(
                        Monta_Criterio_Busca(Campo_Busca::Nome, QString::fromLatin1(p.texto), false),
                        p.acao == Acao::Procura);
                    break;
                case Acao::Nova: {
                    Pessoa nova;
                    nova.nome = QString::fromLatin1(p.texto);
                    Grava_Pessoa(con_, nova, {}, QString());
                    s.Entra_Pessoa(*nova.numero);
                    break;
                }
                case Acao::Exclui:
                    Exclui_Pelo_Cadastro(s);
                    break;
                case Acao::Outro_Grava: {
                    db::Conexao outro = db::Conexao::Abrir(con_.Caminho(), kSenhaTeste);
                    InserePessoa(outro, p.arg, QString::fromLatin1(p.texto));
                    break;
                }
                case Acao::Conta:
                    contagem = s.Conta();
                    break;
                case Acao::Conta_Mantendo:
                    contagem = s.Conta_Mantendo();
                    break;
                case Acao::Reconsulta:
                    s.Reconsulta();
                    break;
            }
            EXPECT_EQ(ok, p.ok);
            EXPECT_EQ(s.Numero_Atual().value_or(0), p.numero);
            EXPECT_EQ(s.Tem_Atual(), p.numero != 0);
            EXPECT_EQ(s.Posicao(), p.posicao);
            EXPECT_EQ(s.Total(), p.total);
            if (p.acao == Acao::Conta || p.acao == Acao::Conta_Mantendo) {
                EXPECT_EQ(contagem.registro, p.contado);
                EXPECT_EQ(contagem.total, p.total);
            }
            if (s.Tem_Atual()) {
                EXPECT_EQ(s.Pessoa_Atual().numero, s.Numero_Atual());
            }
        }
    }

    // The person under the cursor shown and deleted, the selection given.
    void Exclui_Pelo_Cadastro(Selecao& s) {
        Pessoa_em_Edicao e;
        e.Mostra(s.Pessoa_Atual(), {});
        e.Exclui(con_, QString(), &s);
    }

    db::Conexao con_;
};

TEST_F(SelecaoTeste, PassosSobreORegistro) {
    using A = Acao;
    const struct {
        const char* nome;
        std::function<Selecao(const db::Conexao&)> abre;
        std::vector<Passo> passos;
    } casos[] = {
        {"as pontas param no primeiro e no ultimo",
         Selecao::Todas,
         {{A::Anterior, 0, "", true, 1, 1, 5},
          {A::Proxima, 0, "", true, 2, 2, 5},
          {A::Ultima, 0, "", true, 5, 5, 5},
          {A::Proxima, 0, "", true, 5, 5, 5},
          {A::Primeira, 0, "", true, 1, 1, 5}}},
        {"ordem guardada do registro",
         Selecao::Do_Registro,
         {{A::Proxima, 0, "", true, 1, 2, 5},
          {A::Ultima, 0, "", true, 4, 5, 5},
          {A::Anterior, 0, "", true, 2, 4, 5}}},
        {"numero e busca sem achar deixam o cursor",
         Selecao::Todas,
         {{A::Numero, 4, "", true, 4, 4, 5},
          {A::Numero, 9, "", false, 4, 4, 5},
          {A::Procura, 0, "B", true, 2, 2, 5},
          {A::Procura_Proxima, 0, "B", false, 2, 2, 5},
          {A::Procura, 0, "ZZ", false, 2, 2, 5}}},
        {"so as marcadas, e o numero de quem nao esta nelas",
         Selecao::Marcadas,
         {{A::Proxima, 0, "", true, 3, 2, 3},
          {A::Numero, 1, "", false, 3, 2, 3},
          {A::Numero, 5, "", true, 5, 3, 3}}},
        {"pessoa nova entra no fim, mesmo fora do filtro",
         Selecao::Marcadas,
         {{A::Nova, 0, "Zilda", true, 6, 4, 4},
          {A::Anterior, 0, "", true, 5, 3, 4},
          {A::Ultima, 0, "", true, 6, 4, 4},
          {A::Reconsulta, 0, "", true, 2, 1, 3}}},
        {"excluida deixa um buraco que os passos pulam",
         Selecao::Todas,
         {{A::Numero, 3, "", true, 3, 3, 5},
          {A::Exclui, 0, "", true, 0, 0, 4},
          {A::Proxima, 0, "", true, 4, 3, 4},
          {A::Anterior, 0, "", true, 2, 2, 4},
          {A::Numero, 3, "", false, 2, 2, 4}}},
        {"contagem do banner",
         Selecao::Todas,
         {{A::Numero, 4, "", true, 4, 4, 5},
          {A::Conta, 0, "", true, 1, 1, 5, 4},
          {A::Numero, 3, "", true, 3, 3, 5},
          {A::Conta_Mantendo, 0, "", true, 3, 3, 5, 3},
          {A::Exclui, 0, "", true, 0, 0, 4},
          {A::Conta, 0, "", true, 1, 1, 4, 1},
          {A::Nova, 0, "Zilda", true, 6, 5, 5},
          {A::Conta_Mantendo, 0, "", true, 6, 5, 5, 5}}},
        {"o que outro programa grava so aparece na reconsulta",
         Selecao::Do_Registro,
         {{A::Ultima, 0, "", true, 4, 5, 5},
          {A::Outro_Grava, 7, "Gil", true, 4, 5, 5},
          {A::Reconsulta, 0, "", true, 3, 1, 6},
          {A::Ultima, 0, "", true, 7, 6, 6}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Povoa();
        Selecao s = c.abre(con_);
        Percorre(s, c.passos);
    }
}

TEST_F(SelecaoTeste, FechadaOuVaziaNaoAnda) {
    Selecao fechada;
    Selecao vazia = Selecao::Do_Filtro(
        con_,
        Filtro_Montado{QString(), QStringLiteral("select * from CLIENTES where numero > 99"), {}, true});
    EXPECT_TRUE(vazia.Aberta());
    EXPECT_TRUE(vazia.Filtrada());
    EXPECT_EQ(vazia.De_Onde(), Selecao::Origem::Filtro);
    EXPECT_EQ(fechada.De_Onde(), Selecao::Origem::Nenhuma);
    for (Selecao* s : {&fechada, &vazia}) {
        const std::vector<Passo> passos = {
            {Acao::Primeira, 0, "", false},  {Acao::Anterior, 0, "", false},
            {Acao::Proxima, 0, "", false},   {Acao::Ultima, 0, "", false},
            {Acao::Numero, 1, "", false},    {Acao::Procura, 0, "A", false},
            {Acao::Conta, 0, "", true},      {Acao::Conta_Mantendo, 0, "", true},
            {Acao::Reconsulta, 0, "", true},
        };
        Percorre(*s, passos);
        EXPECT_TRUE(s->Vazia());
        EXPECT_TRUE(s->No_Inicio() && s->No_Fim());
        s->Entra_Pessoa(1);  // a closed selection takes nobody in; an open one takes her
    }
    EXPECT_EQ(fechada.Total(), 0);
    EXPECT_EQ(vazia.Numero_Atual(), 1);
    EXPECT_TRUE(fechada.Colunas().isEmpty());
    EXPECT_TRUE(vazia.Colunas().contains(QStringLiteral("nome")));
}

TEST_F(SelecaoTeste, ExcluidaSoSaiDaSelecaoQueAMostra) {
    Selecao s = Selecao::Todas(con_);
    db::Recordset lista = Acesso_Selecao::Registros(s).Clone();  // as the name chooser keeps it
    ASSERT_TRUE(s.Vai_Para_Numero(2));
    // Another person than the one under the cursor: deleted, the selection keeps its rows.
    {
        Pessoa_em_Edicao outra;
        outra.Mostra(*Le_Pessoa(con_, 4), {});
        outra.Exclui(con_, QString(), &s);
    }
    EXPECT_FALSE(Le_Pessoa(con_, 4));
    EXPECT_EQ(s.Numero_Atual(), 2);
    EXPECT_EQ(s.Total(), 5);
    // The one under the cursor: she leaves it, and the lists over it.
    Exclui_Pelo_Cadastro(s);
    EXPECT_FALSE(Le_Pessoa(con_, 2));
    EXPECT_FALSE(s.Tem_Atual());
    EXPECT_EQ(s.Total(), 4);
    EXPECT_EQ(lista.RecordCount(), 4);
    // Deleted with no selection given: stored no more, the selection not told.
    Pessoa_em_Edicao terceira;
    terceira.Mostra(*Le_Pessoa(con_, 5), {});
    terceira.Exclui(con_, QString());
    EXPECT_FALSE(Le_Pessoa(con_, 5));
    EXPECT_EQ(s.Total(), 4);
}

}  // namespace
