// The main window's photo panel: previous and next photo, the size switch, a photo from a
// file, deleting and opening a photo, and the webcam (capture window, source, capture). The
// file rules live in core/Fotos_Pessoa.h; the camera is reached through core/Captura_Video.h.

#include "core/Configuracao.h"
#include "core/Fotos_Pessoa.h"
#include "core/Globais.h"
#include "core/Pastas.h"
#include "core/Pessoa.h"
#include "core/ProcedimentosTexto.h"
#include "core/Servicos.h"
#include "register/PainelMovel.h"
#include "register/frmEntrada.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <limits>

namespace vestrel {
namespace {

const QString Tam_Grande = QStringLiteral("&Grande");
const QString Tam_Pequena = QStringLiteral("&G Pequena");

// The hourglass for the length of a command.
class Ampulheta {
public:
    Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QApplication::restoreOverrideCursor(); }
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;
};

}  // namespace

// ---------------------------------------------------------------------------------------
// Wiring

void frmEntrada::Liga_Fotos() {
    const auto liga = [this](QPushButton* b, void (frmEntrada::*metodo)()) {
        QObject::disconnect(b, &QAbstractButton::clicked, this, nullptr);
        connect(b, &QAbstractButton::clicked, this,
                [this, metodo] { Protegido([this, metodo] { (this->*metodo)(); }); });
    };
    liga(cmdFotoAnt, &frmEntrada::cmdFotoAnt_Click);
    liga(cmdFotoProx, &frmEntrada::cmdFotoProx_Click);
    liga(cmdFotoTam, &frmEntrada::cmdFotoTam_Click);
    liga(cmdFotoPeq, &frmEntrada::cmdFotoPeq_Click);
    liga(cmdFotoExcluirPeq, &frmEntrada::cmdFotoExcluirPeq_Click);
    liga(cmdEditarFoto, &frmEntrada::cmdEditarFoto_Click);
    liga(cmdFotoJanela, &frmEntrada::cmdFotoJanela_Click);
    liga(cmdFotoFonte, &frmEntrada::cmdFotoFonte_Click);
    liga(cmdFotoCapturar, &frmEntrada::cmdFotoCapturar_Click);
}

Captura_Video& frmEntrada::Captura() {
    if (!captura_)
        captura_ = Cria_Captura(ezVidCap1);
    return *captura_;
}

QString frmEntrada::Caminho_Foto_Atual() const {
    if (!numeroAtual_ || Pasta_Fotos.isEmpty())
        return {};
    return Caminho_Foto(Pasta_Fotos, *numeroAtual_, Foto_Atual());
}

void frmEntrada::Encaixa_Foto_em_Uso() {
    pic2->setPixmap(Imagem_pic2.isNull() ? QPixmap() : QPixmap::fromImage(Imagem_pic2));
    if (Tag_FotoTam != Tam_Grande)
        Encaixa_Foto(picFotoGrande, 378, 440);
    else
        Encaixa_Foto(picFoto, 137, 161);
}

// ---------------------------------------------------------------------------------------
// Previous, next, size

void frmEntrada::cmdFotoAnt_Click() {
    const int n = Foto_Atual();
    if (n <= 1)
        return;
    Define_Foto(n - 1);
    Mostra_Foto(n - 1);
}

void frmEntrada::cmdFotoProx_Click() {
    const int n = Foto_Atual();
    if (n >= std::numeric_limits<int16_t>::max())
        return;  // the photo number is a 16-bit number
    Define_Foto(n + 1);
    Mostra_Foto(n + 1);
}

void frmEntrada::cmdFotoTam_Click() {
    // The picture held in pic2 is fitted anew; the file is not read again.
    if (Tag_FotoTam != Tam_Grande) {
        Tag_FotoTam = Tam_Grande;
        picFoto->show();
        picFotoGrande->hide();
        Encaixa_Foto(picFoto, 137, 161);
    } else {
        Tag_FotoTam = Tam_Pequena;
        picFoto->hide();
        picFotoGrande->show();
        picFotoGrande->raise();
        Encaixa_Foto(picFotoGrande, 378, 440);
        fraFotos->raise();
    }
    cmdFotoTam->setText(Tag_FotoTam);
}

// ---------------------------------------------------------------------------------------
// From a file, delete, open

QString frmEntrada::Caminho_Foto_a_Gravar() {
    // A new person is saved first: the photo file takes the person's number.
    if (Novo) {
        cmdGravar_Click();
        if (cmdGravar->isEnabled())
            return {};  // the save was refused
    }
    return Caminho_Foto_Atual();
}

void frmEntrada::cmdFotoPeq_Click() {
    const QString pasta =
        Config().pasta_busca_fotos.isEmpty() ? Pasta_Especial(5) : Config().pasta_busca_fotos;
    const QString escolhido = Svc().AbrirArquivo(
        QString(), pasta, QStringLiteral("Fotos (*.jpg *.bmp *.gif *.JPG *.BMP *.GIF);;Todos (*)"));
    if (escolhido.isEmpty())
        return;
    // A refused save of a new person stores no photo.
    const QString caminho = Caminho_Foto_a_Gravar();
    if (caminho.isEmpty())
        return;
    const Configuracao& c = Config();
    const Resultado_Foto r = Foto_de_Arquivo(
        escolhido, caminho,
        {c.cortar_foto_autocortar, c.cortar_foto_x, c.cortar_foto_y, c.cortar_foto_larg, c.cortar_foto_alt});
    if (r.estado == Resultado_Foto::Estado::Mesmo_Arquivo)
        return;
    if (r.estado == Resultado_Foto::Estado::Falhou) {
        MsgBox(r.erro, Icone::Exclamacao);
        return;
    }
    Imagem_pic2 = r.imagem;
    Encaixa_Foto_em_Uso();
    if (c.pasta_busca_fotos_lembrar) {
        Config().pasta_busca_fotos = Pasta_do_Arquivo(escolhido);
        Config_Gravar(QStringLiteral("config"), QStringLiteral("pasta_busca_fotos"),
                      Config().pasta_busca_fotos);
    }
}

void frmEntrada::cmdFotoExcluirPeq_Click() {
    if (Svc().Mensagem(QStringLiteral("Tem certeza que quer excluir a foto ?"), Botoes::SimNao,
                       Icone::Pergunta, QStringLiteral("   ") + Nome_Programa) != Resposta::Sim)
        return;
    const QString caminho = Caminho_Foto_Atual();
    if (caminho.isEmpty())
        return;
    QString erro;
    if (!Exclui_Foto(caminho, &erro)) {
        if (!erro.isEmpty())
            MsgBox(erro, Icone::Exclamacao);
        return;
    }
    Limpa_Fotos();  // the photo number stays
}

void frmEntrada::cmdEditarFoto_Click() {
    const QString caminho = Caminho_Foto_Atual();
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

void frmEntrada::Prepara_WebCam() {
    if (!Config().usar_web_cam)
        return;
    // The control sizes itself to the camera's video format.
    const QSize formato = Captura().Tamanho_Formato();
    if (!formato.isEmpty())
        ezVidCap1->resize(formato);
    else
        ezVidCap1->setText(QStringLiteral("Nenhuma câmera encontrada"));
    Config().Tamanho_WebCam = QStringLiteral("%1 x %2").arg(ezVidCap1->width()).arg(ezVidCap1->height());
    if (!Config().web_cam_janela)
        ezVidCap1->resize(Config().web_cam_janela_larg, Config().web_cam_janela_alt);
}

void frmEntrada::Aplica_WebCam() {
    if (!Config().usar_web_cam)
        return;
    if (Config().web_cam_janela) {
        const QSize formato = Captura().Tamanho_Formato();
        if (!formato.isEmpty())
            ezVidCap1->resize(formato);
    }
    Config().Tamanho_WebCam = QStringLiteral("%1 x %2").arg(ezVidCap1->width()).arg(ezVidCap1->height());
    Ajusta_Tam_JanelaWeb();
}

void frmEntrada::Ajusta_Tam_JanelaWeb() {
    if (!Config().usar_web_cam)
        return;
    if (!Config().web_cam_janela)
        ezVidCap1->resize(Config().web_cam_janela_larg, Config().web_cam_janela_alt);
    ezVidCap1->move(2, 2);
    picMolduraCaptura->resize(ezVidCap1->width() + 4, ezVidCap1->height() + 4);
    Ajusta_Posicao_JanelaWeb();
}

void frmEntrada::Ajusta_Posicao_JanelaWeb() {
    if (Config().web_cam_janela_alt == 161 && Config().web_cam_janela_larg == 137) {
        picMolduraCaptura->move(picFoto->pos());
        return;
    }
    // Centred in the client area; the halving drops the fraction.
    picMolduraCaptura->move((central->width() - picMolduraCaptura->width()) / 2,
                            (central->height() - picMolduraCaptura->height()) / 2);
}

void frmEntrada::cmdFotoJanela_Click() {
    if (!Config().usar_web_cam)
        return;
    const bool abrir = picMolduraCaptura->isHidden();
    picMolduraCaptura->setVisible(abrir);
    ezVidCap1->setVisible(abrir);
    Captura().Previa(abrir);
    // Without a camera the window says so ("Nenhuma câmera encontrada") and offers nothing to do.
    const bool comCamera = abrir && Captura().Disponivel();
    cmdFotoCapturar->setEnabled(comCamera);
    cmdFotoFonte->setEnabled(comCamera);
    picMolduraCaptura->raise();
    fraFotos->raise();
}

void frmEntrada::cmdFotoFonte_Click() {
    if (!Config().usar_web_cam || !Captura().Disponivel())
        return;
    if (Captura().Dialogo_Fonte_Disponivel()) {
        Captura().Dialogo_Fonte();
        return;
    }
    MsgBox(QStringLiteral("O ajuste de brilho, contraste e cor da câmera não está disponível neste programa; "
                          "use o programa de configuração da câmera do sistema."),
           Icone::Informacao);
}

void frmEntrada::cmdFotoCapturar_Click() {
    if (!Config().usar_web_cam)
        return;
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
    const Resultado_Foto r = Foto_da_WebCam(quadro, Pasta_Dados + QStringLiteral("capt_temp.bmp"), caminho,
                                            Config().web_cam_janela,
                                            QSize(Config().web_cam_janela_larg, Config().web_cam_janela_alt));
    if (r.estado != Resultado_Foto::Estado::Gravada) {
        cmdFotoJanela_Click();  // closes the capture window
        MsgBox(r.erro, Icone::Exclamacao);
        return;
    }
    Imagem_pic2 = r.imagem;
    Encaixa_Foto_em_Uso();
    cmdFotoJanela_Click();  // closes the capture window
}

}  // namespace vestrel
