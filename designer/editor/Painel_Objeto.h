#pragma once
// The designer's object panel ("Propriedades do Objeto"): it shows one object of the card (its
// kind, its place and the frame of its kind, with the barcode panel over the field frame) and
// reports what the user changes in it. It never writes a card: every edit goes out as a change
// to apply to the object shown (Editou), and the designer writes it into its card, redraws and
// marks the card changed. The photo and picture buttons only ask the designer (their signals).
//
// Showing an object runs no handler and reports nothing. The lists answer the user's choice
// (`activated`), also the choice of the entry already shown.

#include "designer/model/Objeto_Cartao.h"
#include "designer/model/Vistas_Objeto.h"

#include <QFrame>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace vestrel {

class Painel_Objeto : public QFrame {
    Q_OBJECT
public:
    // What the designer does after writing an edit into its card.
    enum class Efeito {
        Marca,      // marks the card changed
        Redesenha,  // redraws the object and marks the card changed
        Caixa,      // the box changed too: the contour and the size boxes follow, then Redesenha
    };
    // A change to the object; false when it changed nothing (nothing is written nor marked).
    using Mudanca = std::function<bool(Objeto_Cartao&)>;

    // `campos`: the field list (positions 0 to 39) the field frame offers.
    explicit Painel_Objeto(const QStringList& campos, QWidget* pai = nullptr);

    // Shows object `o`: its kind, its place and the frame of its kind, without reporting.
    void Mostra(const Objeto_Cartao& o);
    // Shows no object: no frame, "Nenhum objeto", the place boxes empty.
    void Limpa();
    // Hides the frames and forgets the object shown (it is no longer the selected one).
    void Esconde_Quadros();
    // The object shown was deleted: the panel stays as it is and reports nothing more.
    void Esquece() { objeto_.reset(); }

    // The place boxes: the left and top of a box (a line's start), its width and height.
    void Mostra_Posicao(int x, int y);
    void Mostra_Tamanho(int largura, int altura);
    // The refresh of a picture out in the image editor shows beside its object only.
    void Mostra_Atualizar_Imagem(bool mostrar);
    // The title font of a field as the title sample shows it (a new CAMPO takes it).
    Fonte_Objeto Fonte_Titulo() const;

    // The colour scheme: the samples and banner that keep their own colours, the value boxes
    // put back in black, the banner's style.
    QList<QWidget*> Cores_Proprias() const;
    void Valores_em_Preto(bool tudo);
    void Define_Estilo_Titulo(const QString& estilo);

signals:
    // The user changed the object shown (of kind `tipo`).
    void Editou(int16_t tipo, const Painel_Objeto::Mudanca& mudanca, Painel_Objeto::Efeito efeito);
    // The test number of the barcode panel changed (shown only, never stored).
    void Numero_Teste_Mudou(const QString& numero);
    // The photo and picture buttons.
    void Foto_Atual_Teste();
    void Foto_Arquivo_Teste();
    void Foto_Ficticia();
    void Editar_Imagem();
    void Atualizar_Imagem();

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void Monta();
    void Monta_Texto(QWidget* conteudo);
    void Monta_Campo(QWidget* conteudo);
    void Monta_Imagens(QWidget* conteudo, QVBoxLayout* coluna);
    void Monta_Barras(QWidget* conteudo);
    void Preenche_Listas(const QStringList& campos);
    void Liga();
    void Liga_Barras();

    // Reports a change to the object shown when it is of one of the kinds (and applies it to the
    // panel's copy); false when it is not.
    bool Edita(std::initializer_list<int16_t> tipos, const Mudanca& mudanca, Efeito efeito);
    bool Mostrando(std::initializer_list<int16_t> tipos) const;

    void Mostra_Amostra_Fonte(QLabel* amostra, const Fonte_Objeto& fonte);
    void Mostra_Espessura(int16_t espessura);
    void Arruma_Quadro_Texto(int funcao);
    void Preenche_Digitos(int16_t tipo);
    void Carrega_Padroes_Barras(int16_t tipo);
    void Largura_Barra_Mudou(QLineEdit* caixa);
    void Muda_Numero_Foto(int passo);

    // The handlers of the editing controls.
    void cmbCodBarra_Click();
    void cmbDigitos_Click();
    void cmbFuncao_Click();
    void cmbOrientacao_Click(int indice);
    void cmbForma_Click();
    void cmbMoldura_Click(int indice);
    void Seta_Espessura(int indice, bool subir);
    void cmdFonte_Click(int indice);
    void cmdCor_Click(int indice);
    void cmdCorBarra_Click();
    void cmdCorEspaco_Click();
    void cmdCodBarrasProp_Click();

    std::optional<Objeto_Cartao> objeto_;  // the object shown, as the panel last left it
    std::array<int16_t, 3> espessuras_{1, 1, 1};

    QLabel* lblTituloObjeto = nullptr;
    QGroupBox* fraObjeto = nullptr;
    QComboBox* cmbObjeto = nullptr;
    std::array<QLineEdit*, 4> txtX{};
    QGroupBox* fraFoto = nullptr;
    QLabel* lblFotoNum = nullptr;
    QPushButton* cmdFotoAtualTeste = nullptr;
    QPushButton* cmdFotoRealTeste = nullptr;
    QPushButton* cmdFotoTeste = nullptr;
    QPushButton* cmdFotoAnt = nullptr;
    QPushButton* cmdFotoProx = nullptr;
    QGroupBox* fraPropriedadeImagem = nullptr;
    QPushButton* cmdEditarImagem = nullptr;
    QPushButton* cmdAtualizarImagem = nullptr;
    QGroupBox* fraTexto = nullptr;
    QComboBox* cmbFuncao = nullptr;
    QLineEdit* txtTexto = nullptr;
    QLineEdit* txtTextoDe = nullptr;
    QLineEdit* txtTextoAte = nullptr;
    QLineEdit* txtTextoDigitos = nullptr;
    QLabel* lblTextoFixo = nullptr;
    QLabel* lblTextoDe = nullptr;
    QLabel* lblTextoAte = nullptr;
    QLabel* lblTextoDigito = nullptr;
    QCheckBox* chkZerosEsquerda = nullptr;
    QCheckBox* chkRepetir = nullptr;
    QCheckBox* chkFundoTransparente2 = nullptr;
    QGroupBox* fraCampo = nullptr;
    QComboBox* cmbCampos = nullptr;
    QLineEdit* txtTitulo = nullptr;
    QCheckBox* chkCentralizar = nullptr;
    QCheckBox* chkDimiFonte = nullptr;
    QCheckBox* chkFundoTransparente = nullptr;
    QComboBox* cmbCodBarra = nullptr;
    QPushButton* cmdCodBarrasProp = nullptr;
    QGroupBox* fraCodBarr1 = nullptr;
    QLabel* lblCorBarra = nullptr;
    QLabel* lblCorEspaco = nullptr;
    QComboBox* cmbDigitos = nullptr;
    QLineEdit* txtNumTeste = nullptr;
    QLineEdit* txtFina = nullptr;
    QLineEdit* txtBarras = nullptr;
    QLineEdit* txtEspFina = nullptr;
    QLineEdit* txtEspGross = nullptr;
    QComboBox* cmbTipoDigito = nullptr;
    QLabel* lblEspacosGrossos = nullptr;
    QPushButton* cmdCorBarra = nullptr;
    QPushButton* cmdCorEspaco = nullptr;
    QPushButton* cmdCodBarrasPropFechar = nullptr;
    std::array<QPushButton*, 3> cmdFonte{};
    std::array<QPushButton*, 6> cmdCor{};
    QToolButton* cmdSetaUp3 = nullptr;
    QToolButton* cmdSetaDown3 = nullptr;
    QToolButton* cmdSetaUp4 = nullptr;
    QToolButton* cmdSetaDown4 = nullptr;
    QToolButton* cmdSetaUp5 = nullptr;
    QToolButton* cmdSetaDown5 = nullptr;
    QGroupBox* fraForma = nullptr;
    QComboBox* cmbForma = nullptr;
    std::array<QComboBox*, 2> cmbMoldura{};
    std::array<QComboBox*, 2> cmbOrientacao{};
    std::array<QLabel*, 3> lblFonte{};
    std::array<QLabel*, 3> lblCor{};
    std::array<QLabel*, 3> lblGrossura{};
};

}  // namespace vestrel
