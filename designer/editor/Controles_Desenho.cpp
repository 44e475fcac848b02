/*
 * Builds the designer panels' widgets, each created as a child of the given parent so Qt owns and
 * frees it. Each has the object name the designer looks it up by. The compound helpers lay a few
 * of these out in a margin-less horizontal row inside a fresh QWidget. They hand the inner
 * controls back through reference parameters so the caller can connect them.
 */
#include "designer/editor/Controles_Desenho.h"

#include "core/ui/Cores.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace vestrel {

// With no name the label keeps an empty object name.
QLabel* Rotulo(QWidget* pai, const QString& texto, const char* nome) {
    auto* l = new QLabel(texto, pai);
    if (nome)
        l->setObjectName(QLatin1String(nome));
    return l;
}

// A width of zero or less leaves the width to the layout.
QLineEdit* Caixa(QWidget* pai, const char* nome, int largura) {
    auto* t = new QLineEdit(pai);
    t->setObjectName(QLatin1String(nome));
    if (largura > 0)
        t->setFixedWidth(largura);
    return t;
}

QComboBox* Lista(QWidget* pai, const char* nome) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    return c;
}

QCheckBox* Marca(QWidget* pai, const QString& texto, const char* nome) {
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(QLatin1String(nome));
    return c;
}

// Not an auto-default, so Enter in a box of the dialog does not press it. Tab focus only, so a
// click does not take the focus away from the box being edited.
QPushButton* Botao(QWidget* pai, const QString& texto, const char* nome, const QString& dica) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setToolTip(dica);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

QGroupBox* Quadro_Grupo(QWidget* pai, const QString& titulo, const char* nome) {
    auto* g = new QGroupBox(titulo, pai);
    g->setObjectName(QLatin1String(nome));
    // Makes the group paint its palette background instead of showing what lies behind it.
    g->setAutoFillBackground(true);
    return g;
}

// A colour sample: a small box whose back colour shows the colour.
QLabel* Amostra_Cor(QWidget* pai, const QString& nome) {
    auto* l = new QLabel(pai);
    l->setObjectName(nome);
    l->setFixedSize(22, 18);
    l->setFrameShape(QFrame::Box);
    l->setAutoFillBackground(true);
    // Every sample starts black until the designer sets its colour.
    Define_Cor_Fundo(l, 0x000000);
    return l;
}

// The font sample "Exemplo" on a white ground.
QLabel* Amostra_Fonte(QWidget* pai, const QString& nome) {
    auto* l = new QLabel(QStringLiteral("Exemplo"), pai);
    l->setObjectName(nome);
    l->setFrameShape(QFrame::StyledPanel);
    l->setAutoFillBackground(true);
    l->setMinimumHeight(22);
    // The sample starts in Arial 8 until a font is chosen for it.
    l->setFont(QFont(QStringLiteral("Arial"), 8));
    Define_Cor_Fundo(l, 0xFFFFFF);
    Define_Cor_Texto(l, 0x000000);
    return l;
}

// A title banner: bold text on the list colour across its panel.
QLabel* Banner(QWidget* pai, const QString& texto, const char* nome) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QLatin1String(nome));
    l->setAutoFillBackground(true);
    l->setIndent(6);
    // The label's own font is copied and only made bold, so its family and size stay.
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The thickness value with its arrows; a held arrow repeats its step.
QWidget* Espessura(QWidget* pai, QLabel*& valor, const QString& nomeValor, QToolButton*& cima,
                   const char* acima, QToolButton*& baixo, const char* abaixo) {
    auto* w = new QWidget(pai);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    // The value starts at "1" in a fixed 28 by 20 box next to the arrows.
    valor = new QLabel(QStringLiteral("1"), w);
    valor->setObjectName(nomeValor);
    valor->setAlignment(Qt::AlignCenter);
    valor->setFixedSize(28, 20);
    valor->setFrameShape(QFrame::StyledPanel);
    valor->setAutoFillBackground(true);
    Define_Cor_Fundo(valor, 0xFFFFFF);
    cima = new QToolButton(w);
    cima->setObjectName(QLatin1String(acima));
    cima->setText(QStringLiteral("▲"));
    cima->setFixedSize(18, 20);
    baixo = new QToolButton(w);
    baixo->setObjectName(QLatin1String(abaixo));
    baixo->setText(QStringLiteral("▼"));
    baixo->setFixedSize(18, 20);
    // Held down, each arrow waits 300 ms, then repeats its click every 110 ms, so a long press
    // steps the value on its own.
    for (QToolButton* b : {cima, baixo}) {
        b->setAutoRepeat(true);
        b->setAutoRepeatDelay(300);
        b->setAutoRepeatInterval(110);
    }
    h->addWidget(valor);
    h->addWidget(cima);
    h->addWidget(baixo);
    // The stretch keeps the three controls packed at the left of the row.
    h->addStretch(1);
    return w;
}

// Like Botao, with a QString name and a fixed height of 20 px so it fits under a sample.
QPushButton* Botao_Pequeno(QWidget* pai, const QString& texto, const QString& nome, const QString& dica) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setToolTip(dica);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    b->setFixedHeight(20);
    return b;
}

// The font and colour buttons under a font sample.
QWidget* Botoes_Fonte_Cor(QWidget* pai, QPushButton*& fonte, const QString& nomeFonte, QPushButton*& cor,
                          const QString& nomeCor) {
    auto* w = new QWidget(pai);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    // Both buttons come back through the reference parameters so the caller can connect them.
    fonte = Botao_Pequeno(w, QStringLiteral("Fonte"), nomeFonte, QStringLiteral("Escolher a fonte"));
    cor = Botao_Pequeno(w, QStringLiteral("Cor"), nomeCor, QStringLiteral("Escolher a cor do texto"));
    h->addWidget(fonte);
    h->addWidget(cor);
    return w;
}

// A colour sample with the button that changes it.
QWidget* Cor_com_Botao(QWidget* pai, QLabel* amostra, QPushButton*& cor, const QString& nomeCor) {
    auto* w = new QWidget(pai);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    // The sample, made elsewhere such as by Amostra_Cor, is moved into this row so it lays out
    // beside its button.
    amostra->setParent(w);
    cor = Botao_Pequeno(w, QStringLiteral("Cor"), nomeCor, QStringLiteral("Escolher a cor da linha"));
    // The colour button is kept at 40 px wide so the row stays compact.
    cor->setFixedWidth(40);
    h->addWidget(amostra);
    h->addWidget(cor);
    h->addStretch(1);
    return w;
}

}  // namespace vestrel
