/*
 * Drives the main window's photo panel. Liga routes each button to its handler inside the window's
 * protected execution. Imagem_pic2 is the shared state: Mostra_Foto, a file pick or a webcam
 * capture fills it, and Encaixa_Foto fits it into the small (137 x 161) or large (378 x 440) box
 * that Tag_FotoTam selects. Photo files are written only inside Janela_Fotos::Escreve_Fotos, after
 * Caminho_Foto_a_Gravar has saved a new person so that the file takes her number. Captura makes
 * the webcam object on first use, and ezVidCap1 shows it inside its frame picMolduraCaptura.
 */
#include "register/Fotos_Entrada.h"

#include "core/Configuracao.h"
#include "core/Fotos_Pessoa.h"
#include "core/Globais.h"
#include "core/Imagens.h"
#include "core/Pastas.h"
#include "core/Pessoa.h"
#include "core/ProcedimentosTexto.h"
#include "core/Servicos.h"
#include "register/PainelMovel.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <limits>

namespace vestrel {
namespace {

// These are the values of Tag_FotoTam and also the caption of cmdFotoTam. Tam_Grande is held while
// the small box is shown, so the button offers the large one; Tam_Pequena is held while the large
// box is shown.
const QString Tam_Grande = QStringLiteral("&Grande");
const QString Tam_Pequena = QStringLiteral("&G Pequena");

// The hourglass for the length of a command.
class Ampulheta {
public:
    // Sets the wait cursor for this object's lifetime and restores it in the destructor, so every
    // exit from a command, by return or by exception, gives the cursor back. Copies are deleted so
    // each set is undone exactly once.
    Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QApplication::restoreOverrideCursor(); }
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;
};

}  // namespace

// ---------------------------------------------------------------------------------------
// Wiring

Fotos_Entrada::Fotos_Entrada(Janela_Fotos& janela, const Controles_Fotos& controles)
    : janela_(janela), c_(controles) {}

Fotos_Entrada::~Fotos_Entrada() = default;

// Each button's clicked signal runs its handler through Executa_Protegido, so an error from a
// handler is reported instead of ending the program. c_.area is the connection's context object,
// so the connections end when that widget is destroyed.
void Fotos_Entrada::Liga() {
    const auto liga = [this](QPushButton* b, void (Fotos_Entrada::*metodo)()) {
        QObject::connect(b, &QAbstractButton::clicked, c_.area, [this, metodo] {
            janela_.Executa_Protegido([this, metodo] { (this->*metodo)(); });
        });
    };
    liga(c_.cmdFotoAnt, &Fotos_Entrada::cmdFotoAnt_Click);
    liga(c_.cmdFotoProx, &Fotos_Entrada::cmdFotoProx_Click);
    liga(c_.cmdFotoTam, &Fotos_Entrada::cmdFotoTam_Click);
    liga(c_.cmdFotoPeq, &Fotos_Entrada::cmdFotoPeq_Click);
    liga(c_.cmdFotoExcluirPeq, &Fotos_Entrada::cmdFotoExcluirPeq_Click);
    liga(c_.cmdEditarFoto, &Fotos_Entrada::cmdEditarFoto_Click);
    liga(c_.cmdFotoJanela, &Fotos_Entrada::cmdFotoJanela_Click);
    liga(c_.cmdFotoFonte, &Fotos_Entrada::cmdFotoFonte_Click);
    liga(c_.cmdFotoCapturar, &Fotos_Entrada::cmdFotoCapturar_Click);
}

// Stops the preview only of a capture already made; unlike Captura(), it never creates one.
void Fotos_Entrada::Para_Previa() {
    if (captura_)
        captura_->Previa(false);
}

// The first call creates the capture with ezVidCap1 as its display; later calls return that same
// object, which lives as long as Fotos_Entrada.
Captura_Video& Fotos_Entrada::Captura() {
    if (!captura_)
        captura_ = Cria_Captura(c_.ezVidCap1);
    return *captura_;
}

QString Fotos_Entrada::Caminho_Foto_Atual() const {
    // The path is empty while no person is shown or Pasta_Fotos is empty, so callers that test for
    // emptiness read and write nothing then.
    const std::optional<int> numero = janela_.Numero_Atual();
    if (!numero || Pasta_Fotos.isEmpty())
        return {};
    return Caminho_Foto(Pasta_Fotos, *numero, janela_.Foto_Atual());
}

void Fotos_Entrada::Encaixa_Foto_em_Uso() {
    // pic2 is refreshed first, then the box that matches Tag_FotoTam is refitted; Tam_Grande means
    // the small box is in use.
    c_.pic2->setPixmap(Imagem_pic2.isNull() ? QPixmap() : QPixmap::fromImage(Imagem_pic2));
    if (Tag_FotoTam != Tam_Grande)
        Encaixa_Foto(c_.picFotoGrande, 378, 440);
    else
        Encaixa_Foto(c_.picFoto, 137, 161);
}

// ---------------------------------------------------------------------------------------
// Previous, next, size

void Fotos_Entrada::cmdFotoAnt_Click() {
    const int n = janela_.Foto_Atual();
    // Photo numbers start at 1, so on photo 1 the button does nothing.
    if (n <= 1)
        return;
    janela_.Define_Foto(n - 1);
    Mostra_Foto(n - 1);
}

void Fotos_Entrada::cmdFotoProx_Click() {
    const int n = janela_.Foto_Atual();
    // For example, at photo 32767 the click is ignored.
    if (n >= std::numeric_limits<int16_t>::max())
        return;  // the photo number is a 16-bit number
    janela_.Define_Foto(n + 1);
    Mostra_Foto(n + 1);
}

// Switches from the large box (tag Tam_Pequena) to the small one and back. The large box is raised
// over its siblings and fraFotos over it, so the panel's buttons stay reachable.
void Fotos_Entrada::cmdFotoTam_Click() {
    // The picture held in pic2 is fitted anew; the file is not read again.
    if (Tag_FotoTam != Tam_Grande) {
        Tag_FotoTam = Tam_Grande;
        c_.picFoto->show();
        c_.picFotoGrande->hide();
        Encaixa_Foto(c_.picFoto, 137, 161);
    } else {
        Tag_FotoTam = Tam_Pequena;
        c_.picFoto->hide();
        c_.picFotoGrande->show();
        c_.picFotoGrande->raise();
        Encaixa_Foto(c_.picFotoGrande, 378, 440);
        c_.fraFotos->raise();
    }
    c_.cmdFotoTam->setText(Tag_FotoTam);
}

// ---------------------------------------------------------------------------------------
// From a file, delete, open

QString Fotos_Entrada::Caminho_Foto_a_Gravar() {
    // A new person is saved first: the photo file takes the person's number.
    if (!janela_.Grava_Novo())
        return {};  // the save was refused
    return Caminho_Foto_Atual();
}

void Fotos_Entrada::cmdFotoPeq_Click() {
    // Uses the remembered search folder, or the Pasta_Especial folder when none is stored.
    const QString pasta =
        Config().pasta_busca_fotos.isEmpty() ? Pasta_Especial(5) : Config().pasta_busca_fotos;
    const QString escolhido = Svc().AbrirArquivo(
        QString(), pasta, QStringLiteral("Fotos (*.jpg *.bmp *.gif *.JPG *.BMP *.GIF);;Todos (*)"));
    // The file is picked before anything is saved, so cancelling the dialog never saves a new
    // person.
    if (escolhido.isEmpty())
        return;
    // A refused save of a new person stores no photo.
    const QString caminho = Caminho_Foto_a_Gravar();
    if (caminho.isEmpty())
        return;
    const Configuracao& c = Config();
    // Written only over the photos of the person shown (another program may have deleted her).
    Resultado_Foto r;
    if (!janela_.Escreve_Fotos([&] {
            r = Foto_de_Arquivo(escolhido, caminho,
                                {c.cortar_foto_autocortar, c.cortar_foto_x, c.cortar_foto_y,
                                 c.cortar_foto_larg, c.cortar_foto_alt});
        }))
        return;
    // Mesmo_Arquivo ends with no message and leaves pic2 unchanged.
    if (r.estado == Resultado_Foto::Estado::Mesmo_Arquivo)
        return;
    if (r.estado == Resultado_Foto::Estado::Falhou) {
        MsgBox(r.erro, Icone::Exclamacao);
        return;
    }
    // Only a photo that was written replaces pic2 and is refitted into the box in use; the boxes'
    // visibility stays as it was.
    Imagem_pic2 = r.imagem;
    Encaixa_Foto_em_Uso();
    // When this setting is on, the chosen file's folder becomes the next starting folder, both in
    // memory and in the stored settings.
    if (c.pasta_busca_fotos_lembrar) {
        Config().pasta_busca_fotos = Pasta_do_Arquivo(escolhido);
        Config_Gravar(QStringLiteral("config"), QStringLiteral("pasta_busca_fotos"),
                      Config().pasta_busca_fotos);
    }
}

void Fotos_Entrada::cmdFotoExcluirPeq_Click() {
    // Any answer other than Sim leaves the file alone.
    if (Svc().Mensagem(QStringLiteral("Tem certeza que quer excluir a foto ?"), Botoes::SimNao,
                       Icone::Pergunta, QStringLiteral("   ") + Nome_Programa) != Resposta::Sim)
        return;
    const QString caminho = Caminho_Foto_Atual();
    if (caminho.isEmpty())
        return;
    QString erro;
    bool excluida = false;
    if (!janela_.Escreve_Fotos([&] { excluida = Exclui_Foto(caminho, &erro); }))
        return;
    // A false result with an empty error ends silently; a message appears only when Exclui_Foto
    // gave a reason.
    if (!excluida) {
        if (!erro.isEmpty())
            MsgBox(erro, Icone::Exclamacao);
        return;
    }
    Limpa_Fotos();  // the photo number stays
}

void Fotos_Entrada::cmdEditarFoto_Click() {
    const QString caminho = Caminho_Foto_Atual();
    // Nothing happens without a person, or when the photo file does not exist.
    if (caminho.isEmpty() || !QFileInfo(caminho).isFile())
        return;
    // Opened with the program the desktop associates with the file; shown again, edited,
    // the next time the photo is shown.
    if (!Svc().AbrirComPrograma(QUrl::fromLocalFile(caminho)))
        MsgBox(
            QStringLiteral("Não foi possível abrir a foto com o programa associado a este tipo de arquivo."),
            Icone::Exclamacao);
}

// ---------------------------------------------------------------------------------------
// The webcam

void Fotos_Entrada::Prepara_WebCam() {
    // Each webcam step is skipped while the webcam is switched off in the settings.
    if (!Config().usar_web_cam)
        return;
    // The control sizes itself to the camera's video format.
    const QSize formato = Captura().Tamanho_Formato();
    // An empty format keeps the control at its current size.
    if (!formato.isEmpty())
        c_.ezVidCap1->resize(formato);
    Mostra_Estado_Camera();
    // Tamanho_WebCam records the control's size as "W x H", for example "640 x 480", before the
    // size from the settings is applied below.
    Config().Tamanho_WebCam =
        QStringLiteral("%1 x %2").arg(c_.ezVidCap1->width()).arg(c_.ezVidCap1->height());
    // With web_cam_janela off, the control takes the configured width and height instead of the
    // camera's frame size.
    if (!Config().web_cam_janela)
        c_.ezVidCap1->resize(Config().web_cam_janela_larg, Config().web_cam_janela_alt);
}

void Fotos_Entrada::Mostra_Estado_Camera() {
    // The camera is the window's, whatever register is open and however the loading went.
    c_.ezVidCap1->setText(Captura().Disponivel() ? QString() : QStringLiteral("Nenhuma câmera encontrada"));
}

void Fotos_Entrada::Aplica_WebCam() {
    if (!Config().usar_web_cam)
        return;
    // The control takes the camera's format again only when the whole frame is used; otherwise
    // Ajusta_Tam_JanelaWeb sets the configured size.
    if (Config().web_cam_janela) {
        const QSize formato = Captura().Tamanho_Formato();
        if (!formato.isEmpty())
            c_.ezVidCap1->resize(formato);
    }
    // This is recorded before Ajusta_Tam_JanelaWeb runs, so it holds the size the control has at
    // this point.
    Config().Tamanho_WebCam =
        QStringLiteral("%1 x %2").arg(c_.ezVidCap1->width()).arg(c_.ezVidCap1->height());
    Ajusta_Tam_JanelaWeb();
}

void Fotos_Entrada::Ajusta_Tam_JanelaWeb() {
    if (!Config().usar_web_cam)
        return;
    if (!Config().web_cam_janela)
        c_.ezVidCap1->resize(Config().web_cam_janela_larg, Config().web_cam_janela_alt);
    // The control sits 2 pixels in from the frame's corner and the frame is 4 pixels larger,
    // giving a 2-pixel border on each side: a 320 x 240 control gets a 324 x 244 frame.
    c_.ezVidCap1->move(2, 2);
    c_.picMolduraCaptura->resize(c_.ezVidCap1->width() + 4, c_.ezVidCap1->height() + 4);
    Ajusta_Posicao_JanelaWeb();
}

// Example of the centring: an 800 x 600 area and a 324 x 244 frame give the position (238, 178).
void Fotos_Entrada::Ajusta_Posicao_JanelaWeb() {
    // A 137 x 161 window, the size of the small photo box, is placed exactly where picFoto is.
    if (Config().web_cam_janela_alt == 161 && Config().web_cam_janela_larg == 137) {
        c_.picMolduraCaptura->move(c_.picFoto->pos());
        return;
    }
    // Centred in the client area; the halving drops the fraction.
    c_.picMolduraCaptura->move((c_.area->width() - c_.picMolduraCaptura->width()) / 2,
                               (c_.area->height() - c_.picMolduraCaptura->height()) / 2);
}

void Fotos_Entrada::cmdFotoJanela_Click() {
    if (!Config().usar_web_cam)
        return;
    // janelaCaptura_ flips on each click; the frame, the control, the preview and the two camera
    // buttons all follow it.
    const bool abrir = !janelaCaptura_;
    janelaCaptura_ = abrir;
    c_.picMolduraCaptura->setVisible(abrir);
    c_.ezVidCap1->setVisible(abrir);
    if (abrir)
        Mostra_Estado_Camera();
    // The preview runs only while the window is open; on first use this call also creates the
    // capture object.
    Captura().Previa(abrir);
    // Without a camera the window says so ("Nenhuma câmera encontrada") and offers nothing to do.
    const bool comCamera = abrir && Captura().Disponivel();
    c_.cmdFotoCapturar->setEnabled(comCamera);
    c_.cmdFotoFonte->setEnabled(comCamera);
    // The frame is raised over the photo boxes, then fraFotos is raised over the frame so the
    // panel's buttons stay clickable.
    c_.picMolduraCaptura->raise();
    c_.fraFotos->raise();
}

void Fotos_Entrada::cmdFotoFonte_Click() {
    if (!Config().usar_web_cam || !Captura().Disponivel())
        return;
    // Opens the camera's own source dialog when the capture offers one; otherwise only a message
    // is shown.
    if (Captura().Dialogo_Fonte_Disponivel()) {
        Captura().Dialogo_Fonte();
        return;
    }
    MsgBox(QStringLiteral("O ajuste de brilho, contraste e cor da câmera não está disponível neste programa; "
                          "use o programa de configuração da câmera do sistema."),
           Icone::Informacao);
}

void Fotos_Entrada::cmdFotoCapturar_Click() {
    if (!Config().usar_web_cam)
        return;
    // The wait cursor stays for the whole capture and is restored on every return.
    Ampulheta ampulheta;
    // No frame (no camera, or none yet): the capture window stays open, nothing is said.
    const QImage quadro = Captura().Quadro();
    if (quadro.isNull())
        return;
    // The frame stays on the clipboard, as the capture always left it.
    QApplication::clipboard()->setImage(quadro);
    // A refused save of a new person leaves the capture window open and writes nothing.
    const QString caminho = Caminho_Foto_a_Gravar();
    if (caminho.isEmpty())
        return;
    Resultado_Foto r;
    // Foto_da_WebCam receives a temporary file in Pasta_Dados, the whole-frame setting and the
    // configured size, along with the target path.
    if (!janela_.Escreve_Fotos([&] {
            r = Foto_da_WebCam(quadro, Pasta_Dados + QStringLiteral("capt_temp.bmp"), caminho,
                               Config().web_cam_janela,
                               QSize(Config().web_cam_janela_larg, Config().web_cam_janela_alt));
        })) {
        if (janelaCaptura_)
            cmdFotoJanela_Click();  // closes the capture window: nothing was taken
        return;
    }
    // Any result other than Gravada closes the window and reports r.erro; only Gravada reloads
    // pic2.
    if (r.estado != Resultado_Foto::Estado::Gravada) {
        cmdFotoJanela_Click();  // closes the capture window
        MsgBox(r.erro, Icone::Exclamacao);
        return;
    }
    Imagem_pic2 = r.imagem;
    Encaixa_Foto_em_Uso();
    cmdFotoJanela_Click();  // closes the capture window
}

// ---------------------------------------------------------------------------------------
// Photo display

void Fotos_Entrada::Encaixa_Foto(PainelMovel* caixa, int largura, int altura) {
    // The box takes the requested size and is emptied first, so with no picture in pic2 it stays
    // blank at that size.
    caixa->resize(largura, altura);
    caixa->DefinirImagem(QImage());
    if (Imagem_pic2.isNull())
        return;
    QSize alvo(largura, altura);
    // Encaixa_Imagem fits pic2 into alvo following the imagem_prop setting, and the box then takes
    // alvo.
    const QImage imagem = Encaixa_Imagem(Imagem_pic2, alvo, Config().imagem_prop);
    caixa->resize(alvo);
    caixa->DefinirImagem(imagem);
}

void Fotos_Entrada::Mostra_Foto(int numero) {
    // Only modes 1, 2 and 4 show photos; any other mode hides both boxes and disables the panel.
    const int modo = Config().foto_peq_grande;
    if (modo != 1 && modo != 2 && modo != 4) {
        c_.picFotoGrande->hide();
        c_.picFoto->hide();
        c_.fraFotos->setEnabled(false);
        return;
    }
    if (!Config().readonly)
        c_.cmdFotoPeq->setEnabled(true);
    // Without a shown person, the path is built with person number 0.
    const QString caminho = Caminho_Foto(Pasta_Fotos, janela_.Numero_Atual().value_or(0), numero);
    const bool existe = QFileInfo(caminho).isFile();
    // pic2 is reloaded on every call; a missing file leaves it empty.
    Imagem_pic2 = existe ? Le_Foto(caminho) : QImage();
    c_.pic2->setPixmap(Imagem_pic2.isNull() ? QPixmap() : QPixmap::fromImage(Imagem_pic2));

    bool pequena;
    // Mode 1 always uses the small box and mode 2 always the large one. Mode 4 keeps the size the
    // current tag names; in mode 4 with any other tag, only pic2 is updated.
    if (modo == 1 || (modo == 4 && Tag_FotoTam == QLatin1String("&Grande")))
        pequena = true;
    else if (modo == 2 || (modo == 4 && Tag_FotoTam == QLatin1String("&G Pequena")))
        pequena = false;
    else
        return;
    Tag_FotoTam = pequena ? QStringLiteral("&Grande") : QStringLiteral("&G Pequena");
    c_.cmdFotoTam->setText(Tag_FotoTam);
    PainelMovel* caixa = pequena ? c_.picFoto : c_.picFotoGrande;
    PainelMovel* outra = pequena ? c_.picFotoGrande : c_.picFoto;
    // A missing file empties the box without resizing it.
    if (existe)
        Encaixa_Foto(caixa, pequena ? 137 : 378, pequena ? 161 : 440);
    else
        caixa->DefinirImagem(QImage());
    caixa->show();
    outra->hide();
    if (!pequena)
        c_.fraFotos->raise();
}

void Fotos_Entrada::Limpa_Fotos() {
    // Tag_FotoTam and the boxes' visibility are left unchanged.
    Imagem_pic2 = QImage();
    c_.pic2->clear();
    c_.picFoto->DefinirImagem(QImage());
    c_.picFotoGrande->DefinirImagem(QImage());
}

}  // namespace vestrel
