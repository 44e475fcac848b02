// Every window of both programs as a screen reader meets it, read over the accessibility bus from
// another process: each control a user can reach says what it is (its own name, or the label that
// labels it), each button has a name of its own however it looks (an icon button's tool tip is not
// read as its name), and the labels beside the controls label the controls they name.

#include "Mesa_Acessivel.h"

#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <QThread>

namespace vestrel::teste {
namespace {

struct Rotulo_Caso {
    const char* rotulo;  // the label's text
    const char* papel;   // the role, over the bus, of the control it labels
};

struct Janela_Caso {
    const char* janela;  // the argument of the window program; empty for the main window
    std::vector<Rotulo_Caso> rotulos;
};

// What is wrong with a control for a screen reader: empty when nothing is.
QString Falta(const Controle_Ouvido& c) {
    const bool botao = c.papel == QLatin1String("push button") || c.papel == QLatin1String("toggle button");
    // A tool bar's overflow button is Qt's own, hidden while the bar fits and never reached by
    // the keyboard.
    if (botao && !c.focavel && !c.visivel && c.descricao.isEmpty() &&
        c.caminho.endsWith(QLatin1String("tool bar")))
        return QString();
    if (botao && c.nome.trimmed().isEmpty())
        return QStringLiteral("a button without a name");
    if (c.O_Que_E().isEmpty())
        return QStringLiteral("says nothing of what it is");
    return QString();
}

void PrintTo(const Janela_Caso& caso, std::ostream* os) {
    *os << (*caso.janela ? caso.janela : "the main window");
}

class JanelasFaladasTeste : public ::testing::TestWithParam<Janela_Caso> {};

TEST_P(JanelasFaladasTeste, CadaControleDizOQueEEOsRotulosNomeiamSeuControle) {
    const Janela_Caso& caso = GetParam();
    const Inicio_Falado inicio =
        Inicia_Entrada_Falada(*caso.janela ? QStringList{QString::fromUtf8(caso.janela)} : QStringList{});
    if (!inicio.falta.isEmpty())
        GTEST_SKIP() << inicio.falta.toStdString();
    ASSERT_TRUE(inicio.erro.isEmpty()) << inicio.erro.toStdString();
    Sessao_Acessivel& sessao = Mesa().sessao;
    Leitor_Atspi& leitor = *Mesa().leitor;
    const QString titulo = sessao.Ordem(QStringLiteral("titulo"));

    // The window is on the bus once the program said it is shown; a loaded machine may be slow
    // to say so.
    std::vector<Controle_Ouvido> controles = leitor.Controles(titulo);
    for (const QDeadlineTimer prazo(60000); controles.empty() && !prazo.hasExpired();) {
        QThread::msleep(100);
        controles = leitor.Controles(titulo);
    }
    ASSERT_FALSE(controles.empty()) << "no window \"" << titulo.toStdString() << "\" among \""
                                    << leitor.Janelas().join(QLatin1String("\", \"")).toStdString() << "\"";

    QStringList sem_nome;
    for (const Controle_Ouvido& c : controles)
        if (const QString falta = Falta(c); !falta.isEmpty())
            sem_nome << falta + QStringLiteral(": ") + c.Descreve();
    EXPECT_TRUE(sem_nome.isEmpty()) << sem_nome.size() << " of " << controles.size() << " controls:\n"
                                    << sem_nome.join(QLatin1Char('\n')).toStdString();

    for (const Rotulo_Caso& r : caso.rotulos) {
        const QString rotulo = QString::fromUtf8(r.rotulo);
        QStringList rotulados;
        for (const Controle_Ouvido& c : controles)
            if (c.rotulos.contains(rotulo))
                rotulados << c.papel;
        EXPECT_EQ(rotulados, QStringList{QLatin1String(r.papel)})
            << "\"" << r.rotulo << "\" labels: " << rotulados.join(QLatin1String(", ")).toStdString();
    }

    QString saida_erro;
    EXPECT_EQ(sessao.Encerra_Programa(saida_erro), std::optional<int>(0)) << saida_erro.toStdString();
}

const Janela_Caso Janelas[] = {
    {"", {{"Sexo", "combo box"}}},
    {"frmFiltrar",
     {{"Sexo:", "combo box"},
      {"Classificar por:", "combo box"},
      {"seguido por:", "combo box"},
      {"Dt Nascimento entre:", "text"}}},
    {"frmGrupos", {}},
    {"frmLogradouros", {}},
    {"frmParametros",
     {{"Nome da Empresa", "text"},
      {"Cidade:", "text"},
      {"Grupo:", "combo box"},
      {"Campo12:", "text"},
      {"Editor de fotos externo:", "text"}}},
    {"frmListagens", {}},
    {"frmAbout", {}},
    {"frmMarcar", {{"Ir para linha:", "text"}}},
    {"frmNomes", {}},
    {"frmDesenho", {{"modelo de papel:", "text"}}},
    {"frmModelos", {}},
    {"frmOpcoesCartoes", {{"ou, últimos utilizados:", "combo box"}}},
    {"frmPreview", {}},
    {"frmImpressao", {}},
    {"impexp::Form1", {{"Grupos Existentes:", "combo box"}, {"Banco de Dados a ser usado", "text"}}},
    {"impexp::frmPosicoes", {}},
    {"impexp::frmTestar", {}},
};

std::string Nome_Caso(const ::testing::TestParamInfo<Janela_Caso>& info) {
    std::string nome = *info.param.janela ? info.param.janela : "frmEntrada";
    std::erase(nome, ':');
    return nome;
}

INSTANTIATE_TEST_SUITE_P(Janelas, JanelasFaladasTeste, ::testing::ValuesIn(Janelas), Nome_Caso);

}  // namespace
}  // namespace vestrel::teste
