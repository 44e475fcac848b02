// The designer's card file commands run over a card alone, without a window: what each leaves in
// the card, in the files and in the recent list, and what it asks.

#include "designer/editor/Arquivo_Desenho.h"
#include "designer/model/Recentes.h"
#include "test_desenho_apoio.h"

#include <QFile>
#include <QFileInfo>

using namespace vestrel;
using namespace vestrel::teste;

namespace {

// What the commands told the card's viewer, in order.
class Registro_Eventos : public Eventos_Arquivo_Desenho {
public:
    QStringList vistos;
    void Tamanho_Lido(Cartao& c) override {
        vistos << QStringLiteral("tamanho %1x%2").arg(c.Largura_Cartao).arg(c.Altura_Cartao);
    }
    void Objeto_Lido(Cartao&, int indice, bool) override {
        vistos << QStringLiteral("objeto %1").arg(indice);
    }
    void Cartao_Limpo(Cartao& c) override { vistos << QStringLiteral("limpo %1").arg(c.Total_Objetos); }
    void Nome_Cartao(const QString& caminho) override { vistos << QStringLiteral("nome ") + caminho; }
};

class ComandosArquivo : public DesenhoTeste {
protected:
    void SetUp() override {
        DesenhoTeste::SetUp();
        frente_ = Caminho(QStringLiteral("x.vcb"));
        verso_ = Caminho(QStringLiteral("x_Verso.vcb"));
        Grava_Frente_E_Verso(frente_, verso_);
        svc_.mensagens.clear();
        recentes_ = Le_Recentes(Lista_Recentes::Cartoes_Desenho);
    }
    // A card open on its front, as the designer holds it after opening it.
    void Abre_Frente() {
        ASSERT_EQ(Abre_Cartao(cartao_, frente_, recentes_, eventos_).Estado, Abertura_Cartao::Aberta);
        eventos_.vistos.clear();
        svc_.mensagens.clear();
    }

    Cartao cartao_;
    QStringList recentes_;
    Registro_Eventos eventos_;
    QString frente_, verso_;
};

TEST_F(ComandosArquivo, AbrirLeOLadoENomeiaOsDoisArquivos) {
    Abertura_Cartao r = Abre_Cartao(cartao_, frente_, recentes_, eventos_);
    EXPECT_EQ(r.Estado, Abertura_Cartao::Aberta);
    EXPECT_TRUE(r.Ok());
    EXPECT_TRUE(r.Lado_Lido);
    EXPECT_EQ(r.Caminho, frente_);
    EXPECT_EQ(cartao_.Lado, QStringLiteral("F"));
    EXPECT_EQ(cartao_.Total_Objetos, 9);
    EXPECT_EQ(cartao_.Arquivo_Cartao, frente_);
    EXPECT_EQ(cartao_.ArqCartaoVerso, verso_);
    EXPECT_FALSE(cartao_.Cartao_Alterado);
    // The card was emptied before the reader filled it, and the reader's events were heard.
    ASSERT_GE(eventos_.vistos.size(), 3);
    EXPECT_EQ(eventos_.vistos[0], QStringLiteral("limpo 0"));
    EXPECT_EQ(eventos_.vistos[1], QStringLiteral("tamanho 85x54"));
    EXPECT_TRUE(eventos_.vistos.contains(QStringLiteral("objeto 9")));
    // A path goes to the top of the recent list, stored and kept by the caller.
    EXPECT_EQ(recentes_[0], frente_);
    EXPECT_EQ(Le_Recentes(Lista_Recentes::Cartoes_Desenho), recentes_);
    EXPECT_TRUE(svc_.mensagens.isEmpty());

    // The side letter "V" opens the card's back; a side is no recent card.
    r = Abre_Cartao(cartao_, QStringLiteral("V"), recentes_, eventos_);
    EXPECT_EQ(r.Estado, Abertura_Cartao::Aberta);
    EXPECT_EQ(cartao_.Lado, QStringLiteral("V"));
    EXPECT_EQ(cartao_.Total_Objetos, 1);
    EXPECT_EQ(cartao_.Arquivo_Cartao, frente_);
    EXPECT_EQ(cartao_.ArqCartaoVerso, verso_);
    EXPECT_EQ(recentes_.count(frente_), 1);
    EXPECT_FALSE(recentes_.contains(verso_));
}

TEST_F(ComandosArquivo, AbrirSemArquivoOuCancelandoNaoMexeNoCartao) {
    Abre_Frente();
    const QStringList antes = recentes_;

    // A path that names no file: said, refused, the card as it was.
    Abertura_Cartao r = Abre_Cartao(cartao_, Caminho(QStringLiteral("sumiu.vcb")), recentes_, eventos_);
    EXPECT_EQ(r.Estado, Abertura_Cartao::Recusada);
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(svc_.UltimaMensagem(), QStringLiteral("Arquivo não existe mais."));
    EXPECT_EQ(cartao_.Total_Objetos, 9);
    EXPECT_EQ(recentes_, antes);

    // The Open dialog cancelled: nothing, and the dialog started in the cards folder.
    svc_.caminhosIniciais.clear();
    r = Abre_Cartao(cartao_, QString(), recentes_, eventos_);
    EXPECT_EQ(r.Estado, Abertura_Cartao::Cancelada);
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(svc_.caminhosIniciais, QStringList{Pasta_Dados + QStringLiteral("cartoes")});
    EXPECT_EQ(cartao_.Total_Objetos, 9);
    EXPECT_TRUE(eventos_.vistos.isEmpty());

    // Chosen in the dialog without an extension: the default one.
    svc_.caminhos.enqueue(Caminho(QStringLiteral("x")));
    r = Abre_Cartao(cartao_, QString(), recentes_, eventos_);
    EXPECT_EQ(r.Estado, Abertura_Cartao::Aberta);
    EXPECT_EQ(r.Caminho, frente_);
}

TEST_F(ComandosArquivo, LadoNuncaGravadoComecaVazioComTamanhoEOpcoes) {
    Abre_Frente();
    cartao_.Duplex = 1;
    ASSERT_TRUE(QFile::remove(verso_));
    const Abertura_Cartao r = Abre_Cartao(cartao_, QStringLiteral("V"), recentes_, eventos_);
    EXPECT_EQ(r.Estado, Abertura_Cartao::Lado_Novo);
    EXPECT_EQ(r.Caminho, verso_);
    EXPECT_EQ(cartao_.Lado, QStringLiteral("V"));
    EXPECT_EQ(cartao_.Total_Objetos, 0);
    EXPECT_EQ(cartao_.Largura_Cartao, 85.0f);
    EXPECT_EQ(cartao_.Duplex, 1);
    EXPECT_EQ(cartao_.ArqCartaoVerso, verso_);
    EXPECT_EQ(eventos_.vistos, QStringList{QStringLiteral("limpo 0")});
    EXPECT_TRUE(svc_.mensagens.isEmpty());
}

TEST_F(ComandosArquivo, ArquivoRecusadoDeixaOCartaoVazio) {
    Abre_Frente();
    const QString ruim = Caminho(QStringLiteral("ruim.vcb"));
    QFile f(ruim);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("isto nao e um cartao\n");
    f.close();
    const Abertura_Cartao r = Abre_Cartao(cartao_, ruim, recentes_, eventos_);
    EXPECT_EQ(r.Estado, Abertura_Cartao::Ilegivel);
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(cartao_.Total_Objetos, 0);
    EXPECT_FALSE(svc_.mensagens.isEmpty());
}

TEST_F(ComandosArquivo, GuardaDasAlteracoes) {
    Abre_Frente();
    // Unchanged: nothing asked.
    EXPECT_TRUE(Atualizou_Dados(cartao_));
    EXPECT_TRUE(svc_.mensagens.isEmpty());

    // Changed, the user says no: goes on, nothing written.
    const QByteArray antes = [&] {
        QFile f(frente_);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    cartao_.Objetos[1].X += 5;
    cartao_.Cartao_Alterado = true;
    svc_.respostas.enqueue(Resposta::Nao);
    ASSERT_EQ(Abre_Cartao(cartao_, QStringLiteral("V"), recentes_, eventos_).Estado, Abertura_Cartao::Aberta);
    EXPECT_EQ(svc_.mensagens[0].texto, QStringLiteral("Deseja salvar as alterações ?"));
    QFile f(frente_);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);

    // Changed, yes, and the save fails: refused, the card stays as it was, still changed.
    Abre_Frente();
    cartao_.Objetos[3].Numero_Campo = 0;
    cartao_.Cartao_Alterado = true;
    svc_.respostas.enqueue(Resposta::Sim);
    const Abertura_Cartao r = Abre_Cartao(cartao_, verso_, recentes_, eventos_);
    EXPECT_EQ(r.Estado, Abertura_Cartao::Recusada);
    EXPECT_EQ(svc_.UltimaMensagem(),
              QStringLiteral("Todos os objetos CAMPO devem ter o nome do campo informado."));
    EXPECT_EQ(cartao_.Total_Objetos, 9);
    EXPECT_EQ(cartao_.Lado, QStringLiteral("F"));
    EXPECT_TRUE(cartao_.Cartao_Alterado);
    EXPECT_TRUE(eventos_.vistos.isEmpty());
    svc_.respostas.enqueue(Resposta::Sim);
    EXPECT_EQ(Novo_Cartao(cartao_, recentes_, eventos_), Resultado_Arquivo::Recusado);
    EXPECT_EQ(cartao_.Total_Objetos, 9);
}

TEST_F(ComandosArquivo, SalvarComoLevaOVersoEPerguntaAntesDeSobrescrever) {
    Abre_Frente();
    const QString novo = Caminho(QStringLiteral("novo.vcb"));
    const QString versoNovo = Caminho(QStringLiteral("novo_Verso.vcb"));

    // Over an existing card, the user says no: nothing.
    QFile::copy(frente_, novo);
    svc_.caminhos.enqueue(novo);
    svc_.respostas.enqueue(Resposta::Nao);
    EXPECT_EQ(Salva_Cartao_Como(cartao_, recentes_, eventos_), Resultado_Arquivo::Cancelado);
    EXPECT_EQ(svc_.UltimaMensagem(),
              QStringLiteral("Já existe um arquivo com este nome, deseja sobrescrever ?"));
    EXPECT_EQ(cartao_.Arquivo_Cartao, frente_);
    EXPECT_FALSE(QFile::exists(versoNovo));

    // Yes: written under the new name with its back, named first, at the top of the list.
    cartao_.Cartao_Alterado = true;
    svc_.caminhos.enqueue(novo);
    svc_.respostas.enqueue(Resposta::Sim);
    EXPECT_EQ(Salva_Cartao_Como(cartao_, recentes_, eventos_), Resultado_Arquivo::Feito);
    EXPECT_EQ(cartao_.Arquivo_Cartao, novo);
    EXPECT_EQ(cartao_.ArqCartaoVerso, versoNovo);
    EXPECT_FALSE(cartao_.Cartao_Alterado);
    EXPECT_TRUE(QFile::exists(versoNovo));
    EXPECT_EQ(eventos_.vistos, QStringList{QStringLiteral("nome ") + novo});
    EXPECT_EQ(recentes_[0], novo);
    Cartao lido;
    QString lado;
    ASSERT_TRUE(Le_dados_Cartao(novo, lado, false, lido));
    EXPECT_EQ(lido.Total_Objetos, 9);

    // On the back Save As does nothing.
    ASSERT_EQ(Abre_Cartao(cartao_, QStringLiteral("V"), recentes_, eventos_).Estado, Abertura_Cartao::Aberta);
    svc_.mensagens.clear();
    svc_.caminhosIniciais.clear();
    EXPECT_EQ(Salva_Cartao_Como(cartao_, recentes_, eventos_), Resultado_Arquivo::Cancelado);
    EXPECT_TRUE(svc_.caminhosIniciais.isEmpty());
}

TEST_F(ComandosArquivo, NovoCartaoETamanho) {
    Abre_Frente();
    const QString novo = Caminho(QStringLiteral("vazio"));
    svc_.caminhos.enqueue(novo);
    EXPECT_EQ(Novo_Cartao(cartao_, recentes_, eventos_), Resultado_Arquivo::Feito);
    const QString arquivo = novo + QStringLiteral(".vcb");
    EXPECT_EQ(cartao_.Arquivo_Cartao, arquivo);
    EXPECT_EQ(cartao_.ArqCartaoVerso, Caminho(QStringLiteral("vazio_Verso.vcb")));
    EXPECT_EQ(cartao_.Lado, QStringLiteral("F"));
    EXPECT_EQ(cartao_.Total_Objetos, 0);
    EXPECT_EQ(recentes_[0], arquivo);
    EXPECT_EQ(eventos_.vistos, (QStringList{QStringLiteral("limpo 0"), QStringLiteral("nome ") + arquivo}));
    EXPECT_FALSE(QFile::exists(arquivo));  // nothing is written until it is saved

    // Over an existing card the user is asked; no leaves the card alone.
    svc_.caminhos.enqueue(frente_);
    svc_.respostas.enqueue(Resposta::Nao);
    EXPECT_EQ(Novo_Cartao(cartao_, recentes_, eventos_), Resultado_Arquivo::Cancelado);
    EXPECT_EQ(svc_.UltimaMensagem(),
              QStringLiteral("Já existe um cartão com esse nome, deseja sobrescrever ?"));
    EXPECT_EQ(cartao_.Arquivo_Cartao, arquivo);

    // The size: cancelled, refused, accepted.
    EXPECT_EQ(Muda_Tamanho_Cartao(cartao_), Resultado_Tamanho::Sem_Mudanca);
    svc_.mensagens.clear();
    svc_.textos.enqueue(QStringLiteral("0x54"));
    EXPECT_EQ(Muda_Tamanho_Cartao(cartao_), Resultado_Tamanho::Recusado);
    EXPECT_EQ(svc_.UltimaMensagem(), Mensagem_Tamanho_Recusado());
    EXPECT_EQ(cartao_.Largura_Cartao, 85.0f);
    EXPECT_FALSE(cartao_.Cartao_Alterado);
    svc_.textos.enqueue(QStringLiteral("100x60"));
    EXPECT_EQ(Muda_Tamanho_Cartao(cartao_), Resultado_Tamanho::Aceito);
    EXPECT_EQ(cartao_.Largura_Cartao, 100.0f);
    EXPECT_EQ(cartao_.Altura_Cartao, 60.0f);
    EXPECT_TRUE(cartao_.Cartao_Alterado);
}

TEST_F(ComandosArquivo, ExcluirPerguntaEApagaSoOLadoEditado) {
    Abre_Frente();
    svc_.respostas.enqueue(Resposta::Nao);
    EXPECT_FALSE(Exclui_Cartao(cartao_, eventos_));
    EXPECT_TRUE(QFile::exists(frente_));
    EXPECT_EQ(cartao_.Total_Objetos, 9);

    svc_.respostas.enqueue(Resposta::Sim);
    EXPECT_TRUE(Exclui_Cartao(cartao_, eventos_));
    EXPECT_FALSE(QFile::exists(frente_));
    EXPECT_TRUE(QFile::exists(verso_));
    EXPECT_EQ(cartao_.Total_Objetos, 0);
    EXPECT_EQ(eventos_.vistos, QStringList{QStringLiteral("limpo 0")});
}

}  // namespace
