/*
 * Reads and writes text values of a per-user INI store through QSettings, and loads section
 * "config" into the single in-memory Configuracao returned by Config(). Every read goes through
 * Config_Ler or TextoArmazenado, which return the stored text or fall back to a default. The
 * Boolean and integer readers convert that text and also fall back to the default when conversion
 * fails. Every write syncs at once and reports a failure to save in a message box, at most once
 * per run. Carrega_Configuracao must run before the option values are used; it also derives
 * nome_usuario and cor_lista.
 */
#include "core/Configuracao.h"

#include "core/Numeros.h"
#include "core/Servicos.h"

#include <QFile>
#include <QSettings>
#include <limits>
#include <memory>
#include <optional>

namespace vestrel {
namespace {

// Builds a new store object on each call. Organization and application are both
// Nome_Aplicacao_Config in user scope, and that fixes the INI path.
std::unique_ptr<QSettings> Armazem() {
    auto s = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, Nome_Aplicacao_Config,
                                         Nome_Aplicacao_Config);
    return s;
}

QString Chave(const QString& secao, const QString& chave) {
    return secao + QLatin1Char('/') + chave;
}

// The value of a key exactly as it stands in the file, for the values the INI reader splits
// into lists (an unquoted text with commas, as a hand edit leaves it).
QString TextoCru(const QString& arquivo, const QString& secao, const QString& chave,
                 const QStringList& lista) {
    // Scans the file line by line and returns the first match. Section names compare
    // case-insensitively and keys compare exactly. For example, the line `nome = Silva, Ana` gives
    // "Silva, Ana" where QSettings gives the list ["Silva", "Ana"]. If the file cannot be opened
    // or the key is not found, the list is joined back with ", ".
    QFile f(arquivo);
    if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        bool naSecao = false;
        const QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        for (const QString& linha : linhas) {
            const QString t = linha.trimmed();
            if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
                naSecao = t.mid(1, t.size() - 2).trimmed().compare(secao, Qt::CaseInsensitive) == 0;
                continue;
            }
            const qsizetype igual = t.indexOf(QLatin1Char('='));
            // igual > 0 skips lines without '=' and lines that begin with '=' (an empty key).
            if (naSecao && igual > 0 && t.left(igual).trimmed() == chave)
                return t.mid(igual + 1).trimmed();
        }
    }
    return lista.join(QStringLiteral(", "));
}

// The stored text of a key; nullopt when the key is missing.
std::optional<QString> TextoArmazenado(const QString& secao, const QString& chave) {
    auto s = Armazem();
    const QVariant v = s->value(Chave(secao, chave));
    if (!v.isValid())
        return std::nullopt;
    // QSettings returns a string list only for an unquoted value containing commas, so only then
    // is the raw text recovered.
    if (v.metaType().id() == QMetaType::QStringList)
        return TextoCru(s->fileName(), secao, chave, v.toStringList());
    return v.toString();
}

// Parses as a 64-bit integer and rejects values outside T's range. For int16_t, "40000" exceeds
// 32767 and gives padrao. A missing key reads as empty text, which fails to parse and also gives
// padrao.
template <typename T>
T LerInteiro(const QString& secao, const QString& chave, T padrao) {
    const QString texto = Config_Ler(secao, chave, QString());
    bool ok = false;
    const qlonglong v = texto.trimmed().toLongLong(&ok);
    if (!ok || v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
        return padrao;
    return static_cast<T>(v);
}

}  // namespace

QString Config_Ler(const QString& secao, const QString& chave, const QString& padrao) {
    return TextoArmazenado(secao, chave).value_or(padrao);
}

// Accepts "True" or "False" in any case, or any integer (nonzero is true, so "-1" is true and "0"
// is false). Any other text sets *ok to false and returns false. ok must not be null.
bool TextoParaBool(const QString& texto, bool* ok) {
    const QString t = texto.trimmed();
    *ok = true;
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool num = false;
    const long long n = t.toLongLong(&num);
    if (num)
        return n != 0;
    *ok = false;
    return false;
}

// Reads the raw text rather than going through Config_Ler, so a missing key and unconvertible text
// both end at padrao.
bool Config_LerBool(const QString& secao, const QString& chave, bool padrao) {
    const std::optional<QString> texto = TextoArmazenado(secao, chave);
    if (!texto)
        return padrao;
    bool ok = false;
    const bool b = TextoParaBool(*texto, &ok);
    return ok ? b : padrao;
}

int16_t Config_LerInteger(const QString& secao, const QString& chave, int16_t padrao) {
    return LerInteiro<int16_t>(secao, chave, padrao);
}

int32_t Config_LerLong(const QString& secao, const QString& chave, int32_t padrao) {
    return LerInteiro<int32_t>(secao, chave, padrao);
}

namespace {
// The sync flushes this write to disk first, so status() reflects it. The flag limits the message
// to the first failure of the run.
void Confere_Gravacao(QSettings& s) {
    s.sync();
    if (s.status() == QSettings::NoError || Config_Aviso_Gravacao_Dado)
        return;
    Config_Aviso_Gravacao_Dado = true;
    MsgBox(QStringLiteral("Não foi possível gravar as configurações em ") + s.fileName() +
               QStringLiteral(". As alterações de configuração não serão guardadas; verifique a permissão "
                              "de gravação da pasta."),
           Icone::Exclamacao);
}
}  // namespace

void Config_Gravar(const QString& secao, const QString& chave, const QString& valor) {
    auto s = Armazem();
    s->setValue(Chave(secao, chave), valor);
    Confere_Gravacao(*s);
}

void Config_GravarBool(const QString& secao, const QString& chave, bool valor) {
    Config_Gravar(secao, chave, BoolParaTexto(valor));
}

void Config_GravarNumero(const QString& secao, const QString& chave, long long valor) {
    Config_Gravar(secao, chave, QString::number(valor));
}

void Config_Apagar(const QString& secao, const QString& chave) {
    auto s = Armazem();
    s->remove(Chave(secao, chave));
    Confere_Gravacao(*s);
}

QString Config_Arquivo() {
    return Armazem()->fileName();
}

QString Senha_Banco_Padrao() {
    // Built in so that every database file this system created opens without a setting.
    return QStringLiteral("vst*Cb#918");
}

// A function-local static, created on the first call and shared by every caller.
Configuracao& Config() {
    static Configuracao c;
    return c;
}

// Blends channels at shifts 0, 8 and 16, and drops the top byte. With the defaults 0x244800 and
// 0xFFFFFF, the halves are 127.5, 163.5 and 145.5. Rounded to even, these give 128, 164 and 146,
// which is 0x92A480.
uint32_t Calcula_Cor_Lista(uint32_t cor_fundo, uint32_t cor_frente) {
    uint32_t resultado = 0;
    for (int desloc = 0; desloc <= 16; desloc += 8) {
        const int a = static_cast<int>((cor_fundo >> desloc) & 0xFF);
        const int b = static_cast<int>((cor_frente >> desloc) & 0xFF);
        const auto media = static_cast<uint32_t>(Arredonda((a + b) / 2.0));
        resultado |= (media & 0xFF) << desloc;
    }
    return resultado;
}

// The lambdas fix the section to "config". The defaults passed to them repeat the initial values
// of Configuracao's fields.
void Carrega_Configuracao() {
    const QString sec = QStringLiteral("config");
    Configuracao& c = Config();
    auto texto = [&](const char* k) { return Config_Ler(sec, QLatin1String(k), QString()); };
    auto booleano = [&](const char* k, bool p) { return Config_LerBool(sec, QLatin1String(k), p); };
    auto inteiro = [&](const char* k, int16_t p) { return Config_LerInteger(sec, QLatin1String(k), p); };
    auto longo = [&](const char* k, int32_t p) { return Config_LerLong(sec, QLatin1String(k), p); };

    c.pasta_busca_fotos = texto("pasta_busca_fotos");
    c.pasta_busca_imagens = texto("pasta_busca_imagens");
    c.pasta_backup = texto("pasta_backup");
    c.pasta_busca_fotos_lembrar = booleano("pasta_busca_fotos_lembrar", false);
    c.pasta_busca_imagens_lembrar = booleano("pasta_busca_imagens_lembrar", false);
    c.pasta_backup_lembrar = booleano("pasta_backup_lembrar", false);
    c.imagem_prop = booleano("imagem_prop", true);
    c.foto_peq_grande = inteiro("foto_peq_grande", 1);
    c.web_cam_janela = booleano("web_cam_janela", false);
    c.web_cam_janela_larg = inteiro("web_cam_janela_larg", 137);
    c.web_cam_janela_alt = inteiro("web_cam_janela_alt", 161);
    c.cartao_default = texto("cartao_default");
    c.arquivo_logo = texto("arquivo_logo");
    c.cortar_foto_larg = inteiro("cortar_foto_larg", 0);
    c.cortar_foto_alt = inteiro("cortar_foto_alt", 0);
    c.cortar_foto_autocortar = inteiro("cortar_foto_autocortar", 0);
    c.cortar_foto_x = inteiro("cortar_foto_x", 0);
    c.cortar_foto_y = inteiro("cortar_foto_y", 0);
    c.caption_sobre = booleano("caption_sobre", false);
    c.nome_maiusculo = booleano("nome_maiusculo", true);
    c.repetir_nome = booleano("repetir_nome", true);
    c.repetir_matricula = booleano("repetir_matricula", true);
    c.campo_buscar = inteiro("campo_buscar", 0);
    c.cor_fundo = longo("cor_fundo", static_cast<int32_t>(cor_fundo_padrao));
    c.cor_frente = longo("cor_frente", 0xFFFFFF);
    c.sempre_mover = inteiro("sempre_mover", 0);
    c.tipo_impressao = inteiro("tipo_impressao", 0);
    c.readonly = booleano("readonly", false);
    c.tecla_esc = booleano("tecla_esc", false);
    c.editor_externo = texto("editor_externo");
    c.Nome_Empresa = texto("Nome_Empresa");
    c.FKey[0] = inteiro("FKey1", 0);
    c.FKey[1] = inteiro("FKey2", 0);
    c.FKey[2] = inteiro("FKey3", 0);
    c.FKey[3] = inteiro("FKey4", 0);
    // A missing key yields the built-in password. A key present but blank is caught on the next
    // line.
    c.senha_banco = Config_Ler(sec, QStringLiteral("senha_banco"), Senha_Banco_Padrao());
    if (c.senha_banco.isEmpty())  // an empty key would make SQLCipher write the register unencrypted
        c.senha_banco = Senha_Banco_Padrao();
    c.usar_abertura = booleano("usar_abertura", true);
    c.dicas_iniciais = booleano("dicas_iniciais", true);
    c.mostra_ocorrencias2 = inteiro("mostra_ocorrencias2", 3);
    c.proteger = booleano("proteger", false);
    // Read for the settings window, which writes them back; both are switched off once read.
    c.usar_abertura = false;
    c.proteger = false;

    c.usar_web_cam = true;
    // nome_usuario is always the company name read just above.
    c.nome_usuario = c.Nome_Empresa;
    // The signed stored colours are reinterpreted as unsigned before blending. cor_lista therefore
    // follows whatever cor_fundo and cor_frente were just read.
    c.cor_lista = Calcula_Cor_Lista(static_cast<uint32_t>(c.cor_fundo), static_cast<uint32_t>(c.cor_frente));
    // Banco_Aberto starts false with the program; only a register made the program's sets it.
}

}  // namespace vestrel
