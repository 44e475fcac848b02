/*
 * Builds and damages encrypted register files for the repair tests. Paginas_Tabela installs
 * Registro_Leituras, a file system layer that records every whole-page read, then opens a
 * connection through it and scans a table in rowid order, pairing each row with the last page read
 * before it. Pagina_Raiz reads where a tree starts from the schema table, and Danifica_Pagina
 * inverts 64 bytes inside a page. Copia_Registro_Grande builds one large register per password and
 * size, keeps it in a folder that lasts the whole program, and copies it out on each call.
 */
#include "Registro_Danificado.h"
#include "core/db/Recordset.h"

#include "core/Banco.h"
#include "core/Configuracao.h"
#include "core/db/Conexao.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

namespace vestrel::teste {

namespace {

// Page size that the offsets and page numbers below assume; a read counts as a page only when it
// is exactly this long and starts on a multiple of it.
constexpr int kPagina = 4096;

// A file system layer over the engine's own that notes the number of every whole page read.
// Installed as the default only while a table is mapped.
struct Arquivo_Registrado {
    // Must come first, because the engine treats this struct as its sqlite3_file and calls the
    // methods in base.pMethods.
    sqlite3_file base;
    // The engine's own file, placed in the same allocation right after this struct (see Abre).
    sqlite3_file* real;
};

// Shared by the hooks and Registro_Leituras, so only one recorder can be in force at a time; lidas
// is null whenever nothing is being recorded.
sqlite3_vfs* vfsReal = nullptr;
std::vector<int>* lidas = nullptr;

sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<Arquivo_Registrado*>(f)->real;
}

int Fecha(sqlite3_file* f) {
    const int rc = Real(f)->pMethods->xClose(Real(f));
    return rc;
}
int Le(sqlite3_file* f, void* p, int n, sqlite3_int64 pos) {
    // Pages are numbered from 1: offset 0 is page 1 and offset 8192 is page 3. Shorter reads, such
    // as the file header, are not noted.
    if (lidas && n == kPagina && pos % kPagina == 0)
        lidas->push_back(static_cast<int>(pos / kPagina) + 1);
    return Real(f)->pMethods->xRead(Real(f), p, n, pos);
}
int Grava(sqlite3_file* f, const void* p, int n, sqlite3_int64 pos) {
    return Real(f)->pMethods->xWrite(Real(f), p, n, pos);
}
int Trunca(sqlite3_file* f, sqlite3_int64 n) {
    return Real(f)->pMethods->xTruncate(Real(f), n);
}
int Sincroniza(sqlite3_file* f, int flags) {
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int Tamanho(sqlite3_file* f, sqlite3_int64* n) {
    return Real(f)->pMethods->xFileSize(Real(f), n);
}
int Trava(sqlite3_file* f, int nivel) {
    return Real(f)->pMethods->xLock(Real(f), nivel);
}
int Destrava(sqlite3_file* f, int nivel) {
    return Real(f)->pMethods->xUnlock(Real(f), nivel);
}
int Reservado(sqlite3_file* f, int* r) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), r);
}
int Controle(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int Setor(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int Caracteristicas(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}

// Version 1 of the method table, so the engine calls only the twelve methods listed after the
// version and never the six null entries.
const sqlite3_io_methods kMetodos = {
    1,       &Fecha,    &Le,        &Grava,    &Trunca, &Sincroniza,      &Tamanho,
    &Trava,  &Destrava, &Reservado, &Controle, &Setor,  &Caracteristicas, nullptr,
    nullptr, nullptr,   nullptr,    nullptr,   nullptr};

// The engine allocates szOsFile bytes for f. Registro_Leituras sets that to this wrapper plus the
// real file, so a + 1 is where the real file goes.
int Abre(sqlite3_vfs*, const char* nome, sqlite3_file* f, int flags, int* saida) {
    auto* a = reinterpret_cast<Arquivo_Registrado*>(f);
    a->real = reinterpret_cast<sqlite3_file*>(a + 1);
    // Left null until the real open succeeds. The engine does not close a file whose pMethods is
    // still null after a failed open, so Fecha never runs on a real file that was never opened.
    a->base.pMethods = nullptr;
    const int rc = vfsReal->xOpen(vfsReal, nome, a->real, flags, saida);
    if (rc == SQLITE_OK && a->real->pMethods)
        a->base.pMethods = &kMetodos;
    return rc;
}

sqlite3_vfs vfsRegistrado;

// Records the pages read while alive.
class Registro_Leituras {
public:
    explicit Registro_Leituras(std::vector<int>& paginas) {
        // The current default layer, which every hook forwards to; it is copied so that the new
        // layer keeps all its other entries.
        vfsReal = sqlite3_vfs_find(nullptr);
        vfsRegistrado = *vfsReal;
        vfsRegistrado.zName = "vestrel_registro_leituras";
        vfsRegistrado.szOsFile = static_cast<int>(sizeof(Arquivo_Registrado)) + vfsReal->szOsFile;
        vfsRegistrado.xOpen = &Abre;
        vfsRegistrado.pNext = nullptr;
        // Registered as the default, so every connection opened while this object lives goes
        // through Abre.
        sqlite3_vfs_register(&vfsRegistrado, 1);
        lidas = &paginas;
    }
    ~Registro_Leituras() {
        // Recording stops before the layer goes away, and the real layer is made the default
        // again.
        lidas = nullptr;
        sqlite3_vfs_unregister(&vfsRegistrado);
        sqlite3_vfs_register(vfsReal, 1);
    }
    Registro_Leituras(const Registro_Leituras&) = delete;
    Registro_Leituras& operator=(const Registro_Leituras&) = delete;
};

}  // namespace

std::vector<Pagina_Tabela> Paginas_Tabela(const QString& arquivo, const QString& senha,
                                          const QString& tabela) {
    std::vector<int> paginas;
    std::vector<Pagina_Tabela> resultado;
    Registro_Leituras registro(paginas);
    db::Conexao con = db::Conexao::Abrir(arquivo, senha);
    size_t vistas = 0;
    // Opening the connection already reads pages such as the header and the schema; those are
    // dropped so that only the table scan counts.
    paginas.clear();
    // A fresh connection reads every page once: the last page read before a row comes back is
    // the leaf that holds it (the inner pages of the tree are read just before their leaves).
    con.Percorrer(
        QStringLiteral("SELECT rowid FROM %1 NOT INDEXED ORDER BY rowid").arg(db::Identificador(tabela)),
        [&](const QVariantList& linha) {
            // A new page entry starts on the first row and whenever pages were read since the last
            // row. For example, reads of pages 2 and 5 before row 1 give {5, [1]}; row 2, with no
            // new reads, joins page 5; a later read of page 6 starts a new entry. If nothing was
            // read, the page number is 0.
            if (paginas.size() > vistas || resultado.empty()) {
                vistas = paginas.size();
                resultado.push_back({paginas.empty() ? 0 : paginas.back(), {}});
            }
            resultado.back().rowids.push_back(linha.first().toLongLong());
        });
    con.Fechar();
    return resultado;
}

int Pagina_Raiz(const QString& arquivo, const QString& senha, const QString& nome) {
    db::Conexao con = db::Conexao::Abrir(arquivo, senha);
    // The root page as the schema table lists it for the table or index of that name.
    const int raiz =
        con.Valor(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {nome}).toInt();
    con.Fechar();
    return raiz;
}

void Danifica_Pagina(const QString& arquivo, int pagina) {
    QFile f(arquivo);
    // The damage starts 1500 bytes into the page, so page 3 gives offset 8192 + 1500 = 9692.
    if (!f.open(QIODevice::ReadWrite) || !f.seek(qint64(pagina - 1) * kPagina + 1500))
        throw std::runtime_error("cannot damage the page");
    QByteArray bytes = f.read(64);
    // Each byte is inverted, so all 64 differ from what was there, whatever they held.
    for (char& b : bytes)
        b = static_cast<char>(~b);
    f.seek(qint64(pagina - 1) * kPagina + 1500);
    f.write(bytes);
}

void Copia_Registro_Grande(const QString& destino, const QString& senha, int pessoas) {
    // Kept for the whole program, so a register built once is reused by every later call with the
    // same key.
    static QTemporaryDir pasta;
    static QMap<QString, QString> feitos;  // by password and size
    // A key such as "secret/10000". The file name takes the number of registers built so far, so
    // each key gets its own file.
    const QString chave = senha + QLatin1Char('/') + QString::number(pessoas);
    if (!feitos.contains(chave)) {
        const QString arquivo = pasta.filePath(QStringLiteral("registro-%1.dbk").arg(feitos.size()));
        // The settings' password is set to senha only while the file is created, then put back.
        const QString senhaAntes = Config().senha_banco;
        Config().senha_banco = senha;
        Cria_Banco_Arquivo(arquivo);
        Config().senha_banco = senhaAntes;
        db::Conexao con = db::Conexao::Abrir(arquivo, senha);
        db::Transacao t(con, true);
        db::Instrucao pessoa(
            con,
            QStringLiteral("INSERT INTO CLIENTES (rowid, numero, nome, nome_sem_acento, logradouro, rua, "
                           "numero_casa, cidade, bairro, estado, cep, telefone1, email, sel, dtcadastro) "
                           "VALUES (?, ?, ?, ?, 'R.', ?, ?, 'São Paulo', 'Centro', 'SP', '01000-000', "
                           "'5555-0000', ?, 'N', '2024-03-01')"));
        db::Instrucao membro(
            con, QStringLiteral("INSERT INTO CLIENTES_GRUPOS (numero_cliente, numero_grupo) VALUES (?, 1)"));
        // Rowid and number are both i, address text varies with i % 97 and i % 1000, and each
        // person joins group 1.
        for (int i = 1; i <= pessoas; ++i) {
            const QString nome = QStringLiteral("Pessoa Número %1 da Silva").arg(i);
            pessoa.Executar({i, i, nome, nome.toUpper(), QStringLiteral("Rua das Flores %1").arg(i % 97),
                             QString::number(i % 1000), QStringLiteral("pessoa%1@exemplo.com.br").arg(i)});
            membro.Executar({i});
        }
        t.Confirmar();
        con.Fechar();
        // Recorded only after the commit, so a build that throws is tried again on the next call.
        feitos.insert(chave, arquivo);
    }
    // QFile::copy does not overwrite an existing file, so any earlier copy at destino is removed
    // first.
    QFile::remove(destino);
    if (!QFile::copy(feitos.value(chave), destino))
        throw std::runtime_error("cannot copy the large register");
}

}  // namespace vestrel::teste
