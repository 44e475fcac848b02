/*
 * Keeps a process-wide table of open output text files keyed by small numbers. Abre_Texto opens
 * and registers a file, Escreve_Texto and Escreve_Linha append Windows-1252 bytes through the
 * shared Escreve, and Fecha_Texto flushes the file, unregisters it and can hand it to its
 * associated program. A failed write is remembered on the entry and reported only when the file is
 * closed, so a caller may check just the close. Le_Texto stands apart and reads a whole file back
 * as lines.
 */
#include "core/ProcedimentosArquivo.h"

#include "core/Globais.h"
#include "core/Servicos.h"
#include "core/Texto1252.h"

#include <QFile>
#include <QUrl>
#include <map>
#include <memory>

namespace vestrel {
namespace {

// QFile is a QObject and cannot be copied or moved, so each entry lives behind a unique_ptr in the
// map. Once a write fails, falhou stays set, and Fecha_Texto reports it.
struct ArquivoAberto {
    QFile arquivo;
    bool falhou = false;
};

// Open files by number, as the file numbers of the text procedures hand them out.
std::map<int, std::unique_ptr<ArquivoAberto>>& Abertos() {
    static std::map<int, std::unique_ptr<ArquivoAberto>> abertos;
    return abertos;
}

QString CaminhoPadrao() {
    return Pasta_Dados + QStringLiteral("temp.txt");
}

void DefineErro(QString* erro, const QString& texto) {
    if (erro)
        *erro = texto;
}

bool Escreve(int numero, const QString& texto, QString* erro) {
    auto it = Abertos().find(numero);
    if (it == Abertos().end()) {
        DefineErro(erro, QStringLiteral("Número de arquivo inválido."));
        return false;
    }
    ArquivoAberto& a = *it->second;
    bool cabe = false;
    // The whole text is converted before anything is written, so a character with no Windows-1252
    // form leaves the file untouched for this call.
    const QByteArray bytes = ParaWin1252(texto, &cabe);
    if (!cabe) {
        a.falhou = true;
        DefineErro(erro, QStringLiteral("O texto contém caracteres que não podem ser gravados no arquivo."));
        return false;
    }
    if (a.arquivo.write(bytes) != bytes.size()) {
        a.falhou = true;
        DefineErro(erro, a.arquivo.errorString());
        return false;
    }
    return true;
}

}  // namespace

int Abre_Texto(QString& caminho, QString* erro) {
    if (caminho.isEmpty())
        caminho = CaminhoPadrao();
    auto novo = std::make_unique<ArquivoAberto>();
    novo->arquivo.setFileName(caminho);
    if (!novo->arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        DefineErro(erro, novo->arquivo.errorString());
        return 0;
    }
    // The lowest free number is reused: with 1 and 2 open and 1 then closed, the next file gets 1.
    // Number 0 is never handed out, so it can mean failure.
    int numero = 1;
    while (Abertos().count(numero))
        ++numero;
    Abertos()[numero] = std::move(novo);
    return numero;
}

bool Escreve_Texto(int numero, const QString& texto, QString* erro) {
    return Escreve(numero, texto, erro);
}

bool Escreve_Linha(int numero, const QString& linha, QString* erro) {
    return Escreve(numero, linha + QStringLiteral("\r\n"), erro);
}

bool Fecha_Texto(QString& caminho, int numero, bool abrir) {
    if (caminho.isEmpty())
        caminho = CaminhoPadrao();
    auto it = Abertos().find(numero);
    if (it == Abertos().end())
        return false;
    ArquivoAberto& a = *it->second;
    // The entry is removed even when the flush or an earlier write failed, so the number is free
    // again either way.
    const bool ok = a.arquivo.flush() && !a.falhou;
    a.arquivo.close();
    Abertos().erase(it);
    if (abrir)
        Svc().AbrirComPrograma(QUrl::fromLocalFile(caminho));
    return ok;
}

bool Le_Texto(const QString& caminho, QStringList& linhas, QString* erro) {
    linhas.clear();
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        DefineErro(erro, f.errorString());
        return false;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        DefineErro(erro, f.errorString());
        return false;
    }
    QString texto = DeWin1252(bytes);
    // Only CR LF pairs are folded, and a lone CR stays inside its line. For example, the bytes
    // "a\r\nb\r\n" split into "a", "b" and "", and the last empty item is then dropped. An empty
    // file gives an empty list.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    linhas = texto.split(QLatin1Char('\n'));
    // A final line end does not open another line.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return true;
}

}  // namespace vestrel
