/*
 * Colours windows from the settings in Config(). Each control is sorted by kind: a declared
 * property comes first, then the widget class and a "pic" name. The kind decides whether the
 * control gets the background colour or the text colour. Both window routines collect the window's
 * controls once, fill the backgrounds and then colour the text, and they skip the text pass when a
 * sample label already shows cor_frente. Colours travel as uint32_t values; they become QColor
 * through CorParaQColor and come back through QColorParaCor for the comparisons.
 */
#include "core/ui/Cores.h"

#include "core/Configuracao.h"
#include "core/Imagens.h"
#include "core/Numeros.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPixmap>
#include <QRadioButton>
#include <algorithm>
#include <iterator>
#include <utility>

namespace vestrel {
namespace {

bool NomeDeFigura(const QWidget* w) {
    // The prefix test is case-sensitive: a control named "Pic1" is not a picture.
    return w->objectName().startsWith(QLatin1String("pic"));
}

// The window's own controls, in creation order; Qt's internal parts are left alone.
QList<QWidget*> Controles(QWidget* janela) {
    QList<QWidget*> lista;
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        if (!w->objectName().startsWith(QLatin1String("qt_")))
            lista << w;
    }
    return lista;
}

// Fills the control's background. Buttons (check boxes, option buttons) and toolbars fill
// with their own background role rather than Window, so both are set.
void Define_Fundo(QWidget* controle, const QBrush& fundo) {
    QPalette p = controle->palette();
    p.setBrush(QPalette::Window, fundo);
    p.setBrush(controle->backgroundRole(), fundo);
    controle->setPalette(p);
    // Without autoFillBackground the widget does not paint its palette background, so the brush
    // would not show.
    controle->setAutoFillBackground(true);
}

// The kinds whose text takes cor_frente.
constexpr TipoControle Com_Texto[] = {TipoControle::Moldura, TipoControle::Rotulo, TipoControle::CaixaSelecao,
                                      TipoControle::BotaoOpcao};

// Gives `cor` to the controls of the listed kinds through `define`.
template <size_t N>
void Colore(const QList<QWidget*>& controles, const TipoControle (&tipos)[N],
            void (*define)(QWidget*, uint32_t), uint32_t cor) {
    // The kind is worked out again for each control on each call; a control whose kind is not in
    // tipos is left untouched.
    for (QWidget* w : controles)
        if (std::find(std::begin(tipos), std::end(tipos), Tipo_Controle(w)) != std::end(tipos))
            define(w, cor);
}

}  // namespace

TipoControle Tipo_Controle(const QWidget* controle) {
    static const std::pair<const char*, TipoControle> declaraveis[] = {
        {"rotulo", TipoControle::Rotulo},          {"caixa_selecao", TipoControle::CaixaSelecao},
        {"botao_opcao", TipoControle::BotaoOpcao}, {"moldura", TipoControle::Moldura},
        {"figura", TipoControle::Figura},          {"painel", TipoControle::Painel}};
    // A declared kind overrides the class checks. An unknown declared name, "outro" included,
    // yields Outro rather than a guess from the class.
    const QString declarado = controle->property("tipo_controle").toString();
    if (!declarado.isEmpty()) {
        for (const auto& [nome, tipo] : declaraveis)
            if (declarado == QLatin1String(nome))
                return tipo;
        return TipoControle::Outro;
    }
    // The order matters: the specific button and frame classes are tested first, and a QLabel
    // named "pic..." is taken as a picture rather than a label.
    if (qobject_cast<const QCheckBox*>(controle))
        return TipoControle::CaixaSelecao;
    if (qobject_cast<const QRadioButton*>(controle))
        return TipoControle::BotaoOpcao;
    if (qobject_cast<const QGroupBox*>(controle))
        return TipoControle::Moldura;
    if (qobject_cast<const QLabel*>(controle))
        return NomeDeFigura(controle) ? TipoControle::Figura : TipoControle::Rotulo;
    if (NomeDeFigura(controle))
        return TipoControle::Figura;
    // Only a plain frame is a panel: lists, text areas and the like derive from QFrame too.
    if (controle->metaObject() == &QFrame::staticMetaObject)
        return TipoControle::Painel;
    return TipoControle::Outro;
}

void Define_Cor_Fundo(QWidget* controle, uint32_t cor) {
    Define_Fundo(controle, CorParaQColor(cor));
}

void Define_Cor_Texto(QWidget* controle, uint32_t cor) {
    QPalette p = controle->palette();
    p.setColor(QPalette::WindowText, CorParaQColor(cor));
    p.setColor(controle->foregroundRole(), CorParaQColor(cor));
    controle->setPalette(p);
}

uint32_t Cor_Fundo_De(const QWidget* controle) {
    // This reads the background role, which Define_Fundo sets together with Window; Cor_Texto_De
    // reads WindowText instead.
    return QColorParaCor(controle->palette().color(controle->backgroundRole()));
}

uint32_t Cor_Texto_De(const QWidget* controle) {
    return QColorParaCor(controle->palette().color(QPalette::WindowText));
}

void Cores_Tela_Principal(QWidget* janela) {
    // With no window given, the first top-level widget named "frmEntrada" is used; if there is
    // none, nothing is coloured.
    if (!janela) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmEntrada")) {
                janela = w;
                break;
            }
    }
    if (!janela)
        return;
    const Configuracao& c = Config();
    const auto fundo = static_cast<uint32_t>(c.cor_fundo);
    const auto frente = static_cast<uint32_t>(c.cor_frente);
    const QList<QWidget*> controles = Controles(janela);

    // The window itself gets cor_fundo first, then the frames, option buttons, check boxes and
    // pictures.
    Define_Cor_Fundo(janela, fundo);
    constexpr TipoControle com_fundo[] = {TipoControle::Moldura, TipoControle::BotaoOpcao,
                                          TipoControle::CaixaSelecao, TipoControle::Figura};
    Colore(controles, com_fundo, Define_Cor_Fundo, fundo);

    // Toolbar background: a gradient from cor_fundo at the top to cor_frente at the bottom.
    QWidget* barra = janela->findChild<QWidget*>(QStringLiteral("tlb1"));
    QWidget* modelo = janela->findChild<QWidget*>(QStringLiteral("picTlbFundo2"));
    // The gradient takes its size from picTlbFundo2 when it exists, otherwise from the toolbar; an
    // empty size skips the gradient entirely.
    QSize tamanho = modelo ? modelo->size() : (barra ? barra->size() : QSize());
    if (!tamanho.isEmpty()) {
        QImage gradiente(tamanho, QImage::Format_RGB32);
        // A new QImage holds uninitialised pixels, so it is filled with cor_fundo before Degrade
        // draws on it.
        gradiente.fill(CorParaQColor(fundo));
        int16_t r1, g1, b1, r2, g2, b2;
        Separa_RGB(r1, g1, b1, fundo);
        Separa_RGB(r2, g2, b2, frente);
        Degrade(gradiente, QStringLiteral("H"), r1, g1, b1, r2, g2, b2);
        const QPixmap figura = QPixmap::fromImage(gradiente);
        if (auto* copia = janela->findChild<QLabel*>(QStringLiteral("picTlbFundo")))
            copia->setPixmap(figura);
        if (barra)
            Define_Fundo(barra, QBrush(figura));
    }

    if (QWidget* mens = janela->findChild<QWidget*>(QStringLiteral("picMens")))
        Define_Cor_Fundo(mens, c.cor_lista);

    QWidget* amostra = janela->findChild<QWidget*>(QStringLiteral("lblCampo1"));
    // If the sample label already shows cor_frente, the texts are taken as coloured and the pass
    // is skipped. A missing lblCampo1 always lets the pass run.
    if (amostra && Cor_Texto_De(amostra) == frente)
        return;
    Colore(controles, Com_Texto, Define_Cor_Texto, frente);
    // These two labels are set to black after the general pass, so black overrides cor_frente for
    // them.
    for (const char* nome : {"lblNseq", "lblDtCadastro"})
        if (QWidget* w = janela->findChild<QWidget*>(QLatin1String(nome)))
            Define_Cor_Texto(w, 0x000000);
}

void Cores_Janela(QWidget* janela, QLabel* rotulo) {
    if (!janela)
        return;
    const Configuracao& c = Config();
    const auto fundo = static_cast<uint32_t>(c.cor_fundo);
    const auto frente = static_cast<uint32_t>(c.cor_frente);
    const QList<QWidget*> controles = Controles(janela);

    // The background pass runs only when the window's background differs from cor_fundo, so a
    // second call with unchanged settings leaves the controls as they are.
    if (Cor_Fundo_De(janela) != fundo) {
        Define_Cor_Fundo(janela, fundo);
        const uint32_t corControles =
            janela->objectName() == QLatin1String("frmFiltrar") ? c.cor_lista : fundo;
        constexpr TipoControle com_fundo[] = {TipoControle::CaixaSelecao, TipoControle::Painel,
                                              TipoControle::Figura, TipoControle::Moldura,
                                              TipoControle::BotaoOpcao};
        Colore(controles, com_fundo, Define_Cor_Fundo, corControles);
    }

    // A null rotulo always lets the text pass run.
    if (rotulo && Cor_Texto_De(rotulo) == frente)
        return;
    Colore(controles, Com_Texto, Define_Cor_Texto, frente);
}

}  // namespace vestrel
