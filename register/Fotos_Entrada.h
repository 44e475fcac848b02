#pragma once
// The main window's photo panel and photo boxes: previous and next photo, the size switch, a
// photo from a file, deleting and opening a photo, and the webcam (capture window, source,
// capture). The file rules live in core/Fotos_Pessoa.h; the camera is reached through
// core/Captura_Video.h. The window is reached through Janela_Fotos only.

#include "core/Captura_Video.h"

#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace vestrel {

class PainelMovel;

// What the photos use of the main window.
class Janela_Fotos {
public:
    virtual ~Janela_Fotos() = default;
    // Number of the person shown; none while no person is shown or a new one is typed.
    virtual std::optional<int> Numero_Atual() const = 0;
    // Number (1 upwards) of the photo on display, and its change.
    virtual int Foto_Atual() const = 0;
    virtual void Define_Foto(int foto) = 0;
    // A new person is saved before a photo is written; false when that save was refused.
    virtual bool Grava_Novo() = 0;
    // Runs `escrita` (a change of the shown person's photo files) while her stored row is still
    // the one shown, the register's write lock held meanwhile; false, with nothing run, when
    // another program deleted or changed her (the window has said so).
    virtual bool Escreve_Fotos(const std::function<void()>& escrita) = 0;
    // Runs a command, reporting any error instead of letting it end the program.
    virtual void Executa_Protegido(const std::function<void()>& acao) = 0;
};

// The photo controls, made and laid out by the main window (children of it).
struct Controles_Fotos {
    QWidget* area;  // the client area the capture window is centred in
    PainelMovel* fraFotos;
    QPushButton* cmdFotoPeq;
    QPushButton* cmdEditarFoto;
    QPushButton* cmdFotoExcluirPeq;
    QPushButton* cmdFotoTam;
    QPushButton* cmdFotoJanela;
    QPushButton* cmdFotoCapturar;
    QPushButton* cmdFotoFonte;
    QPushButton* cmdFotoAnt;
    QPushButton* cmdFotoProx;
    PainelMovel* picFoto;
    PainelMovel* picFotoGrande;
    QLabel* pic2;  // work box: the full picture last loaded (hidden)
    QFrame* picMolduraCaptura;
    QLabel* ezVidCap1;
};

class Fotos_Entrada {
public:
    Fotos_Entrada(Janela_Fotos& janela, const Controles_Fotos& controles);
    ~Fotos_Entrada();
    Fotos_Entrada(const Fotos_Entrada&) = delete;
    Fotos_Entrada& operator=(const Fotos_Entrada&) = delete;

    // Connects the panel's buttons to their procedures.
    void Liga();

    void cmdFotoAnt_Click();
    void cmdFotoProx_Click();
    void cmdFotoTam_Click();
    void cmdFotoPeq_Click();
    void cmdFotoExcluirPeq_Click();
    void cmdEditarFoto_Click();
    void cmdFotoJanela_Click();
    void cmdFotoFonte_Click();
    void cmdFotoCapturar_Click();

    // Shows photo `numero` of the shown person in the box the size setting picks.
    void Mostra_Foto(int numero);
    // Puts the picture held in pic2 into a photo box at its full size.
    void Encaixa_Foto(PainelMovel* caixa, int largura, int altura);
    // Empties pic2 and both photo boxes (the photo number stays).
    void Limpa_Fotos();
    // Sizes the capture control and its window from the webcam settings and places the window.
    void Ajusta_Tam_JanelaWeb();
    void Ajusta_Posicao_JanelaWeb();
    // The loading's webcam step: the capture control takes the camera's size (Tamanho_WebCam).
    void Prepara_WebCam();
    // After the settings window: the control sizes itself again when the whole frame is used.
    void Aplica_WebCam();
    // The capture control stops showing the camera (nothing is made when none was used).
    void Para_Previa();
    // The webcam in use, made at first use through Cria_Captura (core/Captura_Video.h).
    Captura_Video& Captura();
    // Path of the shown person's photo with the number on display; empty without a person.
    QString Caminho_Foto_Atual() const;

    QString Tag_FotoTam = QStringLiteral("&Grande");  // cmdFotoTam's Tag
    QImage Imagem_pic2;                               // what pic2 holds

private:
    // The capture control says "Nenhuma câmera encontrada" when there is no camera.
    void Mostra_Estado_Camera();
    // Fits the picture held in pic2 into the box in use, leaving the boxes' visibility alone.
    void Encaixa_Foto_em_Uso();
    // Where a new photo of the shown person goes; a new person is saved first. Empty when the
    // save is refused or no person is shown: nothing is to be written then.
    QString Caminho_Foto_a_Gravar();

    Janela_Fotos& janela_;
    Controles_Fotos c_;
    std::unique_ptr<Captura_Video> captura_;
    bool janelaCaptura_ = false;  // the webcam window is open (its button opens and closes it)
};

}  // namespace vestrel
