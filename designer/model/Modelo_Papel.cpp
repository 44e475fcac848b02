/*
 * Reads and writes paper-model files, fixed-width records of two card counts, six millimetre
 * measures and an orientation. Le_Modelo_Papel parses into a local model and copies it to the
 * caller only when every field reads. Bytes_Modelo_Papel and Grava_Modelo_Papel emit the same
 * field order and widths the reader expects. Grava_Modelo_Papel first checks the window's texts,
 * collecting every failure into one message, and only when all pass converts them and replaces the
 * file through QSaveFile.
 */
#include "designer/model/Modelo_Papel.h"

#include "core/Arquivo_Guardado.h"
#include "core/BancoAmpulheta.h"
#include "core/Servicos.h"
#include "designer/model/Campos_Fixos.h"

#include <QSaveFile>

namespace vestrel {

Leitura_Modelo Le_Modelo_Papel(const QString& caminho, Modelo_Papel& modelo) {
    QByteArray bytes;
    switch (Le_Arquivo_Guardado(caminho, Maior_Arquivo_Modelo, bytes)) {
        case Falha_Arquivo::Nenhuma:
            break;
        case Falha_Arquivo::Ausente:
            return Leitura_Modelo::Ausente;
        default:
            return Leitura_Modelo::Ilegivel;
    }
    // Only the first 51 bytes are parsed, so trailing bytes in a larger file are ignored, and a
    // shorter file fails when a field runs out. The widths add up to that size: two counts of 5,
    // six measures of 6 and the orientation of 5.
    Leitor_Fixo l(bytes.left(Tamanho_Arquivo_Modelo));
    Modelo_Papel m;
    // The && chain stops at the first field that fails, and since the fields go into a local model
    // the caller's model is untouched on failure.
    const bool ok = Le_Campo_Fixo(l, m.Linhas, 5) && Le_Campo_Fixo(l, m.Colunas, 5) &&
                    Le_Campo_Fixo(l, m.Espaco_Linhas, -6) && Le_Campo_Fixo(l, m.Espaco_Colunas, -6) &&
                    Le_Campo_Fixo(l, m.Largura, -6) && Le_Campo_Fixo(l, m.Altura, -6) &&
                    Le_Campo_Fixo(l, m.Margem_Esquerda, -6) && Le_Campo_Fixo(l, m.Margem_Superior, -6) &&
                    Le_Campo_Fixo(l, m.Paisagem, 5);
    if (!ok) {
        return Leitura_Modelo::Ilegivel;
    }
    modelo = m;
    return Leitura_Modelo::Lido;
}

QByteArray Bytes_Modelo_Papel(const Modelo_Papel& m) {
    QByteArray b;
    // Same order and widths the reader expects: the two counts and Paisagem use the integer mask,
    // the six measures the millimetre mask.
    Grava_Bytes(b, Numero_Fixo(m.Linhas, Mascara_Integer));
    Grava_Bytes(b, Numero_Fixo(m.Colunas, Mascara_Integer));
    for (float v :
         {m.Espaco_Linhas, m.Espaco_Colunas, m.Largura, m.Altura, m.Margem_Esquerda, m.Margem_Superior}) {
        Grava_Bytes(b, Numero_Fixo(v, Mascara_Milimetros));
    }
    Grava_Bytes(b, Numero_Fixo(m.Paisagem, Mascara_Integer));
    return b;
}

namespace {

// The whole-number part that a plain conversion reads at the start of a text: it stops at
// the first character that cannot continue a number (the comma included).
double Parte_Inicial(const QString& texto) {
    // Example: " 12,5 " trims to "12,5", the loop stops at the comma with i = 2, and "12" converts
    // to 12. When no digit follows the optional sign, i equals inicio and the result is 0,
    // whatever the conversion left in v.
    const QString t = texto.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        ++i;
    }
    const int inicio = i;
    while (i < t.size() && t[i].unicode() >= '0' && t[i].unicode() <= '9') {
        ++i;
    }
    double v = 0;
    Converte_Numero_Simples(t.left(i), v);
    return i == inicio ? 0 : v;
}

}  // namespace

bool Grava_Modelo_Papel(const QString& caminho, Textos_Modelo_Papel& t) {
    struct Campo {
        QString* texto;
        const char* nome;
    };
    const Campo campos[] = {{&t.Linhas, "linhas"},
                            {&t.Colunas, "colunas"},
                            {&t.Espaco_Linhas, "espaço entre linhas"},
                            {&t.Espaco_Colunas, "espaço entre colunas"},
                            {&t.Largura, "largura"},
                            {&t.Altura, "altura"},
                            {&t.Margem_Esquerda, "margem esquerda"},
                            {&t.Margem_Superior, "margem superior"}};
    for (const Campo& c : campos) {
        // Writes through the pointers into the caller's Textos_Modelo_Papel, so the window's own
        // texts become "0" too.
        if (c.texto->isEmpty()) {
            *c.texto = QStringLiteral("0");
        }
    }

    QString mensagem;
    // Each check appends to one message instead of returning, so the user sees every failure at
    // once.
    if (Parte_Inicial(t.Linhas) == 0) {
        mensagem += QStringLiteral("O papel deve ter no mínimo uma linha de cartões.\n");
    }
    if (Parte_Inicial(t.Colunas) == 0) {
        mensagem += QStringLiteral("O papel deve ter no mínimo uma coluna de cartões.\n");
    }
    // Only the whole part is checked: "1,9" gives 1 and is refused, while "2,0" passes.
    if (Parte_Inicial(t.Largura) < 2) {
        mensagem += QStringLiteral("A largura do cartão deve ser maior que 1 mm, possivelmente bem maior.\n");
    }
    if (Parte_Inicial(t.Altura) < 2) {
        mensagem += QStringLiteral("A altura do cartão deve ser maior que 1 mm, possivelmente bem maior.\n");
    }
    // The boxes let any number of commas through; such a text is no number to store. The
    // counts are kept in 16-bit integers, so a larger one could not be read back.
    double valores[8] = {};
    for (int i = 0; i < 8; ++i) {
        if (!Converte_Real(*campos[i].texto, valores[i])) {
            mensagem += QStringLiteral("O valor de %1 (\"%2\") não é um número.\n")
                            .arg(QString::fromUtf8(campos[i].nome), *campos[i].texto);
        }
    }
    for (int i = 0; i < 2; ++i) {
        // Only the first two entries, the row and column counts, are bounded here; the six
        // measures are not.
        if (valores[i] > 32767) {
            mensagem += QStringLiteral("O número de %1 deve ser no máximo 32767.\n")
                            .arg(QString::fromUtf8(campos[i].nome));
        }
    }
    if (!mensagem.isEmpty()) {
        Svc().Mensagem(mensagem, Botoes::Ok, Icone::Critico, QStringLiteral("Modelo de papel incorreto"));
        return false;
    }

    QByteArray dados;
    for (int i = 0; i < 8; ++i) {
        // Counts use the integer mask and the other six the millimetre mask, then the orientation
        // as 1 or 0, matching the order Le_Modelo_Papel reads.
        Grava_Bytes(dados, Numero_Fixo(valores[i], i < 2 ? Mascara_Integer : Mascara_Milimetros));
    }
    Grava_Bytes(dados, Numero_Fixo(t.Paisagem ? 1 : 0, Mascara_Integer));

    // Replaced whole: a failed write leaves the old model as it was.
    QSaveFile arquivo(caminho);
    bool ok = false;
    {
        Ampulheta ampulheta;
        ok = arquivo.open(QIODevice::WriteOnly) && arquivo.write(dados) == dados.size() &&
             arquivo.flush() &&  // a short write at commit time alone is not reported
             arquivo.commit();
    }
    if (!ok) {
        // The QSaveFile is still alive here, so errorString describes the step that failed; a
        // failed commit leaves the existing model file in place.
        MsgBox(QStringLiteral("Erro ao tentar salvar o modelo de papel \"%1\".\n%2")
                   .arg(caminho, arquivo.errorString()),
               Icone::Critico);
        return false;
    }
    return true;
}

}  // namespace vestrel
