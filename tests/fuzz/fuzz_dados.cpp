// Feeds arbitrary bytes to the reading of separated text files: decoding, lines, columns and the
// conversion of every column for every field kind, as the import and the preview do them.

#include "apoio_fuzz.h"
#include "core/Texto1252.h"
#include "dataport/Linha_Dados.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Confere(bool condicao) {
    if (!condicao)
        abort();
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
    return 0;
}
