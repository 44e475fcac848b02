// Editing the shown person: change notices, key filters, leave checks, the pending-changes
// guard, Save, New, Delete and the confirmation banner.

#include "register/frmEntrada.h"

#include "core/Banco.h"
#include "core/Configuracao.h"
#include "core/ErroBancoTexto.h"
#include "core/Globais.h"
#include "core/Numeros.h"
#include "core/Pessoa.h"
#include "core/Procedimentos.h"
#include "core/Servicos.h"
#include "core/Tabela_Campos.h"
#include "core/Texto1252.h"
#include "core/ui/CaixaMascara.h"
#include "core/ui/Cores.h"
#include "register/PainelMovel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

namespace vestrel {

namespace {

// The error text of an exception (the engine's description for database errors).
QString Descricao(const std::exception& e) {
    if (auto* b = dynamic_cast<const db::ErroBanco*>(&e))
        return b->Descricao();
    return QString::fromUtf8(e.what());
}

// A date box's value to store: the date it holds, or null when it is blank.
QVariant Data_Da_Caixa(const CaixaMascara* caixa) {
    const QString t = caixa->Texto();
    if (t == Data_Vazia)
        return QVariant();
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? QVariant(d) : QVariant();
}

bool Cep_Completo(const QString& t) {
    static const QRegularExpression re(QStringLiteral("^\\d{5}-\\d{3}$"));
    return re.match(t).hasMatch();
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Change notices, key filters and leave checks

void frmEntrada::Liga_Eventos() {
    // An edit of a box goes into the person on screen and enables Save; boxes filled from the
    // person change nothing.
    auto salvar = [this] {
        if (preenchendo_)
            return;
        Le_Caixas();
        Habilita_Salvar();
    };
    connect(txtNome, &QLineEdit::textChanged, this, [this, salvar] {
        if (preenchendo_)
            return;
        salvar();
        Alterou_Nome = true;
    });
    connect(txtMatricula, &QLineEdit::textChanged, this, [this, salvar] {
        if (preenchendo_)
            return;
        salvar();
        Alterou_Matricula = true;
    });
    QList<QLineEdit*> caixas = {txtDesc,    txtEnder, txtNumeroCasa, txtComplemento, txtCidade,    txtBairro,
                                txtEstado,  txtPais,  txtDDD,        txtTel,         txttel2,      txtFax,
                                txtCelular, txtEmail, txtCep,        txtNascimento,  txtdtAdmissao};
    for (int k = 1; k <= 12; ++k)
        caixas << txtCampo[k];
    for (QLineEdit* c : caixas)
        connect(c, &QLineEdit::textChanged, this, salvar);
    connect(cmbSexo, &QComboBox::currentIndexChanged, this, salvar);
    connect(cmbLogr, &QComboBox::currentIndexChanged, this, salvar);
    // A click on the mark box is the operator's edit of the mark, saved with the person.
    connect(chkSel, &QCheckBox::stateChanged, this, [this] {
        if (preenchendo_ || !pessoa_)
            return;
        pessoa_->sel = chkSel->isChecked();
        Habilita_Salvar();
    });

    for (QWidget* w :
         {static_cast<QWidget*>(txtNome), static_cast<QWidget*>(txtEstado), static_cast<QWidget*>(txtDDD),
          static_cast<QWidget*>(txtNascimento), static_cast<QWidget*>(txtdtAdmissao),
          static_cast<QWidget*>(txtEmail), static_cast<QWidget*>(txtCep)})
        w->installEventFilter(this);
}

// Key presses and focus changes of the person boxes (called from eventFilter).
bool frmEntrada::Filtro_Caixas(QObject* obj, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonPress) {
        // A click into a blank date or postal-code box starts the typing at its first place,
        // wherever the click fell: otherwise the first digits would be lost past the caret.
        auto* caixa = qobject_cast<CaixaMascara*>(obj);
        if (caixa && caixa->Texto() == caixa->TextoVazio())
            QTimer::singleShot(0, caixa, [caixa] {
                if (caixa->Texto() == caixa->TextoVazio())
                    caixa->setCursorPosition(0);
            });
        return false;
    }
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const QString texto = tecla->text();
        if (texto.size() != 1 || !texto[0].isPrint())
            return false;
        if (obj == txtDDD) {
            int codigo = texto[0].unicode();
            Filtra_Tecla_Numero(txtDDD->text(), codigo, true);
            return codigo == 0;
        }
        const bool maiuscula = obj == txtEstado || (obj == txtNome && Config().nome_maiusculo);
        // Only a one-character capital of the program's character set replaces the letter
        // ("ß" and "µ" stay as typed, as they have none there).
        const QString alta = texto.toUpper();
        bool temAlta = alta.size() == 1 && alta != texto;
        if (temAlta)
            ParaWin1252(alta, &temAlta);
        if (maiuscula && temAlta && !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            static_cast<QLineEdit*>(obj)->insert(alta);
            return true;
        }
        return false;
    }
    if (evento->type() == QEvent::FocusOut) {
        if (obj == txtNascimento)
            Verif_Data_Saida(txtNascimento, QStringLiteral("Data nascimento invalida."));
        else if (obj == txtdtAdmissao)
            Verif_Data_Saida(txtdtAdmissao, QStringLiteral("Data de adesão invalida."));
        else if (obj == txtEmail)
            Verif_Email_Saida();
    }
    return false;
}

void frmEntrada::Verif_Data_Saida(CaixaMascara* caixa, const QString& mensagem) {
    QString texto = caixa->Texto();
    if (texto == Data_Vazia)
        return;
    if (Data_Valida(texto)) {
        if (texto != caixa->Texto())
            caixa->DefinirTexto(texto);
    } else {
        MsgBox(mensagem);
    }
}

void frmEntrada::Verif_Email_Saida() {
    const QString texto = txtEmail->text();
    if (texto.trimmed().isEmpty())
        return;
    const bool dominio = Email_Dominio_Valido(texto);
    const bool forma = Email_Valido(texto);
    if (!dominio || !forma)
        MsgBox(QStringLiteral("E-mail invalido."));
}

void frmEntrada::Le_Caixas() {
    if (!pessoa_)
        return;
    // From the person as read (or a blank new one), so that a list put back to the stored value
    // gives the stored value again.
    Pessoa p = Novo ? Pessoa{} : pessoaLida_.value_or(Pessoa{});
    p.numero = Novo ? std::nullopt : numeroAtual_;
    Preenche_Pessoa(p, Novo);
    pessoa_ = std::move(p);
}

void frmEntrada::Habilita_Salvar() {
    if (!Config().readonly)
        Define_Alterada(true);
}

void frmEntrada::Define_Alterada(bool alterada) {
    alterada_ = alterada;
    cmdGravar->setEnabled(alterada);
}

bool frmEntrada::Verifica_Alteracoes() {
    if (!alterada_)
        return true;
    const Resposta r = Svc().Mensagem(QStringLiteral("Deseja salvar alterações dos dados ? "), Botoes::SimNao,
                                      Icone::Pergunta, Nome_Programa + QStringLiteral("-DADOS ALTERADOS"));
    if (r != Resposta::Sim)
        return true;
    cmdGravar_Click();
    return !alterada_;
}

// ---------------------------------------------------------------------------------------
// Save

bool frmEntrada::Verifica_Dados_Salvar() {
    if (!pessoa_ || pessoa_->nome.trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Preencha o nome obrigatóriamente."));
        return false;
    }
    const std::optional<qint32> proprio = Novo ? std::nullopt : numeroAtual_;
    if ((Novo || Alterou_Nome) && Nome_Repetido(Db_Atual, pessoa_->nome, proprio)) {
        if (!Config().repetir_nome) {
            MsgBox(QStringLiteral("Este nome já existe no banco de dados !"));
            return false;
        }
        if (Svc().Mensagem(
                QStringLiteral("Já existe este nome no banco de dados.\rDeseja incluir outro mesmo assim ?"),
                Botoes::SimNao, Icone::Pergunta) != Resposta::Sim)
            return false;
    }
    // A retyped registration number counts even when it is the person's own, as it always has.
    if ((Novo || Alterou_Matricula) && !Config().repetir_matricula &&
        Matricula_Repetida(Db_Atual, pessoa_->matricula, std::nullopt)) {
        MsgBox(QStringLiteral("Esta matrícula já existe no banco de dados !"));
        return false;
    }
    auto dataValida = [](CaixaMascara* caixa) {
        QString t = caixa->Texto();
        if (t == Data_Vazia)
            return true;
        if (!Data_Valida(t))
            return false;
        if (t != caixa->Texto())
            caixa->DefinirTexto(t);
        return true;
    };
    if (!dataValida(txtNascimento)) {
        MsgBox(QStringLiteral("Data nascimento inválida"));
        return false;
    }
    if (!dataValida(txtdtAdmissao)) {
        MsgBox(QStringLiteral("Data adesão inválida"));
        return false;
    }
    // A postal code is stored whole or not at all.
    if (txtCep->Texto() != txtCep->TextoVazio() && txtCep->Texto() != cepExibido_ &&
        !Cep_Completo(txtCep->Texto())) {
        MsgBox(QStringLiteral("CEP inválido."));
        return false;
    }
    return true;
}

void frmEntrada::Preenche_Pessoa(Pessoa& p, bool novo) const {
    for (const Caixa_Coluna& c : Caixas_Colunas())
        Define_Coluna(p, c.coluna, c.caixa->text());
    Define_Coluna(p, QStringLiteral("dtnascimento"), Data_Da_Caixa(txtNascimento));
    Define_Coluna(p, QStringLiteral("dtadesao"), Data_Da_Caixa(txtdtAdmissao));
    // The lists and the postal code write only what the operator changed: a stored value they
    // cannot show ("Rua" missing from the street types, a lower-case sex, an odd postal code)
    // is kept.
    if (novo || cmbSexo->currentIndex() != sexoExibido_)
        p.sexo = cmbSexo->currentIndex() >= 0 ? cmbSexo->currentText() : QString();
    if (novo || cmbLogr->currentIndex() != logrExibido_)
        p.logradouro = cmbLogr->currentIndex() >= 0 ? cmbLogr->currentText() : QString();
    const QString cep = txtCep->Texto();
    if (novo || cep != cepExibido_)
        p.cep = Cep_Completo(cep) ? cep : QString();
    // The mark is the window's, never the box's: only the commands that mark change it.
    p.sel = pessoa_ && pessoa_->sel;
}

void frmEntrada::cmdGravar_Click() {
    auto& rs = Rs_Clientes;
    if (!rs.Aberto() && !Novo)
        return;
    if (!Novo && (rs.Bof() || rs.Eof() || !numeroAtual_))
        return;
    const bool nomeAlterado = Alterou_Nome;
    const bool matriculaAlterada = Alterou_Matricula;
    Resultado_Gravacao resultado = Resultado_Gravacao::Gravada;
    try {
        if (!Verifica_Dados_Salvar())
            return;
        Alterou_Nome = false;
        Alterou_Matricula = false;
        if (pessoa_->telefone1.isEmpty())
            txtTel->setText(QStringLiteral("0"));  // an edit like any other: into pessoa_
        Pessoa p = *pessoa_;
        const QList<int> grupos = grupos_;
        if (Novo) {
            // The number, the row and its memberships in one write transaction; the row joins
            // the current selection.
            Grava_Pessoa(Db_Atual, p, grupos, Pasta_Fotos, nullptr, rs.Aberto() ? &rs : nullptr);
            Define_Numero(p.numero);
            lblDtCadastro->setText(p.dtcadastro ? p.dtcadastro->toString(QStringLiteral("dd/MM/yyyy"))
                                                : QString());
            if (rs.Aberto())
                rs.DefinirBookmark(rs.LastModified());
            Novo = false;
        } else {
            resultado = Grava_Pessoa(Db_Atual, p, grupos, Pasta_Fotos, pessoaLida_ ? &*pessoaLida_ : nullptr);
        }
        if (resultado == Resultado_Gravacao::Gravada) {
            pessoaLida_ = p;
            pessoa_ = p;
            cepExibido_ = txtCep->Texto();
            sexoExibido_ = cmbSexo->currentIndex();
            logrExibido_ = cmbLogr->currentIndex();
            const db::Marcador atual = rs.Bookmark();
            Verif_tot_reg();
            rs.DefinirBookmark(atual);
            Mostra_Total(rs.AbsolutePosition() + 1);
        }
    } catch (const std::exception& e) {
        if (rs.Aberto() && rs.EditMode() != db::Recordset::ModoEdicao::Nenhum)
            rs.CancelUpdate();
        Alterou_Nome = nomeAlterado;
        Alterou_Matricula = matriculaAlterada;
        MsgBox(QStringLiteral("Erro ao salvar os dados - ") + Descricao(e));
        return;
    }
    if (resultado != Resultado_Gravacao::Gravada) {
        // Another program changed or deleted this person since it was shown: its change is
        // kept, and the stored person is shown (nothing typed here was written).
        Define_Alterada(false);
        if (resultado == Resultado_Gravacao::Alterada_por_Outro) {
            MsgBox(
                QStringLiteral("Os dados desta pessoa foram alterados por outro usuário depois que ela foi "
                               "mostrada. As suas alterações não foram gravadas; os dados atuais serão "
                               "mostrados."),
                Icone::Exclamacao);
            try {
                Mostra_Linha_Atual(true);  // the person again, as stored
            } catch (const std::exception& e) {
                MsgBox(Mensagem_Erro_Banco(QStringLiteral("Erro ao ler os dados da pessoa"), e));
            }
        } else {
            MsgBox(QStringLiteral(
                       "Esta pessoa foi excluída por outro usuário; as alterações não foram gravadas."),
                   Icone::Exclamacao);
            Mostra_Campos(false);
            Verif_tot_reg();
        }
        return;
    }
    Define_Alterada(false);
    cmdExcluir->setEnabled(!Config().readonly);
    Mens(QStringLiteral("Dados foram salvos !"));
}

// ---------------------------------------------------------------------------------------
// New and Delete

bool frmEntrada::Grava_Novo() {
    if (!Novo)
        return true;
    cmdGravar_Click();
    return !alterada_;  // still changed: the save was refused
}

void frmEntrada::cmdNovo_Click() {
    if (!Verifica_Alteracoes())
        return;
    // The mark is not cleared: a new person starts marked as the last one shown.
    const bool marcada = pessoa_ && pessoa_->sel;
    Novo = true;
    Limpa_Campos();
    cmdExcluir->setEnabled(false);
    Define_Numero(std::nullopt);
    pessoaLida_.reset();
    pessoa_ = Pessoa_Nova(Padroes_Pessoa);
    pessoa_->sel = marcada;
    grupos_.clear();
    if (cmbGrupos->findData(int(Padroes_Pessoa.Grupo)) >= 0)
        grupos_ << Padroes_Pessoa.Grupo;  // the default group when it is active
    Preenche_Caixas();
    Define_Foto(1);  // a new person's first photo is photo 1
    sexoExibido_ = -1;
    logrExibido_ = -1;
    Habilita_Salvar();
    txtNome->setFocus();
}

void frmEntrada::cmdExcluir_Click() {
    auto& rs = Rs_Clientes;
    if (!rs.Aberto() || rs.Bof() || rs.Eof())
        return;
    if (Svc().Mensagem(
            QStringLiteral("Tem certeza que quer excluir  ") + txtNome->text() + QStringLiteral("  ?"),
            Botoes::SimNao, Icone::Pergunta, QStringLiteral("    ") + Nome_Programa) != Resposta::Sim)
        return;
    try {
        const QVariant numero = rs.Campo(QStringLiteral("numero"));
        if (!numero.isNull() && Exclui_Pessoa(Db_Atual, numero.toInt(), Pasta_Fotos, &rs) > 0)
            picFoto->DefinirImagem(QImage());
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("Erro ao excluir os dados - ") + Descricao(e));
        return;
    }
    Define_Numero(std::nullopt);
    pessoaLida_.reset();
    pessoa_.reset();
    grupos_.clear();
    Mostra_Campos(false);
    Verif_tot_reg();
}

// ---------------------------------------------------------------------------------------
// The confirmation banner

void frmEntrada::Mens(const QString& texto) {
    // The banner takes the width of its text (within the window) and stands at the centre of
    // the window as it is now; a text wider than the window gets a smaller type.
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(20);
    f.setBold(true);
    const int maxima = std::max(80, central->width() - 20);
    while (f.pointSize() > 8 && QFontMetrics(f).horizontalAdvance(texto) + 16 > maxima)
        f.setPointSize(f.pointSize() - 1);
    const QFontMetrics medida(f);
    const int largura = std::min(maxima, std::max(280, medida.horizontalAdvance(texto) + 16));
    const int altura = std::max(38, medida.height() + 8);
    picMens->setGeometry((central->width() - largura) / 2, (central->height() - altura) / 2, largura, altura);
    QPixmap imagem(picMens->size());
    imagem.fill(CorParaQColor(Config().cor_lista));
    {
        QPainter p(&imagem);
        p.setFont(f);
        const int x = (largura - medida.horizontalAdvance(texto)) / 2;
        const int base = (altura - medida.height()) / 2 + medida.ascent();
        p.setPen(Qt::white);
        p.drawText(x, base, texto);
        p.setPen(Qt::black);
        p.drawText(x + 1, base + 1, texto);
    }
    picMens->setPixmap(imagem);
    picMens->show();
    picMens->raise();
    repaint();
    picMens->repaint();
    Svc().Dormir(900);
    picMens->hide();
    mensagemAtual_ = texto;
}

}  // namespace vestrel
