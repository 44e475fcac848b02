/*
 * Builds the designer's card properties strip as a fixed three-row grid: the name and paper model
 * first, then the size and the background and side commands, then the three print flags. The panel
 * holds no card data. The Mostra_ methods write values into the controls, and each button's click
 * is passed on as one of the panel's own signals. The flags go out through Opcao_Marcada with
 * their index. Mostra_Opcoes blocks the boxes' signals, so only a user's click reports a flag
 * change.
 */
#include "designer/editor/Painel_Cartao.h"

#include "core/ui/Cores.h"
#include "designer/editor/Controles_Desenho.h"
#include "designer/model/Tamanho_Cartao.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vestrel {

Painel_Cartao::Painel_Cartao(QWidget* pai) : QFrame(pai) {
    setObjectName(QStringLiteral("picPropriedadesCartao"));
    setAutoFillBackground(true);
    Define_Cor_Fundo(this, 0x404040);
    lblTituloCartao = Banner(this, QStringLiteral("Propriedades do Cartão"), "lblTituloCartao");
    // The 803 width holds only until the first resize. After that, resizeEvent keeps the banner as
    // wide as the panel.
    lblTituloCartao->setGeometry(0, 0, 803, 16);

    auto* conteudo = new QWidget(this);
    conteudo->setObjectName(QStringLiteral("picPropriedadesCartaoConteudo"));
    conteudo->setGeometry(8, 18, 788, 76);
    auto* g = new QGridLayout(conteudo);
    g->setContentsMargins(0, 2, 0, 2);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);

    QLabel* rotuloNome = Rotulo(conteudo, QStringLiteral("nome:"));
    g->addWidget(rotuloNome, 0, 0);
    lblNomeCartao = Rotulo(conteudo, QString(), "lblNomeCartao");
    // The name is a label the user can select with the mouse, so a long path can be copied. The
    // caption is tied to it as its buddy, like the model's caption to its box below.
    rotuloNome->setBuddy(lblNomeCartao);
    lblNomeCartao->setAutoFillBackground(true);
    lblNomeCartao->setFrameShape(QFrame::StyledPanel);
    lblNomeCartao->setMinimumHeight(22);
    lblNomeCartao->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Define_Cor_Fundo(lblNomeCartao, 0xE0E0E0);
    Define_Cor_Texto(lblNomeCartao, 0x000000);
    g->addWidget(lblNomeCartao, 0, 1, 1, 5);
    QLabel* rotuloModelo = Rotulo(conteudo, QStringLiteral("modelo de papel:"));
    g->addWidget(rotuloModelo, 0, 6);
    txtModeloPapel = Caixa(conteudo, "txtModeloPapel");
    rotuloModelo->setBuddy(txtModeloPapel);
    // Read-only because the model is chosen only through the "..." button, which emits
    // Escolher_Modelo. Mostra_Modelo writes the result back here.
    txtModeloPapel->setReadOnly(true);
    g->addWidget(txtModeloPapel, 0, 7, 1, 2);
    const QString dicaModelo = QStringLiteral("Informar o modelo de papel a ser usado com este cartão.");
    cmdModeloPapel = Botao(conteudo, QStringLiteral("..."), "cmdModeloPapel", dicaModelo);
    cmdModeloPapel->setFixedWidth(30);
    g->addWidget(cmdModeloPapel, 0, 9);
    cmdModeloPapelEditar = Botao(conteudo, QStringLiteral("Editar"), "cmdModeloPapelEditar", dicaModelo);
    g->addWidget(cmdModeloPapelEditar, 0, 10);

    cmdMudar =
        Botao(conteudo, QStringLiteral("Tamanho"), "cmdMudar", QStringLiteral("Mudar o tamanho do cartão"));
    // The panel only emits Mudar_Tamanho. The new size comes back later through Mostra_Tamanho.
    connect(cmdMudar, &QPushButton::clicked, this, &Painel_Cartao::Mudar_Tamanho);
    g->addWidget(cmdMudar, 1, 0);
    txtTamanho[0] = Caixa(conteudo, "txtX_4", 52);
    txtTamanho[1] = Caixa(conteudo, "txtX_5", 52);
    txtTamanho[0]->setAccessibleName(QStringLiteral("Largura do cartão em mm"));
    txtTamanho[1]->setAccessibleName(QStringLiteral("Altura do cartão em mm"));
    for (QLineEdit* t : txtTamanho) {
        // The size boxes are disabled on their own. Habilita enabling the panel therefore leaves
        // them display-only.
        t->setEnabled(false);
        t->setAlignment(Qt::AlignRight);
    }
    g->addWidget(txtTamanho[0], 1, 1);
    g->addWidget(Rotulo(conteudo, QStringLiteral("x")), 1, 2, Qt::AlignCenter);
    g->addWidget(txtTamanho[1], 1, 3);
    g->addWidget(Rotulo(conteudo, QStringLiteral("mm")), 1, 4);
    cmdEditar = Botao(conteudo, QStringLiteral("Editar fundo"), "cmdEditar",
                      QStringLiteral("Editar a imagem de fundo usando o programa associado ao tipo BMP."));
    g->addWidget(cmdEditar, 1, 5);
    cmdEditarAtualizar = Botao(conteudo, QStringLiteral("Atualizar"), "cmdEditarAtualizar",
                               QStringLiteral("Clique aqui após acabar a edição no outro programa."));
    // Hidden until Mostra_Atualizar_Fundo(true), which offers a refresh after the background has
    // been edited in another program.
    cmdEditarAtualizar->setVisible(false);
    g->addWidget(cmdEditarAtualizar, 1, 6);
    cmdExcluirFundo = Botao(conteudo, QStringLiteral("Excluir fundo"), "cmdExcluirFundo",
                            QStringLiteral("Exclui a imagem de fundo do cartão"));
    g->addWidget(cmdExcluirFundo, 1, 7);
    cmdVerso = Botao(conteudo, QStringLiteral("Frente / Verso"), "cmdVerso",
                     QStringLiteral("Para trabalhar o verso do cartão, ou voltar a trabalhar a frente."));
    cmdVerso->setAutoFillBackground(true);
    connect(cmdVerso, &QPushButton::clicked, this, &Painel_Cartao::Trocar_Lado);
    g->addWidget(cmdVerso, 1, 8, 1, 3);

    auto* marcas = new QHBoxLayout;
    marcas->setSpacing(18);
    chkVerso_ao_lado = Marca(conteudo, QStringLiteral("Verso ao lado"), "chkVerso_ao_lado");
    chkDuplex = Marca(conteudo, QStringLiteral("Duplex"), "chkDuplex");
    chkNaoImagemFundo = Marca(conteudo, QStringLiteral("Não Imprimir Imagem de fundo"), "chkNaoImagemFundo");
    // Opcoes() returns the boxes in the order of the Opcao enum, so k is the flag index that is
    // emitted. The connection uses clicked, which fires only on user action, so setChecked in
    // Mostra_Opcoes never reports back through this lambda.
    for (int k = 0; k < 3; ++k) {
        QCheckBox* c = Opcoes()[k];
        connect(c, &QCheckBox::clicked, this, [this, k](bool marcada) { emit Opcao_Marcada(k, marcada); });
    }
    marcas->addWidget(chkVerso_ao_lado);
    marcas->addWidget(chkDuplex);
    marcas->addWidget(chkNaoImagemFundo);
    marcas->addStretch(1);
    g->addLayout(marcas, 2, 1, 1, 10);
    // Column 7, the paper model's box, takes all the spare width when the panel grows.
    g->setColumnStretch(7, 1);
    connect(cmdModeloPapel, &QPushButton::clicked, this, &Painel_Cartao::Escolher_Modelo);
    connect(cmdModeloPapelEditar, &QPushButton::clicked, this, &Painel_Cartao::Editar_Modelo);
    connect(cmdEditar, &QPushButton::clicked, this, &Painel_Cartao::Editar_Fundo);
    connect(cmdEditarAtualizar, &QPushButton::clicked, this, &Painel_Cartao::Atualizar_Fundo);
    connect(cmdExcluirFundo, &QPushButton::clicked, this, &Painel_Cartao::Excluir_Fundo);
}

void Painel_Cartao::Mostra_Nome(const QString& caminho) {
    lblNomeCartao->setText(caminho);
    lblNomeCartao->setToolTip(caminho);
}

void Painel_Cartao::Mostra_Modelo(const QString& caminho) {
    txtModeloPapel->setText(caminho);
    txtModeloPapel->setToolTip(caminho);
    // With the cursor at 0, a path longer than the box shows its start rather than its end.
    txtModeloPapel->setCursorPosition(0);
}

void Painel_Cartao::Mostra_Tamanho(float largura, float altura) {
    txtTamanho[0]->setText(Texto_Milimetros(largura));
    txtTamanho[1]->setText(Texto_Milimetros(altura));
}

void Painel_Cartao::Mostra_Lado(bool frente) {
    // The tag is "V" while the front is edited and "F" while the back is. The button's background
    // colour also changes with the side.
    cmdVerso->setProperty("Tag", frente ? QStringLiteral("V") : QStringLiteral("F"));
    Define_Cor_Fundo(cmdVerso, frente ? 0xA4A4A4 : 255);
}

void Painel_Cartao::Mostra_Opcoes(int versoAoLado, int duplex, int naoImprimirFundo) {
    // Any non-zero value checks its box. For example, (0, 1, -1) checks Duplex and Não Imprimir
    // and clears Verso ao lado. The blocker keeps each change from firing the box's signals.
    const int valores[] = {versoAoLado, duplex, naoImprimirFundo};
    for (int k = 0; k < 3; ++k) {
        QCheckBox* c = Opcoes()[k];
        const QSignalBlocker b(c);
        c->setChecked(valores[k] != 0);
    }
}

void Painel_Cartao::Mostra_Atualizar_Fundo(bool mostrar) {
    cmdEditarAtualizar->setVisible(mostrar);
}

void Painel_Cartao::Habilita(bool b) {
    // Besides the panel's own state, each listed button's explicit flag is set to b. Enabling
    // therefore also restores a button that was disabled on its own. The size boxes are not in the
    // list and stay disabled.
    setEnabled(b);
    for (QPushButton* p : {cmdEditar, cmdEditarAtualizar, cmdExcluirFundo, cmdVerso, cmdMudar, cmdModeloPapel,
                           cmdModeloPapelEditar})
        p->setEnabled(b);
}

void Painel_Cartao::Foca_Modelo() {
    txtModeloPapel->setFocus();
}

QWidget* Painel_Cartao::Titulo() const {
    return lblTituloCartao;
}

void Painel_Cartao::Nome_em_Preto() {
    Define_Cor_Texto(lblNomeCartao, 0x000000);
}

void Painel_Cartao::Define_Estilo_Titulo(const QString& estilo) {
    lblTituloCartao->setStyleSheet(estilo);
}

void Painel_Cartao::resizeEvent(QResizeEvent* evento) {
    QFrame::resizeEvent(evento);
    // Only the width follows the panel; the banner keeps its height.
    lblTituloCartao->resize(width(), lblTituloCartao->height());
}

}  // namespace vestrel
