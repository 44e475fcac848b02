// The import called directly: every folder of data/ is one case (the data file, its positions
// file, the options and the expected register as text), and a table of cases for the outcomes
// the folders do not show (a refused line, a missing file, numbering on).

#include "apoio_dados.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"

#include "dataport/Importacao.h"
#include "dataport/Tabela_Campos_Dados.h"

#include <QDir>
#include <QRegularExpression>

namespace vestrel::teste {
namespace {

using namespace vestrel::impexp;

// The columns shown for each person, in this order.
const QStringList kColunas = {"numero", "nome",      "nome_sem_acento", "sexo",         "rua",
                              "cidade", "email",     "dominio",         "dtnascimento", "dtcadastro",
                              "sel",    "matricula", "campo1"};

class ImportacaoDireta : public DadosTeste {
protected:
    void SetUp() override {
        DadosTeste::SetUp();
        con_ = db::Conexao::Abrir(NovoBanco(), Config().senha_banco);
        catalogo_ = Catalogo_Dados(con_);
    }

    // The register as text: one line a person (values joined by " | ", null as "-"), then the
    // groups with their members.
    QString Registro() const {
        QString texto = kColunas.join(QStringLiteral(" | ")) + QLatin1Char('\n');
        for (const QVariantList& linha : con_.Linhas(QStringLiteral("SELECT %1 FROM CLIENTES ORDER BY numero")
                                                         .arg(kColunas.join(QStringLiteral(", "))))) {
            QStringList valores;
            for (const QVariant& v : linha)
                valores << (v.isNull()                              ? QStringLiteral("-")
                            : v.metaType().id() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate)
                                                                    : v.toString());
            texto += valores.join(QStringLiteral(" | ")) + QLatin1Char('\n');
        }
        for (const QVariantList& g : con_.Linhas(QStringLiteral(
                 "SELECT g.numero, g.nome, g.situacao, group_concat(m.numero_cliente) FROM GRUPOS g "
                 "LEFT JOIN (SELECT * FROM CLIENTES_GRUPOS ORDER BY numero_cliente) m ON m.numero_grupo = "
                 "g.numero "
                 "GROUP BY g.numero ORDER BY g.numero")))
            texto += QStringLiteral("grupo %1 %2 [%3]: %4\n")
                         .arg(g[0].toString(), g[1].toString(), g[2].toString(), g[3].toString());
        return texto;
    }

    db::Conexao con_;
    Catalogo_Campos catalogo_;
};

// opcoes.txt: one "key=value" a line (separador, maiusculo, truncar, grupo = a group's name to
// find or create, numero_grupo = a group's number).
Opcoes_Importacao Le_Opcoes(const QString& caminho) {
    Opcoes_Importacao o;
    o.separador = QStringLiteral(";");
    o.hoje = QDate(2026, 12, 14);
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return o;
    for (const QString& linha : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString chave = linha.section(QLatin1Char('='), 0, 0);
        const QString valor = linha.section(QLatin1Char('='), 1);
        if (chave == QLatin1String("separador"))
            o.separador = valor;
        else if (chave == QLatin1String("maiusculo"))
            o.maiusculo = valor == QLatin1String("1");
        else if (chave == QLatin1String("truncar"))
            o.truncar = valor == QLatin1String("1");
        else if (chave == QLatin1String("grupo"))
            o.criarGrupo = true, o.nomeGrupo = valor;
        else if (chave == QLatin1String("numero_grupo"))
            o.grupo = static_cast<int16_t>(valor.toInt());
    }
    return o;
}

TEST_F(ImportacaoDireta, CasosGuardadosDaoORegistroEsperado) {
    const QDir raiz(QStringLiteral(VESTREL_TEST_DATA));
    const QStringList casos = raiz.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    ASSERT_FALSE(casos.isEmpty());
    for (const QString& caso : casos) {
        SCOPED_TRACE(caso.toStdString());
        const QDir pasta(raiz.filePath(caso));
        const QStringList arquivos = pasta.entryList({QStringLiteral("dados.*")}, QDir::Files);
        const QString dados =
            pasta.filePath(arquivos.filter(QRegularExpression(QStringLiteral("\\.(csv|txt)$"))).value(0));
        con_.Executar(QStringLiteral(
            "DELETE FROM CLIENTES; DELETE FROM CLIENTES_GRUPOS; DELETE FROM GRUPOS WHERE numero > 3"));

        // The column map as the positions window leaves it after reading the positions file.
        Lista_Posicoes lista;
        Opcoes_Email email;
        ASSERT_TRUE(Le_Arquivo_Posicoes(Caminho_Posicoes(dados), catalogo_, lista, email));
        Mapa_Colunas mapa;
        lista.Grava_Mapa(catalogo_, mapa);
        mapa.nomeemailjuntos = email.nomeemailjuntos.value_or(false);
        mapa.NomeEmailiguais = email.NomeEmailiguais.value_or(false);

        Opcoes_Importacao opcoes = Le_Opcoes(pasta.filePath(QStringLiteral("opcoes.txt")));
        opcoes.arquivo = dados;
        opcoes.pastaFotos = Caminho(QStringLiteral("fotos"));
        int gravados = 0;
        EXPECT_EQ(Importar_Arquivo(con_, mapa, opcoes, {}, gravados), Fim_Importacao::Concluida);

        const QString esperado = QString::fromUtf8(Le(pasta.filePath(QStringLiteral("esperado.txt"))));
        const QString obtido = Registro();
        EXPECT_EQ(obtido, esperado) << "obtido:\n" << obtido.toStdString();
    }
}

// A data file's bytes as written, NUL bytes included.
template <std::size_t N>
QByteArray Bytes(const char (&texto)[N]) {
    return QByteArray(texto, N - 1);
}

TEST_F(ImportacaoDireta, ValoresLidosDoArquivoEAvisosNoLog) {
    struct Caso {
        const char* nome;
        QByteArray bytes;
        QStringList campos;
        QString esperado;    // the fields of each person, " | " between them, null as "-"
        QStringList avisos;  // the log lines besides the start and the end
    };
    const QString longo(60, QLatin1Char('B'));
    const Caso casos[] = {
        // A spreadsheet's date and time column: the date is stored, the time dropped.
        {"data com hora", "Ana;12/05/1980 10:00\r\n", {"nome", "dtnascimento"}, "Ana | 1980-05-12\n", {}},
        {"data com hora e segundos",
         "Ana;12/05/1980 00:00:00\r\nBeto;1/2/85 23:59:59\r\n",
         {"nome", "dtnascimento"},
         "Ana | 1980-05-12\nBeto | 1985-02-01\n",
         {}},
        {"data de ano primeiro com hora",
         "Ana;1980-05-12 10:00:00\r\n",
         {"nome", "dtnascimento"},
         "Ana | 1980-05-12\n",
         {}},
        {"data com hora da tarde",
         "Ana;12/05/1980 10:00 PM\r\n",
         {"nome", "dtnascimento"},
         "Ana | 1980-05-12\n",
         {}},
        // Dots between the pieces: the year is the whole year, not its first two digits.
        {"data com pontos e hora",
         "Ana;12.05.1980 10:00\r\n",
         {"nome", "dtnascimento"},
         "Ana | 1980-05-12\n",
         {}},
        // A NUL byte is taken out of the value, which is stored whole, and the log says so.
        {"nulo no meio do nome",
         Bytes("Ana;12/05/1980\r\nNUL\0NO MEIO;12/05/1980\r\n"),
         {"nome", "dtnascimento"},
         "Ana | 1980-05-12\nNULNO MEIO | 1980-05-12\n",
         {"Caractere nulo retirado do campo: Linha: 2, Campo: nome, Valor: NULNO MEIO"}},
        {"nulo numa data",
         Bytes("Ana;12/05\0/1980\r\n"),
         {"nome", "dtnascimento"},
         "Ana | 1980-05-12\n",
         {"Caractere nulo retirado do campo: Linha: 1, Campo: dt.nascim., Valor: 12/05/1980"}},
        {"nulo num valor truncado",
         QByteArray("Ana;") + longo.toLatin1() + QByteArray("\0BB\r\n", 5),
         {"nome", "rua"},
         "Ana | " + longo + "\n",
         {"Caractere nulo retirado do campo: Linha: 1, Campo: rua, Valor: " + longo + "BB",
          "Campo foi truncado, possivelmente: Linha: 1, Campo: rua, Valor: " + longo}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        con_.Executar(QStringLiteral("DELETE FROM CLIENTES"));
        const QString arquivo = Caminho(QStringLiteral("valores.csv"));
        Grava(arquivo, c.bytes);
        Mapa_Colunas mapa;
        mapa.campos = c.campos;
        Opcoes_Importacao opcoes;
        opcoes.arquivo = arquivo;
        opcoes.separador = QStringLiteral(";");
        opcoes.hoje = QDate(2026, 12, 14);
        QStringList avisos;
        Avisos_Importacao ouvinte;
        ouvinte.log = [&avisos](const QString& linha) {
            if (linha != QStringLiteral("Vai começar a ler arquivo CSV e incluir no banco de dados.") &&
                linha != QStringLiteral("Terminando.."))
                avisos << linha;
        };
        int gravados = 0;
        EXPECT_EQ(Importar_Arquivo(con_, mapa, opcoes, ouvinte, gravados), Fim_Importacao::Concluida);

        QString obtido;
        for (const QVariantList& linha : con_.Linhas(
                 QStringLiteral("SELECT %1 FROM CLIENTES ORDER BY numero").arg(c.campos.join(", ")))) {
            QStringList valores;
            for (const QVariant& v : linha)
                valores << (v.isNull()                              ? QStringLiteral("-")
                            : v.metaType().id() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate)
                                                                    : v.toString());
            obtido += valores.join(QStringLiteral(" | ")) + QLatin1Char('\n');
        }
        EXPECT_EQ(obtido.toStdString(), c.esperado.toStdString());
        EXPECT_EQ(avisos.join(QLatin1Char('\n')).toStdString(),
                  c.avisos.join(QLatin1Char('\n')).toStdString());
    }
}

TEST_F(ImportacaoDireta, FalhasDesfazemTudoENomeiamCampoELinha) {
    con_.Executar(QStringLiteral("INSERT INTO CLIENTES (numero, nome) VALUES (40, 'ANTIGA')"));
    struct Caso {
        const char* nome;
        QByteArray bytes;  // empty: no file at all
        QStringList campos;
        bool truncar;
        const char* campo;  // as the positions window names it; "" where no field is at fault
        int linha;
        QString valor;
    };
    const Caso casos[] = {
        {"colunas de menos", "Ana;ana@x.com\r\nBeto\r\n", {"nome", "email"}, true, "e-mail", 2, "Beto"},
        {"valor longo sem truncar",
         "Ana\r\n" + QByteArray(61, 'B') + "\r\n",
         {"nome"},
         false,
         "nome",
         2,
         QString(61, QLatin1Char('B'))},
        {"texto que o Windows-1252 não comporta", "Ana\n\xce\xa9mega\n", {"nome"}, true, "", 2, {}},
        {"arquivo ausente", {}, {"nome"}, true, "", 0, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = Caminho(QStringLiteral("falha.csv"));
        QFile::remove(arquivo);
        if (!c.bytes.isEmpty())
            Grava(arquivo, c.bytes);
        Mapa_Colunas mapa;
        mapa.campos = c.campos;
        Opcoes_Importacao opcoes;
        opcoes.arquivo = arquivo;
        opcoes.separador = QStringLiteral(";");
        opcoes.truncar = c.truncar;
        opcoes.criarGrupo = true;
        opcoes.nomeGrupo = QStringLiteral("Novo Grupo");
        opcoes.hoje = QDate(2026, 12, 14);
        const QString antes = Registro();
        int gravados = -1;
        try {
            const Fim_Importacao fim = Importar_Arquivo(con_, mapa, opcoes, {}, gravados);
            EXPECT_TRUE(c.bytes.isEmpty()) << "sem erro";
            EXPECT_EQ(fim, Fim_Importacao::Arquivo_Ausente);
        } catch (const Erro_Importacao& e) {
            EXPECT_FALSE(c.bytes.isEmpty());
            if (*c.campo) {
                EXPECT_EQ(e.Campo(), QString::fromUtf8(c.campo));
                EXPECT_EQ(e.Valor(), c.valor);
            }
            EXPECT_EQ(e.Linha(), c.linha);
        }
        // Nothing stored: not the people read before the fault, nor the new group.
        EXPECT_EQ(Registro(), antes);
    }

    // A good import numbers on after the largest number stored.
    const QString arquivo = Caminho(QStringLiteral("boa.csv"));
    Grava(arquivo, "Ana\r\nBeto\r\n");
    Mapa_Colunas mapa;
    mapa.campos = QStringList{"nome"};
    Opcoes_Importacao opcoes;
    opcoes.arquivo = arquivo;
    opcoes.separador = QStringLiteral(";");
    opcoes.hoje = QDate(2026, 12, 14);
    int gravados = 0;
    Importar_Arquivo(con_, mapa, opcoes, {}, gravados);
    EXPECT_EQ(gravados, 2);
    EXPECT_EQ(con_.Valor(QStringLiteral("SELECT group_concat(numero) FROM CLIENTES")).toString(),
              QStringLiteral("40,41,42"));
}

}  // namespace
}  // namespace vestrel::teste
