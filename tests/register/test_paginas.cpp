// The pages the main window writes and opens: the card-file and paper-model lists, the field
// list and the shortcut page.

#include "core/Pastas.h"
#include "core/Texto1252.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "designer/model/Arquivo_Cartao.h"
#include "designer/model/Modelo_Papel.h"
#include "register/Paginas.h"
#include "tests/register/test_entrada_apoio.h"

#include <QAction>
#include <QDir>
#include <QFile>

namespace vestrel::teste {
namespace {

// Fixture for the pages: files are written under Pasta_Dados, and the fake services record each
// page opened in svc_.abertos.
class Paginas : public EntradaTeste {
protected:
    void Arquivo(const QString& relativo, const QByteArray& bytes = "lixo") {
        // Parent folders are created as needed. The default bytes are not a card, which makes an
        // unreadable file.
        const QString caminho = Pasta_Dados + relativo;
        QDir().mkpath(QFileInfo(caminho).path());
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QString Relativos(const QStringList& caminhos) const {
        QStringList r;
        // The Pasta_Dados prefix is cut off, and the paths are joined with spaces so the search
        // order shows in one string.
        for (const QString& c : caminhos)
            r << c.mid(Pasta_Dados.size());
        return r.join(QLatin1Char(' '));
    }
    // The page last opened, as its bytes say.
    QStringList Aberta() const {
        // The last opened URL is read back as a file. It must end in CRLF, and it is decoded from
        // Windows-1252 and split into non-empty lines.
        if (svc_.abertos.isEmpty())
            return {};
        QFile f(svc_.abertos.last().toLocalFile());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        return DeWin1252(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
};

TEST_F(Paginas, BuscaEmProfundidadeSemLinksNemPastasOcultas) {
    Arquivo(QStringLiteral("cartoes/b/y.VCB"));
    Arquivo(QStringLiteral("cartoes/x.vcb"));
    Arquivo(QStringLiteral("cartoes/x_Verso.vcb"));
    Arquivo(QStringLiteral("cartoes/.oculta/z.vcb"));
    Arquivo(QStringLiteral("modelos/m.vpm"));
    Arquivo(QStringLiteral("a.vcb.bak"));
    // The link points back at its own parent folder, so following it would loop.
    ASSERT_TRUE(
        QFile::link(Pasta_Dados + QStringLiteral("cartoes"), Pasta_Dados + QStringLiteral("cartoes/laco")));
    // The extension match ignores case (y.VCB) but needs the exact ending (a.vcb.bak is left out).
    // The hidden folder and the link are skipped, and the files of a folder come before its
    // subfolders.
    EXPECT_EQ(Relativos(Procura_Arquivos(Pasta_Dados, QStringLiteral("vcb"))),
              QStringLiteral("cartoes/x.vcb cartoes/x_Verso.vcb cartoes/b/y.VCB"));
    EXPECT_EQ(Relativos(Procura_Arquivos(Pasta_Dados, QStringLiteral("vpm"))),
              QStringLiteral("modelos/m.vpm"));
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(Procura_Arquivos(Pasta_Dados + QStringLiteral("nada"), QStringLiteral("vcb")).isEmpty());
}

TEST_F(Paginas, ListaDeCartoesMostraCadaArquivoComAPastaNaPrimeiraLinha) {
    Arquivo(QStringLiteral("cartoes/x.vcb"));
    Arquivo(QStringLiteral("cartoes/x_Verso.vcb"));
    Arquivo(QStringLiteral("cartoes/<script>.vcb"));
    Arquivo(QStringLiteral("cartoes/velhos/cracha.v1.vcb"));
    // A real card gives its size and paper model.
    Cartao cartao;
    // A card serialized by Monta_dados_Cartao is the one readable file here, so only its row has
    // size and model cells.
    cartao.Largura_Cartao = 85.6f;
    cartao.Altura_Cartao = 54;
    cartao.Modelo_Papel = QStringLiteral("/dados/modelos/a4 & carta.vpm");
    QByteArray bytes;
    ASSERT_TRUE(Monta_dados_Cartao(cartao, bytes));
    Arquivo(QStringLiteral("real.vcb"), bytes);
    Lista_Arquivos(Tipo_Lista::Cartoes);
    ASSERT_EQ(svc_.abertos.size(), 1);
    // Even the card list is written as modelos_de_papel_existentes.htm in the private temp folder.
    EXPECT_TRUE(svc_.abertos.first().toLocalFile().startsWith(Pasta_Temp_Privada()));
    EXPECT_TRUE(
        svc_.abertos.first().toLocalFile().endsWith(QStringLiteral("/modelos_de_papel_existentes.htm")));
    EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();  // unreadable cards: quiet
    const QStringList l = Aberta();
    const QString texto = l.join(QLatin1Char('\n'));
    EXPECT_FALSE(texto.contains(QStringLiteral("<script>")));
    EXPECT_TRUE(l.contains(QStringLiteral("<td class='col2'>&lt;script&gt;</td>")));
    EXPECT_TRUE(l.contains(QStringLiteral("<td class='col2'>x</td>")));
    EXPECT_TRUE(l.contains(QStringLiteral("<td class='col2'>x_Verso</td>")));
    // cracha.v1.vcb is named by the text before its first dot.
    EXPECT_TRUE(l.contains(QStringLiteral("<td class='col2'>cracha</td>")));  // before its first dot
    // A file in the same folder as the row above shows eight &nbsp; and a ditto mark instead of
    // the folder. Three files share "cartoes", so it is written once and dittoed twice.
    const QString mesma =
        QStringLiteral("<td>") + QStringLiteral("&nbsp;").repeated(8) + QStringLiteral("\" </td>");
    EXPECT_EQ(l.count(mesma), 2);
    EXPECT_EQ(l.count(QStringLiteral("<td>") + Pasta_Dados + QStringLiteral("cartoes</td>")), 1);
    EXPECT_EQ(l.count(QStringLiteral("<td>") + Pasta_Dados + QStringLiteral("cartoes/velhos</td>")), 1);
    const int real = l.indexOf(QStringLiteral("<td class='col2'>real</td>"));
    ASSERT_GT(real, 0);
    // Numbers use a decimal comma, 85.6 becoming "85,6". The three cells follow the name cell in
    // this order.
    EXPECT_EQ(l.at(real + 1), QStringLiteral("<td align='right'>85,6</td>"));
    EXPECT_EQ(l.at(real + 2), QStringLiteral("<td class='col2' align='right'>54</td>"));
    EXPECT_EQ(l.at(real + 3), QStringLiteral("<td align='right'>/dados/modelos/a4 &amp; carta.vpm</td>"));
    // Five files give rows alternating from LinhaPar: 3 even and 2 odd.
    EXPECT_EQ(l.count(QStringLiteral("<tr class='LinhaPar'>")), 3);
    EXPECT_EQ(l.count(QStringLiteral("<tr class='LinhaImpar'>")), 2);
    EXPECT_EQ(l.last(), QStringLiteral("</table>"));
}

TEST_F(Paginas, ListaDeModelosDaMedidasEOrientacao) {
    Modelo_Papel m;
    m.Linhas = 5;
    m.Colunas = 2;
    m.Espaco_Linhas = 2.5f;
    m.Largura = 85.6f;
    m.Altura = 54;
    m.Paisagem = 1;
    // Paisagem 1 is listed as "Paisagem" and 0 as "Retrato", one row each.
    Arquivo(QStringLiteral("modelos/a4.vpm"), Bytes_Modelo_Papel(m));
    m.Paisagem = 0;
    Arquivo(QStringLiteral("modelos/b.vpm"), Bytes_Modelo_Papel(m));
    // Listing the cards first: the model list replaces it.
    Lista_Arquivos(Tipo_Lista::Cartoes);
    Lista_Arquivos(Tipo_Lista::Modelos);
    const QStringList l = Aberta();
    // Both lists are opened from the same URL, so the model page overwrites the card page.
    EXPECT_EQ(svc_.abertos.first(), svc_.abertos.last());
    EXPECT_FALSE(l.join(QString()).contains(QStringLiteral("Todos Cartões")));
    EXPECT_TRUE(l.contains(QStringLiteral("<td align='right'>5</td>")));
    EXPECT_TRUE(l.contains(QStringLiteral("<td class='col2' align='right'>2</td>")));
    EXPECT_TRUE(l.contains(QStringLiteral("<td align='right'>2,5</td>")));
    EXPECT_TRUE(l.contains(QStringLiteral("<td align='right'>85,6</td>")));
    EXPECT_TRUE(l.contains(QStringLiteral("<td class='col2' align='right'>54</td>")));
    EXPECT_EQ(l.count(QStringLiteral("<td align='left'>Paisagem</td>")), 1);
    EXPECT_EQ(l.count(QStringLiteral("<td align='left'>Retrato</td>")), 1);
}

TEST_F(Paginas, ListaDeCamposPareiaCatalogoEColunasPelaPosicao) {
    Carrega(NovoBanco());
    // Each line joins the catalog caption, field name and column name by their position.
    const QStringList l = Linhas_Campos(Rs_Clientes);
    ASSERT_EQ(l.size(), 40);  // the columns of a fresh register
    EXPECT_EQ(l.at(0), QStringLiteral("n.cadast.  |  numero  |  numero"));
    EXPECT_EQ(l.at(2), QStringLiteral("observação  |  observacao  |  nome_sem_acento"));
    // The last line uses Tabela_Campos[40], so catalog entries are one ahead of line indexes.
    EXPECT_EQ(l.at(39), Tabela_Campos[40].Rotulo + QStringLiteral("  |  ") + Tabela_Campos[40].Campo +
                            QStringLiteral("  |  usuario"));
    // The double click on the first free field's caption writes and opens it.
    QMouseEvent duplo(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // Double-clicking the first free field's caption writes Campos.txt with the same lines
    // Linhas_Campos returns.
    QCoreApplication::sendEvent(Controle<QLabel>(*janela_, QStringLiteral("lblCampo%1").arg(1)), &duplo);
    ASSERT_EQ(svc_.abertos.size(), 1);
    EXPECT_TRUE(svc_.abertos.first().toLocalFile().endsWith(QStringLiteral("/Campos.txt")));
    EXPECT_EQ(Aberta(), l);
}

TEST_F(Paginas, PaginaDeAtalhosAbreComF2MesmoSemBanco) {
    // A path that does not exist leaves no database open, yet the shortcut page must still open.
    Carrega(Caminho(QStringLiteral("nao_existe.dbk")));
    ASSERT_FALSE(Banco_Aberto);
    svc_.mensagens.clear();
    // F2 is handled (true) and opens the page. The menu opens it again, giving two openings.
    EXPECT_TRUE(janela_->Form_KeyDown(Qt::Key_F2, Qt::NoModifier, nullptr));
    Controle<QAction>(*janela_, "mnu_help_Atalhos")->trigger();
    ASSERT_EQ(svc_.abertos.size(), 2);
    EXPECT_TRUE(svc_.abertos.last().toLocalFile().endsWith(QStringLiteral("/Teclas_de_Atalhos.htm")));
    const QStringList l = Aberta();
    EXPECT_TRUE(
        l.contains(QStringLiteral("<tr class='L1'><td>Ctrl + 4</td><td>Imprimir Direto (imprime cartão "
                                  "default na impressora default sem "
                                  "perguntar nada)</td></tr>")));
    EXPECT_EQ(l.at(11), QStringLiteral("<tr class='tit1'><td colspan=2>Teclas de Atalhos do Vestrel</td>"));
    EXPECT_EQ(l.last(), QStringLiteral("</table></html>"));
    EXPECT_TRUE(
        l.contains(QStringLiteral("<tr class='L1'><td>Seta para baixo</td><td>Avança 3 pessoas</td></tr>")));
}

}  // namespace
}  // namespace vestrel::teste
