// Loading of the main window, the database parameters it derives from each opened
// database, the activation check, painting, resizing and closing.

#include "register/frmEntrada.h"

#include "core/Arquivo_Imagem.h"
#include "core/Banco.h"
#include "core/BancoMenu.h"
#include "core/Configuracao.h"
#include "core/ErroBancoTexto.h"
#include "core/Globais.h"
#include "core/Imagens.h"
#include "core/Pessoa.h"
#include "core/Procedimentos.h"
#include "core/Servicos.h"
#include "core/Tabela_Campos.h"
#include "core/ui/Borda3D.h"
#include "core/ui/Cores.h"
#include "register/PainelMovel.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <algorithm>

namespace vestrel {

namespace {
const QString CR = QStringLiteral("\r");
}

void frmEntrada::Carrega() {
    Carrega(QApplication::arguments().mid(1));
}

void frmEntrada::Carrega(const QStringList& argumentos) {
    carregando_ = true;
    DefinirCarregadorParametros(this);

    // 1. Initial commands: panel layout locked.
    Botao(QStringLiteral("MOVER"))->setVisible(false);
    Botao(QStringLiteral("MOVERN"))->setVisible(true);
    Modo_Mover = false;
    Botao(QStringLiteral("POSICAO"))->setEnabled(false);
    Botao(QStringLiteral("CAPTION"))->setEnabled(false);
    mnu_etiq_Teste_CodBarras->setVisible(false);
    p10->setVisible(false);
    mnu_opc_pt->setVisible(false);
    cmdBuscar->move(48, cmdBuscar->y());
    cmdProcurarProximo->move(88, cmdProcurarProximo->y());

    // 2. Data sub-folders for paper models and card files.
    QDir().mkpath(Pasta_Dados + QStringLiteral("modelos"));
    QDir().mkpath(Pasta_Dados + QStringLiteral("cartoes"));

    // 3. to 7.
    setWindowTitle(Nome_Programa + QStringLiteral(" - ") + Config().Nome_Empresa);
    if (!isVisible())
        showMaximized();
    Mostra_Campos(false);
    Cores_Tela_Principal(this);
    // The open makes the start-up path Caminho_Banco (the open register's).
    const QString inicial = Caminho_Banco_Inicial(argumentos);

    // 8. From here on every error takes the error path.
    try {
        if (!Abre_Banco(inicial))
            Desabilita_Tudo(false);
        pessoa_.Descarta_Alteracoes();
        Mostra_Salvar();

        picFoto->resize(137, 161);
        picFotoGrande->resize(378, 440);
        fotos_->Tag_FotoTam =
            Config_Ler(QStringLiteral("config"), QStringLiteral("ult_tam_foto"), QStringLiteral("&Grande"));
        cmdFotoTam->setText(fotos_->Tag_FotoTam);

        Carrega_Logo();

        // The banner box, centred.
        picMens->move((central->width() - picMens->width()) / 2, (central->height() - picMens->height()) / 2);

        // Webcam preparation: the capture size the control takes.
        fotos_->Prepara_WebCam();

        Aviso_Tela();

        const int campo = Config().campo_buscar;
        if (campo >= 0 && campo <= 3) {
            // Chosen from code: a click would be lost while the search panel is disabled
            // (no database at start-up).
            optProcurarCampo[campo]->setChecked(true);
            optProcurarCampo_Click(campo);
        }
        if (Config().readonly)
            Modo_Somente_Leitura(true);
        Posiciao_Objetos_Tela(QStringLiteral("Gravadas"));
    } catch (const std::exception& e) {
        // Abre_Banco left no register open (a refused file changes nothing; one that failed
        // after it opened is closed again).
        MsgBox(Mensagem_Erro_Banco(QStringLiteral("Erro ao tentar abrir banco de dados"), e));
        Desabilita_Tudo(false);
        Desabilita_Salvar();
    }
    carregando_ = false;
    carregado_ = true;
}

// The logo, fitted into its box with its proportions kept.
void frmEntrada::Carrega_Logo() {
    Imagem_Logo = QImage();
    picLogo->clear();
    picLogo->resize(137, 161);
    const QString logo = Config().arquivo_logo;
    if (logo.isEmpty() || !QFileInfo(logo).isFile())
        return;
    const QImage imagem = Le_Arquivo_Imagem(logo).imagem;
    if (imagem.isNull())
        return;
    QSize alvo = picLogo->size();
    Imagem_Logo = Encaixa_Imagem(imagem, alvo, true);
    picLogo->resize(alvo);
    picLogo->setPixmap(QPixmap::fromImage(Imagem_Logo));
}

// The size and colour warnings of the loading.
void frmEntrada::Aviso_Tela() {
    QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return;
    const QSize tamanho = tela->size();
    if (tamanho.width() < 800 || tamanho.height() < 600)
        MsgBox(QStringLiteral("Este programa requer a configuração do monitor de no mínimo 800x600.") + CR +
                   QStringLiteral(
                       "A configuração atual não é apropriada para o programa ser usado corretamente.") +
                   CR + CR + QStringLiteral("Partes importantes da tela podem não ficar visivel."),
               Icone::Exclamacao);
    // Linux desktops run at 24 bits per pixel; only less than that is worth a warning.
    if (tela->depth() < 24)
        MsgBox(
            QStringLiteral(
                "A configuração de cores atual neste computador não é a ideal para este programa.") +
                CR +
                QStringLiteral(
                    "Para o Vestrel o ideal é usar a melhor resolução de cores possivel (32 bits true "
                    "color).") +
                CR + CR +
                QStringLiteral("O problema que pode acontecer, eventualmente, é ao importar imagens para os "
                               "cartões, a cor não sair perfeita."),
            Icone::Exclamacao);
}

void frmEntrada::Desabilita_Tudo(bool habilitar) {
    mnu_etiquetas->setEnabled(habilitar);
    mnu_etiquetas->menuAction()->setEnabled(habilitar);
    mnu_listagem->setEnabled(habilitar);
    mnu_opc->setEnabled(habilitar);
    mnu_opc->menuAction()->setEnabled(habilitar);
    mnu_arquivo_Recarregar->setEnabled(habilitar);
    mnu_arquivo_reparar->setEnabled(Reparar_Habilitado(habilitar));
    mnu_arquivo_SalvarComo->setEnabled(habilitar);
    cmdNovo->setEnabled(habilitar);
    picProcurar->setEnabled(habilitar);
    for (const char* chave : {"FILTRAR", "FILTRAMARCADOS", "DESFILTRAR", "LISTAGEM", "CARTOES", "MARCAR",
                              "IMPRIMIRCARTOES", "IMPDIRETO", "SELECIONAR"})
        Botao(QLatin1String(chave))->setEnabled(habilitar);
    tlb1->update();
}

void frmEntrada::Selecao_Todos() {
    imgFiltrando->setVisible(false);
    Verif_tot_reg();
}

void frmEntrada::Desabilita_Salvar() {
    pessoa_.Descarta_Alteracoes();
    Mostra_Salvar();
}

void frmEntrada::Carrega_Paremetros_do_DB() {
    selecaoAberta_ = true;
    // 1. and 2. The active groups by name; the street types, an empty entry first.
    Recarrega_Grupos();
    Recarrega_Logradouros();
    // 3.
    // 4. to 7. Free-field labels (the catalogue and the defaults were read by the open).
    Muda_Rotulos_Campos();
    // 8. The photo folder (set by the open): <database folder>/imagens/<database name>.
    // 9. From here on a failing step is skipped.
    try {
        if (!QFileInfo(Pasta_Fotos).isDir()) {
            QDir().mkdir(Pasta_Fotos.left(Pasta_Fotos.lastIndexOf(QLatin1Char('/'))));
            QDir().mkdir(Pasta_Fotos);
        }
    } catch (...) {
    }
    try {
        Verif_tot_reg();
    } catch (...) {
    }
    for (const char* chave : {"IMPRIMIRCARTOES", "IMPDIRETO", "SELECIONAR"})
        Botao(QLatin1String(chave))->setEnabled(false);
    imgFiltrando->hide();
    setWindowTitle(Nome_Programa + QStringLiteral(" - ") + Config().Nome_Empresa + QStringLiteral(" - ") +
                   Caminho_Banco);
    // Photos a killed import left are finished once the window is painted, not before.
    conclusao_.Para();
    concluir_ = Conclusao_Fotos_Passos::Ha_Fotos_A_Concluir(Pasta_Fotos);
    if (concluir_)
        update();
}

void frmEntrada::Muda_Rotulos_Campos() {
    for (int k = 1; k <= 12; ++k)
        Define_Rotulo_Campo(k, Tabela_Campos.Titulos_Nulos[k]
                                   ? QStringLiteral("Campo%1").arg(k)
                                   : Tabela_Campos.Titulos_Campos[k] + QStringLiteral(":"));
}

// Refilling a lookup list never counts as an edit of the person on screen: the person's groups
// stay as they are (a renamed group shows its new name) but for a group that no longer exists,
// the street type shown stays shown, and Save stays as it was. Only the operator's edits enable
// Save.
void frmEntrada::Recarrega_Grupos() {
    {
        QList<std::pair<int, QString>> ativos = Grupos_Ativos(Db_Atual);
        // The person keeps only groups that still exist: one deleted in the group editor is no
        // group a new person's Save may write; a disabled one stays (a saved person's are rows
        // already, and a group with members is never deleted).
        pessoa_.Confere_Grupos(Db_Atual);
        gruposAtivos_ = std::move(ativos);
        const QSignalBlocker bloqueio(cmbGrupos);
        cmbGrupos->clear();
        for (const auto& [numero, nome] : gruposAtivos_)
            cmbGrupos->addItem(nome, numero);
    }
    Mostra_Grupos_Pessoa();
}

void frmEntrada::Recarrega_Logradouros() {
    const QSignalBlocker bloqueio(cmbLogr);
    // What the box shows now: the stored type, or the operator's choice when they changed it.
    const bool escolhido = cmbLogr->currentIndex() != logrExibido_;
    const bool escolheuVazio = cmbLogr->currentIndex() == 0;
    const QString texto = cmbLogr->currentIndex() >= 0 ? cmbLogr->currentText() : QString();
    cmbLogr->clear();
    cmbLogr->addItem(QString());
    for (const QString& nome : Logradouros(Db_Atual))
        cmbLogr->addItem(nome);
    // A stored type the list no longer holds stays stored, as a type the list never held.
    logrExibido_ =
        !pessoa_.Nova() && pessoa_.Guardada() ? Indice_Combo(cmbLogr, pessoa_.Guardada()->logradouro) : -1;
    if (!escolhido)
        cmbLogr->setCurrentIndex(logrExibido_);
    else
        cmbLogr->setCurrentIndex(escolheuVazio ? 0 : Indice_Combo(cmbLogr, texto));
}

void frmEntrada::Verif_tot_reg() {
    Selecao& selecao = Rs_Clientes;
    const Selecao::Contagem contagem = selecao.Conta();
    totalRegistros_ = contagem.total;
    Mostra_Total(contagem.registro);
}

void frmEntrada::Mostra_Total(int registro) {
    const QString texto = QStringLiteral("%1 / %2").arg(registro).arg(totalRegistros_);
    pwbTotal->setText(texto.rightJustified(14, QLatin1Char(' ')));
    // Large registers ("100000 / 100000") get a smaller type, never a cut number.
    QFont f = pwbTotal->font();
    f.setPointSize(12);
    const int largura = pwbTotal->contentsRect().width();
    while (f.pointSize() > 6 && QFontMetrics(f).horizontalAdvance(texto) > largura)
        f.setPointSize(f.pointSize() - 1);
    pwbTotal->setFont(f);
}

// ---------------------------------------------------------------------------------------
// Activation, painting, resizing

void frmEntrada::changeEvent(QEvent* evento) {
    if (evento->type() == QEvent::ActivationChange && isActiveWindow())
        Verifica_Ativacao();
    QMainWindow::changeEvent(evento);
}

void frmEntrada::Verifica_Ativacao() {
    if (carregado_ && !carregando_ && !selecaoAberta_)
        Desabilita_Tudo(false);
}

bool frmEntrada::eventFilter(QObject* obj, QEvent* evento) {
    // The etched frame along the edge of the search panel.
    if (obj == picProcurar && evento->type() == QEvent::Paint) {
        QPainter p(picProcurar);
        Borda_3D(1, 1, picProcurar->width() - 1, picProcurar->height() - 1, p, 0xC0C0C0);
        return false;
    }
    if (Filtro_Caixas(obj, evento))
        return true;
    return QMainWindow::eventFilter(obj, evento);
}

void frmEntrada::paintEvent(QPaintEvent* evento) {
    QMainWindow::paintEvent(evento);
    if (concluir_)
        QTimer::singleShot(0, this, &frmEntrada::Inicia_Conclusao_Fotos);
}

void frmEntrada::resizeEvent(QResizeEvent* evento) {
    QMainWindow::resizeEvent(evento);
    if (central->width() > 0 && !isMinimized())
        tlb1->resize(central->width() - 1, tlb1->height());
}

// ---------------------------------------------------------------------------------------
// Closing

bool frmEntrada::Fecha_Outras_Janelas() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // The other windows on screen, as the window system has them (not this window's state);
        // a hidden one (the name chooser kept between openings) has nothing to ask.
        if (w == this || !w->isVisible() || !w->isWindow())
            continue;
        if (w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup)
            continue;
        if (!w->close())
            return false;
    }
    return true;
}

bool frmEntrada::Fechamento() {
    if (!Fecha_Outras_Janelas())
        return false;
    if (!Verifica_Alteracoes())
        return false;
    const QString secao = QStringLiteral("config");
    if (Config().pasta_busca_imagens_lembrar || Config().pasta_busca_fotos_lembrar)
        Config_Gravar(secao, QStringLiteral("pasta_busca_imagens"), Config().pasta_busca_imagens);
    Config_GravarNumero(secao, QStringLiteral("campo_buscar"), Config().campo_buscar);
    Config_Gravar(secao, QStringLiteral("ult_tam_foto"), fotos_->Tag_FotoTam);
    Grava_Posicoes();
    Config_GravarBool(secao, QStringLiteral("caption_sobre"), Config().caption_sobre);
    return true;
}

void frmEntrada::closeEvent(QCloseEvent* evento) {
    if (fechando_) {
        evento->accept();
        return;
    }
    if (!Fechamento()) {
        evento->ignore();
        return;
    }
    fechando_ = true;
    DefinirCarregadorParametros(nullptr);
    evento->accept();
    QCoreApplication::quit();
}

bool frmEntrada::Sair_do_Programa() {
    return close();
}

}  // namespace vestrel
