// The designer's file commands (open, switch side, save, save as, delete, new card, card
// size) and the dispatch of the file toolbar, the object toolbar and the popup menu.

#include "designer/editor/Superficie_Desenho.h"
#include "designer/editor/frmDesenho.h"

#include "core/BancoAmpulheta.h"
#include "core/Globais.h"
#include "core/Informacao.h"
#include "core/Servicos.h"
#include "core/ui/Cores.h"
#include "core/ui/Janela_Principal.h"
#include "designer/editor/Grava_Cartao_Desenho.h"
#include "designer/model/Tamanho_Cartao.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace vestrel {

namespace {

const QString Filtro_Cartao = QStringLiteral("*.vcb (*.vcb)");

QString Pasta_Cartoes() {
    return Pasta_Dados + QStringLiteral("cartoes");
}

}  // namespace

QString frmDesenho::Dialogo_Cartao(bool salvar) {
    const QString nome =
        salvar ? Svc().SalvarArquivo(QStringLiteral("Salvar cartão"), Pasta_Cartoes() + QLatin1Char('/'),
                                     Filtro_Cartao)
               : Svc().AbrirArquivo(QStringLiteral("Abrir cartão"), Pasta_Cartoes(), Filtro_Cartao);
    if (nome.trimmed().isEmpty())
        return {};
    // The default extension.
    return QFileInfo(nome).suffix().isEmpty() ? nome + QStringLiteral(".vcb") : nome;
}

void frmDesenho::Marca_Lado(bool frente) {
    cartao_.Lado = frente ? QStringLiteral("F") : QStringLiteral("V");
    cmdVerso->setProperty("Tag", frente ? QStringLiteral("V") : QStringLiteral("F"));
    Define_Cor_Fundo(cmdVerso, frente ? 0xA4A4A4 : 255);
    mn_Arquivo_Salvar_Como->setEnabled(frente);
}

void frmDesenho::Mostra_Nome_Cartao(const QString& caminho) {
    lblNomeCartao->setText(caminho);
    lblNomeCartao->setToolTip(caminho);
}

// Puts the card-level values of the model into the card panel (no handler runs).
void frmDesenho::Mostra_Cartao() {
    txtModeloPapel->setText(cartao_.Modelo_Papel);
    txtModeloPapel->setToolTip(cartao_.Modelo_Papel);
    txtModeloPapel->setCursorPosition(0);
    const QSignalBlocker b1(chkVerso_ao_lado), b2(chkDuplex), b3(chkNaoImagemFundo);
    chkVerso_ao_lado->setChecked(cartao_.Verso_ao_lado != 0);
    chkDuplex->setChecked(cartao_.Duplex != 0);
    chkNaoImagemFundo->setChecked(cartao_.Nao_Imprimir_Fundo != 0);
}

// The user's click on one of the three print flags of the card.
void frmDesenho::Marca_Opcao_Cartao(QCheckBox* marca) {
    const int v = marca->isChecked() ? 1 : 0;
    if (marca == chkVerso_ao_lado) {
        cartao_.Verso_ao_lado = v;
        if (v && cartao_.Duplex) {
            cartao_.Duplex = 0;
            const QSignalBlocker b(chkDuplex);
            chkDuplex->setChecked(false);
        }
    } else if (marca == chkDuplex) {
        cartao_.Duplex = v;
        if (v && cartao_.Verso_ao_lado) {
            cartao_.Verso_ao_lado = 0;
            const QSignalBlocker b(chkVerso_ao_lado);
            chkVerso_ao_lado->setChecked(false);
        }
    } else {
        cartao_.Nao_Imprimir_Fundo = v;
    }
    Alterou_Cartao(true);
}

bool frmDesenho::tb_Abrir(const QString& FV) {
    if (!Atualizou_Dados())
        return false;
    const bool lado = FV == QLatin1String("F") || FV == QLatin1String("V");
    QString caminho;
    if (FV.isEmpty()) {
        caminho = Dialogo_Cartao(false);
        if (caminho.isEmpty())
            return true;
    } else if (FV == QLatin1String("V")) {
        caminho = cartao_.ArqCartaoVerso;
    } else if (FV == QLatin1String("F")) {
        caminho = cartao_.Arquivo_Cartao;
    } else {
        caminho = FV;
    }
    if (!lado) {
        if (!QFileInfo(caminho).isFile()) {
            MsgBox(QStringLiteral("Arquivo não existe mais."));
            return false;
        }
        Atualiza_Recentes(caminho);
    }

    if (caminho.trimmed().isEmpty() || !QFileInfo(caminho).isFile()) {
        // A side never saved starts empty; saving later creates its file. The size and the print
        // flags stay, so a new back has the front's.
        Alterou_Cartao(false);
        Habilita_campos(true);
        Limpa_Campos_Desenho();
        Marca_Lado(FV == QLatin1String("F"));
        Mostra_Nome_Cartao(caminho);
        return true;
    }

    QString ladoLido = FV;
    {
        Ampulheta ampulheta;
        Limpa_Campos_Desenho();
        if (!Le_dados_Cartao(caminho, ladoLido, false, cartao_, this)) {
            Habilita_campos(false);
            return false;
        }
    }
    Alterou_Cartao(false);
    Habilita_campos(true);
    Mostra_Cartao();
    if (ladoLido == QLatin1String("F")) {
        Marca_Lado(true);
        cartao_.Arquivo_Cartao = caminho;
        cartao_.ArqCartaoVerso = Arquivo_Verso_De(caminho);
    } else if (ladoLido == QLatin1String("V")) {
        Marca_Lado(false);
        cartao_.ArqCartaoVerso = caminho;
        cartao_.Arquivo_Cartao = Arquivo_Frente_De(caminho);
    } else {
        MsgBox(QStringLiteral("Erro na leitura do cartão - arquivo inválido."));
    }
    Mostra_Nome_Cartao(caminho);
    cmdEditarAtualizar->setVisible(false);
    return true;
}

void frmDesenho::cmdVerso_Click() {
    tb_Abrir(cmdVerso->property("Tag").toString());
    picGrande->setVisible(true);
}

bool frmDesenho::Salva_Cartao() {
    bool avisouModelo = false;
    const bool ok = Grava_dados_Cartao(cartao_, &avisouModelo);
    Alterou_Cartao(cartao_.Cartao_Alterado);
    if (avisouModelo)
        txtModeloPapel->setFocus();
    return ok;
}

void frmDesenho::mn_Arquivo_Salvar_Como_Click() {
    if (!cartao_.Editando_Frente())
        return;
    const QString nome = Dialogo_Cartao(true);
    if (nome.trimmed().isEmpty())
        return;
    if (QFileInfo::exists(nome) &&
        Svc().Mensagem(QStringLiteral("Já existe um arquivo com este nome, deseja sobrescrever ?"),
                       Botoes::SimNao, Icone::Pergunta) != Resposta::Sim)
        return;
    const QString versoAntigo = cartao_.ArqCartaoVerso;
    const QString versoNovo = Arquivo_Verso_De(nome);
    const bool copiaVerso = QFileInfo(versoAntigo).isFile() && QFileInfo(versoAntigo).absoluteFilePath() !=
                                                                   QFileInfo(versoNovo).absoluteFilePath();
    // The old back would replace a back that already stands under the new name: asked first.
    if (copiaVerso && QFileInfo::exists(versoNovo) &&
        Svc().Mensagem(QStringLiteral("Já existe um verso com este nome, deseja sobrescrever ?"),
                       Botoes::SimNao, Icone::Pergunta) != Resposta::Sim)
        return;
    cartao_.Arquivo_Cartao = nome;
    cartao_.ArqCartaoVerso = versoNovo;
    Mostra_Nome_Cartao(nome);
    const bool gravou = Salva_Cartao();
    if (copiaVerso) {
        QFile::remove(versoNovo);
        if (!QFile::copy(versoAntigo, versoNovo))
            MsgBox(QStringLiteral("Não foi possível copiar o verso do cartão para ") + versoNovo);
    }
    // A card that was not written is no recent card.
    if (gravou)
        Atualiza_Recentes(nome);
}

void frmDesenho::Exclui_Cartao() {
    if (Svc().Mensagem(QStringLiteral("Tem certeza que quer excluir o cartão ") + QStringLiteral(" ?"),
                       Botoes::SimNao, Icone::Pergunta) != Resposta::Sim)
        return;
    Ampulheta ampulheta;
    const QString arquivo = cartao_.Editando_Frente() ? cartao_.Arquivo_Cartao : cartao_.ArqCartaoVerso;
    if (!arquivo.isEmpty() && QFileInfo(arquivo).isFile())
        QFile::remove(arquivo);
    Limpa_Campos_Desenho();
    picGrande->setVisible(false);
    Habilita_campos(false);
}

void frmDesenho::Novo_Cartao() {
    if (!Atualizou_Dados())
        return;
    const QString nome = Dialogo_Cartao(true);
    if (nome.isEmpty())
        return;
    if (QFileInfo::exists(nome) &&
        Svc().Mensagem(QStringLiteral("Já existe um cartão com esse nome, deseja sobrescrever ?"),
                       Botoes::SimNao, Icone::Pergunta) != Resposta::Sim)
        return;
    Limpa_Campos_Desenho();
    cartao_.Arquivo_Cartao = nome;
    cartao_.ArqCartaoVerso = Arquivo_Verso_De(nome);
    Mostra_Nome_Cartao(nome);
    Habilita_campos(true);
    Marca_Lado(true);
    cmdEditarAtualizar->setVisible(false);
    cartao_.Arquivo_Fundo.clear();
    Mostra_Cartao();
    Atualiza_Recentes(nome);
    Muda_Tamanho_Cartao();
}

void frmDesenho::Muda_Tamanho_Cartao() {
    const QString resposta = Svc().PedirTexto(Pergunta_Tamanho_Cartao());
    switch (Aplica_Tamanho_Cartao(resposta, cartao_.Largura_Cartao, cartao_.Altura_Cartao)) {
        case Resultado_Tamanho::Sem_Mudanca:
            return;
        case Resultado_Tamanho::Recusado:
            MsgBox(Mensagem_Tamanho_Recusado(), Icone::Exclamacao);
            return;
        case Resultado_Tamanho::Aceito:
            break;
    }
    Ajusta_tamanho();
    // The background follows the new size: the picture held in memory is stretched again, never
    // read back from a file (which may have changed or gone since); a deleted one stays deleted.
    Ajusta_Imagem_Fundo();
    Alterou_Cartao(true);
}

// ---------------------------------------------------------------------------------------
// Dispatch

void frmDesenho::tlbArquivo_ButtonClick(const QString& chave) {
    if (chave == QLatin1String("NOVO")) {
        Novo_Cartao();
    } else if (chave == QLatin1String("ABRIR")) {
        tb_Abrir(QString());
    } else if (chave == QLatin1String("SALVAR")) {
        Salva_Cartao();
    } else if (chave == QLatin1String("IMPRIMIR")) {
        tb_Imprimir();
    } else if (chave == QLatin1String("VISUALIZAR")) {
        tb_Visualizar();
    } else if (chave == QLatin1String("EXCLUIR")) {
        Exclui_Cartao();
    } else if (chave == QLatin1String("AJUDA")) {
        Svc().AbrirComPrograma(Url_Pagina_Fabricante(QStringLiteral("HELP")));
    } else if (chave == QLatin1String("HOME")) {
        if (Janela_Principal* principal = Principal())
            principal->Traz_para_Frente();
    } else if (chave == QLatin1String("FECHAR")) {
        Fecha_Desenho();
    }
}

void frmDesenho::mn_Arquivo_Recente_Click(int indice) {
    if (indice < 0 || indice >= static_cast<int>(mn_Arquivo_Recente.size()))
        return;
    tb_Abrir(mn_Arquivo_Recente[indice]->data().toString());
}

void frmDesenho::cmdPag_Click() {
    mn_Arquivo->popup(cmdPag->mapToGlobal(QPoint(0, cmdPag->height())));
}

}  // namespace vestrel
