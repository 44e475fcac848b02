// The object panel's editing controls: each turns the user's input into a change to the object
// shown and reports it (Editou); the font, colour and barcode-panel buttons; the photo number.
// Every handler works through the typed views of the object, and only while an object of its
// frame's kind is shown.

#include "designer/editor/Painel_Objeto.h"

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
    // A validator that, with `decimal` false, accepts only the digits 0 to 9; with it true, it
    // also accepts the decimal comma. It is parented to its box, so the box owns and deletes it.
    Validador_Numero(bool decimal, QObject* pai) : QValidator(pai), decimal_(decimal) {}
    // The text may be rewritten in place before it is judged, so "1.5" is checked, and shown, as
    // "1,5". An empty text runs no loop and is Acceptable. No text is ever called Intermediate:
    // each text is either refused whole or accepted.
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

// Selects entry `indice` with the combo box's signals blocked, so no handler runs and nothing is
// reported. An index outside 0 to count()-1 clears the selection (-1) and does not clamp it to an
// end.
void Seleciona_Sem_Aviso(QComboBox* c, int indice) {
    const QSignalBlocker b(c);
    c->setCurrentIndex(indice >= 0 && indice < c->count() ? indice : -1);
}

// Sets a box's text with its signals blocked, so textChanged handlers such as Largura_Barra_Mudou
// do not fire for text the panel puts there itself.
void Texto_Sem_Aviso(QLineEdit* t, const QString& texto) {
    const QSignalBlocker b(t);
    t->setText(texto);
}

// A change that writes one typed view of the object, altered by `altera`.
template <class Vista, class Le, class Altera>
Painel_Objeto::Mudanca Muda_Vista(Le le, Altera altera) {
    // The change reads the whole view, lets `altera` touch some of its members, and writes the
    // whole view back. So every member `altera` leaves alone is written back as it was read. It
    // always returns true, even when `altera` changes nothing.
    return [le, altera](Objeto_Cartao& o) {
        Vista v = le(o);
        altera(v);
        Grava(o, v);
        return true;
    };
}

// The next four helpers only fix which view is read (field, text appearance, numbering, barcode),
// so each control's handler states just the one member it sets.
Painel_Objeto::Mudanca Muda_Campo(std::function<void(Vista_Campo&)> altera) {
    return Muda_Vista<Vista_Campo>([](const Objeto_Cartao& o) { return Le_Campo(o); }, std::move(altera));
}
Painel_Objeto::Mudanca Muda_Aparencia(std::function<void(Aparencia_Texto&)> altera) {
    return Muda_Vista<Aparencia_Texto>([](const Objeto_Cartao& o) { return Le_Aparencia(o); },
                                       std::move(altera));
}
Painel_Objeto::Mudanca Muda_Numeracao(std::function<void(Vista_Numeracao&)> altera) {
    return Muda_Vista<Vista_Numeracao>([](const Objeto_Cartao& o) { return Le_Numeracao(o); },
                                       std::move(altera));
}
Painel_Objeto::Mudanca Muda_Barras(std::function<void(Vista_Barras&)> altera) {
    return Muda_Vista<Vista_Barras>([](const Objeto_Cartao& o) { return Le_Barras(o); }, std::move(altera));
}

}  // namespace

// False while no object is shown (after Esquece, or before the first Mostra), so every handler
// that checks it does nothing then.
bool Painel_Objeto::Mostrando(std::initializer_list<int16_t> tipos) const {
    if (!objeto_)
        return false;
    return std::find(tipos.begin(), tipos.end(), objeto_->Tipo) != tipos.end();
}

// The change is applied first to the panel's own copy, so later reads of objeto_ (for example
// Le_Campo in cmbCodBarra_Click) see it. The same change is then emitted for the designer to apply
// to its card. Its bool result is not looked at here: the copy always takes it, and the signal is
// emitted whenever the kind matches.
bool Painel_Objeto::Edita(std::initializer_list<int16_t> tipos, const Mudanca& mudanca, Efeito efeito) {
    if (!Mostrando(tipos))
        return false;
    mudanca(*objeto_);
    emit Editou(objeto_->Tipo, mudanca, efeito);
    return true;
}

// ---------------------------------------------------------------------------------------
// Connections

void Painel_Objeto::Liga() {
    // The numbering boxes take integers only; the barcode width boxes also take a decimal comma.
    for (QLineEdit* t : {txtTextoDe, txtTextoAte, txtTextoDigitos})
        t->setValidator(new Validador_Numero(false, t));
    for (QLineEdit* t : {txtFina, txtBarras, txtEspFina, txtEspGross})
        t->setValidator(new Validador_Numero(true, t));
    // Each handler below names the kinds it serves. Edita drops the edit when the object shown is
    // of another kind, so a control left with a value from an earlier object reports nothing.
    constexpr int16_t campo = Tipo_Objeto::CAMPO;
    constexpr int16_t texto = Tipo_Objeto::TEXTO;

    // Check boxes: mark only.
    connect(chkCentralizar, &QCheckBox::toggled, this, [this](bool v) {
        Edita({campo}, Muda_Campo([v](Vista_Campo& c) { c.Centralizar = v; }), Efeito::Marca);
    });
    connect(chkDimiFonte, &QCheckBox::toggled, this, [this](bool v) {
        Edita({campo}, Muda_Campo([v](Vista_Campo& c) { c.Dim_Automatico = v; }), Efeito::Marca);
    });
    connect(chkFundoTransparente, &QCheckBox::toggled, this, [this](bool v) {
        Edita({campo}, Muda_Aparencia([v](Aparencia_Texto& a) { a.Fundo_Transparente = v; }), Efeito::Marca);
    });
    connect(chkFundoTransparente2, &QCheckBox::toggled, this, [this](bool v) {
        Edita({texto}, Muda_Aparencia([v](Aparencia_Texto& a) { a.Fundo_Transparente = v; }), Efeito::Marca);
    });
    // The numbering check boxes and boxes all write through the numbering view of a TEXTO object
    // and only mark the card.
    auto numeracao = [this](std::function<void(Vista_Numeracao&)> altera) {
        Edita({texto}, Muda_Numeracao(std::move(altera)), Efeito::Marca);
    };
    connect(chkZerosEsquerda, &QCheckBox::toggled, this,
            [numeracao](bool v) { numeracao([v](Vista_Numeracao& n) { n.Zeros_a_Esquerda = v; }); });
    connect(chkRepetir, &QCheckBox::toggled, this,
            [numeracao](bool v) { numeracao([v](Vista_Numeracao& n) { n.Nao_Repetir = v; }); });

    // The numbering boxes: mark only.
    connect(txtTextoDe, &QLineEdit::textChanged, this, [numeracao](const QString& t) {
        // The start is read through Inteiro_da_Caixa with the bounds 0 and the int32 maximum
        // before the cast.
        const auto inicio = static_cast<int32_t>(Inteiro_da_Caixa(t, 0, std::numeric_limits<int32_t>::max()));
        numeracao([inicio](Vista_Numeracao& n) { n.Inicio = inicio; });
    });
    connect(txtTextoAte, &QLineEdit::textChanged, this, [numeracao](const QString& t) {
        // An emptied box is stored as "0", and any other text is stored as typed, as text and not
        // as a number.
        const QString ate = t.isEmpty() ? QStringLiteral("0") : t;
        numeracao([ate](Vista_Numeracao& n) { n.Passo_Ou_Limite = ate; });
    });
    connect(txtTextoDigitos, &QLineEdit::textChanged, this, [numeracao](const QString& t) {
        const auto digitos =
            static_cast<int16_t>(Inteiro_da_Caixa(t, 0, std::numeric_limits<int16_t>::max()));
        numeracao([digitos](Vista_Numeracao& n) { n.Digitos = digitos; });
    });

    // Texts: redraw and mark.
    connect(txtTexto, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Both texts are cut to Largura_Texto characters before they are stored, so a longer paste
        // keeps only its start.
        const QString novo = t.left(Largura_Texto);
        Edita({texto},
              Muda_Vista<Vista_Texto>([](const Objeto_Cartao& o) { return Le_Texto(o); },
                                      [novo](Vista_Texto& v) { v.Texto = novo; }),
              Efeito::Redesenha);
    });
    connect(txtTitulo, &QLineEdit::textChanged, this, [this](const QString& t) {
        const QString novo = t.left(Largura_Texto);
        Edita({campo}, Muda_Campo([novo](Vista_Campo& c) { c.Titulo = novo; }), Efeito::Redesenha);
    });
    connect(cmbCampos, &QComboBox::activated, this, [this](int i) {
        // The list position is the field number. With no entry (-1) it becomes field 0.
        const auto numero = static_cast<int16_t>(std::max(i, 0));
        Edita({campo}, Muda_Campo([numero](Vista_Campo& c) { c.Numero_Campo = numero; }), Efeito::Redesenha);
    });

    // The barcode panel.
    for (QLineEdit* t : {txtFina, txtBarras, txtEspFina, txtEspGross})
        connect(t, &QLineEdit::textChanged, this, [this, t] { Largura_Barra_Mudou(t); });
    // The test number is never written to the card: it only goes out for the designer to redraw
    // with.
    connect(txtNumTeste, &QLineEdit::textChanged, this,
            [this](const QString& t) { emit Numero_Teste_Mudou(t); });
    // The position in the digit-type list is stored as the digit type.
    connect(cmbTipoDigito, &QComboBox::activated, this, [this](int i) {
        const auto tipo = static_cast<int16_t>(std::max(i, 0));
        Edita({campo}, Muda_Barras([tipo](Vista_Barras& b) { b.Tipo_Digito = tipo; }), Efeito::Redesenha);
    });
    connect(cmbCodBarra, &QComboBox::activated, this, [this] { cmbCodBarra_Click(); });
    connect(cmbDigitos, &QComboBox::activated, this, [this] { cmbDigitos_Click(); });
    connect(cmdCodBarrasProp, &QPushButton::clicked, this, [this] { cmdCodBarrasProp_Click(); });
    // Closing the barcode panel only hides it. Its values were already reported as they changed.
    connect(cmdCodBarrasPropFechar, &QPushButton::clicked, this, [this] { fraCodBarr1->setVisible(false); });
    connect(cmdCorBarra, &QPushButton::clicked, this, [this] { cmdCorBarra_Click(); });
    connect(cmdCorEspaco, &QPushButton::clicked, this, [this] { cmdCorEspaco_Click(); });

    // Lists.
    connect(cmbFuncao, &QComboBox::activated, this, [this] { cmbFuncao_Click(); });
    // Orientation and frame lists are paired by index, but in opposite orders: orientation 0 is
    // the text's and 1 the field's, while frame 0 is the field's and 1 the text's.
    for (int k = 0; k < 2; ++k) {
        connect(cmbOrientacao[k], &QComboBox::activated, this, [this, k] { cmbOrientacao_Click(k); });
        connect(cmbMoldura[k], &QComboBox::activated, this, [this, k] { cmbMoldura_Click(k); });
    }
    connect(cmbForma, &QComboBox::activated, this, [this] { cmbForma_Click(); });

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
    // Buttons 0 to 5 are sorted into kinds and samples in cmdCor_Click.
    for (int k = 0; k < 6; ++k)
        connect(cmdCor[k], &QPushButton::clicked, this, [this, k] { cmdCor_Click(k); });

    // The photo number and the picture buttons.
    connect(cmdFotoAnt, &QPushButton::clicked, this, [this] { Muda_Numero_Foto(-1); });
    // Both step buttons go through Muda_Numero_Foto, which keeps the number within 1 to 32767.
    connect(cmdFotoProx, &QPushButton::clicked, this, [this] { Muda_Numero_Foto(+1); });
    // These buttons only forward to the panel's own signals, and the designer does the work.
    connect(cmdFotoAtualTeste, &QPushButton::clicked, this, &Painel_Objeto::Foto_Atual_Teste);
    connect(cmdFotoRealTeste, &QPushButton::clicked, this, &Painel_Objeto::Foto_Arquivo_Teste);
    connect(cmdFotoTeste, &QPushButton::clicked, this, &Painel_Objeto::Foto_Ficticia);
    connect(cmdEditarImagem, &QPushButton::clicked, this, &Painel_Objeto::Editar_Imagem);
    connect(cmdAtualizarImagem, &QPushButton::clicked, this, &Painel_Objeto::Atualizar_Imagem);
}

// ---------------------------------------------------------------------------------------
// Editing handlers

void Painel_Objeto::cmbFuncao_Click() {
    // The text frame is rearranged for the chosen function before the edit, and with the raw index
    // (possibly -1). This happens even when no TEXTO object is shown and Edita reports nothing.
    const int i = cmbFuncao->currentIndex();
    Arruma_Quadro_Texto(i);
    // The stored function is the list position, clamped to 0 when nothing is selected.
    const auto funcao = static_cast<int16_t>(std::max(i, 0));
    Edita({Tipo_Objeto::TEXTO},
          Muda_Vista<Vista_Texto>([](const Objeto_Cartao& o) { return Le_Texto(o); },
                                  [funcao](Vista_Texto& t) { t.Funcao = funcao; }),
          Efeito::Redesenha);
}

void Painel_Objeto::cmbOrientacao_Click(int indice) {
    // Nothing selected means nothing to report.
    const int nova = cmbOrientacao[indice]->currentIndex();
    if (nova < 0)
        return;
    // A turn between horizontal and vertical swaps the box's width and height.
    Edita(
        {indice == 0 ? Tipo_Objeto::TEXTO : Tipo_Objeto::CAMPO},
        [nova](Objeto_Cartao& o) {
            // Choosing the orientation already held returns false before anything is written, and
            // the object stays as it was.
            Aparencia_Texto a = Le_Aparencia(o);
            if (nova == a.Orientacao)
                return false;
            // For example, a 100 by 20 box turned by a change that Troca_Largura_Altura accepts
            // becomes 20 by 100. Its place stays, and Efeito::Caixa makes the designer refresh the
            // contour and size boxes.
            if (Troca_Largura_Altura(a.Orientacao, static_cast<int16_t>(nova))) {
                Caixa_Objeto c = Le_Caixa(o);
                std::swap(c.Largura, c.Altura);
                Grava(o, c);
            }
            a.Orientacao = static_cast<int16_t>(nova);
            Grava(o, a);
            return true;
        },
        Efeito::Caixa);
}

void Painel_Objeto::cmbMoldura_Click(int indice) {
    const int escolhida = cmbMoldura[indice]->currentIndex();
    // A cleared list (-1) stores Moldura::Nenhuma. Otherwise the list position is the frame type.
    const auto tipo = static_cast<int16_t>(escolhida < 0 ? Moldura::Nenhuma : escolhida);
    Edita({indice == 0 ? Tipo_Objeto::CAMPO : Tipo_Objeto::TEXTO},
          Muda_Aparencia([tipo](Aparencia_Texto& a) { a.Moldura.Tipo = tipo; }), Efeito::Redesenha);
}

void Painel_Objeto::cmbForma_Click() {
    const int escolhida = cmbForma->currentIndex();
    Edita({Tipo_Objeto::FORMAS},
          Muda_Vista<Vista_Forma>([](const Objeto_Cartao& o) { return Le_Forma(o); },
                                  [escolhida](Vista_Forma& f) {
                                      // Entry 0 writes shape 0 with a rectangular frame, and entry
                                      // 1 writes shape 4 with an Arredondada1 frame. Any other
                                      // entry (or -1) leaves the view as read, but it is still
                                      // written back and reported with a redraw.
                                      switch (escolhida) {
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
                                  }),
          Efeito::Redesenha);
}

void Painel_Objeto::Seta_Espessura(int indice, bool subir) {
    // The step is taken from the panel's remembered thickness for that arrow pair, not from the
    // object. The label and espessuras_ change even when Edita then finds no object of the pair's
    // kind.
    const int16_t e = Passo_Espessura(espessuras_[indice], subir);
    espessuras_[indice] = e;
    lblGrossura[indice]->setText(QString::number(e));
    // Each arrow belongs to one frame: the shape frame's to lines and shapes, the others to theirs.
    if (indice == 0) {
        Edita(
            {Tipo_Objeto::RETA, Tipo_Objeto::FORMAS},
            [e](Objeto_Cartao& o) {
                // One arrow pair serves both kinds, so the view to write is chosen by the object's
                // own kind inside the change.
                if (o.Tipo == Tipo_Objeto::RETA) {
                    Vista_Reta r = Le_Reta(o);
                    r.Espessura = e;
                    Grava(o, r);
                } else {
                    Vista_Forma f = Le_Forma(o);
                    f.Espessura = e;
                    Grava(o, f);
                }
                return true;
            },
            Efeito::Redesenha);
        return;
    }
    // Index 1 goes to the field's frame and index 2 to the text's frame.
    Edita({indice == 1 ? Tipo_Objeto::CAMPO : Tipo_Objeto::TEXTO},
          Muda_Aparencia([e](Aparencia_Texto& a) { a.Moldura.Espessura = e; }), Efeito::Redesenha);
}

void Painel_Objeto::Muda_Numero_Foto(int passo) {
    if (!Mostrando({Tipo_Objeto::FOTO}))
        return;
    // The step starts from the number held in the object, not from the label.
    const int novo = Le_Imagem(*objeto_).Foto_Num + passo;
    // For example, photo 1 stepped back gives 0, which is refused. The label then keeps 1 and
    // nothing is reported.
    if (novo < 1 || novo > std::numeric_limits<int16_t>::max())
        return;
    lblFotoNum->setText(QString::number(novo));
    // The photo number is part of the card: a change must not be lost on closing.
    Edita({Tipo_Objeto::FOTO},
          Muda_Vista<Vista_Imagem>([](const Objeto_Cartao& o) { return Le_Imagem(o); },
                                   [novo](Vista_Imagem& v) { v.Foto_Num = static_cast<int16_t>(novo); }),
          Efeito::Marca);
}

// ---------------------------------------------------------------------------------------
// The barcode type, its defaults and digits

void Painel_Objeto::cmbCodBarra_Click() {
    // The list answers even the entry already shown, so every branch below must be safe to repeat.
    if (!Mostrando({Tipo_Objeto::CAMPO}))
        return;
    const int16_t tipo = Codigo_Tipo_Barras_Na_Posicao(cmbCodBarra->currentIndex());
    // Choosing no barcode frees the frame list again and shuts the barcode panel and its button.
    // The barcode values stored in the object are left as they are.
    if (tipo == Tipo_Barras::Nenhum) {
        fraCodBarr1->setVisible(false);
        cmbMoldura[0]->setEnabled(true);
        cmdCodBarrasProp->setEnabled(false);
        Edita({Tipo_Objeto::CAMPO}, Muda_Campo([](Vista_Campo& c) { c.Tipo_Barras = Tipo_Barras::Nenhum; }),
              Efeito::Redesenha);
        return;
    }
    // Defaults are loaded only when the type really changes. Choosing the current type again keeps
    // the user's widths and colours. The type is written before Carrega_Padroes_Barras runs,
    // because that method reports its own record.
    if (Le_Campo(*objeto_).Tipo_Barras != tipo) {
        Edita({Tipo_Objeto::CAMPO}, Muda_Campo([tipo](Vista_Campo& c) { c.Tipo_Barras = tipo; }),
              Efeito::Redesenha);
        Carrega_Padroes_Barras(tipo);
    }
    // A barcode has no frame.
    Seleciona_Sem_Aviso(cmbMoldura[0], -1);
    cmbMoldura_Click(0);
    cmbMoldura[0]->setEnabled(false);
    cmdCodBarrasProp->setEnabled(true);
}

void Painel_Objeto::Carrega_Padroes_Barras(int16_t tipo) {
    const Tipo_Codigo_Barras* t = Tipo_Codigo_Barras_De(tipo);
    // An unknown type, or no field shown, leaves the controls and the object untouched.
    if (!t || !Mostrando({Tipo_Objeto::CAMPO}))
        return;
    // The defaults go into the boxes with their signals blocked. Otherwise each box would report
    // its own width, one at a time, before the record below is built.
    Texto_Sem_Aviso(txtFina, t->Barra_Fina);
    Texto_Sem_Aviso(txtBarras, t->Barra_Grossa);
    Texto_Sem_Aviso(txtEspFina, t->Espaco_Fino);
    Texto_Sem_Aviso(txtEspGross, t->Espaco_Grosso);
    Define_Cor_Fundo(lblCorBarra, 0x000000);
    Define_Cor_Fundo(lblCorEspaco, 0xFFFFFF);
    // The digit list is refilled for this type before its default count is looked up in it.
    // cmbDigitos_Click then reports that count and reformats the test number.
    Preenche_Digitos(tipo);
    Seleciona_Sem_Aviso(cmbDigitos,
                        cmbDigitos->findText(QString::number(t->Digitos_Padrao), Qt::MatchExactly));
    cmbDigitos_Click();
    Seleciona_Sem_Aviso(cmbTipoDigito, Tipo_Digito_Barras::Nenhum);
    // The thick-space box is usable only for types whose default says they use thick spaces.
    lblEspacosGrossos->setEnabled(t->Usa_Espaco_Grosso);
    txtEspGross->setEnabled(t->Usa_Espaco_Grosso);
    // The record from the panel's controls.
    Vista_Barras valores;
    // The record is read back from the controls just set, so the object holds exactly what the
    // panel now shows. All eight members are written in one change and one redraw.
    valores.Cor_Barra = Cor_Fundo_De(lblCorBarra);
    valores.Cor_Espaco = Cor_Fundo_De(lblCorEspaco);
    valores.Digitos = static_cast<int16_t>(Inteiro_da_Caixa(cmbDigitos->currentText(), 0, 32767));
    valores.Barra_Fina = static_cast<float>(LerReal(txtFina->text()));
    valores.Barra_Grossa = static_cast<float>(LerReal(txtBarras->text()));
    valores.Espaco_Fino = static_cast<float>(LerReal(txtEspFina->text()));
    valores.Espaco_Grosso = static_cast<float>(LerReal(txtEspGross->text()));
    valores.Tipo_Digito = static_cast<int16_t>(std::max(cmbTipoDigito->currentIndex(), 0));
    Edita({Tipo_Objeto::CAMPO}, Muda_Barras([valores](Vista_Barras& b) {
              b.Cor_Barra = valores.Cor_Barra;
              b.Cor_Espaco = valores.Cor_Espaco;
              b.Digitos = valores.Digitos;
              b.Barra_Fina = valores.Barra_Fina;
              b.Barra_Grossa = valores.Barra_Grossa;
              b.Espaco_Fino = valores.Espaco_Fino;
              b.Espaco_Grosso = valores.Espaco_Grosso;
              b.Tipo_Digito = valores.Tipo_Digito;
          }),
          Efeito::Redesenha);
}

void Painel_Objeto::cmbDigitos_Click() {
    // The count is read from the list's text, not its position, because the entries depend on the
    // type Preenche_Digitos filled them for.
    const auto digitos = static_cast<int16_t>(Inteiro_da_Caixa(cmbDigitos->currentText(), 0, 32767));
    // When no field is shown, nothing is reported and the test number is left as it is.
    if (!Edita({Tipo_Objeto::CAMPO}, Muda_Barras([digitos](Vista_Barras& b) { b.Digitos = digitos; }),
               Efeito::Redesenha))
        return;
    // The test number follows; its box's own signal redraws.
    txtNumTeste->setText(Formata_Numero_Teste(txtNumTeste->text(), digitos));
}

void Painel_Objeto::Largura_Barra_Mudou(QLineEdit* caixa) {
    // A text that Numero_Valido refuses, for example one caught halfway through typing, reports
    // nothing. The object keeps its last width until the box holds a number again.
    if (!Numero_Valido(caixa->text()))
        return;
    const auto v = static_cast<float>(LerReal(caixa->text()));
    // The box that sent the signal picks the member: 0 is the thin bar, 1 the thick bar, 2 the
    // thin space, and any other box the thick space.
    const int qual = caixa == txtFina ? 0 : caixa == txtBarras ? 1 : caixa == txtEspFina ? 2 : 3;
    Edita({Tipo_Objeto::CAMPO}, Muda_Barras([v, qual](Vista_Barras& b) {
              (qual == 0   ? b.Barra_Fina
               : qual == 1 ? b.Barra_Grossa
               : qual == 2 ? b.Espaco_Fino
                           : b.Espaco_Grosso) = v;
          }),
          Efeito::Redesenha);
}

// For example, with the field frame at y 100 and height 300, the top would be 100 + 150 - 20 =
// 230. In an area 400 high with a panel 250 high, it is held to 400 - 250 = 150 so the panel's
// bottom stays inside the area. A top below 0 becomes 0.
void Painel_Objeto::cmdCodBarrasProp_Click() {
    // Over the lower half of the field frame, kept inside the panel.
    QWidget* area = fraCodBarr1->parentWidget();
    // The panel takes the field frame's width, or keeps its own while that frame has no width yet.
    // Its height is its size hint.
    fraCodBarr1->resize(fraCampo->width() > 0 ? fraCampo->width() : fraCodBarr1->width(),
                        fraCodBarr1->sizeHint().height());
    const int topo =
        std::min(fraCampo->y() + fraCampo->height() / 2 - 20, area->height() - fraCodBarr1->height());
    fraCodBarr1->move(fraCampo->x(), std::max(topo, 0));
    fraCodBarr1->setVisible(true);
    // Raised so it is drawn over the field frame it covers.
    fraCodBarr1->raise();
}

// ---------------------------------------------------------------------------------------
// Font and colour buttons

void Painel_Objeto::cmdFonte_Click(int indice) {
    // Button 0 serves the text's font. Buttons 1 and 2 serve a field: 2 its value font, and 1 the
    // font read by Le_Fonte_Texto.
    if (indice < 0 || indice > 2)
        return;
    const int16_t tipo = indice == 0 ? Tipo_Objeto::TEXTO : Tipo_Objeto::CAMPO;
    if (!Mostrando({tipo}))
        return;
    QLabel* amostra = lblFonte[indice];
    // The dialog starts from the sample's current font. Cancelling it changes nothing.
    const std::optional<QFont> escolhida = Svc().EscolherFonte(amostra->font());
    if (!escolhida)
        return;
    const QFont& f = *escolhida;
    amostra->setText(f.family());
    amostra->setToolTip(f.family());
    // Only family, weight, slant and, when the chosen font has a point size, the size are copied
    // onto the sample. Its other font settings stay.
    QFont mostrada = amostra->font();
    mostrada.setFamily(f.family());
    mostrada.setBold(f.bold());
    mostrada.setItalic(f.italic());
    if (f.pointSizeF() > 0)
        mostrada.setPointSizeF(f.pointSizeF());
    amostra->setFont(mostrada);
    Fonte_Objeto nova;
    nova.Nome = f.family();
    // A font with no point size is passed on as size 0.
    nova.Tamanho = Tamanho_Fonte_Inteiro(f.pointSizeF() > 0 ? f.pointSizeF() : 0);
    nova.Negrito = f.bold();
    nova.Italico = f.italic();
    Edita(
        {tipo},
        [nova, valor = indice == 2](Objeto_Cartao& o) mutable {
            // The colour stays the font's own.
            if (valor) {
                // The chosen font carries no colour, so the colour already held by the font being
                // replaced is copied into it before it is written.
                Vista_Campo c = Le_Campo(o);
                nova.Cor = c.Fonte_Valor.Cor;
                c.Fonte_Valor = nova;
                Grava(o, c);
            } else {
                nova.Cor = Le_Fonte_Texto(o).Cor;
                Grava_Fonte_Texto(o, nova);
            }
            return true;
        },
        Efeito::Redesenha);
}

// Buttons 0 to 2 serve a field (frame colour, the font from Le_Fonte_Texto, value font), 4 and 5
// serve a text (font, frame colour), and 3 serves lines and shapes. Frame colours show as the
// sample's background, and font colours as its text colour.
void Painel_Objeto::cmdCor_Click(int indice) {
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
    // Button 3 leaves `tipo` as Nenhum, so its kind check is made on lines and shapes instead.
    const bool linha = indice == 3;
    if (linha ? !Mostrando({Tipo_Objeto::RETA, Tipo_Objeto::FORMAS}) : !Mostrando({tipo}))
        return;
    // The dialog starts from the colour the sample shows, not from the object. Cancelling changes
    // neither.
    const uint32_t atual = fundoDaAmostra ? Cor_Fundo_De(amostra) : Cor_Texto_De(amostra);
    const std::optional<uint32_t> escolhida = Svc().EscolherCor(atual);
    if (!escolhida)
        return;
    const uint32_t cor = *escolhida;
    // The sample is recoloured before Edita, so it shows the choice at once.
    if (fundoDaAmostra)
        Define_Cor_Fundo(amostra, cor);
    else
        Define_Cor_Texto(amostra, cor);
    const Mudanca mudanca = [indice, cor](Objeto_Cartao& o) {
        switch (indice) {
            case 0:
            case 5: {
                Aparencia_Texto a = Le_Aparencia(o);
                a.Moldura.Cor = cor;
                Grava(o, a);
                break;
            }
            case 1:
            case 4: {
                Fonte_Objeto f = Le_Fonte_Texto(o);
                f.Cor = cor;
                Grava_Fonte_Texto(o, f);
                break;
            }
            case 2: {
                Vista_Campo c = Le_Campo(o);
                c.Fonte_Valor.Cor = cor;
                Grava(o, c);
                break;
            }
            default:
                // Only button 3 reaches this branch, and its kind check lets only lines and shapes
                // through. The object's own kind then picks the view.
                if (o.Tipo == Tipo_Objeto::RETA) {
                    Vista_Reta r = Le_Reta(o);
                    r.Cor = cor;
                    Grava(o, r);
                } else {
                    Vista_Forma f = Le_Forma(o);
                    f.Cor = cor;
                    Grava(o, f);
                }
                break;
        }
        return true;
    };
    if (linha)
        Edita({Tipo_Objeto::RETA, Tipo_Objeto::FORMAS}, mudanca, Efeito::Redesenha);
    else
        Edita({tipo}, mudanca, Efeito::Redesenha);
}

// The bar and space colours are shown as their label's background and read back from it. The
// dialog starts from that shown colour, and cancelling it leaves both the label and the object as
// they were.
void Painel_Objeto::cmdCorBarra_Click() {
    if (!Mostrando({Tipo_Objeto::CAMPO}))
        return;
    const std::optional<uint32_t> cor = Svc().EscolherCor(Cor_Fundo_De(lblCorBarra));
    if (!cor)
        return;
    Define_Cor_Fundo(lblCorBarra, *cor);
    Edita({Tipo_Objeto::CAMPO}, Muda_Barras([c = *cor](Vista_Barras& b) { b.Cor_Barra = c; }),
          Efeito::Redesenha);
}

void Painel_Objeto::cmdCorEspaco_Click() {
    if (!Mostrando({Tipo_Objeto::CAMPO}))
        return;
    const std::optional<uint32_t> cor = Svc().EscolherCor(Cor_Fundo_De(lblCorEspaco));
    if (!cor)
        return;
    Define_Cor_Fundo(lblCorEspaco, *cor);
    Edita({Tipo_Objeto::CAMPO}, Muda_Barras([c = *cor](Vista_Barras& b) { b.Cor_Espaco = c; }),
          Efeito::Redesenha);
}

}  // namespace vestrel
