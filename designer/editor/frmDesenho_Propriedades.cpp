// The object property panel: filling it from the selected object (Mostra_Propriedades), the
// handlers of its editing controls, the font, colour and barcode-panel buttons, and the card's
// print flags set from code.
//
// The panel is filled with the controls' signals blocked, so showing an object runs no handler
// and never changes the card's changed state; the one layout the fill needs (the text frame for
// the function shown) is called directly. The lists answer the user's choice (`activated`), also
// the choice of the entry already shown: choosing the digit count again reformats the test
// number and marks the card, choosing the barcode type again clears the frame. Every handler works through
// the typed views on the selected object only, and only while it is alive and of the frame's kind.

#include "designer/editor/Superficie_Desenho.h"
#include "designer/editor/frmDesenho.h"

#include "core/Numeros.h"
#include "core/Servicos.h"
#include "core/ui/Cores.h"
#include "designer/model/Edicao_Objeto.h"
#include "designer/render/Barras.h"
#include "designer/render/Tipos_Barras.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QValidator>
#include <algorithm>
#include <limits>

namespace vestrel {

namespace {

// Digits only; with `decimal`, also a decimal comma, a typed point becoming a comma whatever
// the system's locale. Anything else is refused before it reaches the box.
class Validador_Numero : public QValidator {
public:
    Validador_Numero(bool decimal, QObject* pai) : QValidator(pai), decimal_(decimal) {}
    State validate(QString& texto, int&) const override {
        if (decimal_)
            texto.replace(QLatin1Char('.'), QLatin1Char(','));
        for (QChar c : texto) {
            const bool digito = c >= QLatin1Char('0') && c <= QLatin1Char('9');
            if (!digito && !(decimal_ && c == QLatin1Char(',')))
                return Invalid;
        }
        return Acceptable;
    }

private:
    bool decimal_;
};

// A number as the panel's boxes show it: the decimal comma, no needless digits.
QString Texto_Largura(float v) {
    return QString::number(static_cast<double>(v), 'g', 7).replace(QLatin1Char('.'), QLatin1Char(','));
}

void Seleciona(QComboBox* c, int indice) {
    const QSignalBlocker b(c);
    c->setCurrentIndex(indice >= 0 && indice < c->count() ? indice : -1);
}

void Marca_Caixa(QCheckBox* c, bool v) {
    const QSignalBlocker b(c);
    c->setChecked(v);
}

void Texto_Caixa(QLineEdit* t, const QString& texto) {
    const QSignalBlocker b(t);
    t->setText(texto);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Connections

void frmDesenho::Liga_Painel_Objeto() {
    for (QLineEdit* t : {txtTextoDe, txtTextoAte, txtTextoDigitos})
        t->setValidator(new Validador_Numero(false, t));
    for (QLineEdit* t : {txtFina, txtBarras, txtEspFina, txtEspGross})
        t->setValidator(new Validador_Numero(true, t));

    // Check boxes: mark only.
    connect(chkCentralizar, &QCheckBox::toggled, this, [this](bool v) {
        if (Objeto_Cartao* o = Selecionado({Tipo_Objeto::CAMPO})) {
            Vista_Campo c = Le_Campo(*o);
            c.Centralizar = v;
            Grava(*o, c);
            Alterou_Cartao(true);
        }
    });
    connect(chkDimiFonte, &QCheckBox::toggled, this, [this](bool v) {
        if (Objeto_Cartao* o = Selecionado({Tipo_Objeto::CAMPO})) {
            Vista_Campo c = Le_Campo(*o);
            c.Dim_Automatico = v;
            Grava(*o, c);
            Alterou_Cartao(true);
        }
    });
    auto fundo = [this](int16_t tipo, bool v) {
        if (Objeto_Cartao* o = Selecionado({tipo})) {
            Aparencia_Texto a = Le_Aparencia(*o);
            a.Fundo_Transparente = v;
            Grava(*o, a);
            Alterou_Cartao(true);
        }
    };
    connect(chkFundoTransparente, &QCheckBox::toggled, this,
            [fundo](bool v) { fundo(Tipo_Objeto::CAMPO, v); });
    connect(chkFundoTransparente2, &QCheckBox::toggled, this,
            [fundo](bool v) { fundo(Tipo_Objeto::TEXTO, v); });
    auto numeracao = [this](auto altera) {
        if (Objeto_Cartao* o = Selecionado({Tipo_Objeto::TEXTO})) {
            Vista_Numeracao n = Le_Numeracao(*o);
            altera(n);
            Grava(*o, n);
            Alterou_Cartao(true);
        }
    };
    connect(chkZerosEsquerda, &QCheckBox::toggled, this,
            [numeracao](bool v) { numeracao([v](Vista_Numeracao& n) { n.Zeros_a_Esquerda = v; }); });
    connect(chkRepetir, &QCheckBox::toggled, this,
            [numeracao](bool v) { numeracao([v](Vista_Numeracao& n) { n.Nao_Repetir = v; }); });

    // The numbering boxes: mark only.
    connect(txtTextoDe, &QLineEdit::textChanged, this, [numeracao](const QString& t) {
        numeracao([&t](Vista_Numeracao& n) {
            n.Inicio = static_cast<int32_t>(Inteiro_da_Caixa(t, 0, std::numeric_limits<int32_t>::max()));
        });
    });
    connect(txtTextoAte, &QLineEdit::textChanged, this, [numeracao](const QString& t) {
        numeracao([&t](Vista_Numeracao& n) { n.Passo_Ou_Limite = t.isEmpty() ? QStringLiteral("0") : t; });
    });
    connect(txtTextoDigitos, &QLineEdit::textChanged, this, [numeracao](const QString& t) {
        numeracao([&t](Vista_Numeracao& n) {
            n.Digitos = static_cast<int16_t>(Inteiro_da_Caixa(t, 0, std::numeric_limits<int16_t>::max()));
        });
    });

    // Texts: redraw and mark.
    connect(txtTexto, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (Objeto_Cartao* o = Selecionado({Tipo_Objeto::TEXTO})) {
            Vista_Texto v = Le_Texto(*o);
            v.Texto = t.left(Largura_Texto);
            Grava(*o, v);
            Redesenha_e_Marca();
        }
    });
    connect(txtTitulo, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (Objeto_Cartao* o = Selecionado({Tipo_Objeto::CAMPO})) {
            Vista_Campo c = Le_Campo(*o);
            c.Titulo = t.left(Largura_Texto);
            Grava(*o, c);
            Redesenha_e_Marca();
        }
    });
    connect(cmbCampos, &QComboBox::activated, this, [this](int i) {
        if (Objeto_Cartao* o = Selecionado({Tipo_Objeto::CAMPO})) {
            Vista_Campo c = Le_Campo(*o);
            c.Numero_Campo = static_cast<int16_t>(std::max(i, 0));
            Grava(*o, c);
            Redesenha_e_Marca();
        }
    });

    // The barcode panel.
    for (QLineEdit* t : {txtFina, txtBarras, txtEspFina, txtEspGross})
        connect(t, &QLineEdit::textChanged, this, [this, t] { Largura_Barra_Mudou(t); });
    connect(txtNumTeste, &QLineEdit::textChanged, this, [this](const QString& t) {
        picFundo->Contexto().Numero_Teste = t;
        if (Selecionado({Tipo_Objeto::CAMPO}))
            Escreve_Objeto(cartao_.Objeto_Atual, false);
    });
    connect(cmbTipoDigito, &QComboBox::activated, this, [this](int i) {
        if (Objeto_Cartao* o = Selecionado({Tipo_Objeto::CAMPO})) {
            Vista_Barras b = Le_Barras(*o);
            b.Tipo_Digito = static_cast<int16_t>(std::max(i, 0));
            Grava(*o, b);
            Redesenha_e_Marca();
        }
    });
    connect(cmbCodBarra, &QComboBox::activated, this, [this] { cmbCodBarra_Click(); });
    connect(cmbDigitos, &QComboBox::activated, this, [this] { cmbDigitos_Click(); });
    connect(cmdCodBarrasProp, &QPushButton::clicked, this, [this] { cmdCodBarrasProp_Click(); });
    connect(cmdCodBarrasPropFechar, &QPushButton::clicked, this, [this] { cmdCodBarrasPropFechar_Click(); });
    connect(cmdCorBarra, &QPushButton::clicked, this, [this] { cmdCorBarra_Click(); });
    connect(cmdCorEspaco, &QPushButton::clicked, this, [this] { cmdCorEspaco_Click(); });

    // Lists.
    connect(cmbFuncao, &QComboBox::activated, this, [this] { cmbFuncao_Click(); });
    for (int k = 0; k < 2; ++k) {
        connect(cmbOrientacao[k], &QComboBox::activated, this, [this, k] { cmbOrientacao_Click(k); });
        connect(cmbMoldura[k], &QComboBox::activated, this, [this, k] { cmbMoldura_Click(k); });
    }
    connect(cmbForma, &QComboBox::activated, this, [this] { cmbForma_Click(); });
    connect(cmbTipoImpressao, &QComboBox::activated, this, [this] { cmbTipoImpressao_Click(); });

    // Thickness arrows.
    const struct {
        QToolButton* botao;
        int indice;
        bool subir;
    } setas[] = {{cmdSetaUp4, 0, true},    {cmdSetaDown4, 0, false}, {cmdSetaUp3, 1, true},
                 {cmdSetaDown3, 1, false}, {cmdSetaUp5, 2, true},    {cmdSetaDown5, 2, false}};
    for (const auto& s : setas)
        connect(s.botao, &QToolButton::clicked, this,
                [this, i = s.indice, up = s.subir] { Seta_Espessura(i, up); });

    // Font and colour buttons.
    for (int k = 0; k < 3; ++k)
        connect(cmdFonte[k], &QPushButton::clicked, this, [this, k] { cmdFonte_Click(k); });
    for (int k = 0; k < 6; ++k)
        connect(cmdCor[k], &QPushButton::clicked, this, [this, k] { cmdCor_Click(k); });
}

Objeto_Cartao* frmDesenho::Selecionado(std::initializer_list<int16_t> tipos) {
    const int i = cartao_.Objeto_Atual;
    if (!cartao_.Objeto_Vivo(i))
        return nullptr;
    Objeto_Cartao& o = cartao_.Objetos[i];
    for (int16_t t : tipos)
        if (o.Tipo == t)
            return &o;
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// Filling the panel

void frmDesenho::Mostra_Amostra_Fonte(QLabel* amostra, const Fonte_Objeto& f) {
    amostra->setText(f.Nome.isEmpty() ? QStringLiteral("Exemplo") : f.Nome);
    amostra->setToolTip(f.Nome);
    QFont fonte = amostra->font();
    if (!f.Nome.isEmpty())
        fonte.setFamily(f.Nome);
    fonte.setBold(f.Negrito);
    fonte.setItalic(f.Italico);
    if (f.Tamanho > 0)
        fonte.setPointSize(f.Tamanho);
    amostra->setFont(fonte);
    Define_Cor_Texto(amostra, f.Cor);
}

void frmDesenho::Preenche_Digitos(int16_t tipo) {
    const Tipo_Codigo_Barras* t = Tipo_Codigo_Barras_De(tipo);
    if (!t)
        return;
    const QSignalBlocker b(cmbDigitos);
    cmbDigitos->clear();
    cmbDigitos->addItems(t->Lista_Digitos());
    cmbDigitos->setCurrentIndex(-1);
}

void frmDesenho::Mostra_Propriedades(bool LIMPAR) {
    for (QWidget* w :
         {static_cast<QWidget*>(fraCampo), static_cast<QWidget*>(fraFoto), static_cast<QWidget*>(fraTexto),
          static_cast<QWidget*>(fraForma), static_cast<QWidget*>(fraCodBarr1),
          static_cast<QWidget*>(cmbCampos), static_cast<QWidget*>(fraPropriedadeImagem)})
        w->setVisible(false);
    if (LIMPAR) {
        for (int k = 0; k < 4; ++k)
            txtX[k]->clear();
        Seleciona(cmbObjeto, 0);
        controleAtual_ = 0;
        Arrastando = false;
        return;
    }
    const int i = cartao_.Objeto_Atual;
    if (i < 1 || i >= cartao_.Objetos.size())
        return;
    const bool alterado = cartao_.Cartao_Alterado;
    cartao_.Sem_Redesenho = true;
    Objeto_Cartao& o = cartao_.Objetos[i];
    Seleciona(cmbObjeto, o.Tipo);

    switch (o.Tipo) {
        case Tipo_Objeto::FOTO: {
            fraFoto->setVisible(true);
            Vista_Imagem v = Le_Imagem(o);
            if (v.Foto_Num == 0) {
                v.Foto_Num = 1;
                Grava(o, v);
            }
            lblFotoNum->setText(QString::number(v.Foto_Num));
            break;
        }
        case Tipo_Objeto::IMAGEM:
            fraPropriedadeImagem->setVisible(true);
            Mostra_Quadro_Imagem(i);
            break;
        case Tipo_Objeto::TEXTO:
            fraTexto->setVisible(true);
            break;
        case Tipo_Objeto::CAMPO:
            fraCampo->setVisible(true);
            cmbCampos->setVisible(true);
            Seleciona(cmbCampos, Le_Campo(o).Numero_Campo);
            break;
        case Tipo_Objeto::RETA:
            fraForma->setTitle(QStringLiteral("Reta"));
            fraForma->setVisible(true);
            cmbForma->setVisible(false);
            break;
        case Tipo_Objeto::FORMAS:
            fraForma->setTitle(QStringLiteral("Moldura"));
            fraForma->setVisible(true);
            cmbForma->setVisible(true);
            break;
        default:
            break;
    }

    // Position: a line's two end points, every other kind its box.
    if (o.Tipo == Tipo_Objeto::RETA) {
        const Vista_Reta r = Le_Reta(o);
        txtX[0]->setText(QString::number(r.Inicio.x()));
        txtX[1]->setText(QString::number(r.Inicio.y()));
        txtX[2]->setText(QString::number(r.Fim.x()));
        txtX[3]->setText(QString::number(r.Fim.y()));
    } else {
        const Caixa_Objeto c = Le_Caixa(o);
        txtX[0]->setText(QString::number(c.X));
        txtX[1]->setText(QString::number(c.Y));
        txtX[2]->setText(QString::number(c.Largura));
        txtX[3]->setText(QString::number(c.Altura));
    }

    if (o.Tipo == Tipo_Objeto::CAMPO) {
        const Vista_Campo c = Le_Campo(o);
        const Aparencia_Texto a = Le_Aparencia(o);
        Mostra_Amostra_Fonte(lblFonte[2], c.Fonte_Valor);
        Mostra_Amostra_Fonte(lblFonte[1], c.Fonte_Titulo);
        Seleciona(cmbMoldura[0], a.Moldura.Tipo);
        Texto_Caixa(txtTitulo, c.Titulo);
        Marca_Caixa(chkCentralizar, c.Centralizar);
        Marca_Caixa(chkDimiFonte, c.Dim_Automatico);
        Marca_Caixa(chkFundoTransparente, a.Fundo_Transparente);
        Seleciona(cmbOrientacao[1], a.Orientacao);
        const bool barras = Tipo_Codigo_Barras_De(c.Tipo_Barras) != nullptr;
        Seleciona(cmbCodBarra, barras ? Posicao_Tipo_Codigo_Barras(c.Tipo_Barras) : 0);
        cmbMoldura[0]->setEnabled(!barras);
        cmdCodBarrasProp->setEnabled(barras);
        if (barras) {
            const Vista_Barras b = Le_Barras(o);
            Preenche_Digitos(b.Tipo);
            Define_Cor_Fundo(lblCorBarra, b.Cor_Barra);
            Define_Cor_Fundo(lblCorEspaco, b.Cor_Espaco);
            Seleciona(cmbDigitos, cmbDigitos->findText(QString::number(b.Digitos), Qt::MatchExactly));
            Texto_Caixa(txtFina, Texto_Largura(b.Barra_Fina));
            Texto_Caixa(txtBarras, Texto_Largura(b.Barra_Grossa));
            Texto_Caixa(txtEspFina, Texto_Largura(b.Espaco_Fino));
            Texto_Caixa(txtEspGross, Texto_Largura(b.Espaco_Grosso));
            const bool largo = Tipo_Codigo_Barras_De(b.Tipo)->Usa_Espaco_Grosso;
            lblEspacosGrossos->setEnabled(largo);
            txtEspGross->setEnabled(largo);
            Seleciona(cmbTipoDigito, b.Tipo_Digito);
        }
    } else if (o.Tipo == Tipo_Objeto::TEXTO) {
        const Vista_Texto t = Le_Texto(o);
        const Aparencia_Texto a = Le_Aparencia(o);
        Seleciona(cmbFuncao, t.Funcao);
        Arruma_Quadro_Texto(cmbFuncao->currentIndex());
        Mostra_Amostra_Fonte(lblFonte[0], t.Fonte);
        Seleciona(cmbMoldura[1], a.Moldura.Tipo);
        Seleciona(cmbOrientacao[0], a.Orientacao);
        Texto_Caixa(txtTexto, t.Texto);
        if (cmbFuncao->currentIndex() > 0) {
            const Vista_Numeracao n = Le_Numeracao(o);
            Texto_Caixa(txtTextoDe, QString::number(n.Inicio));
            Texto_Caixa(txtTextoDigitos, QString::number(n.Digitos));
            Marca_Caixa(chkZerosEsquerda, n.Zeros_a_Esquerda);
            Marca_Caixa(chkRepetir, n.Nao_Repetir);
            Texto_Caixa(txtTextoAte, n.Passo_Ou_Limite);
        }
        Marca_Caixa(chkFundoTransparente2, a.Fundo_Transparente);
    }

    // The frame colour and thickness samples, whatever the kind.
    int16_t espessura = 1;
    uint32_t corLinha = 0;
    switch (o.Tipo) {
        case Tipo_Objeto::RETA: {
            const Vista_Reta r = Le_Reta(o);
            espessura = r.Espessura;
            corLinha = r.Cor;
            break;
        }
        case Tipo_Objeto::FORMAS: {
            const Vista_Forma f = Le_Forma(o);
            espessura = f.Espessura;
            corLinha = f.Cor;
            break;
        }
        default: {
            const Moldura_Objeto_Vista m = Le_Aparencia(o).Moldura;
            espessura = m.Espessura;
            corLinha = m.Cor;
            break;
        }
    }
    for (int k = 0; k < 3; ++k) {
        Define_Cor_Fundo(lblCor[k], corLinha);
        lblGrossura[k]->setText(QString::number(espessura));
    }

    if (o.Tipo == Tipo_Objeto::FORMAS) {
        const int16_t forma = Le_Forma(o).Forma;
        Seleciona(cmbForma, forma == 0 ? 0 : forma == 4 ? 1 : -1);
    }

    cartao_.Sem_Redesenho = false;
    cartao_.Cartao_Alterado = alterado;
    Alterou_Cartao(alterado);
}

// ---------------------------------------------------------------------------------------
// Editing handlers

void frmDesenho::Arruma_Quadro_Texto(int funcao) {
    const bool fixo = funcao <= 0;
    for (QWidget* w : {static_cast<QWidget*>(lblTextoDe), static_cast<QWidget*>(lblTextoAte),
                       static_cast<QWidget*>(lblTextoDigito), static_cast<QWidget*>(txtTextoDe),
                       static_cast<QWidget*>(txtTextoAte), static_cast<QWidget*>(txtTextoDigitos)})
        w->setVisible(!fixo);
    chkRepetir->setVisible(false);
    chkZerosEsquerda->setVisible(false);
    lblTextoFixo->setVisible(fixo);
    txtTexto->setVisible(fixo);
    if (fixo) {
        lblTextoFixo->setText(QStringLiteral("texto fixo"));
        return;
    }
    lblTextoAte->setText(funcao == Funcao_Texto::Serial ? QStringLiteral("somar") : QStringLiteral("até"));
    if (const Objeto_Cartao* o = Selecionado({Tipo_Objeto::TEXTO})) {
        const Vista_Numeracao n = Le_Numeracao(*o);
        Texto_Caixa(txtTextoDe, QString::number(n.Inicio));
        Texto_Caixa(txtTextoAte, n.Passo_Ou_Limite);
        Texto_Caixa(txtTextoDigitos, QString::number(n.Digitos));
    }
}

void frmDesenho::cmbFuncao_Click() {
    const int i = cmbFuncao->currentIndex();
    Arruma_Quadro_Texto(i);
    if (Objeto_Cartao* o = Selecionado({Tipo_Objeto::TEXTO})) {
        Vista_Texto t = Le_Texto(*o);
        t.Funcao = static_cast<int16_t>(std::max(i, 0));
        Grava(*o, t);
        Redesenha_e_Marca();
    }
}

void frmDesenho::cmbOrientacao_Click(int indice) {
    Objeto_Cartao* o = Selecionado({indice == 0 ? Tipo_Objeto::TEXTO : Tipo_Objeto::CAMPO});
    const int nova = cmbOrientacao[indice]->currentIndex();
    if (!o || nova < 0)
        return;
    Aparencia_Texto a = Le_Aparencia(*o);
    if (nova == a.Orientacao)
        return;
    Caixa_Objeto c = Le_Caixa(*o);
    if (Troca_Largura_Altura(a.Orientacao, static_cast<int16_t>(nova))) {
        std::swap(c.Largura, c.Altura);
        Grava(*o, c);
        Posiciona_Contorno(cartao_.Objeto_Atual);
    }
    txtX[2]->setText(QString::number(c.Largura));
    txtX[3]->setText(QString::number(c.Altura));
    a.Orientacao = static_cast<int16_t>(nova);
    Grava(*o, a);
    Redesenha_e_Marca();
}

void frmDesenho::cmbMoldura_Click(int indice) {
    Objeto_Cartao* o = Selecionado({indice == 0 ? Tipo_Objeto::CAMPO : Tipo_Objeto::TEXTO});
    if (!o)
        return;
    Aparencia_Texto a = Le_Aparencia(*o);
    a.Moldura.Tipo = static_cast<int16_t>(
        cmbMoldura[indice]->currentIndex() < 0 ? Moldura::Nenhuma : cmbMoldura[indice]->currentIndex());
    Grava(*o, a);
    Redesenha_e_Marca();
}

void frmDesenho::cmbForma_Click() {
    Objeto_Cartao* o = Selecionado({Tipo_Objeto::FORMAS});
    if (!o)
        return;
    Vista_Forma f = Le_Forma(*o);
    switch (cmbForma->currentIndex()) {
        case 0:
            f.Forma = 0;
            f.Tipo_Moldura = Moldura::Retangular;
            break;
        case 1:
            f.Forma = 4;
            f.Tipo_Moldura = Moldura::Arredondada1;
            break;
        default:
            break;
    }
    Grava(*o, f);
    Redesenha_e_Marca();
}

void frmDesenho::Seta_Espessura(int indice, bool subir) {
    QLabel* valor = lblGrossura[indice];
    const int16_t e = Passo_Espessura(valor->text().toInt(), subir);
    valor->setText(QString::number(e));
    const int16_t tipo =
        cartao_.Objeto_Vivo(cartao_.Objeto_Atual) ? cartao_.Objetos[cartao_.Objeto_Atual].Tipo : 0;
    // Each arrow belongs to one frame: the shape frame's to lines and shapes, the others to theirs.
    if (indice == 0 && (tipo == Tipo_Objeto::RETA || tipo == Tipo_Objeto::FORMAS)) {
        Objeto_Cartao& o = cartao_.Objetos[cartao_.Objeto_Atual];
        if (tipo == Tipo_Objeto::RETA) {
            Vista_Reta r = Le_Reta(o);
            r.Espessura = e;
            Grava(o, r);
        } else {
            Vista_Forma f = Le_Forma(o);
            f.Espessura = e;
            Grava(o, f);
        }
    } else if (Objeto_Cartao* o = Selecionado({indice == 1 ? Tipo_Objeto::CAMPO : Tipo_Objeto::TEXTO});
               o && indice != 0) {
        Aparencia_Texto a = Le_Aparencia(*o);
        a.Moldura.Espessura = e;
        Grava(*o, a);
    } else {
        return;
    }
    Redesenha_e_Marca();
}

// ---------------------------------------------------------------------------------------
// The barcode type, its defaults and digits

void frmDesenho::cmbCodBarra_Click() {
    if (cartao_.Sem_Redesenho)
        return;
    Objeto_Cartao* o = Selecionado({Tipo_Objeto::CAMPO});
    if (!o)
        return;
    const int16_t tipo = Codigo_Tipo_Barras_Na_Posicao(cmbCodBarra->currentIndex());
    if (tipo == Tipo_Barras::Nenhum) {
        Vista_Campo c = Le_Campo(*o);
        c.Tipo_Barras = Tipo_Barras::Nenhum;
        Grava(*o, c);
        fraCodBarr1->setVisible(false);
        cmbMoldura[0]->setEnabled(true);
        cmdCodBarrasProp->setEnabled(false);
        Redesenha_e_Marca();
        return;
    }
    if (Le_Campo(*o).Tipo_Barras != tipo) {
        Vista_Campo c = Le_Campo(*o);
        c.Tipo_Barras = tipo;
        Grava(*o, c);
        Carrega_Padroes_Barras(tipo);
    }
    // A barcode has no frame.
    Seleciona(cmbMoldura[0], -1);
    cmbMoldura_Click(0);
    cmbMoldura[0]->setEnabled(false);
    cmdCodBarrasProp->setEnabled(true);
    Redesenha_e_Marca();
}

void frmDesenho::Carrega_Padroes_Barras(int16_t tipo) {
    const Tipo_Codigo_Barras* t = Tipo_Codigo_Barras_De(tipo);
    Objeto_Cartao* o = Selecionado({Tipo_Objeto::CAMPO});
    if (!t || !o)
        return;
    Texto_Caixa(txtFina, t->Barra_Fina);
    Texto_Caixa(txtBarras, t->Barra_Grossa);
    Texto_Caixa(txtEspFina, t->Espaco_Fino);
    Texto_Caixa(txtEspGross, t->Espaco_Grosso);
    Define_Cor_Fundo(lblCorBarra, 0x000000);
    Define_Cor_Fundo(lblCorEspaco, 0xFFFFFF);
    Preenche_Digitos(tipo);
    Seleciona(cmbDigitos, cmbDigitos->findText(QString::number(t->Digitos_Padrao), Qt::MatchExactly));
    cmbDigitos_Click();
    Seleciona(cmbTipoDigito, Tipo_Digito_Barras::Nenhum);
    lblEspacosGrossos->setEnabled(t->Usa_Espaco_Grosso);
    txtEspGross->setEnabled(t->Usa_Espaco_Grosso);
    // The record from the panel's controls.
    Vista_Barras b = Le_Barras(*o);
    b.Cor_Barra = Cor_Fundo_De(lblCorBarra);
    b.Cor_Espaco = Cor_Fundo_De(lblCorEspaco);
    b.Digitos = static_cast<int16_t>(Inteiro_da_Caixa(cmbDigitos->currentText(), 0, 32767));
    b.Barra_Fina = static_cast<float>(LerReal(txtFina->text()));
    b.Barra_Grossa = static_cast<float>(LerReal(txtBarras->text()));
    b.Espaco_Fino = static_cast<float>(LerReal(txtEspFina->text()));
    b.Espaco_Grosso = static_cast<float>(LerReal(txtEspGross->text()));
    b.Tipo_Digito = static_cast<int16_t>(std::max(cmbTipoDigito->currentIndex(), 0));
    Grava(*o, b);
}

void frmDesenho::cmbDigitos_Click() {
    if (cartao_.Sem_Redesenho)
        return;
    Objeto_Cartao* o = Selecionado({Tipo_Objeto::CAMPO});
    if (!o)
        return;
    Vista_Barras b = Le_Barras(*o);
    b.Digitos = static_cast<int16_t>(Inteiro_da_Caixa(cmbDigitos->currentText(), 0, 32767));
    Grava(*o, b);
    // The test number follows; its box's own handler redraws.
    txtNumTeste->setText(Formata_Numero_Teste(txtNumTeste->text(), b.Digitos));
    Alterou_Cartao(true);
    Redesenha_e_Marca();
}

void frmDesenho::Largura_Barra_Mudou(QLineEdit* caixa) {
    Objeto_Cartao* o = Selecionado({Tipo_Objeto::CAMPO});
    if (!o || !Numero_Valido(caixa->text()))
        return;
    const auto v = static_cast<float>(LerReal(caixa->text()));
    Vista_Barras b = Le_Barras(*o);
    if (caixa == txtFina)
        b.Barra_Fina = v;
    else if (caixa == txtBarras)
        b.Barra_Grossa = v;
    else if (caixa == txtEspFina)
        b.Espaco_Fino = v;
    else
        b.Espaco_Grosso = v;
    Grava(*o, b);
    Redesenha_e_Marca();
}

void frmDesenho::cmdCodBarrasProp_Click() {
    // Over the lower half of the field frame, kept inside the panel.
    QWidget* area = fraCodBarr1->parentWidget();
    fraCodBarr1->resize(fraCampo->width() > 0 ? fraCampo->width() : fraCodBarr1->width(),
                        fraCodBarr1->sizeHint().height());
    const int topo =
        std::min(fraCampo->y() + fraCampo->height() / 2 - 20, area->height() - fraCodBarr1->height());
    fraCodBarr1->move(fraCampo->x(), std::max(topo, 0));
    fraCodBarr1->setVisible(true);
    fraCodBarr1->raise();
}

void frmDesenho::cmdCodBarrasPropFechar_Click() {
    fraCodBarr1->setVisible(false);
}

// ---------------------------------------------------------------------------------------
// Font and colour buttons

void frmDesenho::cmdFonte_Click(int indice) {
    if (indice < 0 || indice > 2)
        return;
    Objeto_Cartao* o = Selecionado({indice == 0 ? Tipo_Objeto::TEXTO : Tipo_Objeto::CAMPO});
    if (!o)
        return;
    QLabel* amostra = lblFonte[indice];
    const std::optional<QFont> escolhida = Svc().EscolherFonte(amostra->font());
    if (!escolhida)
        return;
    const QFont& f = *escolhida;
    amostra->setText(f.family());
    amostra->setToolTip(f.family());
    QFont mostrada = amostra->font();
    mostrada.setFamily(f.family());
    mostrada.setBold(f.bold());
    mostrada.setItalic(f.italic());
    if (f.pointSizeF() > 0)
        mostrada.setPointSizeF(f.pointSizeF());
    amostra->setFont(mostrada);
    Fonte_Objeto nova;
    nova.Nome = f.family();
    nova.Tamanho = Tamanho_Fonte_Inteiro(f.pointSizeF() > 0 ? f.pointSizeF() : 0);
    nova.Negrito = f.bold();
    nova.Italico = f.italic();
    if (indice == 2) {
        Vista_Campo c = Le_Campo(*o);
        nova.Cor = c.Fonte_Valor.Cor;
        c.Fonte_Valor = nova;
        Grava(*o, c);
    } else {
        nova.Cor = Le_Fonte_Texto(*o).Cor;
        Grava_Fonte_Texto(*o, nova);
    }
    Redesenha_e_Marca();
}

void frmDesenho::cmdCor_Click(int indice) {
    // Which object kinds each button serves and where its colour shows.
    int16_t tipo = Tipo_Objeto::Nenhum;
    QLabel* amostra = nullptr;
    bool fundoDaAmostra = true;
    switch (indice) {
        case 0:
            tipo = Tipo_Objeto::CAMPO;
            amostra = lblCor[1];
            break;
        case 1:
            tipo = Tipo_Objeto::CAMPO;
            amostra = lblFonte[1];
            fundoDaAmostra = false;
            break;
        case 2:
            tipo = Tipo_Objeto::CAMPO;
            amostra = lblFonte[2];
            fundoDaAmostra = false;
            break;
        case 3:
            amostra = lblCor[0];
            break;
        case 4:
            tipo = Tipo_Objeto::TEXTO;
            amostra = lblFonte[0];
            fundoDaAmostra = false;
            break;
        case 5:
            tipo = Tipo_Objeto::TEXTO;
            amostra = lblCor[2];
            break;
        default:
            return;
    }
    Objeto_Cartao* o =
        indice == 3 ? Selecionado({Tipo_Objeto::RETA, Tipo_Objeto::FORMAS}) : Selecionado({tipo});
    if (!o)
        return;
    const uint32_t atual = fundoDaAmostra ? Cor_Fundo_De(amostra) : Cor_Texto_De(amostra);
    const std::optional<uint32_t> cor = Svc().EscolherCor(atual);
    if (!cor)
        return;
    if (fundoDaAmostra)
        Define_Cor_Fundo(amostra, *cor);
    else
        Define_Cor_Texto(amostra, *cor);
    switch (indice) {
        case 0:
        case 5: {
            Aparencia_Texto a = Le_Aparencia(*o);
            a.Moldura.Cor = *cor;
            Grava(*o, a);
            break;
        }
        case 1:
        case 4: {
            Fonte_Objeto f = Le_Fonte_Texto(*o);
            f.Cor = *cor;
            Grava_Fonte_Texto(*o, f);
            break;
        }
        case 2: {
            Vista_Campo c = Le_Campo(*o);
            c.Fonte_Valor.Cor = *cor;
            Grava(*o, c);
            break;
        }
        case 3:
            if (o->Tipo == Tipo_Objeto::RETA) {
                Vista_Reta r = Le_Reta(*o);
                r.Cor = *cor;
                Grava(*o, r);
            } else {
                Vista_Forma f = Le_Forma(*o);
                f.Cor = *cor;
                Grava(*o, f);
            }
            break;
        default:
            break;
    }
    Redesenha_e_Marca();
}

void frmDesenho::cmdCorBarra_Click() {
    Objeto_Cartao* o = Selecionado({Tipo_Objeto::CAMPO});
    if (!o)
        return;
    const std::optional<uint32_t> cor = Svc().EscolherCor(Cor_Fundo_De(lblCorBarra));
    if (!cor)
        return;
    Define_Cor_Fundo(lblCorBarra, *cor);
    Vista_Barras b = Le_Barras(*o);
    b.Cor_Barra = *cor;
    Grava(*o, b);
    Redesenha_e_Marca();
}

void frmDesenho::cmdCorEspaco_Click() {
    Objeto_Cartao* o = Selecionado({Tipo_Objeto::CAMPO});
    if (!o)
        return;
    const std::optional<uint32_t> cor = Svc().EscolherCor(Cor_Fundo_De(lblCorEspaco));
    if (!cor)
        return;
    Define_Cor_Fundo(lblCorEspaco, *cor);
    Vista_Barras b = Le_Barras(*o);
    b.Cor_Espaco = *cor;
    Grava(*o, b);
    Redesenha_e_Marca();
}

// ---------------------------------------------------------------------------------------
// The card's print flags set from code

void frmDesenho::Define_Opcoes_Cartao(int versoAoLado, int duplex, int naoImprimirFundo) {
    cartao_.Verso_ao_lado = versoAoLado ? 1 : 0;
    cartao_.Duplex = duplex ? 1 : 0;
    cartao_.Nao_Imprimir_Fundo = naoImprimirFundo ? 1 : 0;
    Marca_Caixa(chkVerso_ao_lado, cartao_.Verso_ao_lado != 0);
    Marca_Caixa(chkDuplex, cartao_.Duplex != 0);
    Marca_Caixa(chkNaoImagemFundo, cartao_.Nao_Imprimir_Fundo != 0);
}

}  // namespace vestrel
