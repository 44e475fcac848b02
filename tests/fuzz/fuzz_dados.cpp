// Feeds arbitrary bytes to the reading of separated text files: decoding, lines, columns and the
// conversion of every column for every field kind, as the import and the preview do them; and
// the same bytes as a positions file, whose list must come back equal after a save.

#include "apoio_fuzz.h"
#include "core/Tabela_Campos.h"
#include "core/Texto1252.h"
#include "dataport/Linha_Dados.h"
#include "dataport/Posicoes.h"

#include <QFile>

#include <cstdint>
#include <cstdlib>

namespace {

void Confere(bool condicao) {
    if (!condicao)
        abort();
}

// The bytes as a positions file: the list read from it has one line per importable field,
// marked lines first, and saving it reads back the same fields and marks, options and column map.
void Confere_Posicoes(const QByteArray& bytes) {
    using namespace vestrel;
    using namespace vestrel::impexp;
    static const Catalogo_Campos catalogo = Catalogo_Campos::Padrao();
    static const QString caminho = fuzz::Arquivo_Temporario(QStringLiteral("lista.pos"));
    {
        QFile f(caminho);
        Confere(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    Lista_Posicoes lista;
    Opcoes_Email opcoes;
    Le_Arquivo_Posicoes(caminho, catalogo, lista, opcoes);
    Confere(lista.linhas.size() == 40);
    bool desmarcada = false;
    for (const Linha_Posicao& l : lista.linhas) {
        Confere(l.indice >= 1 && l.indice <= catalogo.Qtd_Campos());
        Confere(!(desmarcada && l.marcada));
        desmarcada = desmarcada || !l.marcada;
    }
    Confere(Salva_Arquivo_Posicoes(caminho, catalogo, lista, opcoes).isEmpty());
    Lista_Posicoes relida;
    Opcoes_Email opcoesRelidas;
    Confere(Le_Arquivo_Posicoes(caminho, catalogo, relida, opcoesRelidas));
    // The file keeps the field and the mark of each line (not its shown text).
    Confere(relida.linhas.size() == lista.linhas.size());
    for (int i = 0; i < lista.linhas.size(); ++i)
        Confere(relida.linhas[i].indice == lista.linhas[i].indice && relida.linhas[i].marcada == lista.linhas[i].marcada);
    Confere(opcoesRelidas.nomeemailjuntos.value_or(false) == opcoes.nomeemailjuntos.value_or(false));
    Confere(opcoesRelidas.NomeEmailiguais.value_or(false) == opcoes.NomeEmailiguais.value_or(false));
    Mapa_Colunas mapa, mapaRelido;
    lista.Grava_Mapa(catalogo, mapa);
    relida.Grava_Mapa(catalogo, mapaRelido);
    Confere(mapa == mapaRelido && mapa.ajustado);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    vestrel::fuzz::Prepara_Fuzz(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    using namespace vestrel::impexp;
    // The first byte chooses the separator: none, ";", "|" or a two-character one.
    const int escolha = tamanho > 0 ? dados[0] % 4 : 0;
    const QString separador = escolha == 0   ? QString()
                              : escolha == 1 ? QStringLiteral(";")
                              : escolha == 2 ? QStringLiteral("|")
                                             : QStringLiteral(";;");
    const QByteArray bytes(reinterpret_cast<const char*>(dados) + (tamanho > 0 ? 1 : 0),
                           static_cast<qsizetype>(tamanho > 0 ? tamanho - 1 : 0));
    bool utf8 = false;
    const QString texto = Decodifica_Dados(bytes, &utf8);
    if (!utf8)
        Confere(texto.size() == bytes.size());  // one character a byte

    Linhas_Dados linhas(texto);
    QString linha;
    qsizetype caracteres = 0;
    while (linhas.Proxima(linha)) {
        Confere(!linha.contains(QLatin1Char('\n')) && !linha.contains(QLatin1Char('\r')));
        caracteres += linha.size();
        const QStringList colunas = Separa_Colunas(linha, separador);
        Confere(!colunas.isEmpty());
        if (!separador.isEmpty())
            Confere(colunas.join(separador) == linha);
        for (const QString& coluna : colunas) {
            const QString data = Converte_Valor_Campo(coluna, vestrel::db::TipoCampo::Date);
            Confere(data.isEmpty() || (data.size() == 10 && data[2] == QLatin1Char('/') && data[5] == QLatin1Char('/')));
            const QString numero = Converte_Valor_Campo(coluna, vestrel::db::TipoCampo::Long);
            Confere(!numero.isEmpty());
            for (QChar c : numero)
                Confere(c >= QLatin1Char('0') && c <= QLatin1Char('9'));
            Confere(Converte_Valor_Campo(coluna, vestrel::db::TipoCampo::Text) == coluna);
            vestrel::CabeEmWin1252(coluna);
        }
    }
    Confere(caracteres <= texto.size());
    Confere_Posicoes(bytes);
    return 0;
}
