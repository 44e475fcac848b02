#pragma once
// The designer's card panel ("Propriedades do Cartão"): it shows the card being edited (its file
// name, paper model, size, the side being edited and the three print flags) and reports the
// user's commands on it. It keeps nothing of the card: the designer changes its card and shows
// the result here.

#include <QFrame>
#include <array>
#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vestrel {

class Painel_Cartao : public QFrame {
    Q_OBJECT
public:
    // The print flags in the order of their boxes.
    enum Opcao { Verso_ao_lado = 0, Duplex = 1, Nao_Imprimir_Fundo = 2 };

    explicit Painel_Cartao(QWidget* pai = nullptr);

    void Mostra_Nome(const QString& caminho);
    void Mostra_Modelo(const QString& caminho);
    void Mostra_Tamanho(float largura, float altura);
    // The side button leads to the other side, coloured after the side being edited.
    void Mostra_Lado(bool frente);
    void Mostra_Opcoes(int versoAoLado, int duplex, int naoImprimirFundo);
    // The refresh of a background out in the image editor.
    void Mostra_Atualizar_Fundo(bool mostrar);
    // The panel and its commands, enabled while a card is open.
    void Habilita(bool b);
    // The focus on the paper model (after its warning).
    void Foca_Modelo();

    // The colour scheme: the banner that keeps its own colours, the name in black, the
    // banner's style.
    QWidget* Titulo() const;
    void Nome_em_Preto();
    void Define_Estilo_Titulo(const QString& estilo);

signals:
    void Escolher_Modelo();
    void Editar_Modelo();
    void Mudar_Tamanho();
    void Editar_Fundo();
    void Atualizar_Fundo();
    void Excluir_Fundo();
    void Trocar_Lado();
    // The user checked or cleared one of the print flags.
    void Opcao_Marcada(int opcao, bool marcada);

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    std::array<QCheckBox*, 3> Opcoes() const { return {chkVerso_ao_lado, chkDuplex, chkNaoImagemFundo}; }

    QLabel* lblTituloCartao = nullptr;
    QLabel* lblNomeCartao = nullptr;
    QLineEdit* txtModeloPapel = nullptr;
    QPushButton* cmdModeloPapel = nullptr;
    QPushButton* cmdModeloPapelEditar = nullptr;
    QPushButton* cmdMudar = nullptr;
    std::array<QLineEdit*, 2> txtTamanho{};  // txtX_4 and txtX_5
    QPushButton* cmdEditar = nullptr;
    QPushButton* cmdEditarAtualizar = nullptr;
    QPushButton* cmdExcluirFundo = nullptr;
    QPushButton* cmdVerso = nullptr;
    QCheckBox* chkVerso_ao_lado = nullptr;
    QCheckBox* chkDuplex = nullptr;
    QCheckBox* chkNaoImagemFundo = nullptr;
};

}  // namespace vestrel
