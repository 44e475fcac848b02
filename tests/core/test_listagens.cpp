// The listings' page-printing layer and the two listings, printed to PDF files and read back
// with pdftotext.

#include "core/Selecao_Banco.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "test_banco_apoio.h"

#include "core/Listagens.h"
#include "core/Motor_Listagem.h"

#include <QPageLayout>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <functional>

namespace vestrel::teste {

namespace {

// A fixed day rather than the clock, so the "Data:" field of every header is the same on every run
// and the header pattern in CabecalhoNaPrimeiraVezEQuandoAPaginaEnche can spell it out.
const QDate Hoje(2026, 12, 14);

// Runs the external pdftotext tool with "-" as output, so the text comes back on stdout; with the
// default -layout, a label and its value stay on one line, and pages come separated by form feeds,
// which the tests split on.
QString Pdf_Texto(const QString& pdf, const QStringList& opcoes = {QStringLiteral("-layout")}) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), opcoes + QStringList{pdf, QStringLiteral("-")});
    // Waits at most a minute; if the tool is missing or hangs, the text is empty and the content
    // checks fail instead of the test blocking.
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Counts separate occurrences of the fragment; the tests use it to see that a label came out once
// per record, e.g. exactly 30 times for 30 people.
int Conta(const QString& texto, const QString& trecho) {
    return static_cast<int>(texto.count(trecho));
}

// A4 with 10 mm margins.
void Prepara_Pdf(QPdfWriter& w) {
    // The word-box check in TrintaPessoasSemPerderLinhaNoPeDaPagina recomputes this same page (210
    // x 297 mm) and these 10 mm margins in points, so a change here must be made there too.
    w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                QPageLayout::Millimeter));
}

}  // namespace

// Each test gets its own output file, a cleared cancel flag, labels for the twelve free fields and
// two groups to print.
class ListagemTeste : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        pdf_ = Caminho(QStringLiteral("saida.pdf"));
        // The cancel flag is shared by every listing; it is cleared here and in TearDown so that
        // the test that cancels cannot stop the next one.
        Cancela_Impressao = false;
        // Labels "Campo1" to "Campo12"; FichaCompletaDeUmaPessoa replaces label 1 to see that the
        // label comes straight from here.
        for (int n = 1; n <= 12; ++n)
            dados_.rotulos[n] = QStringLiteral("Campo%1").arg(n);
        dados_.grupos = {{2, QStringLiteral("Alunos")}, {1, QStringLiteral("Banda")}};
    }
    void TearDown() override {
        Cancela_Impressao = false;
        BancoTeste::TearDown();
    }

    // A database with `n` people numbered 1 to n, then `extra` run on it, opened.
    void Abre_Com_Pessoas(int n, const std::function<void(db::Conexao&)>& extra = {}) {
        // The connection lives only inside the block, so it is closed before Abre_Banco opens the
        // same file for the listings.
        const QString c = NovoBanco();
        {
            db::Conexao con = db::Conexao::Abrir(c, kSenhaTeste);
            // Group 3 is marked 'd'; the card is expected to leave it out of its "Grupos:" line.
            con.Executar(
                QStringLiteral("INSERT INTO GRUPOS (numero, nome, situacao) VALUES "
                               "(1, 'Banda', ' '), (2, 'Alunos', ' '), (3, 'Antigos', 'd')"));
            // Every person shares city, state and birth date, so those lines read the same for
            // all; the name, e-mail and district carry the number that tells records apart.
            for (int i = 1; i <= n; ++i) {
                con.Executar(
                    QStringLiteral("INSERT INTO CLIENTES (numero, nome, sel, email, bairro, cidade, estado, "
                                   "dtnascimento) VALUES (?, ?, 'N', ?, ?, 'Recife', 'PE', '1990-05-17')"),
                    {i, QStringLiteral("Pessoa %1").arg(i), QStringLiteral("p%1@exemplo.com").arg(i),
                     QStringLiteral("Bairro %1").arg(i)});
            }
            // The extra statements run on the same connection, before it is closed.
            if (extra)
                extra(con);
        }
        ASSERT_TRUE(Abre_Banco(c));
    }

    // Runs `corpo` on an engine over a fresh A4 PDF and gives the file's text.
    QString Imprime(const std::function<void(Motor_Listagem&)>& corpo,
                    const QString& empresa = QStringLiteral("Clube Azul")) {
        {
            // The writer is scoped so that the PDF is finished and closed before pdftotext reads
            // the file.
            QPdfWriter w(pdf_);
            Prepara_Pdf(w);
            Motor_Listagem m(w, empresa, Hoje);
            // The frame's order is fixed: prepare, body, end; the "---FIM---" line shows up even
            // when the body prints nothing, so it comes from these surrounding calls.
            m.Prepara_Impressao();
            corpo(m);
            m.Termina_Impressao();
        }
        return Pdf_Texto(pdf_);
    }

    QString Ficha(const std::function<void()>& eventos = {}) {
        return Imprime([&](Motor_Listagem& m) {
            // The chosen font is set on the engine before the card prints, the way the card's
            // caller does it.
            m.Define_Fonte(escolhida_);
            Imp_Ficha(m, Rs_Clientes, dados_, escolhida_, eventos);
        });
    }

    QString pdf_;
    Dados_Ficha dados_;
    Fonte_Listagem escolhida_ = Fonte_Padrao_Impressora();
};

// Impr moves the column right so that the trimmed text ends at the field's end: "12" with field
// width 5 at column 10 goes to 10 + 5 - 2 = 13; "123456" is longer than its field of 4, and since
// 10 + 4 - 6 = 8 would move it left, it stays at 10.
TEST_F(ListagemTeste, ImprMoveAColunaParaAlinharAoFimDoCampo) {
    QPdfWriter w(pdf_);
    Prepara_Pdf(w);
    Motor_Listagem m(w, QString(), Hoje);
    // Column 1 starts at x 0, so a column c starts at (c - 1) times this width.
    const double col = m.Largura_Coluna();
    const struct {
        QString s;
        int posicao, tam, depois;
    } casos[] = {
        {QStringLiteral("12"), 10, 5, 13},   // 10 + 5 - 2
        {QStringLiteral("12"), 10, 0, 10},   // no field width
        {QStringLiteral(" 7 "), 10, 4, 13},  // the outer blanks do not count
        {QStringLiteral("123456"), 10, 4, 10},
    };
    for (const auto& c : casos) {
        int posicao = c.posicao;
        m.Impr(c.s, false, posicao, c.tam);
        EXPECT_EQ(posicao, c.depois) << c.s.toStdString() << " " << c.tam;
        // The item starts at its column: the position is just after it.
        EXPECT_NEAR(m.Posicao_X(),
                    (c.depois - 1) * col +
                        QFontMetricsF(QFont(QStringLiteral("Arial"), 10), &w).horizontalAdvance(c.s),
                    0.5);
        // Ending the line before each case makes every case start from the left margin.
        m.Impr(QString(), true, 0);
    }
    // A negative column prints at the current position; a column already passed goes to the
    // next line; columns 0 and 1 are the start of the line.
    int menos = -1;
    m.Impr(QStringLiteral("a"), false, 20);
    const double y = m.Posicao_Y();
    const double x = m.Posicao_X();
    // A negative column: "b" follows "a" on the same line.
    m.Impr(QStringLiteral("b"), false, menos);
    EXPECT_GT(m.Posicao_X(), x);
    EXPECT_DOUBLE_EQ(m.Posicao_Y(), y);
    // Column 5 lies left of where "b" ended, so "c" goes down a line instead of printing over it.
    m.Impr(QStringLiteral("c"), false, 5);
    EXPECT_GT(m.Posicao_Y(), y);
    int um = 1;
    m.Impr(QString(), true, 0);
    m.Impr(QString(), false, um);
    EXPECT_DOUBLE_EQ(m.Posicao_X(), 0);
}

// caBecalho returns true only when it printed a header: at the first call and once fewer than five
// lines remain; it leaves the font at size 8, not bold.
TEST_F(ListagemTeste, CabecalhoNaPrimeiraVezEQuandoAPaginaEnche) {
    const QString texto = Imprime([](Motor_Listagem& m) {
        EXPECT_TRUE(m.caBecalho(QStringLiteral(" Relatório")));
        EXPECT_EQ(m.Fonte().Tam_Fonte, 8);
        EXPECT_FALSE(m.Fonte().Negrito_Fonte);
        EXPECT_FALSE(m.caBecalho(QStringLiteral(" Relatório")));
        // Fill the page until less than five lines remain.
        int linhas = 0;
        while (!m.caBecalho(QStringLiteral(" Relatório"))) {
            m.Impr(QStringLiteral("linha %1").arg(++linhas), true, 0);
            // Caps the loop, so a header that never comes fails the test instead of running
            // forever.
            ASSERT_LT(linhas, 500);
        }
        EXPECT_EQ(m.Num_Pagina(), 2);
    });
    // SkipEmptyParts drops the empty piece after the last page's form feed.
    const QStringList paginas = texto.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(paginas.size(), 2);
    // The title's leading blank is not part of the match; MultilineOption lets ^ and $ match on
    // any line of the page, wherever the header falls.
    const QRegularExpression cabecalho(
        QStringLiteral("^\\s*Data:14/12/2026\\s+Clube Azul\\s+Relatório\\s+Pag\\. (\\d)\\s*$"),
        QRegularExpression::MultilineOption);
    for (int p = 0; p < 2; ++p) {
        const auto m = cabecalho.match(paginas[p]);
        ASSERT_TRUE(m.hasMatch()) << paginas[p].left(300).toStdString();
        EXPECT_EQ(m.captured(1).toInt(), p + 1);
    }
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("---FIM---")));
}

// One person with every field filled; memberships include group 3, which is disabled, and a NULL
// group, and neither may reach the "Grupos:" line; with no city or state the card prints "cidade:
// -".
TEST_F(ListagemTeste, FichaCompletaDeUmaPessoa) {
    Abre_Com_Pessoas(0, [](db::Conexao& con) {
        con.Executar(QStringLiteral(
            "INSERT INTO CLIENTES (numero, nome, sel, sexo, observacao, logradouro, rua, numero_casa, "
            "complemento, cep, bairro, pais, ddd, telefone1, telefone2, fax, celular, email, matricula, "
            "dtcadastro, campo1, campo2, campo12) VALUES (7, 'Ana Lima', 'N', 'F', 'obs', 'Rua', 'das "
            "Flores', "
            "'12', 'ap 3', '50000-123', 'Centro', 'Brasil', '81', '3333-4444', '5555-6666', '7777', "
            "'9999-0000', 'ana@x.com', 'M-7', '2020-01-15', 'azul', 'verde', 'doze')"));
        con.Executar(
            QStringLiteral("INSERT INTO CLIENTES_GRUPOS (numero_cliente, numero_grupo) VALUES "
                           "(7, 1), (7, 3), (7, 2), (7, NULL)"));
    });
    // A label is printed straight before its value with nothing between, hence "Cor:azul" and
    // "Campo2verde" below.
    dados_.rotulos[1] = QStringLiteral("Cor:");
    const QString t = Ficha();
    const QStringList esperados = {
        QStringLiteral("Data:14/12/2026"),
        QStringLiteral("Clube Azul"),
        QStringLiteral("Relatório"),
        QStringLiteral("Pag. 1"),
        QStringLiteral("NOME: Ana Lima"),
        QStringLiteral("núm. cadastro: 7"),
        QStringLiteral("sexo: F"),
        QStringLiteral("observacao: obs"),
        QStringLiteral("data cadastro: 15/01/2020"),
        QStringLiteral("endereço: Rua das Flores 12 ap 3"),
        QStringLiteral("cidade: -"),
        QStringLiteral("cep: 50000-123"),
        QStringLiteral("bairro: Centro"),
        QStringLiteral("pais: Brasil"),
        QStringLiteral("ddd: 81"),
        QStringLiteral("tel1: 3333-4444"),
        QStringLiteral("tel2: 5555-6666"),
        QStringLiteral("fax: 7777"),
        QStringLiteral("celular: 9999-0000"),
        QStringLiteral("e-mail: ana@x.com"),
        QStringLiteral("matrícula: M-7"),
        QStringLiteral("Cor:azul"),
        QStringLiteral("Campo2verde"),
        QStringLiteral("Campo12doze"),
        QStringLiteral("Grupos: Banda / Alunos"),  // membership order; the disabled group left out
        QStringLiteral("---FIM---"),
    };
    // Each fragment is looked for on its own; their order on the page is not checked.
    for (const QString& e : esperados)
        EXPECT_TRUE(t.contains(e)) << e.toStdString() << "\n" << t.toStdString();
    // Null dates print the empty date box.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("data nascimento:\\s+/\\s+/"))));
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("dt\\.adesão:\\s+/\\s+/"))));
}

TEST_F(ListagemTeste, SelecaoVaziaImprimeSoOFim) {
    Abre_Com_Pessoas(0);
    const QString t = Ficha();
    EXPECT_EQ(t.trimmed(), QStringLiteral("---FIM---"));
    // The names listing, given the same empty selection, prints only the end line too.
    const QString c = Imprime([](Motor_Listagem& m) { Imp_Colunas(m, Rs_Clientes, {}); });
    EXPECT_EQ(c.trimmed(), QStringLiteral("---FIM---"));
}

// Thirty records do not fit one page: every line of every person is on paper, each page
// has its header, and no word lies outside the printable area (long texts included).
TEST_F(ListagemTeste, TrintaPessoasSemPerderLinhaNoPeDaPagina) {
    // Person 4 gets a 50-character district and a long country, and person 9 a 50-character note,
    // to see that long values stay inside the page.
    Abre_Com_Pessoas(30, [](db::Conexao& con) {
        con.Executar(QStringLiteral("UPDATE CLIENTES SET bairro = ?, pais = ? WHERE numero = 4"),
                     {QString(50, QLatin1Char('W')), QStringLiteral("RepublicaFederativaX")});
        con.Executar(QStringLiteral("UPDATE CLIENTES SET observacao = ? WHERE numero = 9"),
                     {QString(50, QLatin1Char('M'))});
    });
    // A larger bold font puts fewer records on a page, so page breaks fall in the middle of
    // records.
    escolhida_.Nome_Fonte = QStringLiteral("Times New Roman");
    escolhida_.Tam_Fonte = 14;
    escolhida_.Negrito_Fonte = true;
    const QString t = Ficha();
    for (int i = 1; i <= 30; ++i) {
        // The name must be followed by a blank or a line end, so that "NOME: Pessoa 1" is not
        // found inside "NOME: Pessoa 10".
        EXPECT_TRUE(t.contains(QStringLiteral("NOME: Pessoa %1 ").arg(i)) ||
                    t.contains(QStringLiteral("NOME: Pessoa %1\n").arg(i)))
            << i;
        EXPECT_TRUE(t.contains(QStringLiteral("e-mail: p%1@exemplo.com").arg(i))) << i;
    }
    for (const char* rotulo : {"data nascimento: 17/05/1990",
                               "sexo:", "observacao:", "data cadastro:", "endereço:", "cidade: Recife-PE",
                               "cep:", "bairro:", "pais:", "ddd:", "tel1:", "tel2:", "fax:", "celular:",
                               "matrícula:", "dt.adesão:", "Campo7", "Campo12", "Grupos:"})
        EXPECT_EQ(Conta(t, QString::fromUtf8(rotulo)), 30) << rotulo;
    EXPECT_TRUE(t.contains(QString(50, QLatin1Char('W'))));
    EXPECT_TRUE(t.contains(QStringLiteral("RepublicaFederativaX")));

    const QStringList paginas = t.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(paginas.size(), 3);
    for (int p = 0; p < paginas.size(); ++p)
        EXPECT_TRUE(paginas[p].contains(QStringLiteral("Pag. %1").arg(p + 1))) << p;
    EXPECT_TRUE(paginas.last().contains(QStringLiteral("---FIM---")));

    // Word boxes (points) inside the page less its 10 mm margins.
    const QString caixas = Pdf_Texto(pdf_, {QStringLiteral("-bbox")});
    const QRegularExpression palavra(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\""));
    // 10 mm is about 28.35 pt, and A4 about 595.28 by 841.89 pt; the 1-point slack allows for
    // rounding.
    const double margem = 10 / 25.4 * 72;
    const double largura = 210 / 25.4 * 72;
    const double altura = 297 / 25.4 * 72;
    int palavras = 0;
    for (auto it = palavra.globalMatch(caixas); it.hasNext();) {
        const auto m = it.next();
        ++palavras;
        EXPECT_GE(m.captured(1).toDouble(), margem - 1);
        EXPECT_GE(m.captured(2).toDouble(), margem - 1);
        EXPECT_LE(m.captured(3).toDouble(), largura - margem + 1);
        EXPECT_LE(m.captured(4).toDouble(), altura - margem + 1);
    }
    // More than 900 boxes shows the pattern matched the tool's output, so the bounds above were
    // really checked.
    EXPECT_GT(palavras, 30 * 30);
}

TEST_F(ListagemTeste, CancelarNoMeioGuardaOQueSaiu) {
    Abre_Com_Pessoas(6);
    const Fonte_Listagem antes{QStringLiteral("Courier New"), 12, true, 0xFF, true};
    int pessoas = 0;
    Fonte_Listagem depois;
    QPdfWriter w(pdf_);
    Prepara_Pdf(w);
    {
        Motor_Listagem m(w, QStringLiteral("Clube"), Hoje);
        m.Define_Fonte(antes);
        m.Prepara_Impressao();
        // The callback runs once per person; raising the flag on the third still prints that
        // person's name and number, but not its e-mail, which is why the count below is 2.
        const Fim_Listagem fim = Imp_Ficha(m, Rs_Clientes, dados_, escolhida_, [&] {
            if (++pessoas == 3)
                Cancela_Impressao = true;
        });
        EXPECT_EQ(fim, Fim_Listagem::Cancelada);
        depois = m.Fonte();
        m.Termina_Impressao();
    }
    const QString t = Pdf_Texto(pdf_);
    EXPECT_TRUE(t.contains(QStringLiteral("NOME: Pessoa 3")));
    EXPECT_TRUE(t.contains(QStringLiteral("núm. cadastro: 3")));
    EXPECT_FALSE(t.contains(QStringLiteral("Pessoa 4")));
    EXPECT_EQ(Conta(t, QStringLiteral("e-mail:")), 2);
    // Cancelling still ends the file with the end line.
    EXPECT_TRUE(t.contains(QStringLiteral("---FIM---")));
    // A cancelled record leaves the header's font in force.
    EXPECT_EQ(depois.Tam_Fonte, 8);
    // The selection's current row did not move.
    EXPECT_TRUE(Acesso_Selecao::Registros(Rs_Clientes).Bof() ||
                Acesso_Selecao::Registros(Rs_Clientes).AbsolutePosition() <= 0);
}

// The card prints in 14-point bold, yet on completion the engine's font is again the one set
// before it.
TEST_F(ListagemTeste, FichaDevolveAFonteDeAntes) {
    Abre_Com_Pessoas(2);
    Fonte_Listagem depois;
    escolhida_.Tam_Fonte = 14;
    escolhida_.Negrito_Fonte = true;
    const Fonte_Listagem antes{QStringLiteral("Courier New"), 11, false, 0, false};
    Imprime([&](Motor_Listagem& m) {
        m.Define_Fonte(antes);
        EXPECT_EQ(Imp_Ficha(m, Rs_Clientes, dados_, escolhida_, {}), Fim_Listagem::Completa);
        depois = m.Fonte();
    });
    EXPECT_EQ(depois, antes);
}

TEST_F(ListagemTeste, SemImpressoraNadaSai) {
    Abre_Com_Pessoas(2);
    // The fake services report no printer; the card only shows the message and prints no record.
    svc_.temImpressora = false;
    const QString t = Ficha();
    EXPECT_EQ(svc_.UltimaMensagem(), QStringLiteral("Não existe impressora configurada para imprimir"));
    EXPECT_FALSE(t.contains(QStringLiteral("NOME:")));
}

// All 80 people were inserted with sel set to 'N'; the listing prints its header and end line,
// none of the names, and stays on one page.
TEST_F(ListagemTeste, ListagemDeNomesNumaSoPagina) {
    Abre_Com_Pessoas(80);
    // Moving to the last row first lets the end of the test see that the listing leaves the
    // current row where it was.
    Rs_Clientes.Ultima();
    const QString t = Imprime([](Motor_Listagem& m) {
        EXPECT_EQ(Imp_Colunas(m, Rs_Clientes, {}), Fim_Listagem::Completa);
        EXPECT_EQ(m.Num_Pagina(), 1);
    });
    const QStringList paginas = t.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(t.contains(QStringLiteral("Dados selecionados")));
    EXPECT_TRUE(t.contains(QStringLiteral("Pag. 1")));
    EXPECT_FALSE(t.contains(QStringLiteral("Pessoa")));
    // Header line, its empty line, two empty lines, then the end line.
    const QStringList linhas = paginas[0].split(QLatin1Char('\n'));
    int i = 0;
    while (i < linhas.size() && !linhas[i].contains(QStringLiteral("Pag. 1")))
        ++i;
    ASSERT_LT(i + 4, linhas.size());
    EXPECT_TRUE(linhas[i + 1].trimmed().isEmpty());
    EXPECT_TRUE(linhas[i + 2].trimmed().isEmpty());
    EXPECT_TRUE(linhas[i + 3].trimmed().isEmpty());
    EXPECT_EQ(linhas[i + 4].trimmed(), QStringLiteral("---FIM---"));
    // 79 is the last of the 80 rows, counting from zero.
    EXPECT_EQ(Acesso_Selecao::Registros(Rs_Clientes).AbsolutePosition(),
              79);  // the selection stays where it was
}

}  // namespace vestrel::teste
