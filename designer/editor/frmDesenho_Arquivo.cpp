// The designer's file commands (open, switch side, save, save as, delete, new card, card
// size) and the dispatch of the file toolbar, the object toolbar and the popup menu.

#include "designer/editor/Superficie_Desenho.h"
#include "designer/editor/frmDesenho.h"

#include "core/Informacao.h"
#include "core/Servicos.h"
#include "core/ui/Cores.h"
#include "core/ui/Janela_Principal.h"
#include "designer/editor/Arquivo_Desenho.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace vestrel {

// Writes the side into the model and points the side button at the other one: with frente false,
// Lado becomes "V" and ladoOposto_ becomes "F". Save As is enabled only while the front is edited.
void frmDesenho::Marca_Lado(bool frente) {
    cartao_.Lado = frente ? QStringLiteral("F") : QStringLiteral("V");
    ladoOposto_ = frente ? QStringLiteral("V") : QStringLiteral("F");
    picPropriedadesCartao->Mostra_Lado(frente);
    mn_Arquivo_Salvar_Como->setEnabled(frente);
}

void frmDesenho::Mostra_Nome_Cartao(const QString& caminho) {
    picPropriedadesCartao->Mostra_Nome(caminho);
}

// Puts the card-level values of the model into the card panel (no handler runs).
void frmDesenho::Mostra_Cartao() {
    // Fills the card panel straight from the model, so its boxes show what the file or a new card
    // holds rather than what the user last clicked.
    picPropriedadesCartao->Mostra_Modelo(cartao_.Modelo_Papel);
    picPropriedadesCartao->Mostra_Opcoes(cartao_.Verso_ao_lado, cartao_.Duplex, cartao_.Nao_Imprimir_Fundo);
}

// The user's click on one of the three print flags of the card: "Verso ao lado" and "Duplex"
// exclude each other.
void frmDesenho::Marca_Opcao_Cartao(int opcao, bool marcada) {
    // Any opcao other than the two exclusive flags sets Nao_Imprimir_Fundo.
    const int v = marcada ? 1 : 0;
    if (opcao == Painel_Cartao::Verso_ao_lado) {
        cartao_.Verso_ao_lado = v;
        if (v && cartao_.Duplex)
            cartao_.Duplex = 0;
    } else if (opcao == Painel_Cartao::Duplex) {
        cartao_.Duplex = v;
        if (v && cartao_.Verso_ao_lado)
            cartao_.Verso_ao_lado = 0;
    } else {
        cartao_.Nao_Imprimir_Fundo = v;
    }
    // The panel is refilled from the model so a flag cleared here also shows cleared. Example:
    // Duplex is 1 and Verso_ao_lado is checked, giving 1/0 in the model and in the boxes.
    picPropriedadesCartao->Mostra_Opcoes(cartao_.Verso_ao_lado, cartao_.Duplex, cartao_.Nao_Imprimir_Fundo);
    Alterou_Cartao(true);
}

bool frmDesenho::tb_Abrir(const QString& FV) {
    // Abre_Cartao loads into cartao_ and may reorder recentes_. The saved state and the recent
    // menu are shown for every outcome, before the switch looks at it.
    const Abertura_Cartao r = Abre_Cartao(cartao_, FV, recentes_, *this);
    Mostra_Gravacao(r.Avisou_Modelo);
    Mostra_Recentes(recentes_);
    switch (r.Estado) {
        // A cancelled open is no failure, so callers carry on.
        case Abertura_Cartao::Cancelada:
            return true;
        case Abertura_Cartao::Recusada:
            return false;
        case Abertura_Cartao::Ilegivel:
            Habilita_campos(false);
            return false;
        // The side has no content of its own yet. Only the changed flag, the fields, the side and
        // the name are shown; the card panel keeps its values.
        case Abertura_Cartao::Lado_Novo:
            Alterou_Cartao(false);
            Habilita_campos(true);
            Marca_Lado(cartao_.Editando_Frente());
            Mostra_Nome_Cartao(r.Caminho);
            return true;
        case Abertura_Cartao::Aberta:
            break;
    }
    Alterou_Cartao(false);
    Habilita_campos(true);
    Mostra_Cartao();
    // The side is marked only when the reader reported reading it.
    if (r.Lado_Lido)
        Marca_Lado(cartao_.Editando_Frente());
    Mostra_Nome_Cartao(r.Caminho);
    return true;
}

void frmDesenho::cmdVerso_Click() {
    // The area is shown whatever tb_Abrir returns.
    tb_Abrir(ladoOposto_);
    Mostra_Area(true);
}

void frmDesenho::Mostra_Gravacao(bool avisouModelo) {
    // Re-applies the model's own changed flag, which the library call may have set or cleared, so
    // the save buttons match it.
    Alterou_Cartao(cartao_.Cartao_Alterado);
    if (avisouModelo)
        picPropriedadesCartao->Foca_Modelo();
}

bool frmDesenho::Atualizou_Dados() {
    bool avisouModelo = false;
    const bool ok = vestrel::Atualizou_Dados(cartao_, &avisouModelo);
    Mostra_Gravacao(avisouModelo);
    return ok;
}

bool frmDesenho::Salva_Cartao() {
    bool avisouModelo = false;
    const bool ok = vestrel::Salva_Cartao(cartao_, &avisouModelo);
    Mostra_Gravacao(avisouModelo);
    return ok;
}

void frmDesenho::mn_Arquivo_Salvar_Como_Click() {
    bool avisouModelo = false;
    // The saved state and the recent menu change only when the save as finished.
    if (Salva_Cartao_Como(cartao_, recentes_, *this, &avisouModelo) == Resultado_Arquivo::Feito) {
        Mostra_Gravacao(avisouModelo);
        Mostra_Recentes(recentes_);
    }
}

void frmDesenho::Exclui_Cartao() {
    // A refused or failed delete leaves the window as it was.
    if (!vestrel::Exclui_Cartao(cartao_, *this))
        return;
    Mostra_Area(false);
    Habilita_campos(false);
}

void frmDesenho::Novo_Cartao() {
    bool avisouModelo = false;
    const Resultado_Arquivo r = vestrel::Novo_Cartao(cartao_, recentes_, *this, &avisouModelo);
    // Runs for every result so the buttons follow the model's flag even when no new card was made.
    Mostra_Gravacao(avisouModelo);
    if (r != Resultado_Arquivo::Feito)
        return;
    Habilita_campos(true);
    Marca_Lado(true);
    Mostra_Cartao();
    Mostra_Recentes(recentes_);
    // A new card then goes straight to the size command; a size that is not accepted leaves the
    // card as created.
    Muda_Tamanho_Cartao();
}

void frmDesenho::Muda_Tamanho_Cartao() {
    // Any result other than Aceito leaves the surface and the changed flag untouched.
    if (vestrel::Muda_Tamanho_Cartao(cartao_) != Resultado_Tamanho::Aceito)
        return;
    Ajusta_tamanho();
    // The background follows the new size: the picture held in memory is stretched again, never
    // read back from a file (which may have changed or gone since); a deleted one stays deleted.
    Ajusta_Imagem_Fundo();
    Alterou_Cartao(true);
}

void frmDesenho::Cartao_Limpo(Cartao&) {
    Limpa_Vista_Desenho();
}

void frmDesenho::Nome_Cartao(const QString& caminho) {
    Mostra_Nome_Cartao(caminho);
}

// ---------------------------------------------------------------------------------------
// Dispatch

void frmDesenho::tlbArquivo_ButtonClick(const QString& chave) {
    // A key that matches none of these does nothing.
    if (chave == QLatin1String("NOVO")) {
        Novo_Cartao();
    } else if (chave == QLatin1String("ABRIR")) {
        // The empty string makes tb_Abrir show the Open dialog.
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
        // Does nothing when no main window is loaded.
        if (Janela_Principal* principal = Principal())
            principal->Traz_para_Frente();
    } else if (chave == QLatin1String("FECHAR")) {
        Fecha_Desenho();
    }
}

void frmDesenho::mn_Arquivo_Recente_Click(int indice) {
    // An index with no recent entry behind it is ignored, e.g. index 3 when only two cards are
    // listed.
    if (indice < 0 || indice >= recentes_.size())
        return;
    const QString arquivo = recentes_[indice];  // the open reorders the list
    tb_Abrir(arquivo);
}

void frmDesenho::cmdPag_Click() {
    // The menu drops from the button's bottom-left corner, mapped to screen coordinates.
    mn_Arquivo->popup(cmdPag->mapToGlobal(QPoint(0, cmdPag->height())));
}

}  // namespace vestrel
