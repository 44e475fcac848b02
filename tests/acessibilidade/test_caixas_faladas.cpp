// The main window's combo boxes as a screen reader gets them: read from another process over the
// accessibility bus, with the window on a display and buses of the test's own. Qt on Linux names a
// combo box by the item it shows, so what the box is has to reach the screen reader another way:
// by the label that labels it, or its description.

#include "Mesa_Acessivel.h"

#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <QSet>
#include <QThread>

namespace vestrel::teste {
namespace {

std::string Descreve(const Caixa_Ouvida& c) {
    return QStringLiteral("name \"%1\", labelled by \"%2\", description \"%3\", interfaces %4")
        .arg(c.nome, c.rotulos.join(QLatin1String("\", \"")), c.descricao,
             c.interfaces.join(QLatin1String(", ")))
        .toStdString();
}

// Each box of the table, focused and moved with the keyboard to each of its items, is heard as
// what it is and as the item it shows. And every combo box of the window says what it is, no two
// alike.
TEST(CaixasFaladasTeste, LeitorDeTelaOuveOQueACaixaEEOItemQueMostra) {
    const Inicio_Falado inicio = Inicia_Entrada_Falada();
    if (!inicio.falta.isEmpty())
        GTEST_SKIP() << inicio.falta.toStdString();
    ASSERT_TRUE(inicio.erro.isEmpty()) << inicio.erro.toStdString();
    Sessao_Acessivel& sessao = Mesa().sessao;
    Leitor_Atspi& leitor = *Mesa().leitor;

    const size_t n = leitor.Procura_Caixas();
    ASSERT_GE(n, 3u);  // sex, street type, groups

    QSet<QString> ditas;
    for (size_t i = 0; i < n; ++i) {
        const Caixa_Ouvida c = leitor.Caixa(i);
        const QString o_que = c.O_Que_E().simplified();
        EXPECT_FALSE(o_que.isEmpty()) << Descreve(c);
        EXPECT_FALSE(ditas.contains(o_que.toCaseFolded())) << Descreve(c);
        ditas.insert(o_que.toCaseFolded());
    }

    struct Caso {
        const char* caixa;  // its object name, for the window's program
        const char* e;      // words of what a screen reader says it is
        std::vector<const char*> itens;
    };
    const Caso casos[] = {
        {"cmbSexo", "Sexo", {"F", "M", ""}},
        {"cmbLogr", "Tipo de logradouro", {"R.", "Av.", "Pr."}},
        {"cmbGrupos", "Grupos existentes", {"FUNCIONÁRIOS", "ALUNOS"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.caixa);
        const QString e = QString::fromUtf8(caso.e);
        std::optional<size_t> qual;
        for (size_t i = 0; i < n; ++i) {
            if (leitor.Caixa(i).O_Que_E().contains(e, Qt::CaseInsensitive)) {
                EXPECT_FALSE(qual.has_value()) << "two boxes say \"" << caso.e << "\"";
                qual = i;
            }
        }
        ASSERT_TRUE(qual.has_value()) << "no combo box says it is \"" << caso.e << "\"";
        for (const char* item_utf8 : caso.itens) {
            const QString item = QString::fromUtf8(item_utf8);
            ASSERT_EQ(
                sessao.Ordem(QStringLiteral("%1 %2").arg(QLatin1String(caso.caixa), item)).toStdString(),
                (QStringLiteral("ok ") + item).trimmed().toStdString());
            // The window answered after the keys: the bus already has it, but a loaded
            // machine may be slow to say so.
            Caixa_Ouvida c = leitor.Caixa(*qual);
            const QDeadlineTimer prazo(60000);
            while (!(c.focada && c.nome == (item.isEmpty() ? e : item)) && !prazo.hasExpired()) {
                QThread::msleep(50);
                c = leitor.Caixa(*qual);
            }
            EXPECT_TRUE(c.focada) << Descreve(c);
            // The item shown is its name; an empty box is named by what it is.
            EXPECT_EQ(c.nome.toStdString(), (item.isEmpty() ? e : item).toStdString()) << Descreve(c);
            EXPECT_TRUE(c.O_Que_E().contains(e, Qt::CaseInsensitive)) << Descreve(c);
        }
    }

    QString saida_erro;
    EXPECT_EQ(sessao.Encerra_Programa(saida_erro), std::optional<int>(0)) << saida_erro.toStdString();
}

}  // namespace
}  // namespace vestrel::teste
