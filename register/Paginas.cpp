/*
 * Builds pages for the user and opens them with the desktop's program for their file type. There
 * are three: a table of the card (vcb) or paper model (vpm) files found under Pasta_Dados, a text
 * list of the register's columns against the field catalogue, and the table of keyboard shortcuts.
 * Each Linhas_ function returns a page as lines. Abre_Pagina joins them with CRLF, encodes them in
 * Windows-1252, writes the file into the private temporary folder and opens it. Lista_Arquivos,
 * Lista_Campos and Pagina_Atalhos tie the two steps together, and Leitura_Silenciosa silences
 * messages while files are read for a list.
 */
#include "register/Paginas.h"

#include "core/Banco.h"
#include "core/BancoAmpulheta.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Pastas.h"
#include "core/ProcedimentosTexto.h"
#include "core/Servicos.h"
#include "core/Tabela_Campos.h"
#include "core/Texto1252.h"
#include "designer/model/Arquivo_Cartao.h"
#include "designer/model/Modelo_Papel.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QUrl>
#include <cmath>

namespace vestrel {

namespace {

// Both kinds of list are written to this one name, so a new list replaces the previous file.
const QString kArquivoLista = QStringLiteral("modelos_de_papel_existentes.htm");
// These style rules are shared by the file list and the shortcut page.
const QString kTit1 = QStringLiteral(
    ".tit1 {FONT-WEIGHT: normal; FONT-SIZE: 14px; COLOR: #0707aa; FONT-FAMILY: Arial, Helvetica, "
    "sans-serif}");
const QString kTable1 = QStringLiteral(
    ".table1 {FONT-SIZE: 10px; COLOR: #000000; FONT-FAMILY: Verdana, Arial, Helvetica, sans-serif; "
    "BACKGROUND-COLOR: #a0a9cd; border-color: #a0a0c0; border-style: solid}");
const QString kCol2 = QStringLiteral(
    ".col2  {BORDER-RIGHT-STYLE: solid;  BORDER-RIGHT-COLOR: #000000; border-RIGHT-width: 1px;}");

// Text for an HTML page: the markup characters as entities, and a character Windows-1252
// cannot hold as a character reference.
QString Html(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    // toUcs4 yields whole code points, so a character outside the BMP becomes one reference:
    // U+1F600 gives "&#128512;".
    for (const char32_t c : texto.toUcs4()) {
        switch (c) {
            case U'&':
                r += QStringLiteral("&amp;");
                break;
            case U'<':
                r += QStringLiteral("&lt;");
                break;
            case U'>':
                r += QStringLiteral("&gt;");
                break;
            case U'"':
                r += QStringLiteral("&quot;");
                break;
            case U'\'':
                r += QStringLiteral("&#39;");
                break;
            default: {
                const QString letra = QString::fromUcs4(&c, 1);
                // Any other character is kept when Windows-1252 can hold it, and otherwise written
                // as its decimal code point: U+4E2D gives "&#20013;", and "a<b" gives "a&lt;b".
                r += CabeEmWin1252(letra) ? letra : QStringLiteral("&#%1;").arg(static_cast<quint32>(c));
            }
        }
    }
    return r;
}

// A measure in millimetres as the locale writes it shortest (25,4; 85).
QString Medida(float valor) {
    // Rounds to two decimals, then writes the shortest form in the default locale: 3.14159 gives
    // "3,14" in a comma locale, and 85.0 gives "85".
    return QLocale().toString(std::round(static_cast<double>(valor) * 100.0) / 100.0, 'g',
                              QLocale::FloatingPointShortest);
}

// Reads files for a list without a message for each one it cannot read.
class Leitura_Silenciosa {
public:
    // Keeps the current services and installs a ServicosSemJanela with messages off; the
    // destructor puts the kept services back. Copies are deleted so the restore runs once.
    Leitura_Silenciosa() : anterior_(&Svc()) {
        mudo_.mostra_mensagens = false;
        DefinirServicos(&mudo_);
    }
    ~Leitura_Silenciosa() { DefinirServicos(anterior_); }
    Leitura_Silenciosa(const Leitura_Silenciosa&) = delete;
    Leitura_Silenciosa& operator=(const Leitura_Silenciosa&) = delete;

private:
    Servicos* anterior_;
    ServicosSemJanela mudo_;
};

void Procura(const QString& pasta, const QString& sufixo, QStringList& achados) {
    const QDir dir(pasta);
    // A folder's files come before its sub-folders, and each list is sorted by name ignoring case,
    // so the result is depth-first in name order. Hidden and system files are included, and the
    // suffix comparison ignores case.
    const QFileInfoList arquivos =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : arquivos)
        if (f.fileName().endsWith(sufixo, Qt::CaseInsensitive))
            achados << f.filePath();
    // Sub-folders: no links (a loop could never end) and no hidden ones.
    const QFileInfoList pastas =
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& p : pastas)
        if (!p.isSymLink() && !p.isHidden())
            Procura(p.filePath(), sufixo, achados);
}

}  // namespace

QStringList Procura_Arquivos(const QString& pasta, const QString& extensao) {
    QStringList achados;
    QString raiz = pasta;
    // Trailing slashes are dropped but a lone "/" is kept: "dados//" becomes "dados".
    while (raiz.size() > 1 && raiz.endsWith(QLatin1Char('/')))
        raiz.chop(1);
    // An empty path, or one that is not a folder, gives an empty list; the extension is given
    // without its dot.
    if (!raiz.isEmpty() && QFileInfo(raiz).isDir())
        Procura(raiz, QLatin1Char('.') + extensao, achados);
    return achados;
}

QStringList Linhas_Lista_Arquivos(Tipo_Lista tipo, const QStringList& arquivos) {
    const bool cartoes = tipo == Tipo_Lista::Cartoes;
    QStringList l{QStringLiteral("<html>"),
                  QStringLiteral("<HEAD>"),
                  QStringLiteral("<STYLE>"),
                  kTit1,
                  QStringLiteral(".LinhaPar {FONT-WEIGHT: normal; COLOR: #000000; font-family: Arial; "
                                 "font-size:11px; BACKGROUND-COLOR: #E2F0FA;}"),
                  QStringLiteral(".LinhaImpar {FONT-WEIGHT: normal; COLOR: #000000; font-family: Arial; "
                                 "font-size: 11px; BACKGROUND-COLOR: #F5F9FC;}"),
                  kTable1,
                  kCol2,
                  QStringLiteral("</STYLE>"),
                  QStringLiteral("</HEAD>")};
    if (cartoes) {
        l << QStringLiteral(
                 "<center><span class='tit1'>Todos Cartões encontrados na pasta do "
                 "programa:</span></center><br>")
          << QStringLiteral("<table align='center' class='table1'><tr class='tit1'>")
          << QStringLiteral(
                 "<td>Pasta</td><td>Nome do Arquivo</td><td>Larg.</td><td>Alt.</td><td>Modelo Papel "
                 "utilizado</td>");
    } else {
        l << QStringLiteral(
                 "<center><span class='tit1'>Todos Modelos de Papeis encontrados na pasta do "
                 "programa:</span></center><br>")
          << QStringLiteral("<table align='center' class='table1'><tr class='tit1'>")
          << QStringLiteral(
                 "<td>Pasta</td><td>Nome do Arquivo</td><td>Lin</td><td>Col</td><td>Esp Lin</td><td>Esp "
                 "Col</td><td>Larg</td><td>Alt</td><td>Marg Esq</td><td>Marg Sup</td><td>Orient</td>");
    }
    l << QStringLiteral("</tr>");

    const QString direita = QStringLiteral("<td align='right'>");
    const QString direitaCol2 = QStringLiteral("<td class='col2' align='right'>");
    const QString fimCelula = QStringLiteral("</td>");
    // A model that cannot be read shows the values of the one before, as the list always did.
    Modelo_Papel modelo;
    QString pastaAnterior;
    // Declared before the loop, so every read is silent and messages come back when the function
    // returns.
    Leitura_Silenciosa silencio;
    for (int i = 0; i < arquivos.size(); ++i) {
        const QString& arquivo = arquivos.at(i);
        const QString pasta = Pasta_do_Arquivo(arquivo);
        QString celulaPasta;
        // The folder is written only when it differs from the row before; a repeat shows eight
        // non-breaking spaces and a ditto mark. In the order Procura gives, each folder is named
        // once.
        if (pasta != pastaAnterior) {
            celulaPasta = Html(pasta);
            pastaAnterior = pasta;
        } else {
            celulaPasta = QStringLiteral("&nbsp;").repeated(8) + QStringLiteral("\" ");
        }
        // Row classes alternate, starting with LinhaPar at the first file (i = 0).
        l << (i % 2 == 0 ? QStringLiteral("<tr class='LinhaPar'>")
                         : QStringLiteral("<tr class='LinhaImpar'>"));
        l << QStringLiteral("<td>") + celulaPasta + fimCelula;
        l << QStringLiteral("<td class='col2'>") + Html(Nome_Arquivo(arquivo)) + fimCelula;
        if (cartoes) {
            Cartao cartao;
            QString lado;
            // A card that cannot be read leaves its three value cells empty.
            const bool lido = Le_dados_Cartao(arquivo, lado, false, cartao);
            l << direita + (lido ? Medida(cartao.Largura_Cartao) : QString()) + fimCelula;
            l << direitaCol2 + (lido ? Medida(cartao.Altura_Cartao) : QString()) + fimCelula;
            QString papel = lido ? cartao.Modelo_Papel : QString();
            while (papel.endsWith(QLatin1Char(' ')))
                papel.chop(1);
            l << direita + Html(papel) + fimCelula;
        } else {
            Le_Modelo_Papel(arquivo, modelo);
            l << direita + QString::number(modelo.Linhas) + fimCelula;
            l << direitaCol2 + QString::number(modelo.Colunas) + fimCelula;
            l << direita + Medida(modelo.Espaco_Linhas) + fimCelula;
            l << direitaCol2 + Medida(modelo.Espaco_Colunas) + fimCelula;
            l << direita + Medida(modelo.Largura) + fimCelula;
            l << direitaCol2 + Medida(modelo.Altura) + fimCelula;
            l << direita + Medida(modelo.Margem_Esquerda) + fimCelula;
            l << direitaCol2 + Medida(modelo.Margem_Superior) + fimCelula;
            // A Paisagem of 1 is shown as landscape; every other value is shown as portrait.
            l << QStringLiteral("<td align='left'>") +
                     (modelo.Paisagem == 1 ? QStringLiteral("Paisagem") : QStringLiteral("Retrato")) +
                     fimCelula;
        }
        l << QStringLiteral("</tr>");
    }
    l << QStringLiteral("</table>");
    return l;
}

QStringList Linhas_Campos(const Selecao& selecao) {
    QStringList l;
    const QString separador = QStringLiteral("  |  ");
    const QStringList colunas = selecao.Colunas();
    // Column i is paired with catalogue entry i + 1 because the catalogue counts from 1. The list
    // stops at the shorter of the two, so 5 columns and 3 entries give 3 lines.
    for (int i = 0; i < colunas.size() && i + 1 <= Tabela_Campos.Qtd_Campos(); ++i) {
        const Entrada_Catalogo& entrada = Tabela_Campos[i + 1];
        // This page is saved as a .txt file, so its text is not passed through Html.
        l << entrada.Rotulo + separador + entrada.Campo + separador + colunas.at(i);
    }
    return l;
}

QStringList Linhas_Atalhos() {
    struct Linha {
        const char* tecla;  // null: a section heading in `descricao`
        const char* descricao;
    };
    // The arrows move three people back (up) and forward (down), as the keyboard table does.
    static const Linha linhas[] = {
        {nullptr, "Letras + Alt"},
        {"Alt + N", "Novo nome"},
        {"Alt + S", "Salvar alterações"},
        {"Alt + I", "Incluir Foto"},
        {"Alt + E", "Editar Foto"},
        {"Alt + X", "Excluir Foto"},
        {"Alt + W", "Iniciar WebCam"},
        {"Alt + C", "Capturar Foto da WebCam"},
        {nullptr, "Letras + Ctrl"},
        {"Ctrl + T", "Abre tela de configurações"},
        {"Ctrl + F", "Abre tela de filtragem"},
        {"Ctrl + A", "Marca todos os nomes"},
        {"Ctrl + E", "Desmarca todos"},
        {"Ctrl + Q", "Filtra os marcados"},
        {"Ctrl + D", "Desfiltra"},
        {"Ctrl + G", "Buscar o próximo"},
        {nullptr, "Números + Ctrl"},
        {"Ctrl + 1", "Abre tela de modelos de papel"},
        {"Ctrl + 2", "Abre tela de edição de cartões"},
        {"Ctrl + 3", "Imprimir cartão"},
        {"Ctrl + 4", "Imprimir Direto (imprime cartão default na impressora default sem perguntar nada)"},
        {nullptr, "Teclas especiais"},
        {"Home", "Primeira pessoa"},
        {"End", "Última pessoa"},
        {"Page Down", "Pessoa Seguinte"},
        {"Page Up", "Pessoa Anterior"},
        {"Seta para cima", "Volta 3 pessoas"},
        {"Seta para baixo", "Avança 3 pessoas"},
        {"Ctrl + Seta Baixo", "Foto Seguinte (da mesma pessoa)"},
        {"Ctrl + Seta Cima", "Foto Anterior (da mesma pessoa)"},
        {"Del", "Exclui a pessoa atual (pede confirmação)"},
        {"Esc", "Sai do programa (se esta opção estiver marcada)"},
        {nullptr, "Teclas de Função (F1 a F12)"},
        {"F1", "Ajuda"},
        {"F2", "Resumo dos atalhos"},
        {"F3", "Move o cursor para o campo Procurar (digite e tecle Enter para localizar)"},
        {"F4", "Move o cursor para os grupos existentes"},
        {"F5 a F8", "Coloca a pessoa atual no grupo associado a tecla, sem precisar salvar"},
        {"F9", "Marca/Desmarca sem precisar clicar em Salvar"},
        {"F10", "Alterna o tamanho da foto (Grande x Pequena)"},
        {"F11", "Envia e-mail"},
        {"F12", "Listar nomes"},
    };
    QStringList l{
        QStringLiteral("<html>"),
        QStringLiteral("<HEAD>"),
        QStringLiteral("<STYLE>"),
        kTit1,
        QStringLiteral(".L1 {FONT-WEIGHT: normal; COLOR: #000000; font-family: Arial; font-size:11px; "
                       "BACKGROUND-COLOR: #E2F0FA;}"),
        QStringLiteral(".L2 {FONT-WEIGHT: normal; COLOR: #000000; font-family: Arial; font-size: 11px; "
                       "BACKGROUND-COLOR: #F5F9FC;}"),
        kTable1,
        kCol2,
        QStringLiteral("</STYLE>"),
        QStringLiteral("</HEAD>"),
        QStringLiteral("<table>"),
        QStringLiteral("<tr class='tit1'><td colspan=2>Teclas de Atalhos do ") + Html(Nome_Programa) +
            QStringLiteral("</td>"),
        QStringLiteral("<tr class='tit1'><td colspan=2>&nbsp;</td>")};
    for (const Linha& linha : linhas) {
        const QString descricao = QString::fromUtf8(linha.descricao);
        // A null key makes a heading row that spans both columns; the table's strings are UTF-8
        // and are not escaped.
        if (!linha.tecla)
            l << QStringLiteral("<tr class='tit1'><td colspan=2>") + descricao + QStringLiteral("</td>");
        else
            l << QStringLiteral("<tr class='L1'><td>") + QString::fromUtf8(linha.tecla) +
                     QStringLiteral("</td><td>") + descricao + QStringLiteral("</td></tr>");
    }
    l << QStringLiteral("<tr class='L1'><td td colspan=2>&nbsp;</td></tr>")
      << QStringLiteral("</table></html>");
    return l;
}

bool Abre_Pagina(const QString& nome, const QStringList& linhas) {
    const QString pasta = Pasta_Temp_Privada();
    const QString caminho = pasta + nome;
    bool cabe = true;
    // The lines are joined with CRLF and end with a final CRLF; cabe turns false when any
    // character has no Windows-1252 form.
    const QByteArray bytes = ParaWin1252(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), &cabe);
    QString erro;
    // Three failures are checked in this order: no temporary folder, text that cannot be encoded,
    // and a failed write. Each one ends in a message naming the path and a return of false.
    if (pasta.isEmpty()) {
        erro = QStringLiteral("a pasta temporária não está disponível.");
    } else if (!cabe) {
        erro = QStringLiteral("o texto tem caracteres que o arquivo não comporta.");
    } else {
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // write leaves any earlier page as it was.
        QSaveFile arquivo(caminho);
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(bytes) != bytes.size() || !arquivo.commit())
            erro = arquivo.errorString();
    }
    if (!erro.isEmpty()) {
        MsgBox(QStringLiteral("Não foi possível gravar o arquivo ") + caminho + QStringLiteral(" - ") + erro);
        return false;
    }
    // Returns true once the file is written, whatever the opening yields.
    Svc().AbrirComPrograma(QUrl::fromLocalFile(caminho));
    return true;
}

void Lista_Arquivos(Tipo_Lista tipo) {
    Ampulheta ampulheta;
    const QStringList arquivos = Procura_Arquivos(
        Pasta_Dados, tipo == Tipo_Lista::Cartoes ? QStringLiteral("vcb") : QStringLiteral("vpm"));
    const QStringList linhas = Linhas_Lista_Arquivos(tipo, arquivos);
    // The cursor is restored after the search and reading, before the page opens.
    ampulheta.Restaura();
    Abre_Pagina(kArquivoLista, linhas);
}

void Lista_Campos() {
    const Selecao& selecao = Rs_Clientes;
    // Nothing is shown while Rs_Clientes is not open.
    if (!selecao.Aberta())
        return;
    Abre_Pagina(QStringLiteral("Campos.txt"), Linhas_Campos(selecao));
}

void Pagina_Atalhos(const QString& tela) {
    (void)tela;  // the page is the same for every window
    Abre_Pagina(QStringLiteral("Teclas_de_Atalhos.htm"), Linhas_Atalhos());
}

}  // namespace vestrel
