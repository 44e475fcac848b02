/*
 * Runs the start-up window. Carregar optionally starts the program, makes sure the information
 * picture file exists and is valid (downloading it when it is not), and then either hands over at
 * once or shows the picture for 5 seconds before enabling OK. Two read-only line edits act as
 * buttons through an event filter. txtOk_Click is the single hand-over point, and entregue_ guards
 * it so entregar_ runs at most once. baixou_ records whether the last load stored a new picture.
 */
#include "core/ui/Form1.h"

#include "core/ArquivoSeguro.h"
#include "core/Arquivo_Imagem.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Informacao.h"
#include "core/Pastas.h"
#include "core/Servicos.h"
#include "core/ui/Centra_Janela.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>

namespace vestrel {
namespace {

const QString kAguarde = QStringLiteral("Aguarde 5 segundos...");

// Makes a read-only, unfocusable line edit that serves as a clickable caption; its clicks arrive
// through Form1::eventFilter.
QLineEdit* CaixaBotao(QWidget* pai, const char* nome, const QString& texto, const QRect& lugar) {
    auto* caixa = new QLineEdit(texto, pai);
    caixa->setObjectName(QLatin1String(nome));
    caixa->setReadOnly(true);
    caixa->setFocusPolicy(Qt::NoFocus);
    caixa->setCursor(Qt::ArrowCursor);
    caixa->setGeometry(lugar);
    // "MS Sans Serif" 8.25 bold: the metric-compatible sans face at the same pixel size.
    QFont fonte(QStringLiteral("Liberation Sans"));
    fonte.setPixelSize(11);
    fonte.setBold(true);
    caixa->setFont(fonte);
    caixa->setTextMargins(0, 0, 0, 0);
    caixa->setAlignment(Qt::AlignCenter);
    // The cursor is put at 0 so that a text longer than the box shows its start.
    caixa->setCursorPosition(0);
    caixa->setContextMenuPolicy(Qt::NoContextMenu);
    return caixa;
}

}  // namespace

Form1::Form1(std::function<void()> entregar, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool), entregar_(std::move(entregar)) {
    setObjectName(QStringLiteral("Form1"));
    setFixedSize(800, 600);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::black);
    setPalette(paleta);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(0, 0, 800, 600);
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    txtMaisInfo = CaixaBotao(this, "txtMaisInfo", QStringLiteral("Clique Aqui para mais informações"),
                             QRect(152, 576, 201, 20));
    txtMaisInfo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);  // only OK is centred
    txtOk = CaixaBotao(this, "txtOk", kAguarde, QRect(448, 576, 130, 20));
    txtMaisInfo->installEventFilter(this);
    txtOk->installEventFilter(this);
}

bool Form1::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonRelease) {
        // OK is ignored while it is disabled, that is, during the wait; an event is swallowed only
        // when it is handled here.
        if (objeto == txtOk && txtOk->isEnabled()) {
            txtOk_Click();
            return true;
        }
        if (objeto == txtMaisInfo) {
            txtMaisInfo_Click();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

Form1::Resultado Form1::Carregar(bool iniciarPrograma) {
    if (iniciarPrograma) {
        QApplication::setApplicationName(Nome_Programa);
        DefinirTituloPrograma(Nome_Programa);
        if (!Define_Pastas()) {
            MsgBox(QStringLiteral("Não foi possível criar a pasta de dados do programa."), Icone::Critico);
            return Resultado::ErroPastas;
        }
        Carrega_Configuracao();
    }

    Centra_Na_Tela(this);
    Picture1->move(0, 0);

    const QString caminho = Pasta_Dados + Arquivo_Info_Foto;
    txtOk->setVisible(true);
    txtOk->setEnabled(false);
    txtOk->setText(kAguarde);

    // precisa is true when there is no file or Imagem_Valida rejects it; only then is a download
    // tried.
    const bool precisa = !QFileInfo::exists(caminho) || !Imagem_Valida();
    baixou_ = false;
    if (precisa)
        baixou_ = Baixar_Foto(caminho);

    // A failed download still leaves an existing old file to show, so only a missing file gets the
    // message.
    if (!QFileInfo::exists(caminho)) {
        show();
        repaint();
        // Paints the window before the modal message without letting the user click OK.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        MsgBox(QStringLiteral("Não foi possivel baixar a foto."));
        Mostrar_e_Aguardar();
        return Resultado::AguardaOk;
    }

    // Always asked here, so the marker is rewritten on a new day even after a download.
    if (Visualizou_hoje() && !precisa) {
        txtOk_Click();
        return Resultado::Entregue;
    }

    // A picture that cannot be read leaves Picture1 blank, but the wait still happens.
    const QImage foto = Le_Arquivo_Imagem(caminho).imagem;
    if (!foto.isNull())
        Picture1->setPixmap(QPixmap::fromImage(foto));
    Mostrar_e_Aguardar();
    return Resultado::AguardaOk;
}

bool Form1::Baixar_Foto(const QString& caminho) {
    const RespostaHttp resposta = Svc().BaixarHttp(Url_Info_Foto(), Info_Limite_Download_Ms);
    // Only a whole, valid picture replaces the file: a short or damaged answer changes nothing.
    if (!resposta.ok || resposta.corpo.size() - 1 <= Info_Maior_Indice_Minimo ||
        !Imagem_Valida_Dados(resposta.corpo))
        return false;
    // The result of the write is what BaixouFoto later reports.
    return Grava_Arquivo_Seguro(caminho, resposta.corpo);
}

void Form1::Mostrar_e_Aguardar() {
    show();
    repaint();
    // The window is painted, then waits 5 seconds without taking input; the steps only let the
    // window system paint it.
    for (int passo = 0; passo < 50; ++passo) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        Svc().Dormir(100);
    }
    txtOk->setVisible(true);
    // OK is enabled only after 50 steps of 100 ms, so at least 5 seconds have passed.
    txtOk->setEnabled(true);
    txtOk->setText(QStringLiteral("OK"));
}

void Form1::txtOk_Click() {
    // entregue_ stops a second hand-over, whether from a repeated click or after Carregar called
    // this directly.
    if (entregue_)
        return;
    entregue_ = true;
    // The window is hidden before entregar_ runs, so the main window appears without the splash
    // over it, and it is closed afterwards.
    hide();
    if (entregar_)
        entregar_();
    close();
}

void Form1::txtMaisInfo_Click() {
    Svc().AbrirComPrograma(Url_Pagina_Fabricante(QStringLiteral("ADVERT")));
}

}  // namespace vestrel
