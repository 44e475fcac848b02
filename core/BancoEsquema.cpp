/*
 * Builds the database layout once as a cached list of tables, turns each field into a column
 * definition with a CHECK constraint, and uses both to make a new database file. MontaEsquema
 * fills the list that Esquema_Banco keeps and Esquema_Tabela searches; Definicao_Campo serves both
 * MontaBanco here and the upgrade of an older CLIENTES. Cria_Banco_Arquivo builds the whole file
 * under a work name in the target folder, then links it into place without replacing any file.
 * Cria_Banco wraps it with a message, and Incrementa numbers the default rows.
 */
#include "core/BancoEsquema.h"

#include "core/Banco.h"
#include "core/Colunas_Clientes.h"
#include "core/Configuracao.h"
#include "core/Servicos.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"

#include <fcntl.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace vestrel {

using db::TipoCampo;

namespace {

// Shorthands for the field lists: a Long, Integer or Date field has size 0; only a Text field
// carries its size in characters.
CampoEsquema L(const char* nome) {
    return {QString::fromLatin1(nome), TipoCampo::Long, 0};
}
CampoEsquema I(const char* nome) {
    return {QString::fromLatin1(nome), TipoCampo::Integer, 0};
}
CampoEsquema D(const char* nome) {
    return {QString::fromLatin1(nome), TipoCampo::Date, 0};
}
CampoEsquema T(const char* nome, int tamanho) {
    return {QString::fromLatin1(nome), TipoCampo::Text, tamanho};
}

std::vector<TabelaEsquema> MontaEsquema() {
    std::vector<TabelaEsquema> t;

    // CLIENTES takes its fields, in order, from Colunas_Clientes, and is indexed by nome.
    TabelaEsquema clientes{QStringLiteral("CLIENTES"), {}, {QStringLiteral("nome")}};
    for (const Coluna_Cliente& c : Colunas_Clientes())
        clientes.campos.push_back({c.nome, c.tipo, c.tamanho});
    t.push_back(clientes);

    t.push_back({QStringLiteral("CLIENTES_GRUPOS"),
                 {L("numero_cliente"), I("numero_grupo"), I("usuario")},
                 {QStringLiteral("numero_cliente"), QStringLiteral("numero_grupo")}});
    t.push_back(
        {QStringLiteral("GRUPOS"), {T("nome", 50), I("numero"), T("situacao", 1)}, {QStringLiteral("nome")}});

    TabelaEsquema parametros{QStringLiteral("PARAMETROS"), {}, {}};
    // campo1 to campo12, each Text(10), come before the named parameter fields.
    for (int i = 1; i <= 12; ++i)
        parametros.campos.push_back({QStringLiteral("campo%1").arg(i), TipoCampo::Text, 10});
    for (const CampoEsquema& c :
         {T("cidade", 60), T("estado", 2), T("pais", 20), I("grupo"), I("tipo_ocorrencia"),
          T("dir_fotos", 100), T("dir_imagens", 100), T("dir_fotos_lembrar", 1), T("dir_imagens_lembrar", 1),
          I("mostrar_primeiro"), T("dir_fotos_db", 100)})
        parametros.campos.push_back(c);
    t.push_back(parametros);

    t.push_back({QStringLiteral("USUARIO"),
                 {I("usuario"), T("nome", 30), T("nomecompleto", 40), T("senha", 100), I("nivel")},
                 {QStringLiteral("nome")}});
    // LOGRADOUROS, TIPO_OCORRENCIA, CONSTANTES and PARAMETROS have an empty index list, so
    // MontaBanco creates no index for them.
    t.push_back({QStringLiteral("LOGRADOUROS"), {I("numero"), T("nome", 10)}, {}});
    t.push_back({QStringLiteral("OCORRENCIAS"),
                 {L("numero_cliente"), I("numero_ocorrencia"), I("tipo_ocorrencia"), T("obs_ocorrencia", 255),
                  D("data_ocorrencia")},
                 {QStringLiteral("numero_cliente"), QStringLiteral("numero_ocorrencia")}});
    t.push_back({QStringLiteral("TIPO_OCORRENCIA"),
                 {I("numero_tipo"), T("descricao_tipo", 20), T("situacao", 1)},
                 {}});
    t.push_back({QStringLiteral("CONSTANTES"),
                 {I("tipo_const"), I("numero_const"), T("nome_const", 20), T("descricao_const", 100),
                  T("situacao_const", 1)},
                 {}});
    return t;
}

// Builds the schema and the default rows on a new, empty database.
void MontaBanco(const db::Conexao& con) {
    // Every table and default row is made inside this one transaction, confirmed only at the end;
    // on a throw, Cria_Banco_Arquivo deletes the work file.
    db::Transacao transacao(con, true);
    for (const TabelaEsquema& tabela : Esquema_Banco()) {
        QStringList colunas;
        for (const CampoEsquema& c : tabela.campos)
            colunas << Definicao_Campo(tabela.nome, c);
        // One column definition per line, in the schema's field order.
        con.Executar(QStringLiteral("CREATE TABLE %1 (\n  %2\n)")
                         .arg(db::Identificador(tabela.nome), colunas.join(QStringLiteral(",\n  "))));
        if (!tabela.indice.isEmpty()) {
            QStringList campos;
            for (const QString& c : tabela.indice)
                campos << db::Identificador(c);
            // Index names are per database in this engine: each one is "ind1" within its table's name space.
            con.Executar(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                             .arg(db::Identificador(tabela.nome + QStringLiteral(".ind1")),
                                  db::Identificador(tabela.nome), campos.join(QStringLiteral(", "))));
        }
    }

    // Default rows, each set only into an empty table.
    if (con.Valor(QStringLiteral("SELECT count(*) FROM PARAMETROS")).toInt() == 0) {
        QStringList nomes, marcas;
        QVariantList valores;
        // The single PARAMETROS row sets campo1 to campo12 to "fld 1" to "fld 12"; every other
        // parameter field stays null.
        for (int i = 1; i <= 12; ++i) {
            nomes << QStringLiteral("campo%1").arg(i);
            marcas << QStringLiteral("?");
            valores << QStringLiteral("fld %1").arg(i);
        }
        con.Executar(QStringLiteral("INSERT INTO PARAMETROS (%1) VALUES (%2)")
                         .arg(nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                     valores);
    }
    if (con.Valor(QStringLiteral("SELECT count(*) FROM LOGRADOUROS")).toInt() == 0) {
        // Incrementa returns the value and then adds one, so "Av." gets numero 1 and "Pr." gets
        // 12.
        int16_t contador = 1;
        for (const char* nome :
             {"Av.", "Al.", "R.", "Tr.", "Vl.", "Rdv.", "Etr.", "Pça.", "Lgo.", "Jd.", "Prq.", "Pr."})
            con.Executar(QStringLiteral("INSERT INTO LOGRADOUROS (numero, nome) VALUES (?, ?)"),
                         {Incrementa(contador), QString::fromUtf8(nome)});
    }
    if (con.Valor(QStringLiteral("SELECT count(*) FROM GRUPOS")).toInt() == 0) {
        int16_t contador = 1;
        // Gives CLIENTES 1, ALUNOS 2 and FUNCIONÁRIOS 3, each with a single space as situacao.
        for (const char* nome : {"CLIENTES", "ALUNOS", "FUNCIONÁRIOS"})
            con.Executar(QStringLiteral("INSERT INTO GRUPOS (numero, nome, situacao) VALUES (?, ?, ' ')"),
                         {Incrementa(contador), QString::fromUtf8(nome)});
    }
    transacao.Confirmar();
}

}  // namespace

const std::vector<TabelaEsquema>& Esquema_Banco() {
    // Built on the first call only, so every caller shares one vector and the references handed
    // out stay valid.
    static const std::vector<TabelaEsquema> esquema = MontaEsquema();
    return esquema;
}

const TabelaEsquema& Esquema_Tabela(const QString& nome) {
    for (const TabelaEsquema& t : Esquema_Banco())
        if (t.nome == nome)
            return t;
    // Names are compared exactly: "clientes" in lower case throws.
    throw std::out_of_range("tabela desconhecida");
}

namespace {
// The check sees the value before the column's affinity converts it, so a number given as text
// ("123") passes when it is a whole number in range, written plainly; 1.5 or "abc" do not.
QString Inteiro(const QString& n, const QString& menor, const QString& maior) {
    // The value must come back unchanged after a round trip through INTEGER and TEXT: "123"
    // becomes 123 and then "123" again, so it passes; 1.5 comes back as "1", which differs from
    // "1.5", so it fails.
    return QStringLiteral(
               "CAST(%1 AS INTEGER) BETWEEN %2 AND %3 AND CAST(CAST(%1 AS INTEGER) AS TEXT) = CAST(%1 AS "
               "TEXT)")
        .arg(n, menor, maior);
}
}  // namespace

QString Definicao_Campo(const QString& tabela, const CampoEsquema& campo) {
    const QString n = db::Identificador(campo.nome);
    // The constraint is named after table and field, for example "GRUPOS.nome", so a failed check
    // says which field broke it.
    const QString restricao = db::Identificador(tabela + QLatin1Char('.') + campo.nome);
    QString tipo, regra;
    switch (campo.tipo) {
        case TipoCampo::Long:
            tipo = QStringLiteral("LONG");
            regra = Inteiro(n, QStringLiteral("-2147483648"), QStringLiteral("2147483647"));
            break;
        case TipoCampo::Integer:
            tipo = QStringLiteral("SHORT");
            regra = Inteiro(n, QStringLiteral("-32768"), QStringLiteral("32767"));
            break;
        case TipoCampo::Date:
            tipo = QStringLiteral("DATETIME");
            // A date must be stored as text shaped YYYY-MM-DD or YYYY-MM-DD HH:MM:SS; GLOB checks
            // only that each position holds a digit of the allowed class.
            regra =
                QStringLiteral(
                    "typeof(%1) = 'text' AND (%1 GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]' OR %1 GLOB "
                    "'[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9]')")
                    .arg(n);
            break;
        default:
            // Every other type is made as text: T("nome", 50) gives TEXT(50), which refuses blobs
            // and values longer than 50 characters.
            tipo = QStringLiteral("TEXT(%1)").arg(campo.tamanho);
            regra = QStringLiteral("typeof(%1) <> 'blob' AND length(%1) <= %2").arg(n).arg(campo.tamanho);
            break;
    }
    // NULL always passes; for example nome TEXT(50) CONSTRAINT "GRUPOS.nome" CHECK (nome IS NULL
    // OR (...)).
    return QStringLiteral("%1 %2 CONSTRAINT %3 CHECK (%1 IS NULL OR (%4))").arg(n, tipo, restricao, regra);
}

void Cria_Banco_Arquivo(const QString& caminho) {
    const QFileInfo destino(caminho);
    // A dangling symlink does not exist for QFileInfo but still takes the name, so it is refused
    // as well.
    if (destino.exists() || destino.isSymLink())
        throw db::ErroBanco(QStringLiteral("Já existe um arquivo com este nome."));
    if (!destino.absoluteDir().exists())
        throw db::ErroBanco(QStringLiteral("A pasta do arquivo não existe."));

    // Built under a work name in the same folder and linked into place only when complete.
    const QString temporario =
        destino.absoluteDir().filePath(QStringLiteral(".%1.%2.novo")
                                           .arg(destino.fileName())
                                           .arg(QRandomGenerator::global()->generate64(), 0, 16));
    const auto limpa = [&] {
        QFile::remove(temporario);
        // Also removes the "-journal" file the engine may leave beside the work file.
        QFile::remove(temporario + QStringLiteral("-journal"));
    };
    try {
        db::Conexao con = db::Conexao::Criar(temporario, Config().senha_banco);
        MontaBanco(con);
        con.Fechar();
    } catch (...) {
        limpa();
        throw;
    }
    // Put into place without ever replacing a file that appeared meanwhile: the existing file is
    // never touched (a hard link where the file system cannot rename without replacing).
    const QByteArray de = QFile::encodeName(temporario), para = QFile::encodeName(destino.absoluteFilePath());
    // RENAME_NOREPLACE fails with EEXIST when the destination exists; where the call or flag is
    // not supported, link() takes over, and it also refuses an existing name.
    int rc = ::renameat2(AT_FDCWD, de.constData(), AT_FDCWD, para.constData(), RENAME_NOREPLACE);
    if (rc != 0 && (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP))
        rc = ::link(de.constData(), para.constData());
    if (rc != 0) {
        const int erro = errno;
        limpa();
        throw db::ErroBanco(erro == EEXIST ? QStringLiteral("Já existe um arquivo com este nome.")
                                           : QString::fromLocal8Bit(std::strerror(erro)));
    }
    // After a rename the work name is already gone; after a link this removes it, leaving only the
    // destination name.
    limpa();
}

void Cria_Banco(const QString& caminho) {
    try {
        // Every std::exception is turned into a message, so a caller learns of a failure only by
        // checking whether the file exists afterwards.
        Cria_Banco_Arquivo(caminho);
    } catch (const std::exception& e) {
        // db::ErroBanco keeps its description as UTF-8 in what().
        MsgBox(QStringLiteral("Erro ao tentar criar novo banco de dados - ") + QString::fromUtf8(e.what()));
    }
}

int16_t Incrementa(int16_t& contador) {
    // The throw happens before any change, so the counter stays at 32767.
    if (contador == INT16_MAX)
        throw ErroEstouro();
    return contador++;
}

}  // namespace vestrel
