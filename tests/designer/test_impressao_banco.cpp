// Cards printed for the people of a database, drawn by the card renderer, land in the right
// cells of a PDF; a side without objects prints its background.

#include "core/Banco.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "designer/model/Arquivo_Cartao.h"
#include "designer/print/Cartao_Renderizado.h"
#include "designer/print/Motor_Impressao.h"
#include "designer/ui/Impressao.h"
#include "support/FakeServicos.h"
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
        pessoas = db::Recordset::Dynaset(con, QStringLiteral("select * from CLIENTES order by numero"));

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
        cartao.Modelo_Papel = Grava_Modelo(dir.path(), modelo);
        renderizador.Pasta_Fotos = dir.filePath(QStringLiteral("fotos"));
    }

    void Grava_Verso_So_Fundo() {
        Cartao verso;
        verso.Lado = QStringLiteral("V");
        verso.Arquivo_Cartao = cartao.Arquivo_Cartao;
        verso.ArqCartaoVerso = cartao.ArqCartaoVerso;
        verso.Modelo_Papel = cartao.Modelo_Papel;
        verso.Fundo = QImage(200, 130, QImage::Format_RGB32);
        verso.Fundo.fill(Cor_Celula(9, true));
        ASSERT_TRUE(Grava_dados_Cartao(verso));
    }

    QStringList Imprime(int quem, const QString& atual, bool aoLado) {
        Cartao_Renderizado fonte(cartao, renderizador);
        Impressao impressao(fonte);
        const QString pdf = dir.filePath(QStringLiteral("cartoes.pdf"));
        QPrinter& p = impressao.Impressora();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        p.setPageSize(QPageSize(QPageSize::A4));
        p.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        impressao.Parametros.Modelo_Papel = cartao.Modelo_Papel;
        impressao.Parametros.Numero_Atual = atual;
        impressao.Parametros.Pessoas = 3;
        impressao.Parametros.Verso_ao_lado = aoLado;
        impressao.ArqCartaoVerso = cartao.ArqCartaoVerso;
        impressao.Pre_Impressao(pessoas, 2, quem);
        return Celulas_Impressas(Le_Paginas_Pdf(pdf), modelo);
    }

    FakeServicos svc;
    QTemporaryDir dir;
    db::Conexao con;
    db::Recordset pessoas;
    Cartao cartao;
    Renderizador_Cartao renderizador;
    Modelo_Papel modelo;
};

}  // namespace

TEST_F(ImpressaoBanco, UmCartaoPorPessoaNasCelulasDoPdf) {
    pessoas.MoveLast();
    EXPECT_EQ(Imprime(Motor_Impressao::Quem_Todos, {}, false).join(' '),
              QStringLiteral("p1 1,1=F1 p1 1,2=F2 p1 1,3=F3 p1 1,4=F4 p1 1,5=F5"));
    EXPECT_EQ(Status_Impressao, 0);
    EXPECT_EQ(pessoas.Campo(QStringLiteral("numero")).toInt(), 5);  // the caller's row did not move
}

TEST_F(ImpressaoBanco, VersoSoComFundoSaiAoLado) {
    Grava_Verso_So_Fundo();
    EXPECT_EQ(Imprime(Motor_Impressao::Quem_N_Pessoas, QStringLiteral("2"), true).join(' '),
              QStringLiteral("p1 1,1=F2 p1 1,2=V9 p1 1,3=F3 p1 1,4=V9 p1 1,5=F4 p1 2,1=V9"));
    EXPECT_EQ(Status_Impressao, 0);
    EXPECT_EQ(cartao.Total_Objetos, 1);  // the back was released
    EXPECT_FALSE(cartao.Verso.Anexado);
}

TEST_F(ImpressaoBanco, VersoIlegivelDeixaAsCelulasDoVersoEmBranco) {
    QFile f(cartao.ArqCartaoVerso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("isto não é um cartão");
    f.close();
    EXPECT_EQ(Imprime(Motor_Impressao::Quem_Atual, QStringLiteral("4"), true).join(' '),
              QStringLiteral("p1 1,1=F4"));
    EXPECT_EQ(Status_Impressao, 0);
}

TEST_F(ImpressaoBanco, RecordsetFechadoTerminaComErroSemImprimir) {
    Cartao_Renderizado fonte(cartao, renderizador);
    QWidget desenho;
    Impressao impressao(fonte, &desenho);
    db::Recordset fechado;
    impressao.Pre_Impressao(fechado, 2, Motor_Impressao::Quem_Todos);
    EXPECT_EQ(Status_Impressao, 1);
    EXPECT_TRUE(svc.UltimaMensagem().startsWith(QStringLiteral("Erro na impressão. ")));
    EXPECT_EQ(impressao.Janela_Progresso(), nullptr);
    EXPECT_TRUE(desenho.isEnabled());
}
