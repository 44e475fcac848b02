#pragma once
// The settings store (application "tvo", INI file under the user's config folder) and the
// in-memory option values of section "config", loaded once at start-up.

#include <QString>
#include <array>
#include <cstdint>

namespace vestrel {

inline const QString Nome_Aplicacao_Config = QStringLiteral("tvo");
inline constexpr uint32_t cor_fundo_padrao = 0x244800;  // red 0, green 72, blue 36
inline const QString Nome_Programa = QStringLiteral("Vestrel");

// Plain access to the store. Every value is text; Booleans are "True"/"False".
// A read returns the default when the key is missing or its text does not convert.
QString Config_Ler(const QString& secao, const QString& chave, const QString& padrao = {});
bool Config_LerBool(const QString& secao, const QString& chave, bool padrao);
int16_t Config_LerInteger(const QString& secao, const QString& chave, int16_t padrao);
int32_t Config_LerLong(const QString& secao, const QString& chave, int32_t padrao);
void Config_Gravar(const QString& secao, const QString& chave, const QString& valor);
void Config_GravarBool(const QString& secao, const QString& chave, bool valor);
void Config_GravarNumero(const QString& secao, const QString& chave, long long valor);
void Config_Apagar(const QString& secao, const QString& chave);
// A write or delete that the store cannot keep (a settings folder that cannot be written) says
// so once per run: "Não foi possível gravar as configurações ..."; this flag records that it was
// said (tests clear it).
inline bool Config_Aviso_Gravacao_Dado = false;
// Path of the INI file in use (for the README and tests).
QString Config_Arquivo();

// Text conversions of the store, exposed for the readers that need them.
bool TextoParaBool(const QString& texto, bool* ok);
inline QString BoolParaTexto(bool v) {
    return v ? QStringLiteral("True") : QStringLiteral("False");
}

// The built-in database password that existing files carry; the default of senha_banco.
// Held here only; never written to the store, logged or shown.
QString Senha_Banco_Padrao();

// In-memory values of section "config", named as their keys.
struct Configuracao {
    QString pasta_busca_fotos;
    QString pasta_busca_imagens;
    QString pasta_backup;
    bool pasta_busca_fotos_lembrar = false;
    bool pasta_busca_imagens_lembrar = false;
    bool pasta_backup_lembrar = false;
    bool imagem_prop = true;
    int16_t foto_peq_grande = 1;
    bool web_cam_janela = false;
    int16_t web_cam_janela_larg = 137;
    int16_t web_cam_janela_alt = 161;
    QString cartao_default;
    QString arquivo_logo;
    int16_t cortar_foto_larg = 0;
    int16_t cortar_foto_alt = 0;
    int16_t cortar_foto_autocortar = 0;
    int16_t cortar_foto_x = 0;
    int16_t cortar_foto_y = 0;
    bool caption_sobre = false;
    bool nome_maiusculo = true;
    bool repetir_nome = true;
    bool repetir_matricula = true;
    int16_t campo_buscar = 0;
    int32_t cor_fundo = static_cast<int32_t>(cor_fundo_padrao);
    int32_t cor_frente = 0xFFFFFF;
    int16_t sempre_mover = 0;
    int16_t tipo_impressao = 0;
    bool readonly = false;
    bool tecla_esc = false;
    QString editor_externo;
    QString Nome_Empresa;
    std::array<int16_t, 4> FKey{0, 0, 0, 0};
    QString senha_banco = Senha_Banco_Padrao();
    // Read at start-up and written back by the settings window; nothing acts on them.
    bool usar_abertura = true;
    bool dicas_iniciais = true;
    int16_t mostra_ocorrencias2 = 3;
    bool proteger = false;

    // Derived right after the load.
    bool usar_web_cam = true;
    QString nome_usuario;
    uint32_t cor_lista = 0;
    QString Tamanho_WebCam;
};

// The program's settings in memory.
Configuracao& Config();

// Reads every key of section "config" in order and sets the derived values
// (usar_web_cam, nome_usuario, cor_lista).
void Carrega_Configuracao();
// cor_lista: each channel the mean of cor_fundo's and cor_frente's, halves to even.
uint32_t Calcula_Cor_Lista(uint32_t cor_fundo, uint32_t cor_frente);

}  // namespace vestrel
