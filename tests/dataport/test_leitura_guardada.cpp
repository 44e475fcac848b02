// Every file the import program reads, given a path that is no file to read there (a FIFO, a
// symlink to one, a symlink to /dev/zero, a folder, a file past its kind's size bound), through
// the shown main window and the user's clicks: the program answers at once, says it cannot read
// that file, stores nothing and writes nothing over what stands at that path (a positions file
// that was merely too large is a file, and the positions saved on closing replace it).

#include "apoio_dados.h"

#include "core/Arquivo_Guardado.h"
#include "dataport/Linha_Dados.h"
#include "dataport/ui/Form1.h"
#include "dataport/ui/frmPosicoes.h"
#include "support/Imagens_Ruins.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

namespace vestrel::teste {
namespace {

using namespace vestrel::impexp;

class LeituraGuardadaDados : public JanelaDadosTeste {
protected:
    void SetUp() override {
        JanelaDadosTeste::SetUp();
        Mostra_Ativa();
        svc_.mensagens.clear();
    }
    // Names the data file as the picker does.
    void Escolhe(const QString& caminho) {
        C<QLineEdit>("txtArquivo")->setFocus();
        svc_.caminhos.enqueue(caminho);
        QTest::mouseClick(C<QToolButton>("cmdProcurar2"), Qt::LeftButton);
    }
    // What stands at a path, to see that nothing was written over it.
    static QString Tipo(const QString& caminho) {
        const QFileInfo i(caminho);
        return QStringLiteral("%1 %2 %3 %4")
            .arg(i.isSymLink())
            .arg(i.isDir())
            .arg(i.isFile())
            .arg(i.isFile() ? i.size() : 0);
    }
    static Falha_Arquivo Falha_Do_Caso(const Caminhos_Ruins& ruins, const QString& caminho) {
        return caminho == ruins.grande ? Falha_Arquivo::Grande_Demais : Falha_Arquivo::Nao_E_Arquivo;
    }
};

// The positions file beside the data file, read when the positions window opens and through its
// open button: said, and the list is the field table's (or stays as it was); the positions saved
// on closing never go over what is no regular file.
TEST_F(LeituraGuardadaDados, ArquivoDePosicoesQueNaoEArquivo) {
    const QString pasta = Caminho(QStringLiteral("pos"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    const Caminhos_Ruins ruins(pasta, Maior_Arquivo_Posicoes, QStringLiteral(".pos"));
    ASSERT_TRUE(ruins.ok);
    const QString limpo = Caminho(QStringLiteral("limpo.csv"));
    Grava(limpo, "Ana\r\n");
    for (const auto& par : ruins.Casos()) {
        const QString& caso = par.first;
        const QString& pos = par.second;  // a name of its own, as the lambdas below capture it
        // The open button of the window on a data file without positions: the list as it was.
        // (First: the save below replaces a positions file that was only too large.)
        {
            SCOPED_TRACE("botão abrir / " + caso.toStdString());
            svc_.mensagens.clear();
            Escolhe(limpo);
            int marcadas = -1;
            QString mensagem;
            Guarda_Fifo guarda(ruins.fifo);
            const bool abriu = Abre_Modal("cmdAjustar", "frmPosicoes", [&](QDialog& d) {
                auto* lista = d.findChild<QListWidget*>(QStringLiteral("lstCampos"));
                lista->item(1)->setCheckState(Qt::Checked);
                svc_.caminhos.enqueue(pos);
                QTest::mouseClick(d.findChild<QToolButton*>(QStringLiteral("cmdAbrir")), Qt::LeftButton);
                mensagem = svc_.UltimaMensagem();
                marcadas = 0;
                for (int i = 0; i < lista->count(); ++i)
                    marcadas += lista->item(i)->checkState() == Qt::Checked;
            });
            EXPECT_FALSE(guarda.Preso());
            EXPECT_TRUE(abriu);
            EXPECT_EQ(mensagem, QStringLiteral("Não foi possível ler o arquivo de posições ") + pos +
                                    QStringLiteral(". ") + Motivo_Falha_Arquivo(Falha_Do_Caso(ruins, pos)));
            EXPECT_EQ(marcadas, 1);
            QFile::remove(Caminho(QStringLiteral("limpo.pos")));
        }
        // Opening the window on a data file whose positions file is the bad one; the user then
        // marks a line, so closing saves the positions. Whatever happens, nothing is ever written
        // through the symlink to /dev/zero: there the user changes nothing.
        {
            SCOPED_TRACE("ao abrir / " + caso.toStdString());
            QString dados = pos;
            dados.replace(QStringLiteral(".pos"), QStringLiteral(".csv"));
            Grava(dados, "Ana\r\n");
            const QString antes = Tipo(pos);
            const bool muda = pos != ruins.zero;
            svc_.mensagens.clear();
            Escolhe(dados);
            int linhas = -1, marcadas = -1;
            Guarda_Fifo guarda(ruins.fifo);
            const bool abriu = Abre_Modal("cmdAjustar", "frmPosicoes", [&](QDialog& d) {
                auto* lista = d.findChild<QListWidget*>(QStringLiteral("lstCampos"));
                linhas = lista->count();
                marcadas = 0;
                for (int i = 0; i < lista->count(); ++i)
                    marcadas += lista->item(i)->checkState() == Qt::Checked;
                if (muda)
                    lista->item(1)->setCheckState(Qt::Checked);
            });
            EXPECT_FALSE(guarda.Preso());
            EXPECT_TRUE(abriu);
            EXPECT_EQ(linhas, 40);
            EXPECT_EQ(marcadas, 0);
            ASSERT_FALSE(svc_.mensagens.isEmpty());
            EXPECT_EQ(svc_.mensagens.first().texto,
                      QStringLiteral("Não foi possível ler o arquivo de posições ") + pos +
                          QStringLiteral(". ") + Motivo_Falha_Arquivo(Falha_Do_Caso(ruins, pos)));
            // A file that was too large is a file: the new positions replace it. Anything else
            // stays as it was, and the save says why it could not be made.
            if (pos == ruins.grande) {
                EXPECT_EQ(svc_.mensagens.size(), 1);
                EXPECT_EQ(Linhas1252(pos).size(), 42);
            } else {
                EXPECT_EQ(Tipo(pos), antes);
                if (muda) {
                    const QString motivo = pos == ruins.subpasta
                                               ? QStringLiteral("Já existe uma pasta com o nome do arquivo.")
                                               : Motivo_Falha_Arquivo(Falha_Arquivo::Nao_E_Arquivo);
                    EXPECT_EQ(svc_.UltimaMensagem(),
                              QStringLiteral("Não foi possível gravar o arquivo de posições ") + pos +
                                  QStringLiteral(". ") + motivo);
                }
            }
        }
    }
}

// The data file itself, read by the import and by the preview: refused in one sentence before
// anything, a new group included, is stored.
TEST_F(LeituraGuardadaDados, ArquivoDeDadosQueNaoEArquivo) {
    const QString pasta = Caminho(QStringLiteral("dados"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    const Caminhos_Ruins ruins(pasta, Maior_Arquivo_Dados, QStringLiteral(".csv"));
    ASSERT_TRUE(ruins.ok);
    Mapa_Colunas mapa;
    mapa.campos = QStringList{"nome"};
    mapa.ajustado = true;
    janela_.Define_Mapa(mapa);
    for (const auto& [caso, dados] : ruins.Casos()) {
        SCOPED_TRACE(caso.toStdString());
        const QString recusa = Recusa_Leitura(dados, Motivo_Falha_Arquivo(Falha_Do_Caso(ruins, dados)));
        const QString antes = Tipo(dados);
        Escolhe(dados);

        svc_.mensagens.clear();
        C<QCheckBox>("chkCriarGrupo")->setChecked(true);
        C<QLineEdit>("txtGrupo")->setText(QStringLiteral("Ruins"));
        {
            Guarda_Fifo guarda(ruins.fifo);
            QTest::mouseClick(C<QToolButton>("cmdIniciar"), Qt::LeftButton);
            EXPECT_FALSE(guarda.Preso());
        }
        EXPECT_EQ(svc_.UltimaMensagem(), recusa);
        EXPECT_EQ(Conta(QStringLiteral("CLIENTES")), 0);
        EXPECT_EQ(Conta(QStringLiteral("GRUPOS WHERE nome = 'Ruins'")), 0);

        svc_.mensagens.clear();
        {
            Guarda_Fifo guarda(ruins.fifo);
            EXPECT_TRUE(Abre_Modal("cmdTestar", "frmTestar", [](QDialog&) {}));
            EXPECT_FALSE(guarda.Preso());
        }
        EXPECT_EQ(svc_.UltimaMensagem(), recusa);
        EXPECT_EQ(Tipo(dados), antes);
    }
}

}  // namespace
}  // namespace vestrel::teste
