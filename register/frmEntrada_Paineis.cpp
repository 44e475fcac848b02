// The movable panels (default and stored places, handles) and the label layout with the
// labels beside or above their fields.

#include "register/frmEntrada.h"

#include "core/Configuracao.h"
#include "core/Numeros.h"
#include "core/ui/CaixaMascara.h"
#include "register/PainelMovel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <optional>
#include <vector>

namespace vestrel {

namespace {

// One movable panel: its object name, the two config keys of its stored place, and its default
// place.
struct Posicao_Painel {
    const char* painel;  // its object name
    const char* chaveY;
    const char* chaveX;
    int topo;      // default place
    int esquerda;  // (picFotoGrande takes the place of txtDesc instead)
};

// Posiciao_Objetos_Tela reads entries by index, and entries 1 and 6 must stay the two occurrence
// frames it compares; picFotoGrande's -1, -1 is never used as a place.
const Posicao_Painel Paineis[9] = {
    {"picGrupos", "posy_grupo", "posx_grupo", 456, 56},
    {"fraOcorrencias", "posy_ocorrencias", "posx_ocorrencias", 242, 4},
    {"fraFotos", "posy_fotos", "posx_fotos", 40, 488},
    {"picFoto", "posy_foto", "posx_foto", 136, 500},
    {"picTotal", "posy_total", "posx_total", 40, 656},
    {"picProcurar", "posy_procurar", "posx_procurar", 112, 656},
    {"fraOcorrencias2", "posy_ocorrencias2", "posx_ocorrencias2", 86, 4},
    {"picRegistros", "posy_Reg", "posx_Reg", 356, 668},
    {"picFotoGrande", "posy_fotog", "posx_fotog", -1, -1},
};

// A stored coordinate: 30 when the key is absent, nothing when its text is not a number.
std::optional<int> Le_Coordenada(const char* chave) {
    // A key that is absent reads as "30", so every absent key yields the same coordinate.
    const QString texto = Config_Ler(QStringLiteral("config"), QLatin1String(chave), QStringLiteral("30"));
    bool ok = false;
    const double v = LerReal(texto.trimmed(), &ok);
    // Values beyond ±100000 count as not a number, which also keeps the rounded value well inside
    // int.
    if (!ok || v < -100000 || v > 100000)
        return std::nullopt;
    return static_cast<int>(Arredonda(v));
}

}  // namespace

// Every panel goes to its table place, except picFotoGrande, which goes where txtDesc stands.
void frmEntrada::Posicao_Default() {
    for (const Posicao_Painel& p : Paineis) {
        PainelMovel* painel = findChild<PainelMovel*>(QLatin1String(p.painel));
        if (painel == picFotoGrande)
            painel->move(txtDesc->pos());
        else
            painel->move(p.esquerda, p.topo);
    }
}

// Only the text "Default" picks the default places; any other layout name reads the stored ones.
void frmEntrada::Posiciao_Objetos_Tela(const QString& layout) {
    if (layout == QLatin1String("Default")) {
        Posicao_Default();
        // Clearing caption_sobre before Muda_Captions puts the labels back beside their fields;
        // Muda_Captions moves nothing when the setting already matches what is on screen.
        if (Config().caption_sobre) {
            Config().caption_sobre = false;
            Muda_Captions();
        }
        return;
    }
    // Stored layout. Every coordinate is read first: a stored text that is not a number
    // makes the whole layout fall back to the default places.
    std::array<QPoint, 9> lidos;
    // The recursive call with "Default" cannot loop, since that branch returns before reading
    // anything.
    for (int i = 0; i < 9; ++i) {
        const auto y = Le_Coordenada(Paineis[i].chaveY);
        const auto x = Le_Coordenada(Paineis[i].chaveX);
        if (!y || !x) {
            Posiciao_Objetos_Tela(QStringLiteral("Default"));
            return;
        }
        lidos[i] = QPoint(*x, *y);
    }
    // The two occurrence frames move first so their places can be compared; with both keys absent
    // both read as 30, 30 and so coincide.
    fraOcorrencias->move(lidos[1]);
    fraOcorrencias2->move(lidos[6]);
    // Nothing stored yet (both markers at the same place): the default layout.
    if (fraOcorrencias->pos() == fraOcorrencias2->pos()) {
        Posiciao_Objetos_Tela(QStringLiteral("Default"));
        return;
    }
    // Together with entries 1 and 6 placed above, this covers all nine panels.
    for (int i : {2, 0, 4, 5, 8, 3, 7})
        findChild<PainelMovel*>(QLatin1String(Paineis[i].painel))->move(lidos[i]);
    // With labels set above, Muda_Captions moves them; if they are already above it returns at
    // once.
    if (Config().caption_sobre)
        Muda_Captions();
}

// Each panel's x and y are written as locale text under its two keys, the form Le_Coordenada reads
// back.
void frmEntrada::Grava_Posicoes() {
    // The locale's decimal sign, but no thousands separator: "1.024" would read back as 1.
    QLocale local;
    local.setNumberOptions(local.numberOptions() | QLocale::OmitGroupSeparator);
    for (const Posicao_Painel& p : Paineis) {
        const PainelMovel* painel = findChild<PainelMovel*>(QLatin1String(p.painel));
        Config_Gravar(QStringLiteral("config"), QLatin1String(p.chaveX),
                      local.toString(static_cast<float>(painel->x())));
        Config_Gravar(QStringLiteral("config"), QLatin1String(p.chaveY),
                      local.toString(static_cast<float>(painel->y())));
    }
}

// raise puts each handle on top of its siblings, so a panel that overlaps it does not hide it.
void frmEntrada::Mostra_Esconde_bolinhas_amarelas(bool mostrar) {
    for (AlcaMovel* alca : picBolinha) {
        alca->setVisible(mostrar);
        alca->raise();
    }
}

void frmEntrada::Muda_Captions() {
    // The boxes move only between the two layouts: a layout already in place stays (the
    // fallback to the default places clears caption_sobre on boxes that never moved).
    if (Config().caption_sobre == captionsSobre_)
        return;
    // The applied layout is recorded here, so a second call with the same setting returns at the
    // check above.
    captionsSobre_ = Config().caption_sobre;
    // Padrao labels sit left of their field by their width or above it by c; Sobre labels always
    // end just above their field; SoEsquerda labels move only sideways.
    enum Tipo { Padrao, Sobre, SoEsquerda };
    struct Rotulado {
        QWidget* campo;
        QLabel* rotulo;
        Tipo tipo;
    };
    // Rows run top to bottom; each field shifts by d + k * a, so a lower row moves further and the
    // rows spread apart to make room for the labels.
    const std::vector<std::vector<Rotulado>> linhas = {
        {{lblNseq, lblCadastro, SoEsquerda}, {lblDtCadastro, lblDtInclusao, SoEsquerda}},
        {{txtNome, lblNome, Padrao}, {txtNascimento, lblDtNasc, Sobre}, {cmbSexo, lblSexo, Sobre}},
        {{txtDesc, lblObs, Padrao}},
        {{cmbLogr, lblEnder, Padrao},
         {txtEnder, nullptr, Padrao},
         {txtNumeroCasa, lblNumRua, Sobre},
         {txtComplemento, lblCompl, Sobre}},
        {{txtCidade, lblCidade, Padrao}, {txtBairro, lblBairro, Padrao}},
        {{txtCep, lblCep, Padrao},
         {txtEstado, lblUf, Padrao},
         {txtPais, lblPais, Padrao},
         {txtDDD, lblDdd, Padrao}},
        {{txtTel, lblTel1, Padrao}, {txttel2, lblTel2, Padrao}},
        {{txtFax, lblFax, Padrao}, {txtCelular, lblCel, Padrao}},
        {{txtEmail, lblEmail, Padrao}},
        {{txtMatricula, lblMatricula, Padrao}, {txtdtAdmissao, lblAdesao, Padrao}, {chkSel, nullptr, Padrao}},
        {{txtCampo[1], lblCampo[1], Padrao}, {txtCampo[2], lblCampo[2], Padrao}},
        {{txtCampo[3], lblCampo[3], Padrao}, {txtCampo[4], lblCampo[4], Padrao}},
        {{txtCampo[5], lblCampo[5], Padrao}, {txtCampo[6], lblCampo[6], Padrao}},
        {{txtCampo[7], lblCampo[7], Padrao}, {txtCampo[8], lblCampo[8], Padrao}},
        {{txtCampo[9], lblCampo[9], Padrao}, {txtCampo[10], lblCampo[10], Padrao}},
        {{txtCampo[11], lblCampo[11], Padrao}, {txtCampo[12], lblCampo[12], Padrao}},
    };
    const int H = lblCadastro->height();
    int d, a, c, e;
    // Example with H = 14: going above, row 3 moves down 15 + 30 = 45 and a Padrao label lands 15
    // above its field; going back, row 3 moves up the same 45 and the label sits left of the
    // field, 7 lower than it.
    if (Config().caption_sobre) {
        d = 15;
        a = 10;
        c = H + 1;
        e = 0;
    } else {
        d = -15;
        a = -10;
        c = -static_cast<int>(Arredonda(H / 2.0));
        e = 1;
    }
    for (int k = 0; k < static_cast<int>(linhas.size()); ++k) {
        for (const Rotulado& r : linhas[k]) {
            QWidget* campo = r.campo;
            // The field moves before its label, because the label is placed from the field's new
            // position.
            campo->move(campo->x(), campo->y() + d + k * a);
            QLabel* l = r.rotulo;
            if (!l)
                continue;
            switch (r.tipo) {
                case Padrao:
                    l->move(campo->x() - e * l->width(), campo->y() - c);
                    break;
                case Sobre:
                    l->move(l->x(), campo->y() - l->height() - 1);
                    break;
                case SoEsquerda:
                    l->move(campo->x() - e * l->width(), l->y());
                    break;
            }
        }
        // Rows 1, 8 and 9 also carry a shape, the email button and lblMarcado, which follow
        // txtNome, txtEmail and chkSel vertically.
        if (k == 1)
            shpNome->move(txtNome->x() - shpNome->width() - 2, txtNome->y());
        else if (k == 8)
            cmdContatoEnvEmail->move(cmdContatoEnvEmail->x(), txtEmail->y());
        else if (k == 9)
            lblMarcado->move(lblMarcado->x(), chkSel->y());
    }
}

}  // namespace vestrel
