/*
 * Holds the settings window's small text rules and the saving of its options. A caption loses its
 * closing colon, a typed size becomes a whole number, and Grava_Opcoes writes each option from the
 * shared Config() values into section "config", one Config_Gravar-family call per key. These
 * functions share no state apart from Config() and the settings store they write to.
 */
#include "core/Opcoes.h"

#include "core/Configuracao.h"
#include "core/Numeros.h"

namespace vestrel {

QString Tira2p(const QString& s) {
    qsizetype ini = 0;
    qsizetype fim = s.size();
    // Only the space character is trimmed here; tabs and other whitespace stay, unlike with
    // QString::trimmed.
    while (ini < fim && s.at(ini) == QLatin1Char(' '))
        ++ini;
    while (fim > ini && s.at(fim - 1) == QLatin1Char(' '))
        --fim;
    const QString t = s.mid(ini, fim - ini);
    // Example: "  Nome:  " gives "Nome", ":" gives "", and "Nome" gives "" because it has no
    // closing colon.
    return t.endsWith(QLatin1Char(':')) ? t.chopped(1) : QString();
}

int16_t Tamanho_Digitado(const QString& texto, int16_t padrao) {
    // The leading number: blanks are skipped anywhere in it, as the old number reader did.
    QString numero;
    bool ponto = false;
    // Builds the text of the leading number: ASCII digits, at most one point, and a sign only
    // before anything else. Blanks and tabs are skipped anywhere, so "1 2" reads as 12, and the
    // first other character ends the scan.
    for (const QChar c : texto) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
            continue;
        if (c.isDigit() && c.unicode() < 128) {
            numero += c;
        } else if (c == QLatin1Char('.') && !ponto) {
            ponto = true;
            numero += c;
        } else if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && numero.isEmpty()) {
            numero += c;
        } else {
            break;
        }
    }
    bool ok = false;
    const double v = numero.toDouble(&ok);
    // An empty number, a lone sign or point, zero and negative values all give padrao.
    if (!ok || !(v > 0))
        return padrao;
    // Halves go to the even neighbour: "12.5 px" gives 12 and "13.5" gives 14. A value such as 0.4
    // passes the test above but rounds to 0, so it gives padrao at the next test.
    const long long inteiro = Arredonda(v);
    // 32767 is the largest value an int16_t holds; anything larger falls back to padrao instead of
    // wrapping.
    if (inteiro <= 0 || inteiro > 32767)
        return padrao;
    return static_cast<int16_t>(inteiro);
}

// Each option is written from the current Config() under the same key name, one call per key, in a
// fixed order.
void Grava_Opcoes() {
    const Configuracao& c = Config();
    const QString s = QStringLiteral("config");
    Config_Gravar(s, QStringLiteral("pasta_busca_fotos"), c.pasta_busca_fotos);
    Config_Gravar(s, QStringLiteral("pasta_busca_imagens"), c.pasta_busca_imagens);
    Config_Gravar(s, QStringLiteral("pasta_backup"), c.pasta_backup);
    Config_GravarBool(s, QStringLiteral("pasta_busca_fotos_lembrar"), c.pasta_busca_fotos_lembrar);
    Config_GravarBool(s, QStringLiteral("pasta_busca_imagens_lembrar"), c.pasta_busca_imagens_lembrar);
    Config_GravarBool(s, QStringLiteral("pasta_backup_lembrar"), c.pasta_backup_lembrar);
    Config_GravarNumero(s, QStringLiteral("mostra_ocorrencias2"), c.mostra_ocorrencias2);
    Config_GravarBool(s, QStringLiteral("imagem_prop"), c.imagem_prop);
    Config_GravarNumero(s, QStringLiteral("foto_peq_grande"), c.foto_peq_grande);
    Config_GravarBool(s, QStringLiteral("usar_abertura"), c.usar_abertura);
    Config_GravarBool(s, QStringLiteral("web_cam_janela"), c.web_cam_janela);
    Config_GravarNumero(s, QStringLiteral("web_cam_janela_larg"), c.web_cam_janela_larg);
    Config_GravarNumero(s, QStringLiteral("web_cam_janela_alt"), c.web_cam_janela_alt);
    Config_Gravar(s, QStringLiteral("cartao_default"), c.cartao_default);
    Config_Gravar(s, QStringLiteral("arquivo_logo"), c.arquivo_logo);
    Config_GravarBool(s, QStringLiteral("dicas_iniciais"), c.dicas_iniciais);
    Config_GravarBool(s, QStringLiteral("nome_maiusculo"), c.nome_maiusculo);
    Config_GravarBool(s, QStringLiteral("repetir_nome"), c.repetir_nome);
    Config_GravarBool(s, QStringLiteral("repetir_matricula"), c.repetir_matricula);
    Config_GravarNumero(s, QStringLiteral("cor_fundo"), c.cor_fundo);
    Config_GravarNumero(s, QStringLiteral("cor_frente"), c.cor_frente);
    // sempre_mover is stored as 1 only when it equals 1 exactly; any other value is written as 0.
    Config_GravarNumero(s, QStringLiteral("sempre_mover"), c.sempre_mover == 1 ? 1 : 0);
    Config_GravarBool(s, QStringLiteral("readonly"), c.readonly);
    Config_GravarBool(s, QStringLiteral("tecla_esc"), c.tecla_esc);
    Config_Gravar(s, QStringLiteral("editor_externo"), c.editor_externo);
    Config_Gravar(s, QStringLiteral("Nome_Empresa"), c.Nome_Empresa);
    // proteger is written as false on every save, whatever else the section holds.
    Config_GravarBool(s, QStringLiteral("proteger"), false);
    // A start-up password this program never writes.
    const QString semValor = QStringLiteral("\\");
    // The default is returned only when the key is absent, so any other reply means the key exists
    // and is deleted.
    if (Config_Ler(s, QStringLiteral("proteger2"), semValor) != semValor)
        Config_Apagar(s, QStringLiteral("proteger2"));
}

}  // namespace vestrel
