#pragma once
// The card loaded in the designer as the print engine draws it: the card model of the side
// (with the back appended for a run that prints both sides) drawn by the card renderer.

#include "designer/model/Arquivo_Cartao.h"
#include "designer/model/Objeto_Cartao.h"
#include "designer/print/Interfaces_Impressao.h"
#include "designer/print/Motor_Impressao.h"
#include "designer/render/Renderizador_Cartao.h"

namespace vestrel {

class Cartao_Renderizado final : public Cartao_Impressao {
public:
    // `eventos` lets the designer hide the controls of the appended back (may be null).
    Cartao_Renderizado(Cartao& cartao, Renderizador_Cartao& renderizador,
                       Eventos_Leitura_Cartao* eventos = nullptr)
        : cartao_(cartao), renderizador_(renderizador), eventos_(eventos) {}

    void Carrega_conteudo_Verso() override;
    void DesCarrega_conteudo_Verso() override;
    QSizeF Tamanho_Desenho(bool verso) const override;
    bool Sem_Fundo(bool verso) const override {
        return (verso ? cartao_.Verso.Nao_Imprimir_Fundo : cartao_.Nao_Imprimir_Fundo) != 0;
    }
    void Inicio_Execucao() override {
        renderizador_.Inicio_Execucao();
        camposProntos_[0] = camposProntos_[1] = false;
    }
    void Fim_Execucao() override { renderizador_.Fim_Execucao(); }
    bool Desenha_Lado(QImage& cartao, bool verso, bool semFundo, double escalaX, double escalaY,
                      const Registro& pessoa, const std::function<bool()>& antesDoObjeto) override;
    bool Desenha_Lado_Sobre_Fundo(QImage& cartao, bool verso, const QImage& fundo, double escalaX,
                                  double escalaY, const Registro& pessoa,
                                  const std::function<bool()>& antesDoObjeto) override;
    bool Desenha_Fundo(QImage& cartao, bool verso, bool semFundo) override;
    void Usa_Camadas(Camadas_Cartao* camadas) override { renderizador_.Camadas = camadas; }
    std::unique_ptr<Trabalhador_Cartao> Novo_Trabalhador() override;
    Dados_Lado Prepara_Lado(bool verso, double escalaX, double escalaY, const Registro& pessoa) override;

private:
    QStringList camposLidos_[2];  // of each side, taken at the first card of a run
    bool camposProntos_[2] = {false, false};
    Cartao& cartao_;
    Renderizador_Cartao& renderizador_;
    Eventos_Leitura_Cartao* eventos_;
};

// Copies the card's print flags, its paper model and the side loaded into the parameters of a
// run (the run builder does; copies, start cell and people are the caller's).
inline void Copia_Opcoes_Do_Cartao(const Cartao& cartao, Parametros_Impressao& parametros) {
    parametros.Verso_ao_lado = cartao.Verso_ao_lado != 0;
    parametros.Duplex = cartao.Duplex != 0;
    parametros.Modelo_Papel = cartao.Modelo_Papel;
    parametros.Verso_Carregado = !cartao.Editando_Frente();
}

}  // namespace vestrel
