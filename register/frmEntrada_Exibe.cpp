// Showing a person: the current row of the selection in the person controls, showing and
// hiding the controls as a whole, clearing them for a new person, the read-only look and
// the photo boxes.

#include "register/frmEntrada.h"

#include "core/Banco.h"
#include "core/Colunas_Clientes.h"
#include "core/Configuracao.h"
#include "core/ErroBancoTexto.h"
#include "core/Fotos_Pessoa.h"
#include "core/Globais.h"
#include "core/Imagens.h"
#include "core/Pessoa.h"
#include "core/Pessoa_em_Edicao.h"
#include "core/Procedimentos.h"
#include "core/Servicos.h"
#include "core/ui/CaixaMascara.h"
#include "register/PainelMovel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>

namespace vestrel {

namespace {

// A stored text into its box whole: the box's length limits typing, but a longer stored
// value (the column may hold more) must not be cut, or the next save would cut it too.
void Poe_Texto(QLineEdit* caixa, const QString& texto) {
    QVariant projeto = caixa->property("comprimento_projeto");
    if (!projeto.isValid()) {
        projeto = caixa->maxLength();
        caixa->setProperty("comprimento_projeto", projeto);
    }
    caixa->setMaxLength(std::max(projeto.toInt(), static_cast<int>(texto.size())));
    caixa->setText(texto);
}

}  // namespace

std::vector<frmEntrada::Caixa_Coluna> frmEntrada::Caixas_Colunas() const {
    std::vector<Caixa_Coluna> t = {
        {txtNome, QStringLiteral("nome")},
        {txtTel, QStringLiteral("telefone1")},
        {txttel2, QStringLiteral("telefone2")},
        {txtFax, QStringLiteral("fax")},
        {txtDDD, QStringLiteral("ddd")},
        {txtCelular, QStringLiteral("celular")},
        {txtEmail, QStringLiteral("email")},
        {txtEnder, QStringLiteral("rua")},
        {txtNumeroCasa, QStringLiteral("numero_casa")},
        {txtComplemento, QStringLiteral("complemento")},
        {txtCidade, QStringLiteral("cidade")},
        {txtEstado, QStringLiteral("estado")},
        {txtBairro, QStringLiteral("bairro")},
        {txtPais, QStringLiteral("pais")},
        {txtDesc, QStringLiteral("observacao")},
        {txtMatricula, QStringLiteral("matricula")},
    };
    for (int k = 1; k <= 12; ++k)
        t.push_back({txtCampo[k], Coluna_Campo_Livre(k)});
    return t;
}

int frmEntrada::Indice_Combo(const QComboBox* lista, const QString& valor) {
    // The last entry with the same text, letter case aside.
    int escolhido = -1;
    if (!valor.isEmpty())
        for (int i = 0; i < lista->count(); ++i)
            if (QString::compare(lista->itemText(i), valor, Qt::CaseInsensitive) == 0)
                escolhido = i;
    return escolhido;
}

void frmEntrada::Mostra_Pessoa() {
    // A row that cannot be read (a damaged page, a file taken away) is reported, never fatal.
    try {
        Mostra_Linha_Atual(false);
    } catch (const std::exception& e) {
        MsgBox(Mensagem_Erro_Banco(QStringLiteral("Erro ao ler os dados da pessoa"), e));
    }
}

void frmEntrada::Mostra_Linha_Atual(bool deNovo) {
    const Selecao& selecao = Rs_Clientes;
    const Pessoa p = selecao.Pessoa_Atual();
    // 1. The same person already on screen: nothing changes.
    if (!deNovo && pessoa_.Mostrada() && !p.nome.isNull() && p.numero && pessoa_.Editada().nome == p.nome &&
        pessoa_.Numero() == p.numero)
        return;

    // 2. Totals banner.
    Mostra_Total(selecao.Posicao());
    Mostra_Campos(true);

    // 5. and 6. The row and the person's groups, in the order the database gives them.
    pessoa_.Somente_Leitura(Config().readonly);
    pessoa_.Mostra(p, p.numero && Db_Atual.Aberta() ? Grupos_Pessoa(Db_Atual, *p.numero) : QList<int>{});
    Preenche_Caixas();

    // 8. First photo.
    Define_Foto(1);
    fotos_->Mostra_Foto(1);

    // 9. Focus, only while this window is the active one.
    if (QApplication::activeWindow() == this) {
        if (Config().sempre_mover == 1)
            txtProcurar->setFocus();
        else
            CmdNavegProx->setFocus();
    }
    // 10. and 11. The person just shown counts as unchanged.
    Mostra_Salvar();
}

void frmEntrada::Mostra_Numero() {
    const std::optional<qint32> numero = pessoa_.Numero();
    lblNseq->setText(numero ? QString::number(*numero) : QString());
    const std::optional<QDate> cadastro = pessoa_.Editada().dtcadastro;
    lblDtCadastro->setText(cadastro ? cadastro->toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

void frmEntrada::Preenche_Caixas() {
    if (!pessoa_.Mostrada())
        return;
    const Pessoa& p = pessoa_.Editada();
    const bool antes = preenchendo_;
    preenchendo_ = true;
    // Every box shows its stored text whole; the sex and street-type lists show the stored value
    // when they hold it (a value they do not hold stays the person's as it is).
    Mostra_Numero();
    txtNascimento->DefinirTexto(pessoa_.Nascimento().texto);
    for (const Caixa_Coluna& c : Caixas_Colunas())
        Poe_Texto(c.caixa, Valor_Coluna(p, c.coluna).toString());
    sexoExibido_ = Indice_Sexo(p.sexo);
    cmbSexo->setCurrentIndex(sexoExibido_);
    logrExibido_ = Indice_Combo(cmbLogr, p.logradouro);
    cmbLogr->setCurrentIndex(logrExibido_);
    txtCep->DefinirTexto(pessoa_.Texto_Cep());
    Mostra_Marca();
    Mostra_Grupos_Pessoa();
    txtdtAdmissao->DefinirTexto(pessoa_.Adesao().texto);
    preenchendo_ = antes;
}

int frmEntrada::Indice_Sexo(const QString& sexo) {
    return sexo == QLatin1String("M") ? 1 : sexo == QLatin1String("F") ? 2 : -1;
}

void frmEntrada::Mostra_Exibidos_Guardados() {
    const Pessoa guardada = pessoa_.Guardada().value_or(Pessoa{});
    sexoExibido_ = Indice_Sexo(guardada.sexo);
    logrExibido_ = Indice_Combo(cmbLogr, guardada.logradouro);
}

QString frmEntrada::Rotulo_Coluna(const QString& coluna) const {
    const std::pair<const char*, QLabel*> rotulos[] = {
        {"nome", lblNome},
        {"dtnascimento", lblDtNasc},
        {"sexo", lblSexo},
        {"observacao", lblObs},
        {"logradouro", lblEnder},
        {"rua", lblEnder},
        {"numero_casa", lblNumRua},
        {"complemento", lblCompl},
        {"cidade", lblCidade},
        {"bairro", lblBairro},
        {"cep", lblCep},
        {"estado", lblUf},
        {"pais", lblPais},
        {"ddd", lblDdd},
        {"telefone1", lblTel1},
        {"telefone2", lblTel2},
        {"fax", lblFax},
        {"celular", lblCel},
        {"email", lblEmail},
        {"matricula", lblMatricula},
        {"dtadesao", lblAdesao},
        {"sel", lblMarcado},
    };
    const QLabel* rotulo = nullptr;
    for (const auto& [nome, l] : rotulos)
        if (coluna.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
            rotulo = l;
    for (int k = 1; k <= 12 && !rotulo; ++k)
        if (coluna.compare(Coluna_Campo_Livre(k), Qt::CaseInsensitive) == 0)
            rotulo = lblCampo[k];
    if (!rotulo)
        return coluna;
    QString texto = rotulo->text().trimmed();
    if (texto.endsWith(QLatin1Char(':')))
        texto.chop(1);
    return texto.trimmed();
}

void frmEntrada::Mostra_Grupos_Pessoa() {
    const bool antes = preenchendo_;
    preenchendo_ = true;
    lstgrupos->clear();
    for (const int grupo : pessoa_.Grupos()) {
        const int i = cmbGrupos->findData(grupo);
        if (i < 0)
            continue;  // a disabled group: the membership stays, the list shows the active ones
        auto* item = new QListWidgetItem(cmbGrupos->itemText(i));
        item->setData(Qt::UserRole, grupo);
        lstgrupos->addItem(item);
    }
    preenchendo_ = antes;
}

void frmEntrada::Mostra_Marca() {
    const bool antes = preenchendo_;
    preenchendo_ = true;
    chkSel->setChecked(pessoa_.Marcada());
    preenchendo_ = antes;
}

void frmEntrada::Atualiza_Marca_e_Grupos() {
    if (!Db_Atual.Aberta())
        return;
    pessoa_.Rele_Marca_e_Grupos(Db_Atual);
    Mostra_Marca();
    Mostra_Grupos_Pessoa();
}

void frmEntrada::Mostra_Campos(bool mostrar) {
    // Hidden boxes hold nothing to save: the next person shown replaces them.
    if (mostrar)
        pessoa_.Reaparece();
    else
        pessoa_.Esconde();
    if (caixasVisiveis_ == mostrar)
        return;
    caixasVisiveis_ = mostrar;
    // 2. Boxes shown or hidden; buttons and check boxes enabled or disabled.
    for (QWidget* w : central->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) {
            if (qobject_cast<QComboBox*>(w->parentWidget()))
                continue;  // the line edit inside an editable combo box
            w->setVisible(mostrar);
        } else if (qobject_cast<QPushButton*>(w) || qobject_cast<QCheckBox*>(w)) {
            w->setEnabled(mostrar);
        }
    }
    // 3. Commands that need a person.
    for (const char* chave : {"IMPRIMIRCARTOES", "IMPDIRETO", "SELECIONAR"})
        Botao(QLatin1String(chave))->setEnabled(mostrar);
    mnu_etiq_Imprimir->setEnabled(mostrar);
    // 4. Photo boxes.
    switch (Config().foto_peq_grande) {
        case 1:
            fraFotos->setEnabled(mostrar);
            fotos_->Limpa_Fotos();
            picFoto->setVisible(mostrar);
            picFotoGrande->setVisible(false);
            fotos_->Tag_FotoTam = QStringLiteral("&Grande");
            cmdFotoTam->setText(fotos_->Tag_FotoTam);
            break;
        case 2:
            fraFotos->setEnabled(mostrar);
            fotos_->Limpa_Fotos();
            picFoto->setVisible(false);
            picFotoGrande->setVisible(mostrar);
            fotos_->Tag_FotoTam = QStringLiteral("&G Pequena");
            cmdFotoTam->setText(fotos_->Tag_FotoTam);
            break;
        case 4:
            fraFotos->setEnabled(mostrar);
            fotos_->Limpa_Fotos();
            picFoto->setVisible(mostrar);
            break;
        default:
            fraFotos->setEnabled(false);
            picFoto->setVisible(false);
            picFotoGrande->setVisible(false);
            break;
    }
    // 5.
    lblDtCadastro->setVisible(mostrar);
    lblNseq->setVisible(mostrar);
    lstgrupos->setVisible(mostrar);
    // 6. What stays usable without a person.
    for (QPushButton* b :
         {cmdNovo, CmdNavegPri, CmdNavegAnt, CmdNavegProx, CmdNavegUlt, cmdBuscar, cmdAjuda, cmdListar})
        b->setEnabled(true);
    txtProcurar->setVisible(true);
    cmdFotoCapturar->setEnabled(false);
    cmdFotoFonte->setEnabled(false);
    // 7. The capture control stops.
    if (Config().usar_web_cam) {
        ezVidCap1->hide();
        fotos_->Para_Previa();
    }
    // Showing the boxes is no edit: Save stays as the person's state says.
    Mostra_Salvar();
    // 8.
    if (Config().readonly)
        Modo_Somente_Leitura(true);
}

void frmEntrada::Limpa_Campos() {
    Mostra_Campos(true);
    const bool antes = preenchendo_;
    preenchendo_ = true;
    for (QWidget* w : central->findChildren<QWidget*>()) {
        if (auto* m = qobject_cast<CaixaMascara*>(w)) {
            m->DefinirTexto(m->TextoVazio());
        } else if (auto* t = qobject_cast<QLineEdit*>(w)) {
            if (!qobject_cast<QComboBox*>(t->parentWidget()))
                t->clear();
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            c->setCurrentIndex(-1);
        } else if (auto* l = qobject_cast<QListWidget*>(w)) {
            l->clear();
        }
    }
    preenchendo_ = antes;
    lblDtCadastro->clear();
    fotos_->Limpa_Fotos();
    picFoto->resize(137, 161);
}

void frmEntrada::Modo_Somente_Leitura(bool somenteLeitura) {
    const QColor cor = somenteLeitura ? QColor(255, 0, 0) : QColor(164, 164, 164);
    const QList<QPushButton*> botoes = {cmdGravar,         cmdNovo,       cmdExcluir, cmdFotoCapturar,
                                        cmdFotoExcluirPeq, cmdFotoJanela, cmdFotoPeq, cmdEditarFoto,
                                        cmdGrupoEntrar,    cmdGrupoSair};
    for (QPushButton* b : botoes) {
        QPalette p = b->palette();
        p.setColor(QPalette::Button, cor);
        b->setPalette(p);
        b->setEnabled(b == cmdGravar ? false : !somenteLeitura);
    }
    // Save is off in both looks until an edit.
    pessoa_.Somente_Leitura(somenteLeitura);
    pessoa_.Descarta_Alteracoes();
    lblReadOnly->setText(QStringLiteral("Somente Leitura"));
    lblReadOnly->setVisible(somenteLeitura);
}

}  // namespace vestrel
