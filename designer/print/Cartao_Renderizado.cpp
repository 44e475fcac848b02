/*
 * Adapts the designer's card and its shared renderer to the print engine's card interface. The
 * single-thread drawing methods set the renderer's scales for one call and put them back to 1.0
 * afterwards, so the shared renderer is left unscaled for the designer. Workers for parallel
 * drawing each take their own copy of the renderer (Copia_Para_Trabalho). They draw from a
 * Dados_Lado that Prepara_Lado builds beforehand on the run's thread, holding only the person's
 * fields that side reads and the side's numbered texts.
 */
#include "designer/print/Cartao_Renderizado.h"

#include "designer/render/Registro.h"

#include <utility>

namespace vestrel {

void Cartao_Renderizado::Carrega_conteudo_Verso() {
    // A back that cannot be read leaves the range empty: its cells stay blank.
    vestrel::Carrega_conteudo_Verso(cartao_, eventos_);
}

void Cartao_Renderizado::DesCarrega_conteudo_Verso() {
    vestrel::DesCarrega_conteudo_Verso(cartao_);
}

// The back's own size is used only when a back is appended and both of its dimensions are
// positive; otherwise the front's size serves for either side.
QSizeF Cartao_Renderizado::Tamanho_Desenho(bool verso) const {
    if (verso && cartao_.Verso.Anexado && cartao_.Verso.Largura_Cartao > 0 && cartao_.Verso.Altura_Cartao > 0)
        return {cartao_.Verso.Largura_Cartao, cartao_.Verso.Altura_Cartao};
    return {cartao_.Largura_Cartao, cartao_.Altura_Cartao};
}

bool Cartao_Renderizado::Desenha_Lado(QImage& cartao, bool verso, bool semFundo, double escalaX,
                                      double escalaY, const Registro& pessoa,
                                      const std::function<bool()>& antesDoObjeto) {
    // The scales hold only for this call: they are reset to 1.0 once the renderer returns, and its
    // completion flag is passed on.
    renderizador_.Escala_X = escalaX;
    renderizador_.Escala_Y = escalaY;
    const bool completo = renderizador_.Desenha_Lado(cartao, cartao_, verso, semFundo, pessoa, antesDoObjeto);
    renderizador_.Escala_X = 1.0;
    renderizador_.Escala_Y = 1.0;
    return completo;
}

bool Cartao_Renderizado::Desenha_Lado_Sobre_Fundo(QImage& cartao, bool verso, const QImage& fundo,
                                                  double escalaX, double escalaY, const Registro& pessoa,
                                                  const std::function<bool()>& antesDoObjeto) {
    renderizador_.Escala_X = escalaX;
    renderizador_.Escala_Y = escalaY;
    const bool completo =
        renderizador_.Desenha_Lado_Sobre_Fundo(cartao, cartao_, verso, fundo, pessoa, antesDoObjeto);
    renderizador_.Escala_X = 1.0;
    renderizador_.Escala_Y = 1.0;
    return completo;
}

bool Cartao_Renderizado::Desenha_Fundo(QImage& cartao, bool verso, bool semFundo) {
    // The renderer draws the background first and asks before each object: stopping at the
    // first object leaves the background alone. No field of the person is read.
    const Registro_Mapa ninguem;
    // The layers attached with Usa_Camadas are detached so that they are not handed to this
    // background-only drawing, then restored; the drawing's own result is ignored and true is
    // always returned.
    Camadas_Cartao* const camadas = std::exchange(renderizador_.Camadas, nullptr);
    renderizador_.Desenha_Lado(cartao, cartao_, verso, semFundo, ninguem, [] { return false; });
    renderizador_.Camadas = camadas;
    return true;
}

namespace {

class Trabalhador_Renderizado final : public Trabalhador_Cartao {
public:
    Trabalhador_Renderizado(const Cartao& cartao, Renderizador_Cartao renderizador)
        : cartao_(cartao), renderizador_(std::move(renderizador)) {}
    void Desenha_Lado(QImage& cartao, const Dados_Lado& dados, bool semFundo, double escalaX,
                      double escalaY) override {
        // Scales are set before every card and never reset, since this renderer copy is a member
        // of the worker and no other drawing shares it.
        renderizador_.Escala_X = escalaX;
        renderizador_.Escala_Y = escalaY;
        // The texts numbered on the run's thread by Prepara_Lado are handed to the copy before it
        // draws the side.
        renderizador_.Usa_Textos(dados.Textos);
        renderizador_.Desenha_Lado(cartao, cartao_, dados.Verso, semFundo, dados.Pessoa);
    }
    void Desenha_Sobre_Fundo(QImage& cartao, const Dados_Lado& dados, const QImage& fundo, double escalaX,
                             double escalaY) override {
        renderizador_.Escala_X = escalaX;
        renderizador_.Escala_Y = escalaY;
        renderizador_.Usa_Textos(dados.Textos);
        renderizador_.Desenha_Lado_Sobre_Fundo(cartao, cartao_, dados.Verso, fundo, dados.Pessoa);
    }

private:
    const Cartao& cartao_;
    Renderizador_Cartao renderizador_;
};

}  // namespace

std::unique_ptr<Trabalhador_Cartao> Cartao_Renderizado::Novo_Trabalhador() {
    return std::make_unique<Trabalhador_Renderizado>(cartao_, renderizador_.Copia_Para_Trabalho());
}

Dados_Lado Cartao_Renderizado::Prepara_Lado(bool verso, double escalaX, double escalaY,
                                            const Registro& pessoa) {
    Dados_Lado d;
    d.Verso = verso;
    const int lado = verso ? 1 : 0;
    // The fields a side reads are asked of the renderer only once per run; Inicio_Execucao clears
    // camposProntos_ so that the next run asks again.
    if (!camposProntos_[lado]) {
        camposLidos_[lado] = renderizador_.Campos_Lidos(cartao_, verso);
        camposProntos_[lado] = true;
    }
    // Only those fields are copied from the person, so the side's data carries no others to the
    // worker.
    for (const QString& nome : std::as_const(camposLidos_[lado]))
        d.Pessoa.Define(nome, pessoa.Campo(nome));
    // The scales are set only while the numbered texts are taken, then put back to 1.0.
    renderizador_.Escala_X = escalaX;
    renderizador_.Escala_Y = escalaY;
    d.Textos = renderizador_.Textos_Numerados(cartao_, verso);
    renderizador_.Escala_X = 1.0;
    renderizador_.Escala_Y = 1.0;
    return d;
}

}  // namespace vestrel
