/*
 * Translates the card object record to and from one typed view per object kind. Each Le_ builds a
 * view from the fields that view covers, and each Grava writes back those fields alone. Yes/no
 * fields pass through Sim and Grava_Sim, check boxes through Marcado and Grava_Marcado, so a
 * stored value whose meaning is unchanged is not rewritten. Several views read the same fields
 * with different meanings (Cor, Tamanho_Fonte, Funcao, Texto), so writing a view that does not
 * match the object's kind overwrites that kind's data.
 */
#include "designer/model/Vistas_Objeto.h"

#include <algorithm>
#include <limits>

namespace vestrel {

namespace {

// A yes/no field: any value but 0 reads as yes. A write keeps the stored value when the meaning
// is unchanged (a 1 where -1 is usual stays 1), else stores `sim` or 0.
bool Sim(int16_t campo) {
    return campo != 0;
}
void Grava_Sim(int16_t& campo, bool valor, int16_t sim) {
    // For example, a stored 1 written as yes stays 1, written as no becomes 0, and a stored 0
    // written as yes becomes `sim`.
    if (Sim(campo) != valor)
        campo = valor ? sim : int16_t(0);
}

// A check box field (0 or 1) that only its 1 turns on.
bool Marcado(int16_t campo) {
    return campo == 1;
}
void Grava_Marcado(int16_t& campo, bool valor) {
    // A stored 2 reads as unchecked and stays 2 when written unchecked. It becomes 1 only when
    // written checked.
    if (Marcado(campo) != valor)
        campo = valor ? int16_t(1) : int16_t(0);
}

int16_t Para_16(int v) {
    // Clamps into the int16 range, so 40000 becomes 32767. Line points arrive as int and can
    // exceed the field.
    return static_cast<int16_t>(
        std::clamp(v, int(std::numeric_limits<int16_t>::min()), int(std::numeric_limits<int16_t>::max())));
}

}  // namespace

Caixa_Objeto Le_Caixa(const Objeto_Cartao& o) {
    return {o.X, o.Y, o.Largura, o.Altura};
}

void Grava(Objeto_Cartao& o, const Caixa_Objeto& v) {
    o.X = v.X;
    o.Y = v.Y;
    o.Largura = v.Largura;
    o.Altura = v.Altura;
}

Aparencia_Texto Le_Aparencia(const Objeto_Cartao& o) {
    Aparencia_Texto v;
    v.Orientacao = o.Orientacao;
    v.Fundo_Transparente = Marcado(o.Fundo_Transparente);
    v.Moldura.Tipo = o.Tipo_Moldura;
    v.Moldura.Espessura = o.Espessura;
    // The colour changes only its signedness between int32 and uint32, so a read then a write
    // returns the same bits.
    v.Moldura.Cor = static_cast<uint32_t>(o.Cor_Linha);
    return v;
}

void Grava(Objeto_Cartao& o, const Aparencia_Texto& v) {
    o.Orientacao = v.Orientacao;
    Grava_Marcado(o.Fundo_Transparente, v.Fundo_Transparente);
    o.Tipo_Moldura = v.Moldura.Tipo;
    o.Espessura = v.Moldura.Espessura;
    o.Cor_Linha = static_cast<int32_t>(v.Moldura.Cor);
}

Fonte_Objeto Le_Fonte_Texto(const Objeto_Cartao& o) {
    return {o.Fonte_Texto, o.Tamanho_Fonte_Texto, Sim(o.Negrito_Texto), Sim(o.Italico_Texto),
            static_cast<uint32_t>(o.Cor_Texto)};
}

void Grava_Fonte_Texto(Objeto_Cartao& o, const Fonte_Objeto& f) {
    o.Fonte_Texto = f.Nome;
    o.Tamanho_Fonte_Texto = f.Tamanho;
    // Font bold and italic are written with -1 for yes, while the numbering and CAMPO flags below
    // use 1.
    Grava_Sim(o.Negrito_Texto, f.Negrito, -1);
    Grava_Sim(o.Italico_Texto, f.Italico, -1);
    o.Cor_Texto = static_cast<int32_t>(f.Cor);
}

Vista_Texto Le_Texto(const Objeto_Cartao& o) {
    return {o.Funcao, o.Texto, Le_Fonte_Texto(o)};
}

void Grava(Objeto_Cartao& o, const Vista_Texto& v) {
    o.Funcao = v.Funcao;
    o.Texto = v.Texto;
    Grava_Fonte_Texto(o, v.Fonte);
}

Vista_Numeracao Le_Numeracao(const Objeto_Cartao& o) {
    return {o.Cor, o.Texto_Ate, o.Tamanho_Fonte, Sim(o.Negrito), Sim(o.Italico)};
}

void Grava(Objeto_Cartao& o, const Vista_Numeracao& v) {
    // Cor, Texto_Ate and Tamanho_Fonte hold numbering values here. The same fields are the CAMPO
    // value font's colour and size in Le_Campo.
    o.Cor = v.Inicio;
    o.Texto_Ate = v.Passo_Ou_Limite;
    o.Tamanho_Fonte = v.Digitos;
    Grava_Sim(o.Negrito, v.Nao_Repetir, 1);
    Grava_Sim(o.Italico, v.Zeros_a_Esquerda, 1);
}

Vista_Campo Le_Campo(const Objeto_Cartao& o) {
    Vista_Campo v;
    v.Numero_Campo = o.Numero_Campo;
    // The value font uses the fields without the _Texto suffix, and the title font read just below
    // uses the text font fields.
    v.Fonte_Valor = {o.Fonte, o.Tamanho_Fonte, Sim(o.Negrito), Sim(o.Italico), static_cast<uint32_t>(o.Cor)};
    v.Titulo = o.Texto;
    v.Fonte_Titulo = Le_Fonte_Texto(o);
    v.Centralizar = Sim(o.Centralizar);
    v.Dim_Automatico = Sim(o.Dim_Automatico);
    // Funcao holds the barcode type, which both Grava(Vista_Campo) and Grava(Vista_Barras) write,
    // so the later write decides it.
    v.Tipo_Barras = o.Funcao;
    return v;
}

void Grava(Objeto_Cartao& o, const Vista_Campo& v) {
    o.Numero_Campo = v.Numero_Campo;
    o.Fonte = v.Fonte_Valor.Nome;
    o.Tamanho_Fonte = v.Fonte_Valor.Tamanho;
    Grava_Sim(o.Negrito, v.Fonte_Valor.Negrito, -1);
    Grava_Sim(o.Italico, v.Fonte_Valor.Italico, -1);
    o.Cor = static_cast<int32_t>(v.Fonte_Valor.Cor);
    o.Texto = v.Titulo;
    Grava_Fonte_Texto(o, v.Fonte_Titulo);
    Grava_Sim(o.Centralizar, v.Centralizar, 1);
    Grava_Sim(o.Dim_Automatico, v.Dim_Automatico, 1);
    o.Funcao = v.Tipo_Barras;
}

Vista_Barras Le_Barras(const Objeto_Cartao& o) {
    return {o.Funcao,
            o.Digitos,
            o.Tipo_Digito,
            static_cast<uint32_t>(o.Cor_Barra),
            static_cast<uint32_t>(o.Cor_Espaco),
            o.Barra_Fina,
            o.Barra_Grossa,
            o.Espaco_Fino,
            o.Espaco_Grosso};
}

void Grava(Objeto_Cartao& o, const Vista_Barras& v) {
    o.Funcao = v.Tipo;
    o.Digitos = v.Digitos;
    o.Tipo_Digito = v.Tipo_Digito;
    o.Cor_Barra = static_cast<int32_t>(v.Cor_Barra);
    o.Cor_Espaco = static_cast<int32_t>(v.Cor_Espaco);
    o.Barra_Fina = v.Barra_Fina;
    o.Barra_Grossa = v.Barra_Grossa;
    o.Espaco_Fino = v.Espaco_Fino;
    o.Espaco_Grosso = v.Espaco_Grosso;
}

Vista_Imagem Le_Imagem(const Objeto_Cartao& o) {
    return {Le_Caixa(o), o.Foto_Num};
}

void Grava(Objeto_Cartao& o, const Vista_Imagem& v) {
    Grava(o, v.Caixa);
    o.Foto_Num = v.Foto_Num;
}

Vista_Reta Le_Reta(const Objeto_Cartao& o) {
    // The end is the start plus the stored offsets, so negative Largura or Altura put the end
    // above or to the left.
    return {QPoint(o.X, o.Y), QPoint(o.X + o.Largura, o.Y + o.Altura), o.Espessura,
            static_cast<uint32_t>(o.Cor_Linha)};
}

void Grava(Objeto_Cartao& o, const Vista_Reta& v) {
    o.X = Para_16(v.Inicio.x());
    o.Y = Para_16(v.Inicio.y());
    // The offset is taken from the stored, possibly clamped, X. For example, Inicio (10,20) and
    // Fim (5,60) store Largura -5 and Altura 40.
    o.Largura = Para_16(v.Fim.x() - o.X);
    o.Altura = Para_16(v.Fim.y() - o.Y);
    o.Espessura = v.Espessura;
    o.Cor_Linha = static_cast<int32_t>(v.Cor);
}

Vista_Forma Le_Forma(const Objeto_Cartao& o) {
    return {Le_Caixa(o), o.Forma, o.Tipo_Moldura, o.Espessura, static_cast<uint32_t>(o.Cor_Linha)};
}

void Grava(Objeto_Cartao& o, const Vista_Forma& v) {
    Grava(o, v.Caixa);
    o.Forma = v.Forma;
    o.Tipo_Moldura = v.Tipo_Moldura;
    o.Espessura = v.Espessura;
    o.Cor_Linha = static_cast<int32_t>(v.Cor);
}

}  // namespace vestrel
