/*
 * Keeps the positions list, which ties each column of a data file to a catalogue field, and reads
 * and writes it as a positions file of Windows-1252 CR LF records "name",place,mark. Every change
 * to the list ends in Ordena, so marked lines always sit above unmarked ones and Grava_Mapa can
 * stop at the first unmarked line. Le_Arquivo_Posicoes rebuilds the list from the catalogue and
 * then puts each line the file names at its place. The two e-mail options travel as two records
 * after the field records, written with place 999.
 */
#include "dataport/Posicoes.h"

#include "core/ArquivoSeguro.h"
#include "core/Arquivo_Guardado.h"
#include "core/Texto1252.h"
#include "dataport/Tabela_Campos_Dados.h"

namespace vestrel::impexp {
namespace {

// Record names of the two e-mail options, compared exactly, case included, with the first item
// once its quotes are taken off.
const QString kNomeEmailJuntos = QStringLiteral("nomeemailjuntos");
const QString kNomeEmailIguais = QStringLiteral("NomeEmailiguais");

// Blanks around the number are ignored: " 7" gives 7; "x" or "" gives false with valor 0.
bool Numero(const QString& texto, int& valor) {
    bool ok = false;
    valor = texto.trimmed().toInt(&ok);
    return ok;
}

// Takes off one pair of surrounding quotes after trimming; a lone '"' is kept because at least two
// characters are needed, and inner quotes stay.
QString SemAspas(QString item) {
    item = item.trimmed();
    if (item.size() >= 2 && item.startsWith(QLatin1Char('"')) && item.endsWith(QLatin1Char('"')))
        return item.mid(1, item.size() - 2);
    return item;
}

}  // namespace

QString Caminho_Posicoes(const QString& arquivoDados) {
    const int barra = arquivoDados.lastIndexOf(QLatin1Char('/'));
    const int ponto = arquivoDados.lastIndexOf(QLatin1Char('.'));
    // Only a dot inside the file's own name starts its extension ("a.b/lista" has none).
    if (ponto > barra + 1)
        return arquivoDados.left(ponto) + QStringLiteral(".pos");
    return arquivoDados + QStringLiteral(".pos");
}

// The text may appear anywhere in the path, not only at its end: "a.txt.bak" also passes.
bool Extensao_Dados_Valida(const QString& arquivoDados) {
    return arquivoDados.contains(QLatin1String(".txt"), Qt::CaseInsensitive) ||
           arquivoDados.contains(QLatin1String(".csv"), Qt::CaseInsensitive);
}

void Lista_Posicoes::Carrega_Lista_Campos(const Catalogo_Campos& catalogo) {
    linhas.clear();
    atual = -1;
    for (int n : Campos_Importaveis(catalogo))
        linhas.append({catalogo.Rotulo(n) + QString(20, QLatin1Char(' ')), static_cast<int16_t>(n), false});
}

// A stable insertion sort: a marked line moves up past unmarked lines but never past another
// marked one, and atual follows its line through each swap.
void Lista_Posicoes::Ordena() {
    for (int i = 1; i < linhas.size(); ++i) {
        int j = i;
        // Example: [unmarked, marked] with atual 1 becomes [marked, unmarked] with atual 0.
        while (j > 0 && linhas[j].marcada && !linhas[j - 1].marcada) {
            linhas.swapItemsAt(j, j - 1);
            if (atual == j)
                atual = j - 1;
            else if (atual == j - 1)
                atual = j;
            alterada = true;
            --j;
        }
    }
}

void Lista_Posicoes::Sobe() {
    if (atual <= 0 || atual >= linhas.size() || !linhas[atual].marcada)
        return;
    linhas.swapItemsAt(atual, atual - 1);
    --atual;
    alterada = true;
    Ordena();
}

void Lista_Posicoes::Desce() {
    // Moving a marked line down onto an unmarked one is undone by Ordena: [M1, M2, U] with atual 1
    // becomes [M1, U, M2], then [M1, M2, U] again, though alterada stays set.
    if (atual < 0 || atual >= linhas.size() - 1 || !linhas[atual].marcada)
        return;
    linhas.swapItemsAt(atual, atual + 1);
    ++atual;
    alterada = true;
    Ordena();
}

void Lista_Posicoes::Marca(int i, bool marcada) {
    if (i < 0 || i >= linhas.size())
        return;
    linhas[i].marcada = marcada;
    // The clicked line becomes current before sorting, so atual follows it to its new place.
    atual = i;
    alterada = true;
    Ordena();
}

void Lista_Posicoes::Todos() {
    for (Linha_Posicao& l : linhas)
        l.marcada = true;
    atual = -1;
    alterada = true;
    Ordena();
}

void Lista_Posicoes::Nenhum() {
    for (Linha_Posicao& l : linhas)
        l.marcada = false;
    alterada = true;
    Ordena();
}

void Lista_Posicoes::Inverter() {
    for (Linha_Posicao& l : linhas)
        l.marcada = !l.marcada;
    atual = -1;
    alterada = true;
    Ordena();
}

// Carrega_Lista_Campos clears alterada's companion state, atual, and drops every mark; alterada is
// set so that closing writes the file.
void Lista_Posicoes::Recarregar(const Catalogo_Campos& catalogo) {
    Carrega_Lista_Campos(catalogo);
    alterada = true;
}

void Lista_Posicoes::Grava_Mapa(const Catalogo_Campos& catalogo, Mapa_Colunas& mapa) const {
    mapa.campos.clear();
    // Marked lines come first: the first unmarked one ends the columns.
    for (const Linha_Posicao& l : linhas) {
        if (!l.marcada)
            break;
        mapa.campos << catalogo.Coluna(l.indice);
    }
    // ajustado is only ever raised here, never cleared.
    mapa.ajustado = mapa.ajustado || !linhas.isEmpty();
}

bool Le_Arquivo_Posicoes(const QString& caminho, const Catalogo_Campos& catalogo, Lista_Posicoes& lista,
                         Opcoes_Email& opcoes, QString* erro) {
    QByteArray bytes;
    QString motivo;
    // The list and the options are touched only after a successful read, so a failure leaves them
    // as they were.
    const Falha_Arquivo falha = Le_Arquivo_Guardado(caminho, Maior_Arquivo_Posicoes, bytes, &motivo);
    if (falha != Falha_Arquivo::Nenhuma) {
        if (erro)
            *erro = Motivo_Falha_Arquivo(falha, motivo);
        return false;
    }
    // Fields the file does not name keep their catalogue place, unmarked.
    lista.Carrega_Lista_Campos(catalogo);
    bool ok = true;
    const QString texto = DeWin1252(bytes);
    // Splitting on LF and chopping one CR accepts both LF and CR LF lines.
    for (QString linha : texto.split(QLatin1Char('\n'))) {
        if (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        if (linha.trimmed().isEmpty())
            continue;
        const QStringList itens = linha.split(QLatin1Char(','));
        int lugar = 0, marca = 0;
        // The mark is checked before the name, so an option record also needs a numeric third
        // item; any mark but 1 means unmarked or false.
        if (itens.size() != 3 || !Numero(itens[2], marca)) {
            ok = false;
            break;
        }
        const QString nome = SemAspas(itens[0]);
        if (nome == kNomeEmailJuntos) {
            opcoes.nomeemailjuntos = marca == 1;
            continue;
        }
        if (nome == kNomeEmailIguais) {
            opcoes.NomeEmailiguais = marca == 1;
            continue;
        }
        if (!Numero(itens[1], lugar)) {
            ok = false;
            break;
        }
        const int indice = Numero_Exato(catalogo, nome);
        // A name the catalogue lacks (indice 0) or a place outside the list skips the record; a
        // later record for the same place overwrites an earlier one.
        if (lugar < 0 || lugar >= lista.linhas.size() || indice == 0)
            continue;
        lista.linhas[lugar] = {catalogo.Rotulo(indice), static_cast<int16_t>(indice), marca == 1};
    }
    // Ordena also runs after a broken record, so the partial list comes back sorted.
    lista.Ordena();
    lista.atual = -1;
    return ok;
}

QString Salva_Arquivo_Posicoes(const QString& caminho, const Catalogo_Campos& catalogo,
                               const Lista_Posicoes& lista, const Opcoes_Email& opcoes) {
    QString texto;
    for (int i = 0; i < lista.linhas.size(); ++i) {
        const Linha_Posicao& l = lista.linhas[i];
        const QString nome = catalogo.Coluna(l.indice);
        // Each line is written with its index as its place, so reading the file restores the
        // order: "name",0,1.
        texto += QStringLiteral("\"%1\",%2,%3\r\n").arg(nome).arg(i).arg(l.marcada ? 1 : 0);
    }
    // Unset options are written as 0.
    texto += QStringLiteral("\"%1\",999,%2\r\n")
                 .arg(kNomeEmailJuntos)
                 .arg(opcoes.nomeemailjuntos.value_or(false) ? 1 : 0);
    texto += QStringLiteral("\"%1\",999,%2\r\n")
                 .arg(kNomeEmailIguais)
                 .arg(opcoes.NomeEmailiguais.value_or(false) ? 1 : 0);
    bool cabe = false;
    const QByteArray bytes = ParaWin1252(texto, &cabe);
    // Nothing is written when a character does not fit Windows-1252.
    if (!cabe)
        return QStringLiteral("Texto que não pode ser gravado no arquivo de posições.");
    QString erro;
    if (!Grava_Arquivo_Seguro(caminho, bytes, &erro))
        return erro.isEmpty() ? QStringLiteral("Não foi possível gravar o arquivo.") : erro;
    return {};
}

}  // namespace vestrel::impexp
