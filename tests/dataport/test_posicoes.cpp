// The positions list, the positions file and the positions window.

#include "apoio_dados.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"

#include "dataport/ui/frmPosicoes.h"

#include <QCheckBox>
#include <QListWidget>

namespace vestrel::teste {
namespace {

using namespace vestrel::impexp;

// Each test gets a new database and a catalogue built from it. `mapa_` starts empty, goes into
// every window, and is reassigned from the window's `Mapa()`, so a later window sees what the
// earlier one produced.
class PosicoesTeste : public DadosTeste {
protected:
    void SetUp() override {
        DadosTeste::SetUp();
        con_ = db::Conexao::Abrir(NovoBanco(), Config().senha_banco);
        // The catalogue holds what the database had when it was built, so a change to PARAMETROS
        // needs a new `Catalogo_Dados` call, as the options test makes after its UPDATE.
        catalogo_ = Catalogo_Dados(con_);
    }
    // Column names of the lines, top down.
    QStringList Nomes(const Lista_Posicoes& l) const {
        QStringList r;
        for (const Linha_Posicao& linha : l.linhas)
            r << catalogo_.Coluna(linha.indice) + (linha.marcada ? QStringLiteral("*") : QString());
        return r;
    }
    db::Conexao con_;
    Catalogo_Campos catalogo_;
    Mapa_Colunas mapa_;
};

TEST(CaminhoPosicoes, TrocaSoAExtensaoFinalEMantemMaiusculas) {
    // Each pair is a data path and its expected positions path. Only the last extension becomes
    // ".pos", and the case elsewhere is kept. A dot in a folder name is ignored, a path without an
    // extension gets ".pos" appended, and "/dados/.csv" gives ".csv.pos".
    const std::pair<const char*, const char*> casos[] = {
        {"/dados/alunos.csv", "/dados/alunos.pos"},
        {"/Dados/Lista.CSV", "/Dados/Lista.pos"},
        {"/dados/clientes.txt.csv", "/dados/clientes.txt.pos"},
        {"/meus.txt/lista.csv", "/meus.txt/lista.pos"},
        {"/meus.txt/lista", "/meus.txt/lista.pos"},
        {"/dados/.csv", "/dados/.csv.pos"},
    };
    for (const auto& [dados, pos] : casos)
        EXPECT_EQ(Caminho_Posicoes(QString::fromUtf8(dados)), QString::fromUtf8(pos)) << dados;
    // The extension check ignores case: ".CSV" and ".Txt" pass, ".xls" does not.
    EXPECT_TRUE(Extensao_Dados_Valida(QStringLiteral("/x/LISTA.CSV")));
    EXPECT_TRUE(Extensao_Dados_Valida(QStringLiteral("/x/lista.Txt")));
    EXPECT_FALSE(Extensao_Dados_Valida(QStringLiteral("/x/lista.xls")));
}

TEST_F(PosicoesTeste, MarcadasVemPrimeiroEOsBotoesSoMovemMarcadas) {
    Lista_Posicoes l;
    l.Carrega_Lista_Campos(catalogo_);
    ASSERT_EQ(l.linhas.size(), 40);
    // The line text is the catalogue label padded with 20 spaces.
    EXPECT_EQ(l.linhas[0].texto, QStringLiteral("n.cadast.") + QString(20, QLatin1Char(' ')));
    // Loading sets the flag, so it is cleared here to show that `Marca` sets it again.
    l.alterada = false;

    // Marking the fifth line with the first two marked puts it third.
    l.Marca(0, true);
    l.Marca(1, true);
    l.Marca(4, true);
    EXPECT_EQ(Nomes(l).mid(0, 6),
              (QStringList{"numero*", "nome*", "logradouro*", "observacao", "sexo", "rua"}));
    EXPECT_EQ(l.atual, 2);
    EXPECT_TRUE(l.alterada);

    // Moving the last marked line down changes nothing; the second one down swaps it with the third.
    const QStringList antes = Nomes(l);
    // Index 2 is the last marked line; the line below it is unmarked, so `Desce` stops.
    l.atual = 2;
    l.Desce();
    EXPECT_EQ(Nomes(l), antes);
    // nome at index 1 swaps with logradouro and `atual` follows it to 2. `Sobe` then swaps them
    // back.
    l.atual = 1;
    l.Desce();
    EXPECT_EQ(Nomes(l).mid(0, 3), (QStringList{"numero*", "logradouro*", "nome*"}));
    EXPECT_EQ(l.atual, 2);
    l.Sobe();
    EXPECT_EQ(Nomes(l), antes);

    // Unmarked or missing current line: nothing moves.
    l.atual = 5;
    l.Sobe();
    l.Desce();
    l.atual = -1;
    l.Sobe();
    EXPECT_EQ(Nomes(l), antes);

    // Unmarking a marked line makes it the first of the unmarked ones.
    l.Marca(0, false);
    EXPECT_EQ(Nomes(l).mid(0, 4), (QStringList{"nome*", "logradouro*", "numero", "observacao"}));

    // After inverting, the only unmarked line, numero, becomes marked and comes first. The two
    // lines that were marked become unmarked and go after the 38 marked ones.
    l.Inverter();
    EXPECT_EQ(Nomes(l).at(0), QStringLiteral("numero*"));
    EXPECT_FALSE(l.linhas.last().marcada);
    l.Todos();
    EXPECT_TRUE(
        std::all_of(l.linhas.begin(), l.linhas.end(), [](const Linha_Posicao& x) { return x.marcada; }));
    // Reloading returns to catalogue order with no marks, so numero is first and unmarked.
    l.Recarregar(catalogo_);
    EXPECT_EQ(Nomes(l).at(0), QStringLiteral("numero"));
    EXPECT_EQ(l.linhas.size(), 40);
}

TEST_F(PosicoesTeste, JanelaMarcandoNomeEEmailGravaArquivoDe42Linhas) {
    const QString dados = Caminho(QStringLiteral("Lista.CSV"));
    Grava(dados, "ana;ana@x.com\r\n");
    {
        frmPosicoes janela(dados, catalogo_, mapa_);
        EXPECT_FALSE(janela.Lista().alterada);
        // In catalogue order, indexes 1 and 18 are nome and e-mail.
        janela.lstCampos_Marca(1, true);   // nome
        janela.lstCampos_Marca(18, true);  // e-mail
        janela.reject();
        mapa_ = janela.Mapa();
    }
    const QString pos = Caminho(QStringLiteral("Lista.pos"));
    const QStringList linhas = Linhas1252(pos);
    // The file has the 40 list lines as "column",place,mark, then two option records with place
    // 999. Marked lines take places 0 and 1, and the unmarked ones follow from 2.
    ASSERT_EQ(linhas.size(), 42);
    EXPECT_EQ(linhas[0], QStringLiteral("\"nome\",0,1"));
    EXPECT_EQ(linhas[1], QStringLiteral("\"email\",1,1"));
    EXPECT_EQ(linhas[2], QStringLiteral("\"numero\",2,0"));
    EXPECT_EQ(linhas[3], QStringLiteral("\"observacao\",3,0"));
    EXPECT_EQ(linhas[36], QStringLiteral("\"FOTO1\",36,0"));
    EXPECT_EQ(linhas[39], QStringLiteral("\"OCORR\",39,0"));
    EXPECT_EQ(linhas[40], QStringLiteral("\"nomeemailjuntos\",999,0"));
    EXPECT_EQ(linhas[41], QStringLiteral("\"NomeEmailiguais\",999,0"));

    EXPECT_TRUE(mapa_.ajustado);
    EXPECT_EQ(mapa_.campos, (QStringList{"nome", "email"}));  // the marked lines only

    // Opening again reads the file back; closing without a change leaves the file alone.
    const QByteArray conteudo = Le(pos);
    {
        frmPosicoes janela(dados, catalogo_, mapa_);
        ASSERT_EQ(janela.Lista().linhas.size(), 40);
        // The reopened list follows the file's order: email is second and still marked.
        EXPECT_EQ(catalogo_.Coluna(janela.Lista().linhas[1].indice), QStringLiteral("email"));
        EXPECT_TRUE(janela.Lista().linhas[1].marcada);
        EXPECT_FALSE(janela.Lista().alterada);
        janela.reject();
        mapa_ = janela.Mapa();
    }
    EXPECT_EQ(Le(pos), conteudo);
    EXPECT_EQ(mapa_.campos.value(1), QStringLiteral("email"));  // the list is still copied into the map
}

TEST_F(PosicoesTeste, ArquivoComOpcoesRegistrosRuinsEOutrosRotulos) {
    const QString dados = Caminho(QStringLiteral("a.txt"));
    Grava(dados, "x\r\n");
    // Both options on, a place outside the list, an unknown name, a label-free record by name.
    Grava(Caminho(QStringLiteral("a.pos")),
          "\"campo1\",0,1\n\"nome\",77,1\n\"Nome\",1,1\n\"nomeemailjuntos\",999,1\r\n\"NomeEmailiguais\",999,"
          "1\r\n");
    // The label of campo1 changes, so the catalogue is rebuilt to pick it up.
    con_.Executar(QStringLiteral("UPDATE PARAMETROS SET campo1 = 'Curso'"));
    catalogo_ = Catalogo_Dados(con_);
    {
        frmPosicoes janela(dados, catalogo_, mapa_);
        EXPECT_TRUE(janela.findChild<QCheckBox*>(QStringLiteral("chkNomeEmail"))->isChecked());
        EXPECT_TRUE(janela.findChild<QCheckBox*>(QStringLiteral("chkEmailCopiar"))->isChecked());
        EXPECT_TRUE(janela.Mapa().nomeemailjuntos);
        EXPECT_TRUE(janela.Mapa().NomeEmailiguais);
        mapa_ = janela.Mapa();
        const Linha_Posicao& primeira = janela.Lista().linhas[0];
        // campo1 is listed by its label "Curso", padded to 10 characters. Its mark from the file
        // also reaches the widget's check state.
        EXPECT_EQ(primeira.texto, QStringLiteral("Curso     "));
        EXPECT_TRUE(primeira.marcada);
        EXPECT_EQ(janela.findChild<QListWidget*>(QStringLiteral("lstCampos"))->item(0)->checkState(),
                  Qt::Checked);
    }

    // A broken file neither fails nor empties the list; the options keep their values.
    Grava(Caminho(QStringLiteral("a.pos")), "\"nome\",0,1\r\n\"email\",x,1\r\nlixo\r\n");
    {
        frmPosicoes janela(dados, catalogo_, mapa_);
        EXPECT_EQ(janela.Lista().linhas.size(), 40);
        EXPECT_TRUE(janela.Lista().linhas[0].marcada);
        // The file has no option records, so the box is unchecked, yet the map passed in keeps
        // `nomeemailjuntos` true.
        EXPECT_FALSE(janela.findChild<QCheckBox*>(QStringLiteral("chkNomeEmail"))->isChecked());
        EXPECT_TRUE(janela.Mapa().nomeemailjuntos);
    }
}

TEST_F(PosicoesTeste, ArquivoQueNaoPodeSerGravadoAvisaSemParar) {
    const QString dados = Caminho(QStringLiteral("sem/pasta/lista.csv"));
    // The folder does not exist, so writing the .pos file fails.
    frmPosicoes janela(dados, catalogo_, mapa_);
    // Changing the list makes `reject` try to write.
    janela.cmdTodos_Click();
    janela.reject();
    // The failure is only reported, and the map is still adjusted.
    EXPECT_TRUE(svc_.Mostrou(QStringLiteral("Não foi possível gravar o arquivo de posições")));
    EXPECT_TRUE(janela.Mapa().ajustado);
}

}  // namespace
}  // namespace vestrel::teste
