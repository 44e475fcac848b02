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

}  // namespace
