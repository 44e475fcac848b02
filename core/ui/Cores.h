#pragma once
// The colour scheme of the windows: background cor_fundo, text cor_frente and, for lists
// and banners, cor_lista (the settings in Config()).
//
// Controls are recognised by kind: QCheckBox (check box), QRadioButton (option button),
// QGroupBox (frame), QLabel (label; a QLabel named "pic..." is a picture box), a plain
// QFrame (panel) and any other widget named "pic..." (picture box). A control can state its
// kind with the property "tipo_controle" set to "rotulo", "caixa_selecao", "botao_opcao",
// "moldura", "figura", "painel" or "outro".

#include <QLabel>
#include <QWidget>

namespace vestrel {

enum class TipoControle { Outro, Rotulo, CaixaSelecao, BotaoOpcao, Moldura, Figura, Painel };

TipoControle Tipo_Controle(const QWidget* controle);

// Colours the main window `frmEntrada` (found among the top-level windows when not given):
// backgrounds, the toolbar `tlb1` gradient (through `picTlbFundo2`/`picTlbFundo` when they
// exist), the banner `picMens`, and, unless `lblCampo1` already shows cor_frente, the texts
// (black for `lblNseq` and `lblDtCadastro`).
void Cores_Tela_Principal(QWidget* frmEntrada = nullptr);

// Colours a secondary window. Backgrounds change only when the window's background differs
// from cor_fundo (the filter window `frmFiltrar` gives its controls cor_lista); texts change
// only when `rotulo` does not already show cor_frente.
void Cores_Janela(QWidget* janela, QLabel* rotulo);

// Helpers for the windows that colour particular controls themselves.
void Define_Cor_Fundo(QWidget* controle, uint32_t cor);
void Define_Cor_Texto(QWidget* controle, uint32_t cor);
uint32_t Cor_Fundo_De(const QWidget* controle);
uint32_t Cor_Texto_De(const QWidget* controle);

}  // namespace vestrel
