// The headless services: what the program answers before any window exists, and what the
// benchmarks and the fuzz target run with.

#include "core/Servicos.h"

#include <gtest/gtest.h>

using namespace vestrel;

namespace {

TEST(ServicosSemJanela, PerguntasRespondemOPadraoOuARespostaDada) {
    ServicosSemJanela s;
    s.mostra_mensagens = false;
    Servicos& svc = s;  // the defaults of the interface
    const struct {
        Botoes botoes;
        Resposta padrao;
    } casos[] = {
        {Botoes::Ok, Resposta::Ok},
        {Botoes::OkCancelar, Resposta::Cancelar},
        {Botoes::SimNao, Resposta::Nao},
        {Botoes::SimNaoCancelar, Resposta::Cancelar},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Resposta_Padrao(c.botoes), c.padrao);
        EXPECT_EQ(svc.Mensagem(QStringLiteral("?"), c.botoes), c.padrao);
    }
    s.resposta_pergunta = Resposta::Sim;
    EXPECT_EQ(svc.Mensagem(QStringLiteral("?"), Botoes::SimNao), Resposta::Sim);
    EXPECT_EQ(svc.Mensagem(QStringLiteral("?"), Botoes::OkCancelar), Resposta::Sim);
    // A plain message has only OK, whatever the scripted answer.
    EXPECT_EQ(svc.Mensagem(QStringLiteral("aviso")), Resposta::Ok);
    EXPECT_EQ(s.mensagens, 7);
}

TEST(ServicosSemJanela, NadaAbreNemEsperaSemDormir) {
    ServicosSemJanela s;
    s.dorme = false;
    EXPECT_TRUE(s.AbrirArquivo({}, {}, {}).isEmpty());
    EXPECT_FALSE(s.EscolherCor(0).has_value());
    EXPECT_FALSE(s.AbrirComPrograma(QUrl(QStringLiteral("mailto:a@b.com"))));
    EXPECT_FALSE(s.IniciarPrograma(QStringLiteral("/bin/true"), {}, {}));
    const RespostaHttp r = s.BaixarHttp(QUrl(QStringLiteral("http://exemplo.invalid/")), 10);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.erro.isEmpty());
    s.Dormir(60 * 60 * 1000);  // returns at once
    EXPECT_FALSE(s.ImpressoraPresente());
}

}  // namespace
