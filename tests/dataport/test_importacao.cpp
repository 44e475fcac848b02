// The import through the execute button: conversions, the group, the log, photos, long values,
// encodings and line ends, and that a failed or killed import leaves the register as it was.

#include "apoio_dados.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"

#include "core/Fotos_Sem_Pessoa.h"
#include "core/Pessoa.h"
#include "core/ProcedimentosTexto.h"
#include "dataport/Banco_Dados.h"
#include "dataport/Importacao.h"
#include "dataport/ui/Form1.h"

#include <sys/wait.h>
#include <unistd.h>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <csignal>

namespace vestrel::teste {
namespace {

using namespace vestrel::impexp;

class ImportacaoTeste : public JanelaDadosTeste {
protected:
    // A child process imports `opcoes` and is killed by SIGKILL once `pessoas` people are stored,
    // without any chance to clean up. True when it died so.
    bool Importa_E_Morre(const Opcoes_Importacao& opcoes, int pessoas) {
        const pid_t filho = fork();
        if (filho == 0) {
            Avisos_Importacao avisos;
            avisos.gravados = [pessoas](int n) {
                if (n == pessoas)
                    raise(SIGKILL);
            };
            int gravados = 0;
            const db::Conexao propria = db::Conexao::Abrir(banco_, Config().senha_banco);
            Importar_Arquivo(propria, mapa_, opcoes, avisos, gravados);
            _exit(0);
        }
        int estado = 0;
        return filho > 0 && waitpid(filho, &estado, 0) == filho && WIFSIGNALED(estado) &&
               WTERMSIG(estado) == SIGKILL;
    }
    // Marks the fields, in this order, as the columns of the data file (as the positions
    // window leaves them when it closes); the e-mail switches off.
    void Posicoes(const QStringList& campos, bool nomeemailjuntos = false, bool NomeEmailiguais = false) {
        mapa_ = {};
        mapa_.campos = campos;
        mapa_.nomeemailjuntos = nomeemailjuntos;
        mapa_.NomeEmailiguais = NomeEmailiguais;
        mapa_.ajustado = true;
        janela_.Define_Mapa(mapa_);
    }
    void Importa(const QString& arquivo) {
        C<QLineEdit>("txtArquivo")->setText(Digitado(arquivo));
        janela_.cmdIniciar_Click();
    }
    Mapa_Colunas mapa_;
};

const QString kTres = QStringLiteral(
    "Ana Maria;f;12/05/1980;ana@exemplo.com.br\n"
    "José Araújo;M;1980-05-12;\"Zé\" <jose@correio.com>\n"
    "\n"
    "  João Conceição  ;x;12.05.80;joao@sítio.br\n");

TEST_F(ImportacaoTeste, ArquivoDeTresPessoasNumGrupoNovoNasTresFormas) {
    struct Forma {
        const char* nome;
        QByteArray bytes;
    };
    QString crlf = kTres;
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QString cr = kTres;
    cr.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    const Forma formas[] = {{"Windows-1252 CR LF", ParaWin1252(crlf)},
                            {"UTF-8 LF", kTres.toUtf8()},
                            {"Windows-1252 CR", ParaWin1252(cr)}};
    for (const Forma& f : formas) {
        SCOPED_TRACE(f.nome);
        janela_.Cadastro_em_Uso().Conexao->Executar(
            QStringLiteral("DELETE FROM CLIENTES; DELETE FROM CLIENTES_GRUPOS; "
                           "DELETE FROM GRUPOS WHERE nome = 'Importados'"));
        svc_.mensagens.clear();
        const QString arquivo = Caminho(QStringLiteral("pessoas.csv"));
        Grava(arquivo, f.bytes);
        Posicoes({"nome", "sexo", "dtnascimento", "email"});
        C<QRadioButton>("optMaiusculo_0")->setChecked(true);
        C<QCheckBox>("chkCriarGrupo")->setChecked(true);
        C<QLineEdit>("txtGrupo")->setText(QStringLiteral("Importados"));
        Importa(arquivo);
        EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();

        const QList<QVariantList> p = Pessoas(QStringLiteral(
            "numero, nome, nome_sem_acento, sexo, dtnascimento, email, dominio, sel, dtcadastro"));
        ASSERT_EQ(p.size(), 3);
        EXPECT_EQ(p[0], (QVariantList{1, "ANA MARIA", "ANA MARIA", "F", QDate(1980, 5, 12),
                                      "ana@exemplo.com.br", "exemplo.com.br", "S", QDate(2026, 12, 14)}));
        EXPECT_EQ(p[1][1], QStringLiteral("JOSÉ ARAÚJO"));
        EXPECT_EQ(p[1][2], QStringLiteral("JOSE ARAUJO"));
        EXPECT_EQ(p[1][4], QDate(1980, 5, 12));
        EXPECT_EQ(p[1][5], QStringLiteral("jose@correio.com"));
        EXPECT_EQ(p[1][6], QStringLiteral("correio.com"));
        EXPECT_EQ(p[2][1], QStringLiteral("JOÃO CONCEIÇÃO"));
        EXPECT_EQ(p[2][3], QString());  // neither F nor M
        EXPECT_EQ(p[2][4], QDate(1980, 5, 12));

        const QVariant grupo = janela_.Cadastro_em_Uso().Conexao->Valor(
            QStringLiteral("SELECT numero FROM GRUPOS WHERE nome = 'Importados'"));
        EXPECT_EQ(grupo.toInt(), 4);
        EXPECT_EQ(
            janela_.Cadastro_em_Uso()
                .Conexao->Valor(QStringLiteral("SELECT count(*) FROM CLIENTES_GRUPOS WHERE numero_grupo = 4"))
                .toInt(),
            3);
        EXPECT_EQ(C<QLabel>("lblTotal")->text(), QStringLiteral("Total: 3"));
        EXPECT_EQ(C<QLabel>("lblIncluidos")->text(), QStringLiteral("Total: 3"));
        EXPECT_FALSE(C<QWidget>("cmdResulVer")->isHidden());
        EXPECT_FALSE(C<QWidget>("txtResult")->isHidden());
        EXPECT_EQ(Log(),
                  QStringLiteral("-Início da Importação: 14/12/2026-10:00\n-\n-Banco a ser usado: ") +
                      banco_ +
                      QStringLiteral("\n-GRUPO: Importados foi incluido no banco de dados.\n"
                                     "-Vai começar a ler arquivo CSV e incluir no banco de dados.\n"
                                     "-Terminando..\n-Total importado  3\n-\n-Fim: 14/12/2026-10:00\n-\n"));

        // Imported accented names are found by the main window's name search (accent-free column).
        EXPECT_EQ(janela_.Cadastro_em_Uso()
                      .Conexao
                      ->Valor(QStringLiteral("SELECT numero FROM CLIENTES WHERE nome_sem_acento LIKE ?"),
                              {QStringLiteral("*") + Tira_Acentos(QStringLiteral("joão conc")) +
                               QStringLiteral("*")})
                      .toInt(),
                  3);
    }
}

TEST_F(ImportacaoTeste, LinhaComColunasDeMenosDesfazTudoFotosInclusive) {
    QImage foto(8, 8, QImage::Format_RGB32);
    foto.fill(Qt::red);
    QDir().mkpath(Caminho(QStringLiteral("fotos")));
    ASSERT_TRUE(foto.save(Caminho(QStringLiteral("fotos/ana.jpg"))));
    const QString arquivo = Caminho(QStringLiteral("com_fotos.txt"));
    Grava(arquivo, "Ana;fotos/ana.jpg;ana@x.com\r\nBeto;fotos/beto.jpg\r\n");
    Posicoes({"nome", "FOTO1", "email"});
    C<QCheckBox>("chkCriarGrupo")->setChecked(true);
    C<QLineEdit>("txtGrupo")->setText(QStringLiteral("Novos"));
    const qint64 grupos = Conta(QStringLiteral("GRUPOS"));
    const QString contagem = C<QLabel>("lblIncluidos")->text();
    Importa(arquivo);

    ASSERT_EQ(svc_.mensagens.size(), 1);
    // Nothing was stored, so the counter shows nobody as imported.
    EXPECT_EQ(C<QLabel>("lblIncluidos")->text(), contagem);
    const QStringList linhas = svc_.UltimaMensagem().split(QLatin1Char('\n'));
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[0], QStringLiteral("Erro na tentativa de incluir dados. Possivel erro: Campo e-mail"));
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("Linha do arquivo: 2 - erro: ")))
        << linhas[1].toStdString();
    EXPECT_EQ(linhas[2], QStringLiteral("Conteúdo:fotos/beto.jpg"));
    EXPECT_EQ(linhas[3], QStringLiteral("Verifique as posições e tamanhos dos campos e tente de novo."));
    EXPECT_EQ(Conta(QStringLiteral("CLIENTES")), 0);
    EXPECT_EQ(Conta(QStringLiteral("CLIENTES_GRUPOS")), 0);
    EXPECT_EQ(Conta(QStringLiteral("GRUPOS")), grupos);
    const QString fotos = janela_.Cadastro_em_Uso().Pasta_Fotos;
    EXPECT_EQ(fotos, pasta_->path() + QStringLiteral("/imagens/Cadastro"));
    EXPECT_TRUE(QDir(fotos).exists());
    EXPECT_TRUE(QDir(fotos).entryList(QDir::Files).isEmpty());
    // The import program's register is its own: the main program's stays closed.
    EXPECT_TRUE(Pasta_Fotos.isEmpty());
    EXPECT_FALSE(Banco_Aberto);
    EXPECT_FALSE(Db_Atual.Aberta());
    EXPECT_TRUE(Log().contains(QStringLiteral("-Arquivo de foto não encontrado: fotos/beto.jpg")));
    EXPECT_FALSE(Log().contains(QStringLiteral("Terminando")));

    // Mended, the same file stores both, the photo copied byte for byte under the person's number.
    Grava(arquivo, "Ana;fotos/ana.jpg;ana@x.com\r\nBeto;fotos/beto.jpg;\r\n");
    svc_.mensagens.clear();
    Importa(arquivo);
    EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
    EXPECT_EQ(Conta(QStringLiteral("CLIENTES")), 2);
    EXPECT_EQ(Le(fotos + QStringLiteral("/00001P01.jpg")), Le(Caminho(QStringLiteral("fotos/ana.jpg"))));
    EXPECT_EQ(QDir(fotos).entryList(QDir::Files), QStringList{"00001P01.jpg"});
    EXPECT_EQ(C<QLabel>("lblIncluidos")->text(), QStringLiteral("Total: 2"));

    // A later import undone keeps the count of the one that stored its people.
    Grava(arquivo, "Carla;fotos/ana.jpg;c@x.com\r\nDora;fotos/beto.jpg\r\n");
    svc_.mensagens.clear();
    Importa(arquivo);
    EXPECT_EQ(svc_.mensagens.size(), 1);
    EXPECT_EQ(Conta(QStringLiteral("CLIENTES")), 2);
    EXPECT_EQ(C<QLabel>("lblIncluidos")->text(), QStringLiteral("Total: 2"));
}

TEST_F(ImportacaoTeste, ValoresLongosNosDoisModos) {
    const QString nomeLongo = QString(70, QLatin1Char('A'));
    const QString arquivo = Caminho(QStringLiteral("longos.csv"));
    Grava(arquivo, (nomeLongo + QStringLiteral(";Masculino\r\n")).toLatin1());
    Posicoes({"nome", "sexo"});

    // Cut and logged.
    Importa(arquivo);
    EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
    EXPECT_EQ(Pessoas(QStringLiteral("nome, sexo")),
              (QList<QVariantList>{{QString(60, QLatin1Char('A')), "M"}}));
    EXPECT_TRUE(
        Log().contains(QStringLiteral("-Campo foi truncado, possivelmente: Linha: 1, Campo: nome, Valor: ") +
                       QString(60, QLatin1Char('A')) + QLatin1Char('\n')));
    EXPECT_TRUE(Log().contains(
        QStringLiteral("-Campo foi truncado, possivelmente: Linha: 1, Campo: sexo, Valor: M\n")));

    // Warn and cancel: the long name stops the import, named with its value; the long sex word
    // alone is just no sex.
    C<QRadioButton>("optCampoLongo_0")->setChecked(true);
    Importa(arquivo);
    ASSERT_EQ(svc_.mensagens.size(), 1);
    EXPECT_EQ(svc_.UltimaMensagem(),
              QStringLiteral("Erro na tentativa de incluir dados. Possivel erro: Campo nome\n"
                             "Linha do arquivo: 1 - erro: O valor tem 70 caracteres e o campo aceita 60.\n"
                             "Conteúdo:") +
                  nomeLongo +
                  QStringLiteral("\nVerifique as posições e tamanhos dos campos e tente de novo."));
    EXPECT_EQ(Conta(QStringLiteral("CLIENTES")), 1);
    Grava(arquivo, "Ana;Masculino\r\n");
    Importa(arquivo);
    EXPECT_EQ(svc_.mensagens.size(), 1);
    EXPECT_EQ(Pessoas(QStringLiteral("nome, sexo")).last(), (QVariantList{"Ana", ""}));
}

TEST_F(ImportacaoTeste, OpcoesDeEmailGrupoExistenteOcorrenciasEMarcaLida) {
    const QString arquivo = Caminho(QStringLiteral("emails.csv"));
    Grava(arquivo,
          "\"Maria Souza\" <maria@a.com>;x;n;\r\n"
          "Pedro <pedro@b.com>;x;S;01/03/2020\r\n"
          "carla@c.com;x;;\r\n");
    Posicoes({"email", "OCORR", "sel", "dtcadastro"}, true, true);
    C<QCheckBox>("chkCriarGrupo")->setChecked(true);
    C<QLineEdit>("txtGrupo")->setText(QStringLiteral("alunos"));  // ALUNOS exists: same group
    const qint64 grupos = Conta(QStringLiteral("GRUPOS"));
    Importa(arquivo);
    EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
    EXPECT_EQ(Pessoas(QStringLiteral("nome, email, dominio, sel, dtcadastro")),
              (QList<QVariantList>{{"Maria Souza", "maria@a.com", "a.com", "N", QVariant()},
                                   {"Pedro ", "pedro@b.com", "b.com", "S", QDate(2020, 3, 1)},
                                   {"carla@c.com", "carla@c.com", "c.com", "", QVariant()}}));
    EXPECT_EQ(Conta(QStringLiteral("GRUPOS")), grupos);
    EXPECT_EQ(
        janela_.Cadastro_em_Uso()
            .Conexao->Valor(QStringLiteral("SELECT count(*) FROM CLIENTES_GRUPOS WHERE numero_grupo = 2"))
            .toInt(),
        3);
    EXPECT_TRUE(Log().contains(QStringLiteral("-Coluna 2 (Ocorrências) não é importada: foi ignorada.\n")));
    EXPECT_FALSE(Log().contains(QStringLiteral("GRUPO:")));

    // A second import numbers on after the largest number.
    janela_.Cadastro_em_Uso().Conexao->Executar(
        QStringLiteral("UPDATE CLIENTES SET numero = 41 WHERE numero = 3"));
    Importa(arquivo);
    EXPECT_EQ(janela_.Cadastro_em_Uso()
                  .Conexao->Valor(QStringLiteral("SELECT group_concat(numero) FROM CLIENTES"))
                  .toString(),
              QStringLiteral("1,2,41,42,43,44"));
}

TEST_F(ImportacaoTeste, RecusasAntesDeImportar) {
    const QString arquivo = Caminho(QStringLiteral("a.csv"));
    Importa(arquivo);
    EXPECT_EQ(svc_.UltimaMensagem(),
              QStringLiteral("Informar o nome do arquivo e ajustar as posições primeiro."));
    Posicoes({"nome"});
    C<QCheckBox>("chkCriarGrupo")->setChecked(true);
    Importa(arquivo);
    EXPECT_EQ(svc_.UltimaMensagem(), QStringLiteral("Preencher o nome do grupo."));
    C<QLineEdit>("txtGrupo")->setText(QStringLiteral("Nada"));
    Importa(arquivo);  // missing file: the new group is undone too
    EXPECT_EQ(svc_.UltimaMensagem(), QStringLiteral("Arquivo não existe."));
    EXPECT_TRUE(Log().contains(QStringLiteral("-Arquivo CSV não encotrado.\n")));
    EXPECT_FALSE(janela_.Cadastro_em_Uso()
                     .Conexao->Valor(QStringLiteral("SELECT numero FROM GRUPOS WHERE nome = 'Nada'"))
                     .isValid());

    // Text Windows-1252 cannot hold is refused, naming the line; an empty file stores nobody.
    C<QCheckBox>("chkCriarGrupo")->setChecked(false);
    Grava(arquivo, QStringLiteral("Ana\n\nΩmega\n").toUtf8());
    Importa(arquivo);
    EXPECT_TRUE(svc_.UltimaMensagem().contains(QStringLiteral("A linha 3 do arquivo")))
        << svc_.UltimaMensagem().toStdString();
    Grava(arquivo, QByteArray());
    Importa(arquivo);
    EXPECT_TRUE(svc_.UltimaMensagem().startsWith(QStringLiteral("Erro na tentativa de incluir dados.")));
    EXPECT_EQ(Conta(QStringLiteral("CLIENTES")), 0);
    Grava(arquivo, "  \r\n\r\n");
    Importa(arquivo);
    EXPECT_TRUE(Log().contains(QStringLiteral("-Total importado  0\n")));
}

TEST_F(ImportacaoTeste, ImportacaoInterrompidaDeixaORegistroComoEstava) {
    InserePessoas(janela_.Cadastro_em_Uso().Conexao, 5);
    const QString arquivo = Caminho(QStringLiteral("grande.csv"));
    QByteArray bytes;
    for (int i = 0; i < 3000; ++i)
        bytes += "Pessoa " + QByteArray::number(i) + ";M\r\n";
    Grava(arquivo, bytes);
    Posicoes({"nome", "sexo"});

    Opcoes_Importacao opcoes;
    opcoes.arquivo = arquivo;
    opcoes.separador = QStringLiteral(";");
    opcoes.grupo = 1;
    opcoes.hoje = QDate(2026, 12, 14);
    ASSERT_TRUE(Importa_E_Morre(opcoes, 1500));
    Fecha_Banco();

    const db::Conexao depois = db::Conexao::Abrir(banco_, Config().senha_banco);
    EXPECT_EQ(depois.Valor(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(depois.Valor(QStringLiteral("SELECT count(*) FROM CLIENTES")).toInt(), 5);
    EXPECT_EQ(depois.Valor(QStringLiteral("SELECT count(*) FROM CLIENTES_GRUPOS")).toInt(), 0);
}

// Photos of an import killed in the middle never reach a person: they wait in the work folder
// until the rows are committed, and the number's next owner, given by a save or by the next
// import, starts without any photo that stood at her number.
TEST_F(ImportacaoTeste, ImportacaoMortaNaoDeixaFotoParaQuemRecebeONumero) {
    const db::Conexao& con = janela_.Cadastro_em_Uso().Conexao;
    InserePessoas(con, 5);
    const QString fotos = janela_.Cadastro_em_Uso().Pasta_Fotos;
    ASSERT_TRUE(QDir().mkpath(fotos));
    const auto grava_foto = [](const QString& caminho, Qt::GlobalColor cor) {
        QImage foto(8, 8, QImage::Format_RGB32);
        foto.fill(cor);
        ASSERT_TRUE(foto.save(caminho, "JPG"));
    };
    grava_foto(fotos + QStringLiteral("/00005P01.jpg"), Qt::green);  // person 5's own
    Grava(fotos + QStringLiteral("/leia-me.txt"), "não é foto");
    const QString origem = Caminho(QStringLiteral("velha.jpg"));
    grava_foto(origem, Qt::red);
    const QString nova = Caminho(QStringLiteral("nova.jpg"));
    grava_foto(nova, Qt::blue);
    const QString arquivo = Caminho(QStringLiteral("grande.csv"));
    QByteArray bytes;
    for (int i = 0; i < 600; ++i)
        bytes += "Pessoa " + QByteArray::number(i) + ";velha.jpg;velha.jpg\r\n";
    Grava(arquivo, bytes);
    Posicoes({"nome", "FOTO1", "FOTO2"});
    Opcoes_Importacao opcoes;
    opcoes.arquivo = arquivo;
    opcoes.separador = QStringLiteral(";");
    opcoes.hoje = QDate(2026, 12, 14);
    opcoes.pastaFotos = fotos;

    // The photo files named by the photo rule, outside the work folder.
    const auto fotos_finais = [&] {
        return QDir(fotos).entryList({QStringLiteral("*P*.jpg*")}, QDir::Files, QDir::Name);
    };
    const auto mata_no_meio = [&] { EXPECT_TRUE(Importa_E_Morre(opcoes, 300)); };

    // Killed with 300 people and 600 photos copied: not one photo stands at a number no person
    // holds.
    mata_no_meio();
    EXPECT_EQ(Conta(QStringLiteral("CLIENTES")), 5);
    EXPECT_EQ(fotos_finais(), QStringList{"00005P01.jpg"});

    // Then a new person saved takes number 6 with no photo: the save takes out of the work folder
    // what stood at her number and leaves the rest for the next open or import; the photo of
    // person 5 and the file that is no photo stay.
    Pessoa p;
    p.nome = QStringLiteral("Nova");
    ASSERT_EQ(Grava_Pessoa(con, p, {}, fotos), Resultado_Gravacao::Gravada);
    EXPECT_EQ(p.numero, 6);
    EXPECT_TRUE(Fotos_Pessoa(fotos, 6).isEmpty());
    EXPECT_TRUE(Fotos_Pessoa(Pasta_Fotos_Importando(fotos), 6).isEmpty());
    EXPECT_EQ(QDir(Pasta_Fotos_Importando(fotos)).entryList(QDir::Files).size(), 598);
    EXPECT_EQ(fotos_finais(), QStringList{"00005P01.jpg"});
    EXPECT_TRUE(QFileInfo::exists(fotos + QStringLiteral("/leia-me.txt")));

    // Killed again; what an earlier version left beside a photo it replaced goes too. The next
    // import gives 7 and 8 their own photos, and only those.
    grava_foto(fotos + QStringLiteral("/00008P03.jpg"), Qt::red);
    grava_foto(fotos + QStringLiteral("/00007P01.jpg.anterior-a-importacao"), Qt::red);
    mata_no_meio();
    Grava(arquivo, "Gil;nova.jpg;\r\nHebe;;nova.jpg\r\n");
    Importa(arquivo);
    EXPECT_TRUE(svc_.mensagens.isEmpty()) << svc_.UltimaMensagem().toStdString();
    EXPECT_EQ(Conta(QStringLiteral("CLIENTES")), 8);
    EXPECT_EQ(fotos_finais(), (QStringList{"00005P01.jpg", "00007P01.jpg", "00008P02.jpg"}));
    EXPECT_EQ(Le(fotos + QStringLiteral("/00007P01.jpg")), Le(nova));
    EXPECT_EQ(Le(fotos + QStringLiteral("/00008P02.jpg")), Le(nova));
    EXPECT_FALSE(QFileInfo::exists(Pasta_Fotos_Importando(fotos)));
}

}  // namespace
}  // namespace vestrel::teste
