// Cards printed for the people of a database, drawn by the card renderer, land in the right
// cells of a PDF; a side without objects prints its background.

#include "core/Banco.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Pessoa.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "designer/editor/Grava_Cartao_Desenho.h"
#include "designer/model/Arquivo_Cartao.h"
#include "designer/print/Montador_Impressao.h"
#include "designer/ui/Impressao.h"
#include "support/FakeServicos.h"
#include "support/Pasta_Trabalho.h"
#include "test_impressao_apoio.h"

#include <gtest/gtest.h>
#include <QPrinter>
#include <QWidget>

using namespace vestrel;
using namespace vestrel::teste;

namespace {

class ImpressaoBanco : public ::testing::Test {
protected:
    void SetUp() override {
        Config().senha_banco = QStringLiteral("senha-de-teste");
        const QString arquivo = dir.filePath(QStringLiteral("pessoas.dbk"));
        Cria_Banco_Arquivo(arquivo);
        con = db::Conexao::Abrir(arquivo, Config().senha_banco);
        QDir().mkpath(dir.filePath(QStringLiteral("fotos")));
        for (int n = 1; n <= 5; ++n) {
            con.Executar(QStringLiteral("INSERT INTO CLIENTES (numero, nome, nome_sem_acento, sel) "
                                        "VALUES (?, ?, ?, 'N')"),
                         {n, QStringLiteral("Pessoa %1").arg(n), QStringLiteral("PESSOA %1").arg(n)});
            // Each person's photo is a plain picture in the person's colour.
            QImage foto(300, 200, QImage::Format_RGB32);
            foto.fill(Cor_Celula(n, false));
            foto.save(dir.filePath(QStringLiteral("fotos/%1P01.jpg").arg(n, 5, 10, QLatin1Char('0'))), "JPG",
                      100);
        }
        pessoas = Selecao::De(
            con, db::Recordset::Dynaset(con, QStringLiteral("select * from CLIENTES order by numero")),
            Selecao::Origem::Filtro);
        selecao = Selecao::De(
            con, db::Recordset::Dynaset(con, QStringLiteral("select * from CLIENTES order by numero")),
            Selecao::Origem::Filtro);

        // The front: one photo over the whole card. The back file holds only a background.
        cartao.Lado = QStringLiteral("F");
        cartao.Arquivo_Cartao = dir.filePath(QStringLiteral("cracha.vcb"));
        cartao.ArqCartaoVerso = Arquivo_Verso_De(cartao.Arquivo_Cartao);
        Objeto_Cartao foto;
        foto.Tipo = Tipo_Objeto::FOTO;
        foto.Largura = 321;
        foto.Altura = 214;
        foto.Foto_Num = 1;
        foto.Espessura = 1;
        cartao.Acrescenta_Objeto(foto);
        modelo = Modelo_2x5();
        cartao.Modelo_Papel = trabalho.Curto(Grava_Modelo(dir.path(), modelo));
    }

    void Grava_Verso_So_Fundo(int naoImprimirFundo = 0) {
        Cartao verso;
        verso.Lado = QStringLiteral("V");
        verso.Arquivo_Cartao = cartao.Arquivo_Cartao;
        verso.ArqCartaoVerso = cartao.ArqCartaoVerso;
        verso.Modelo_Papel = cartao.Modelo_Papel;
        verso.Fundo = QImage(200, 130, QImage::Format_RGB32);
        verso.Fundo.fill(Cor_Celula(9, true));
        verso.Nao_Imprimir_Fundo = naoImprimirFundo;
        ASSERT_TRUE(Grava_dados_Cartao(verso));
    }

    QStringList Imprime(Quem_Imprimir quem, std::optional<int32_t> atual, bool aoLado) {
        Pedido_Impressao pedido;
        pedido.Quem = quem;
        if (atual)
            pedido.Atual = Le_Pessoa(con, *atual);
        pedido.Pessoas = 3;
        Impressao impressao;
        const QString pdf = dir.filePath(QStringLiteral("cartoes.pdf"));
        QPrinter& p = impressao.Impressora();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        p.setPageSize(QPageSize(QPageSize::A4));
        p.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        cartao.Verso_ao_lado = aoLado ? 1 : 0;
        Resultado_Impressao falha;
        auto execucao = Montador_Impressao()
                            .Cartao_Do_Desenho(cartao)
                            .Pasta_Fotos(dir.filePath(QStringLiteral("fotos")))
                            .Pessoas(pessoas)
                            .Pedido(pedido)
                            .Monta(falha);
        if (!execucao)
            return {falha.Mensagem_Erro()};
        resultado = impressao.Pre_Impressao(*execucao);
        return Celulas_Impressas(Le_Paginas_Pdf(pdf), modelo);
    }

    FakeServicos svc;
    QTemporaryDir dir;
    Pasta_Trabalho trabalho{dir.path()};  // the card keeps 100 characters of its paper model
    db::Conexao con;
    Selecao pessoas;
    Selecao selecao;  // the same people, as the print service takes them
    Cartao cartao;
    Modelo_Papel modelo;
    Resultado_Impressao resultado;
};

}  // namespace

TEST_F(ImpressaoBanco, UmCartaoPorPessoaNasCelulasDoPdf) {
    pessoas.Ultima();
    EXPECT_EQ(Imprime(Quem_Imprimir::Todos, {}, false).join(' '),
              QStringLiteral("p1 1,1=F1 p1 1,2=F2 p1 1,3=F3 p1 1,4=F4 p1 1,5=F5"));
    EXPECT_TRUE(resultado.Feita());
    EXPECT_EQ(Status_Impressao, 0);
    EXPECT_EQ(pessoas.Numero_Atual(), 5);  // the caller's row did not move
}

TEST_F(ImpressaoBanco, VersoSoComFundoSaiAoLado) {
    Grava_Verso_So_Fundo();
    EXPECT_EQ(Imprime(Quem_Imprimir::Varias, 2, true).join(' '),
              QStringLiteral("p1 1,1=F2 p1 1,2=V9 p1 1,3=F3 p1 1,4=V9 p1 1,5=F4 p1 2,1=V9"));
    EXPECT_EQ(Status_Impressao, 0);
    EXPECT_EQ(cartao.Total_Objetos, 1);  // the back was released
    EXPECT_FALSE(cartao.Verso.Anexado);
}

TEST_F(ImpressaoBanco, CadaLadoSegueSeuProprioNaoImprimirFundo) {
    // Backgrounds alone, printed side by side: a side prints its background unless its own flag
    // says not to, whatever the other side's flag.
    struct Caso {
        int frente, verso;
        const char* esperado;
    } casos[] = {{0, 1, "p1 1,1=F8"}, {1, 0, "p1 1,2=V9"}, {0, 0, "p1 1,1=F8 p1 1,2=V9"}, {1, 1, ""}};
    cartao.Exclui_Objeto(1);
    cartao.Fundo = QImage(200, 130, QImage::Format_RGB32);
    cartao.Fundo.fill(Cor_Celula(8, false));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        cartao.Nao_Imprimir_Fundo = c.frente;
        Grava_Verso_So_Fundo(c.verso);
        EXPECT_EQ(Imprime(Quem_Imprimir::Atual, 1, true).join(' ').toStdString(), c.esperado);
        EXPECT_TRUE(resultado.Feita());
    }
}

TEST_F(ImpressaoBanco, VersoIlegivelDeixaAsCelulasDoVersoEmBranco) {
    QFile f(cartao.ArqCartaoVerso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("isto não é um cartão");
    f.close();
    EXPECT_EQ(Imprime(Quem_Imprimir::Atual, 4, true).join(' '), QStringLiteral("p1 1,1=F4"));
    EXPECT_EQ(Status_Impressao, 0);
}

TEST_F(ImpressaoBanco, PessoaAtualSaiDoValorDoPedidoSemLerOBanco) {
    // The shown person as the main window holds it: not stored the same, so a card drawn from
    // the database would show the stored name, and no recordset is needed at all.
    Pedido_Impressao pedido;
    pedido.Quem = Quem_Imprimir::Atual;
    pedido.Atual = Le_Pessoa(con, 3);
    ASSERT_TRUE(pedido.Atual);
    pedido.Atual->nome = QStringLiteral("Pessoa 3 como mostrada");
    pedido.Atual->dtnascimento = QDate(2001, 2, 3);
    Resultado_Impressao falha;
    auto execucao = Montador_Impressao().Cartao_Do_Desenho(cartao).Pedido(pedido).Monta(falha);
    ASSERT_TRUE(execucao);
    EXPECT_EQ(execucao->Pessoas().Total(), 1);
    execucao->Pessoas().Primeiro();
    EXPECT_EQ(execucao->Pessoas().Campo(QStringLiteral("nome")).toString(),
              QStringLiteral("Pessoa 3 como mostrada"));
    EXPECT_EQ(Texto_Campo_Registro(execucao->Pessoas(), QStringLiteral("dtnascimento")),
              QStringLiteral("03/02/2001"));
    EXPECT_TRUE(execucao->Pessoas().Localiza_Numero(3));
    EXPECT_FALSE(execucao->Pessoas().Localiza_Numero(4));

    // Several people from the current one come from the people given, not from the value.
    pedido.Quem = Quem_Imprimir::Varias;
    auto varias = Montador_Impressao().Cartao_Do_Desenho(cartao).Pessoas(pessoas).Pedido(pedido).Monta(falha);
    ASSERT_TRUE(varias);
    EXPECT_EQ(varias->Pessoas().Total(), 5);
    EXPECT_EQ(varias->Parametros.Numero_Atual, 3);
}

TEST_F(ImpressaoBanco, SelecaoFechadaNaoMontaAExecucao) {
    Selecao fechado;
    Resultado_Impressao falha;
    const auto execucao = Montador_Impressao().Cartao_Do_Desenho(cartao).Pessoas(fechado).Monta(falha);
    EXPECT_FALSE(execucao);
    EXPECT_EQ(falha.Estado, Estado_Impressao::Erro);
    EXPECT_FALSE(falha.Descricao_Erro.isEmpty());
    EXPECT_TRUE(svc.mensagens.isEmpty());
}

TEST_F(ImpressaoBanco, ServicoMontaDoArquivoComORegistroAberto) {
    // A card file read for the run alone, with what the run reads of the open register; built
    // without a window, so no window events run in it.
    cartao.Verso_ao_lado = 1;
    ASSERT_TRUE(Grava_dados_Cartao(cartao));
    Grava_Verso_So_Fundo();
    Registro_Impressao registro;
    registro.Lista_Campos = Lista_Campos({QStringLiteral("Clube")});
    registro.Catalogo = Catalogo_Campos::Padrao();
    registro.Pasta_Fotos = dir.filePath(QStringLiteral("fotos"));
    registro.Modo_Impressao = 4;
    Pedido_Impressao pedido;
    pedido.Origem = Origem_Impressao::Principal;
    pedido.Quem = Quem_Imprimir::Atual;
    pedido.Atual = Le_Pessoa(con, 2);
    pedido.Copias = 2;
    pedido.Posicao = 3;
    pedido.So_Frente = true;
    Resultado_Impressao falha;
    auto execucao = Impressao::Execucao_Do_Arquivo(cartao.Arquivo_Cartao, registro, pedido, &selecao, falha);
    ASSERT_TRUE(execucao);
    const Renderizador_Cartao& r = execucao->Renderizador();
    EXPECT_EQ(r.Lista_Campos, registro.Lista_Campos);
    EXPECT_EQ(r.Pasta_Fotos, registro.Pasta_Fotos);
    EXPECT_EQ(r.Modo_Impressao, 4);
    EXPECT_FALSE(r.Bomba);
    const Parametros_Impressao& par = execucao->Parametros;
    EXPECT_EQ(par.Modelo_Papel, cartao.Modelo_Papel);
    EXPECT_FALSE(par.Verso_ao_lado);  // the front alone, whatever the card says
    EXPECT_FALSE(par.Verso_Carregado);
    EXPECT_EQ(par.Copias, 2);
    EXPECT_EQ(par.Posicao, 3);
    EXPECT_EQ(par.Numero_Atual, 2);
    EXPECT_EQ(execucao->ArqCartaoVerso, cartao.ArqCartaoVerso);
    EXPECT_EQ(execucao->Pessoas().Total(), 1);
    EXPECT_EQ(execucao->Modelo_Cartao()->Total_Objetos, 1);
}

TEST_F(ImpressaoBanco, ServicoImprimeOArquivoEDizOVersoQueFalta) {
    // Printed through the print service, which reads the photo folder of the open register: the
    // front of a card without "Verso ao lado" leaves its back to print; the back file itself
    // prints as the back (mirrored columns) and leaves nothing.
    const QString pastaAntes = Pasta_Fotos;
    Pasta_Fotos = dir.filePath(QStringLiteral("fotos"));
    Grava_Verso_So_Fundo();
    const QString pdf = dir.filePath(QStringLiteral("servico.pdf"));
    struct Caso {
        int aoLado;
        bool verso;
        QString celulas;
        bool faltaVerso;
    } casos[] = {
        {0, false, QStringLiteral("p1 1,1=F2 p1 1,2=F3"), true},
        {1, false, QStringLiteral("p1 1,1=F2 p1 1,2=V9 p1 1,3=F3 p1 1,4=V9"), false},
        {0, true, QStringLiteral("p1 1,4=V9 p1 1,5=V9"), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.celulas.toStdString());
        cartao.Verso_ao_lado = c.aoLado;
        ASSERT_TRUE(Grava_dados_Cartao(cartao));
        Impressao servico;
        QPrinter& p = servico.Impressora();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        p.setPageSize(QPageSize(QPageSize::A4));
        p.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        Pedido_Impressao pedido;
        pedido.Origem = Origem_Impressao::Principal;
        pedido.Quem = Quem_Imprimir::Varias;
        pedido.Atual = Le_Pessoa(con, 2);
        pedido.Pessoas = 2;
        const Impressao_Arquivo feito = servico.Imprime_Arquivo(
            c.verso ? cartao.ArqCartaoVerso : cartao.Arquivo_Cartao, pedido, &selecao);
        ASSERT_TRUE(feito.Resultado);
        EXPECT_TRUE(feito.Resultado->Feita());
        EXPECT_EQ(Celulas_Impressas(Le_Paginas_Pdf(pdf), modelo).join(' '), c.celulas);
        EXPECT_EQ(feito.Verso_Pendente, c.faltaVerso ? cartao.ArqCartaoVerso : QString());
    }
    Pasta_Fotos = pastaAntes;
}

TEST_F(ImpressaoBanco, ServicoNaoMontaDeArquivoRecusadoPeloLeitor) {
    const QString ruim = dir.filePath(QStringLiteral("ruim.vcb"));
    QFile f(ruim);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("isto não é um cartão");
    f.close();
    Pedido_Impressao pedido;
    Resultado_Impressao falha;
    EXPECT_FALSE(Impressao::Execucao_Do_Arquivo(ruim, Registro_Da_Impressao(), pedido, &selecao, falha));
    EXPECT_EQ(falha.Estado, Estado_Impressao::Erro);
    EXPECT_TRUE(falha.Descricao_Erro.isEmpty());
    EXPECT_EQ(svc.mensagens.size(), 1);  // the reader's own message

    // Through the service: no run, nothing more shown, the last outcome kept.
    Status_Impressao = 4;
    Impressao servico;
    EXPECT_FALSE(servico.Imprime_Arquivo(ruim, pedido, &selecao).Resultado);
    EXPECT_EQ(svc.mensagens.size(), 2);
    EXPECT_EQ(Status_Impressao, 4);
    EXPECT_EQ(servico.Janela_Progresso(), nullptr);
    Status_Impressao = 0;
}

TEST_F(ImpressaoBanco, LadoInvalidoDoArquivoDitoPelaJanelaQueImprime) {
    // A card file whose stored side is neither front nor back prints as read. The run builder
    // shows nothing itself: it hands the text over with the run, and the print service that
    // starts the run shows it once.
    const QString invalido = QStringLiteral("Erro na leitura do cartão - arquivo inválido.");
    ASSERT_TRUE(Grava_dados_Cartao(cartao));
    QFile arquivo(cartao.Arquivo_Cartao);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
    ASSERT_TRUE(arquivo.seek(6));
    ASSERT_EQ(arquivo.read(1), QByteArray("F"));  // the side stored after the version
    ASSERT_TRUE(arquivo.seek(6));
    arquivo.write("X");
    arquivo.close();
    const QString pastaAntes = Pasta_Fotos;
    Pasta_Fotos = dir.filePath(QStringLiteral("fotos"));
    Pedido_Impressao pedido;
    pedido.Origem = Origem_Impressao::Principal;
    pedido.Quem = Quem_Imprimir::Atual;
    pedido.Atual = Le_Pessoa(con, 2);

    Resultado_Impressao falha;
    const auto execucao = Impressao::Execucao_Do_Arquivo(cartao.Arquivo_Cartao, Registro_Da_Impressao(),
                                                         pedido, &selecao, falha);
    ASSERT_TRUE(execucao);
    EXPECT_TRUE(svc.mensagens.isEmpty());
    ASSERT_TRUE(execucao->Aviso);
    EXPECT_EQ(execucao->Aviso->Texto, invalido);

    Impressao servico;
    const QString pdf = dir.filePath(QStringLiteral("invalido.pdf"));
    QPrinter& p = servico.Impressora();
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(pdf);
    p.setPageSize(QPageSize(QPageSize::A4));
    p.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    const Impressao_Arquivo feito = servico.Imprime_Arquivo(cartao.Arquivo_Cartao, pedido, &selecao);
    ASSERT_TRUE(feito.Resultado);
    EXPECT_TRUE(feito.Resultado->Feita());
    EXPECT_EQ(Celulas_Impressas(Le_Paginas_Pdf(pdf), modelo).join(' '), QStringLiteral("p1 1,1=F2"));
    int vezes = 0;
    for (const MensagemRegistrada& m : svc.mensagens)
        vezes += m.texto == invalido ? 1 : 0;
    EXPECT_EQ(vezes, 1);
    Pasta_Fotos = pastaAntes;
}
