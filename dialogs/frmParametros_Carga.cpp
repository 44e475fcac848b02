// The settings window: loading, the handlers of its controls, and the closing that applies
// and stores every value.

#include "dialogs/frmParametros.h"

#include "core/Arquivo_Imagem.h"
#include "core/Banco.h"
#include "core/Cadastro.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Grava_Parametros.h"
#include "core/Imagens.h"
#include "core/Opcoes.h"
#include "core/Pastas.h"
#include "core/ProcedimentosTexto.h"
#include "core/Servicos.h"
#include "core/Tabelas_Auxiliares.h"
#include "core/Texto1252.h"
#include "core/ui/Botoes_Falados.h"
#include "core/ui/Cores.h"
#include "core/ui/Janela_Principal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QUrl>

#ifdef VESTREL_CAMERA
#include <QCameraDevice>
#include <QMediaDevices>
#endif

namespace vestrel {

namespace {

// Passed to Define_Cor_Fundo for cmdAba[0] only, in Carga; cmdAba_Click moves the tab buttons up
// and down but never recolours them.
constexpr uint32_t Cor_Aba = 0xD56AAA;  // the first tab button, whichever page is shown
constexpr uint32_t Vermelho = 0x0000FF;
// The crop size put into the width and height boxes when the crop box is ticked. Descarrega also
// stores it when the box is unticked, and passes it as the second argument to Tamanho_Digitado.
constexpr int16_t Largura_Padrao = 137;
constexpr int16_t Altura_Padrao = 161;

// Selects the first item whose data, read as an int, equals dado; with no match the combo is left
// with no selection (index -1), not on its first item. E.g. items with data 0, 4, 7: dado 7
// selects index 2, dado 5 leaves -1.
void Seleciona_Por_Dado(QComboBox* combo, int dado) {
    combo->setCurrentIndex(-1);
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i).toInt() == dado) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

}  // namespace

// Order matters: Liga_Eventos connects to the widgets Monta_Tela creates, and Carga runs after the
// connections, so its setChecked calls fire the toggled handlers that set the enabled states and
// colours.
frmParametros::frmParametros(QWidget* pai)
    : Janela_Auxiliar("frmParametros", QStringLiteral("CONFIGURAÇÕES"), pai) {
    Monta_Tela();
    Liga_Eventos();
    Carga();
}

void frmParametros::Liga_Eventos() {
    // Each lambda captures its own i, so button i opens page i.
    for (int i = 0; i < 4; ++i)
        connect(cmdAba[i], &QPushButton::clicked, this, [this, i] { cmdAba_Click(i); });
    connect(cmdVoltar, &QPushButton::clicked, this, &frmParametros::cmdVoltar_Click);
    connect(cmdLogo, &QPushButton::clicked, this, &frmParametros::cmdLogo_Click);
    connect(cmdLogoExcluir, &QPushButton::clicked, this, &frmParametros::cmdLogoExcluir_Click);
    for (int i = 0; i < 2; ++i)
        connect(cmdCor[i], &QPushButton::clicked, this, [this, i] { cmdCor_Click(i); });
    connect(cmdCoresPadrao, &QPushButton::clicked, this, &frmParametros::cmdCoresPadrao_Click);
    connect(cmdFotoFormat, &QPushButton::clicked, this, &frmParametros::cmdFotoFormat_Click);
    connect(cmdPenDrive, &QPushButton::clicked, this, &frmParametros::cmdPenDrive_Click);
    connect(cmdAbrirPasta, &QPushButton::clicked, this, &frmParametros::cmdAbrirPasta_Click);

    // A remember box keeps its folder box and picker disabled while it is ticked.
    const auto lembrar = [this](QCheckBox* caixa, QLineEdit* pasta, QPushButton* botao) {
        // Fires only when the tick changes, so Carga's setChecked drives it only for a box whose
        // stored flag differs from the box's state at that moment.
        connect(caixa, &QCheckBox::toggled, this, [pasta, botao](bool marcado) {
            pasta->setEnabled(!marcado);
            botao->setEnabled(!marcado);
        });
    };
    lembrar(chkLembrar1, txtPasta1, cmdProcurar1);
    lembrar(chkLembrar2, txtPasta2, cmdProcurar2);
    lembrar(chkLembrarPastaBackup, txtPastaBackup, cmdProcurarPastaBackup);
    // The backup remember flag goes into the settings at each change. Descarrega copies the other
    // two remember flags from their boxes when the window closes.
    connect(chkLembrarPastaBackup, &QCheckBox::toggled, this,
            [](bool marcado) { Config().pasta_backup_lembrar = marcado; });
    connect(chkSomenteLeitura, &QCheckBox::toggled, this, [this](bool marcado) {
        // While unticked, the box takes the background of chkLembrarPastaBackup; while ticked,
        // Vermelho.
        Define_Cor_Fundo(chkSomenteLeitura, marcado ? Vermelho : Cor_Fundo_De(chkLembrarPastaBackup));
    });
    // textEdited fires only on typing, not on setText, so rewriting the text here does not call
    // this handler again. The cursor is saved and put back because setText moves it to the end.
    connect(txtEstado, &QLineEdit::textEdited, this, [this](const QString& texto) {
        const int cursor = txtEstado->cursorPosition();
        txtEstado->setText(Maiusculas_Win1252(texto));  // the capitals the register keeps
        txtEstado->setCursorPosition(cursor);
    });
    // Ticking fills both boxes with 137 and 161 and enables them; unticking empties and disables
    // them. Carga replaces these defaults with the stored sizes right after it ticks the box.
    connect(chkJanela, &QCheckBox::toggled, this, [this](bool marcado) {
        txtLargura->setEnabled(marcado);
        txtAltura->setEnabled(marcado);
        txtLargura->setText(marcado ? QString::number(Largura_Padrao) : QString());
        txtAltura->setText(marcado ? QString::number(Altura_Padrao) : QString());
    });
    for (int i = 0; i < 2; ++i) {
        // Both buttons share this handler. It reads optUmCartao[1] rather than the toggled flag,
        // so the two signals of one switch end in the same state. Choosing the first button clears
        // the card path, which Descarrega then stores as empty.
        connect(optUmCartao[i], &QRadioButton::toggled, this, [this] {
            if (!optUmCartao[1]->isChecked()) {
                lblCartao->clear();
                cmdProcurar->setEnabled(false);
            } else {
                cmdProcurar->setEnabled(true);
            }
        });
    }
    // optMostrar[0] gets no handler. Buttons 1 to 3 write their own index into mostra_ocorrencias2
    // as soon as they turn on; turning off writes nothing.
    for (int i = 1; i <= 3; ++i) {
        connect(optMostrar[i], &QRadioButton::toggled, this, [i](bool marcado) {
            if (marcado)
                Config().mostra_ocorrencias2 = static_cast<int16_t>(i);
        });
    }
    // "Usar WebCam" sets the program's flag at every click (the box stays hidden).
    connect(chkUsarWebCam, &QCheckBox::clicked, this, [](bool marcado) { Config().usar_web_cam = marcado; });

    // The pickers.
    connect(cmdProcurarBanco, &QPushButton::clicked, this, [this] {
        QString alvo;
        // Pasta_Dados and this filter stay in dlg1_, so a later picker that gives no folder or
        // filter starts with them.
        if (Procura(QStringLiteral("Banco de dados padrão"), QStringLiteral("*.dbk (*.dbk)"), Pasta_Dados,
                    Resultado::Caminho, alvo)) {
            txtBancoPadrao->setText(alvo);
            txtBancoPadrao->setToolTip(alvo);
        }
    });
    connect(cmdProcurarEditor, &QPushButton::clicked, this, [this] {
        QString alvo;
        // The editor picker starts at the root folder, and offers all files as well as .exe.
        if (Procura(QStringLiteral("Editor de fotos externo"), QStringLiteral("*.exe (*.exe);;Todos (*)"),
                    QStringLiteral("/"), Resultado::Caminho, alvo))
            txtEditorExterno->setText(alvo);
    });
    connect(cmdProcurar, &QPushButton::clicked, this, [this] {
        QString alvo;
        if (Procura(QStringLiteral("Cartão padrão"), QStringLiteral("*.vcb (*.vcb)"),
                    Pasta_Dados + QStringLiteral("cartoes"), Resultado::Caminho, alvo))
            lblCartao->setText(alvo);
    });
    connect(cmdProcurarPastaBackup, &QPushButton::clicked, this, [this] {
        QString alvo;
        // Resultado::Pasta keeps only the folder of the chosen file, so a folder is chosen by
        // picking any file inside it.
        if (Procura(QStringLiteral("Pasta para backup"), QStringLiteral("*.* (*)"), Pasta_Dados,
                    Resultado::Pasta, alvo))
            txtPastaBackup->setText(alvo);
    });
    connect(cmdProcurar1, &QPushButton::clicked, this, [this] {
        QString alvo;
        // No filter or folder is given, so this picker opens with whatever the previous picker of
        // this opening left in dlg1_. E.g. after the backup picker it starts in Pasta_Dados with
        // the filter "*.* (*)".
        if (Procura(QStringLiteral("Pasta para buscar fotos"), std::nullopt, std::nullopt, Resultado::Pasta,
                    alvo))
            txtPasta1->setText(alvo);
    });
    connect(cmdProcurar2, &QPushButton::clicked, this, [this] {
        QString alvo;
        if (Procura(QStringLiteral("Pasta para buscar outras imagens"), std::nullopt, std::nullopt,
                    Resultado::Pasta, alvo))
            txtPasta2->setText(alvo);
    });
}

// An empty path from AbrirArquivo counts as a cancel and leaves alvo untouched. dlg1_ is updated
// before the dialog opens, so a cancelled picker still changes the folder and filter the next one
// starts with.
bool frmParametros::Procura(const QString& titulo, const std::optional<QString>& filtro,
                            const std::optional<QString>& pasta, Resultado resultado, QString& alvo) {
    // A setting one picker gives stays for the next picker of this opening.
    if (filtro)
        dlg1_.filtro = *filtro;
    if (pasta)
        dlg1_.pasta = *pasta;
    const QString escolhido = Svc().AbrirArquivo(titulo, dlg1_.pasta, dlg1_.filtro);
    if (escolhido.isEmpty())
        return false;
    alvo = resultado == Resultado::Pasta ? Pasta_do_Arquivo(escolhido) : escolhido;
    return true;
}

// Runs once, from the constructor. It fills every box from Config(), the register's defaults for
// new people, the main window and, while a database is open, the groups and occurrence types read
// from it.
void frmParametros::Carga() {
    const Configuracao& c = Config();
    Janela_Principal* principal = Principal();

    // The labels come from the main window, passed through Tira2p. Descarrega appends ":" when it
    // writes them back. With no main window, all twelve boxes are emptied.
    for (int n = 1; n <= 12; ++n)
        txtNomeCampo1[n - 1]->setText(Tira2p(principal ? principal->Rotulo_Campo(n) : QString()));
    // A copy: typing in the boxes changes nothing until Descarrega passes a new set to
    // Define_Padroes_Cadastro.
    const Padroes_Novo padroes = Cadastro_do_Programa().Padroes;
    txtCidade->setText(padroes.Cidade);
    txtEstado->setText(padroes.Estado);
    txtPais->setText(padroes.Pais);
    txtBancoPadrao->setText(banco_padrao);
    txtBancoPadrao->setToolTip(banco_padrao);
    txtPasta1->setText(c.pasta_busca_fotos);
    txtPasta2->setText(c.pasta_busca_imagens);
    txtPastaBackup->setText(c.pasta_backup);
    chkLembrar1->setChecked(c.pasta_busca_fotos_lembrar);
    chkLembrar2->setChecked(c.pasta_busca_imagens_lembrar);
    chkLembrarPastaBackup->setChecked(c.pasta_backup_lembrar);
    lblPastaFotos1->setText(Pasta_Fotos);

    // Auto-exclusive radio buttons cannot be unchecked while exclusive, so exclusivity is switched
    // off around the clearing. A stored value outside 1 to 3 therefore leaves all three clear. The
    // toggled(false) signals this sends write nothing.
    for (int i = 1; i <= 3; ++i) {
        optMostrar[i]->setAutoExclusive(false);
        optMostrar[i]->setChecked(false);
        optMostrar[i]->setAutoExclusive(true);
    }
    // The array's index 0 is unused, so the stored value indexes it directly: e.g. 2 ticks
    // optMostrar[2]. That tick fires the handler, which writes the same 2 back.
    if (c.mostra_ocorrencias2 >= 1 && c.mostra_ocorrencias2 <= 3)
        optMostrar[c.mostra_ocorrencias2]->setChecked(true);

    // Each opening resets the protection flag, and starts with the password box unticked and its
    // text box disabled.
    Config().proteger = false;
    chkSenha->setChecked(false);
    txtSenha->setEnabled(false);
    // These two boxes are ticked when their feature is off; Descarrega inverts them back.
    // chkDeformar is likewise the inverse of imagem_prop.
    chkAbertura->setChecked(!c.usar_abertura);
    chkDicasIniciais->setChecked(!c.dicas_iniciais);
    chkSomenteLeitura->setChecked(c.readonly);
    if (c.foto_peq_grande >= 1 && c.foto_peq_grande <= 4)
        optMostrarFoto[c.foto_peq_grande]->setChecked(true);
    chkDeformar->setChecked(!c.imagem_prop);

    cmbGrupos->clear();
    cmbTipoOcorrencia->clear();
    // Without an open database both combos stay empty, and the titles and contents frames are
    // disabled. Descarrega writes the titles, group and type to PARAMETROS only while a database
    // is open.
    if (Banco_Aberto) {
        // Item 0, with data 0, is the empty choice.
        cmbGrupos->addItem(QString(), 0);
        // A failed read is reported, and the combo keeps the empty entry plus any groups added
        // before the error.
        try {
            for (const Linha_Auxiliar& g : Le_Grupos(Db_Atual))
                cmbGrupos->addItem(g.nome, g.numero);
        } catch (const std::exception& erro) {
            MsgBox(QStringLiteral("Erro ao ler os grupos - ") + QString::fromUtf8(erro.what()),
                   Icone::Critico);
        }
        // Only a group that exists is selected; none otherwise, not even the empty entry.
        cmbGrupos->setCurrentIndex(-1);
        // Starts at 1, so even a stored group of 0 never selects the empty entry. The loop does
        // not stop at a match, so the last item with that number is the one selected.
        for (int i = 1; i < cmbGrupos->count(); ++i)
            if (cmbGrupos->itemData(i).toInt() == padroes.Grupo)
                cmbGrupos->setCurrentIndex(i);
        cmbTipoOcorrencia->addItem(QString(), 0);
        if (principal)
            for (const auto& [numero, nome] : principal->Tipos_Ocorrencia())
                cmbTipoOcorrencia->addItem(nome, numero);
        // Seleciona_Por_Dado includes item 0, so a stored type of 0 selects the empty entry; an
        // unknown type leaves no selection.
        Seleciona_Por_Dado(cmbTipoOcorrencia, padroes.Tipo_Ocorrencia);
    } else {
        fraTitulos->setEnabled(false);
        fraConteudos->setEnabled(false);
    }

    // Ticking the second option fires the shared handler, which enables the card picker.
    if (!c.cartao_default.isEmpty()) {
        optUmCartao[1]->setChecked(true);
        lblCartao->setText(c.cartao_default);
    } else {
        optUmCartao[0]->setChecked(true);
        lblCartao->clear();
    }
    // The picker ends up enabled whichever option was ticked, including after the handler disabled
    // it for the first option.
    cmdProcurar->setEnabled(true);

    // The label's size at load time becomes the fixed box every logo is fitted into. It is read
    // before Mostra_Logo fixes the label to that size.
    Largura_Logo = picPLogo->width();
    Altura_Logo = picPLogo->height();
    // A stored logo path whose file no longer exists leaves the label empty, with no message.
    if (!c.arquivo_logo.isEmpty() && QFileInfo::exists(c.arquivo_logo))
        Mostra_Logo(Le_Arquivo_Imagem(c.arquivo_logo).imagem);

    txtEmpresa->setText(c.Nome_Empresa);
    txtEditorExterno->setText(c.editor_externo);

    Aba_Atual_ = 0;
    paginas->setCurrentIndex(0);
    Define_Cor_Fundo(cmdAba[0], Cor_Aba);
    cmdAba[0]->setStyleSheet(
        QStringLiteral("QPushButton { background: #aa6ad5; border: 1px solid #808080; }"));

    // web_cam_janela is stored inverted against the box: false means ticked, with the stored size.
    // Ticking fires the handler, which fills in 137 and 161; the next two lines replace them with
    // the stored values.
    if (!c.web_cam_janela) {
        chkJanela->setChecked(true);
        txtLargura->setText(QString::number(c.web_cam_janela_larg));
        txtAltura->setText(QString::number(c.web_cam_janela_alt));
    } else {
        // With the box unticked, no stored size is shown and both boxes are disabled.
        txtLargura->setEnabled(false);
        txtAltura->setEnabled(false);
    }
    txtFormato->setText(c.Tamanho_WebCam);

    chkMiusculas->setChecked(c.nome_maiusculo);
    chkmatriculasRepetidas->setChecked(c.repetir_matricula);
    chkNomeRepetidos->setChecked(c.repetir_nome);
    // sempre_mover is an int; only 1 ticks the box, and Descarrega writes back 1 or 0.
    chkSempreMover->setChecked(c.sempre_mover == 1);
    chkEsc->setChecked(c.tecla_esc);
    Define_Cor_Fundo(lblCor[0], static_cast<uint32_t>(c.cor_fundo));
    Define_Cor_Fundo(lblCor[1], static_cast<uint32_t>(c.cor_frente));
    fraOcorr->setVisible(false);

    Cores_Janela(this, Label1);
    Define_Cor_Texto(lblCartao, 0x000000);
    Pinta_Banner();
    // The box's colour follows its tick (red while ticked).
    Define_Cor_Fundo(chkSomenteLeitura,
                     chkSomenteLeitura->isChecked() ? Vermelho : Cor_Fundo_De(chkLembrarPastaBackup));

    Nomeia_Botoes_Pela_Dica(this);
    Fixa_e_Centra();
}

// The label is fixed to caixa as it stands after the Encaixa_Imagem call, then shows the fitted
// image.
void frmParametros::Mostra_Logo(const QImage& imagem) {
    QSize caixa(Largura_Logo, Altura_Logo);
    const QImage encaixada = Encaixa_Imagem(imagem, caixa, true);
    picPLogo->setFixedSize(caixa);
    picPLogo->setPixmap(QPixmap::fromImage(encaixada));
}

void frmParametros::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    cmdAba_Click(0);  // every opening starts on the first page
}

// Hides the frame of the page shown and lowers its button to y 32, then shows the new frame and
// raises its button to y 26, so the chosen tab stands 6 pixels higher. Called with the current
// page (e.g. 0 at opening), it hides and then shows the same frame, which ends visible.
void frmParametros::cmdAba_Click(int i) {
    fraTab[Aba_Atual_]->setVisible(false);
    cmdAba[Aba_Atual_]->move(cmdAba[Aba_Atual_]->x(), 32);
    Aba_Atual_ = i;
    paginas->setCurrentIndex(i);
    fraTab[i]->setVisible(true);
    cmdAba[i]->move(cmdAba[i]->x(), 26);
    // The focus leaves the tab button for the pages, which draw no focus frame and which a screen
    // reader says by the words of the tab shown; Tab goes on into the page shown. (A page's own
    // frame would hand the focus on to its first control.)
    paginas->setAccessibleName(cmdAba[i]->toolTip());
    paginas->setFocus();
}

// The chosen logo takes effect at once, before Voltar: it goes into the settings and the main
// window reloads its logo. An image that cannot be read is reported and nothing is stored.
void frmParametros::cmdLogo_Click() {
    QString caminho;
    if (!Procura(QStringLiteral("Logotipo"), QStringLiteral("Imagens (*.jpg *.bmp *.gif);;Todos (*)"),
                 Pasta_Especial(5), Resultado::Caminho, caminho))
        return;
    // Puts the label back to the size read in Carga before the new file is read.
    picPLogo->setFixedSize(Largura_Logo, Altura_Logo);
    const QImage imagem = Le_Arquivo_Imagem(caminho).imagem;
    if (imagem.isNull()) {
        MsgBox(QStringLiteral("Imagem inválida"));
        return;
    }
    Mostra_Logo(imagem);
    Config().arquivo_logo = caminho;
    if (Janela_Principal* p = Principal())
        p->Carrega_Logo();
}

// Clears the stored logo at once, without asking, and the main window reloads it.
void frmParametros::cmdLogoExcluir_Click() {
    picPLogo->clear();
    Config().arquivo_logo.clear();
    if (Janela_Principal* p = Principal())
        p->Carrega_Logo();
}

// A cancelled colour dialog returns no value and leaves the label as it was. The chosen colour
// lives only in the label's background until Descarrega reads it back.
void frmParametros::cmdCor_Click(int i) {
    const std::optional<uint32_t> cor = Svc().EscolherCor(Cor_Fundo_De(lblCor[i]));
    if (cor)
        Define_Cor_Fundo(lblCor[i], *cor);
}

// Only the two labels change; Descarrega stores them.
void frmParametros::cmdCoresPadrao_Click() {
    Define_Cor_Fundo(lblCor[0], cor_fundo_padrao);
    Define_Cor_Fundo(lblCor[1], 0xFFFFFF);
}

// Only reports the camera's formats; nothing chosen here is stored. With usar_web_cam off, the
// button does nothing and shows no message. Built without VESTREL_CAMERA, it always reports that
// no camera was found.
void frmParametros::cmdFotoFormat_Click() {
    if (!Config().usar_web_cam)
        return;
#ifdef VESTREL_CAMERA
    const QList<QCameraDevice> cameras = QMediaDevices::videoInputs();
    if (cameras.isEmpty()) {
        MsgBox(QStringLiteral("Nenhuma câmera foi encontrada neste computador."), Icone::Informacao);
        return;
    }
    // The system's default camera, or the first one listed when there is no default.
    const QCameraDevice camera =
        QMediaDevices::defaultVideoInput().isNull() ? cameras.first() : QMediaDevices::defaultVideoInput();
    QStringList formatos;
    // Formats that differ only in pixel format print the same line (frame rates are rounded), so
    // repeated lines are dropped.
    for (const QCameraFormat& f : camera.videoFormats()) {
        const QString linha = QStringLiteral("%1 x %2 (até %3 quadros/s)")
                                  .arg(f.resolution().width())
                                  .arg(f.resolution().height())
                                  .arg(qRound(f.maxFrameRate()));
        if (!formatos.contains(linha))
            formatos << linha;
    }
    if (formatos.isEmpty())
        formatos << QStringLiteral("(a câmera não informa seus formatos)");
    MsgBox(QStringLiteral("Formatos oferecidos pela câmera %1:\n").arg(camera.description()) +
               formatos.join(QLatin1Char('\n')),
           Icone::Informacao, QStringLiteral("Formatos da câmera"));
#else
    MsgBox(QStringLiteral("Nenhuma câmera foi encontrada neste computador."), Icone::Informacao);
#endif
}

void frmParametros::cmdPenDrive_Click() {
    MsgBox(
        QStringLiteral("Para rodar o programa a partir do Pendrive,\n"
                       "crie um arquivo com o nome use_current_folder.txt na pasta do programa.\n"
                       "Veja mais informações no Ajuda no site."));
}

// Opens the folder of the path typed in the box, which may differ from the banco_padrao stored.
void frmParametros::cmdAbrirPasta_Click() {
    Svc().AbrirComPrograma(QUrl::fromLocalFile(Pasta_do_Arquivo(txtBancoPadrao->text())));
}

// Only closes the dialog; Descarrega applies and stores the values.
void frmParametros::cmdVoltar_Click() {
    accept();
}

// Order: the settings in memory, then PARAMETROS, then the register defaults and the main window,
// then Grava_Opcoes, then Db.txt. A failure while writing PARAMETROS is reported, and every later
// step still runs.
void frmParametros::Descarrega() {
    Configuracao& c = Config();
    Janela_Principal* principal = Principal();

    // 1. Defaults for new people (the group and occurrence type follow with the database).
    Padroes_Novo padroes = Cadastro_do_Programa().Padroes;
    padroes.Cidade = txtCidade->text();
    padroes.Estado = txtEstado->text();
    padroes.Pais = txtPais->text();
    // 2. Folders.
    c.pasta_busca_fotos = txtPasta1->text();
    c.pasta_busca_imagens = txtPasta2->text();
    c.pasta_backup = txtPastaBackup->text();
    c.pasta_busca_fotos_lembrar = chkLembrar1->isChecked();
    c.pasta_busca_imagens_lembrar = chkLembrar2->isChecked();
    // 3-4. Default database and company name.
    banco_padrao = txtBancoPadrao->text();
    c.Nome_Empresa = txtEmpresa->text();
    // 5-6. Photos and the hidden start-up boxes.
    c.imagem_prop = !chkDeformar->isChecked();
    c.usar_abertura = !chkAbertura->isChecked();
    c.dicas_iniciais = !chkDicasIniciais->isChecked();
    // Takes the lowest ticked index from 1 to 4. With none ticked, foto_peq_grande keeps its
    // value.
    for (int i = 1; i <= 4; ++i) {
        if (optMostrarFoto[i]->isChecked()) {
            c.foto_peq_grande = static_cast<int16_t>(i);
            break;
        }
    }
    // 7. Webcam crop.
    c.web_cam_janela_larg = Largura_Padrao;
    c.web_cam_janela_alt = Altura_Padrao;
    if (chkJanela->isChecked()) {
        // Stored inverted: a ticked box means false.
        c.web_cam_janela = false;
        c.web_cam_janela_larg = Tamanho_Digitado(txtLargura->text(), Largura_Padrao);
        c.web_cam_janela_alt = Tamanho_Digitado(txtAltura->text(), Altura_Padrao);
    } else {
        c.web_cam_janela = true;
    }
    // 9-10. Card and names.
    c.cartao_default = lblCartao->text();
    c.nome_maiusculo = chkMiusculas->isChecked();
    c.repetir_matricula = chkmatriculasRepetidas->isChecked();
    c.repetir_nome = chkNomeRepetidos->isChecked();
    c.sempre_mover = chkSempreMover->isChecked() ? 1 : 0;
    // 11. Colours.
    c.cor_fundo = static_cast<int32_t>(Cor_Fundo_De(lblCor[0]));
    c.cor_frente = static_cast<int32_t>(Cor_Fundo_De(lblCor[1]));
    c.cor_lista = Calcula_Cor_Lista(static_cast<uint32_t>(c.cor_fundo), static_cast<uint32_t>(c.cor_frente));
    // 13-14. Modes and editor.
    c.readonly = chkSomenteLeitura->isChecked();
    c.tecla_esc = chkEsc->isChecked();
    c.editor_externo = txtEditorExterno->text();

    // 15. Database parameters, while a database is open. A refusal is told; the rest is kept.
    if (Banco_Aberto) {
        Valores_Parametros p;
        for (int n = 1; n <= 12; ++n)
            p.titulos[n] = txtNomeCampo1[n - 1]->text();
        p.cidade = padroes.Cidade;
        p.estado = padroes.Estado;
        p.pais = padroes.Pais;
        // An index of -1 (no group selected) leaves p.grupo unset.
        if (cmbGrupos->currentIndex() >= 0)
            p.grupo = cmbGrupos->currentData().toInt();
        // Reset before the write: the type stays 0 unless the write succeeds with a type selected.
        padroes.Tipo_Ocorrencia = 0;
        if (cmbTipoOcorrencia->currentIndex() >= 0)
            p.tipo_ocorrencia = cmbTipoOcorrencia->currentData().toInt();
        try {
            Grava_Parametros(Db_Atual, p);
            // The chosen group and type enter the register defaults only after Grava_Parametros
            // returns without throwing.
            if (p.grupo)
                padroes.Grupo = static_cast<int16_t>(*p.grupo);
            if (p.tipo_ocorrencia)
                padroes.Tipo_Ocorrencia = static_cast<int16_t>(*p.tipo_ocorrencia);
        } catch (const std::exception& erro) {
            MsgBox(QStringLiteral("Erro ao gravar os parâmetros do banco de dados - ") +
                       QString::fromUtf8(erro.what()),
                   Icone::Critico);
        }
    }

    // The register's defaults, then the main window: caption, catalogue, colours, read-only look
    // and webcam box, then the free-field labels as typed here.
    Define_Padroes_Cadastro(padroes);
    // Aplica_Configuracao runs first, then each label is set to the typed title plus a colon, e.g.
    // "Nome" becomes "Nome:".
    if (principal) {
        principal->Aplica_Configuracao();
        for (int n = 1; n <= 12; ++n)
            principal->Define_Rotulo_Campo(n, txtNomeCampo1[n - 1]->text() + QStringLiteral(":"));
    }

    // 16-17. The settings store.
    Grava_Opcoes();

    // 18. Db.txt.
    QString erro;
    // Grava_Db_Txt fills erro when it fails, and that text ends the message.
    if (!Grava_Db_Txt(banco_padrao, &erro))
        MsgBox(QStringLiteral("Não foi possível gravar Db.txt - ") + erro, Icone::Exclamacao);
}

}  // namespace vestrel
