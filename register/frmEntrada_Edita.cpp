// Editing the shown person: change notices, key filters, leave checks, the pending-changes
// guard, Save, New, Delete and the confirmation banner.

#include "register/frmEntrada.h"

#include "core/Banco.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Numeros.h"
#include "core/Procedimentos.h"
#include "core/Servicos.h"
#include "core/Texto1252.h"
#include "core/ui/CaixaMascara.h"
#include "core/ui/Cores.h"
#include "register/PainelMovel.h"
#include "register/Tabela_Campos.h"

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
    auto salvar = [this] { Habilita_Salvar(); };
    connect(txtNome, &QLineEdit::textChanged, this, [this] {
        Habilita_Salvar();
        Alterou_Nome = true;
    });
    connect(txtMatricula, &QLineEdit::textChanged, this, [this] {
        Habilita_Salvar();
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
    connect(chkSel, &QCheckBox::stateChanged, this, salvar);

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

void frmEntrada::Habilita_Salvar() {
    if (!Config().readonly)
        cmdGravar->setEnabled(true);
}

bool frmEntrada::Verifica_Alteracoes() {
    if (!cmdGravar->isEnabled())
        return true;
    const Resposta r = Svc().Mensagem(QStringLiteral("Deseja salvar alterações dos dados ? "), Botoes::SimNao,
                                      Icone::Pergunta, Nome_Programa + QStringLiteral("-DADOS ALTERADOS"));
    if (r != Resposta::Sim)
        return true;
    cmdGravar_Click();
    return !cmdGravar->isEnabled();
}

// ---------------------------------------------------------------------------------------
// Save

bool frmEntrada::Verifica_Dados_Salvar() {
    auto& rs = Rs_Clientes;
    if (txtNome->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Preencha o nome obrigatóriamente."));
        return false;
    }
    if (Novo || Alterou_Nome) {
        const auto linhas =
            Db_Atual.Linhas(QStringLiteral("select nome, numero from CLIENTES where nome = ? COLLATE TEXTO"),
                            {txtNome->text()});
        bool repetido = false;
        if (!linhas.isEmpty()) {
            const QVariant numero = linhas.first().value(1);
            repetido = Novo || numero != rs.Campo(QStringLiteral("numero"));
        }
        if (repetido) {
            if (!Config().repetir_nome) {
                MsgBox(QStringLiteral("Este nome já existe no banco de dados !"));
                return false;
            }
            if (Svc().Mensagem(
                    QStringLiteral(
                        "Já existe este nome no banco de dados.\rDeseja incluir outro mesmo assim ?"),
                    Botoes::SimNao, Icone::Pergunta) != Resposta::Sim)
                return false;
        }
    }
    if ((Novo || Alterou_Matricula) && !txtMatricula->text().isEmpty() && !Config().repetir_matricula) {
        const QVariant achou =
            Db_Atual.Valor(QStringLiteral("select numero from CLIENTES where matricula = ? COLLATE TEXTO"),
                           {txtMatricula->text()});
        if (achou.isValid()) {
            MsgBox(QStringLiteral("Esta matrícula já existe no banco de dados !"));
            return false;
        }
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

void frmEntrada::Preenche_Registro(db::Recordset& rs, bool novo) {
    if (novo) {
        const QDate hoje = Svc().Agora().date();
        rs.DefinirCampo(QStringLiteral("dtcadastro"), hoje);
        lblDtCadastro->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
    }
    rs.DefinirCampo(QStringLiteral("dtnascimento"), Data_Da_Caixa(txtNascimento));
    rs.DefinirCampo(QStringLiteral("nome"), txtNome->text());
    rs.DefinirCampo(QStringLiteral("nome_sem_acento"), Tira_Acentos(txtNome->text()));
    rs.DefinirCampo(QStringLiteral("sexo"),
                    cmbSexo->currentIndex() >= 0 ? cmbSexo->currentText() : QString());
    if (txtTel->text().isEmpty())
        txtTel->setText(QStringLiteral("0"));
    rs.DefinirCampo(QStringLiteral("telefone1"), txtTel->text());
    rs.DefinirCampo(QStringLiteral("ddd"), txtDDD->text());
    rs.DefinirCampo(QStringLiteral("telefone2"), txttel2->text());
    rs.DefinirCampo(QStringLiteral("fax"), txtFax->text());
    rs.DefinirCampo(QStringLiteral("celular"), txtCelular->text());
    rs.DefinirCampo(QStringLiteral("logradouro"),
                    cmbLogr->currentIndex() >= 0 ? cmbLogr->currentText() : QString());
    rs.DefinirCampo(QStringLiteral("rua"), txtEnder->text());
    rs.DefinirCampo(QStringLiteral("numero_casa"), txtNumeroCasa->text());
    rs.DefinirCampo(QStringLiteral("complemento"), txtComplemento->text());
    rs.DefinirCampo(QStringLiteral("cidade"), txtCidade->text());
    rs.DefinirCampo(QStringLiteral("estado"), txtEstado->text());
    rs.DefinirCampo(QStringLiteral("bairro"), txtBairro->text());
    rs.DefinirCampo(QStringLiteral("pais"), txtPais->text());
    // Postal code: a real code, or empty when the box was cleared; a stored value the box
    // could not show is left as it is.
    const QString cep = txtCep->Texto();
    if (novo || cep != cepExibido_)
        rs.DefinirCampo(QStringLiteral("cep"), Cep_Completo(cep) ? cep : QString());
    rs.DefinirCampo(QStringLiteral("email"), txtEmail->text());
    rs.DefinirCampo(QStringLiteral("dominio"), Dominio_Email(txtEmail->text()));
    rs.DefinirCampo(QStringLiteral("observacao"), txtDesc->text());
    rs.DefinirCampo(QStringLiteral("sel"), chkSel->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    for (int k = 1; k <= 12; ++k)
        rs.DefinirCampo(QStringLiteral("campo%1").arg(k), txtCampo[k]->text());
    rs.DefinirCampo(QStringLiteral("matricula"), txtMatricula->text());
    rs.DefinirCampo(QStringLiteral("dtadesao"), Data_Da_Caixa(txtdtAdmissao));
}

void frmEntrada::Grava_Grupos(qint64 numero) {
    for (int i = 0; i < lstgrupos->count(); ++i) {
        const QListWidgetItem* item = lstgrupos->item(i);
        if (item->text().isEmpty())
            continue;
        const int grupo = item->data(Qt::UserRole).toInt();
        const QVariant existe = Db_Atual.Valor(
            QStringLiteral(
                "SELECT numero_grupo from CLIENTES_GRUPOS where numero_cliente=? and numero_grupo=?"),
            {numero, grupo});
        if (!existe.isValid())
            Db_Atual.Executar(
                QStringLiteral("INSERT into CLIENTES_GRUPOS (numero_cliente,numero_grupo) values (?,?)"),
                {numero, grupo});
    }
}

void frmEntrada::cmdGravar_Click() {
    auto& rs = Rs_Clientes;
    if (!rs.Aberto() && !Novo)
        return;
    if (!Novo && (rs.Bof() || rs.Eof()))
        return;
    const bool nomeAlterado = Alterou_Nome;
    const bool matriculaAlterada = Alterou_Matricula;
    try {
        if (!Verifica_Dados_Salvar())
            return;
        Alterou_Nome = false;
        Alterou_Matricula = false;
        if (Novo) {
            // The number, the row and its memberships in one write transaction, so that a
            // program writing at the same time cannot take the same number.
            const qint32 numero = Db_Atual.InserirComNovoNumero(
                QStringLiteral("CLIENTES"), QStringLiteral("numero"), [&](qint32 n) {
                    rs.AddNew();
                    rs.DefinirCampo(QStringLiteral("numero"), n);
                    Preenche_Registro(rs, true);
                    rs.Update();
                    Grava_Grupos(n);
                });
            lblNseq->setText(QString::number(numero));
            rs.DefinirBookmark(rs.LastModified());
            Novo = false;
        } else {
            rs.Edit();
            rs.DefinirCampo(QStringLiteral("numero"), lblNseq->text().toLongLong());
            Preenche_Registro(rs, false);
            rs.Update();
            Grava_Grupos(lblNseq->text().toLongLong());
        }
        cepExibido_ = txtCep->Texto();
        const db::Marcador atual = rs.Bookmark();
        Verif_tot_reg();
        rs.DefinirBookmark(atual);
        Mostra_Total(rs.AbsolutePosition() + 1);
    } catch (const std::exception& e) {
        if (rs.Aberto() && rs.EditMode() != db::Recordset::ModoEdicao::Nenhum)
            rs.CancelUpdate();
        Alterou_Nome = nomeAlterado;
        Alterou_Matricula = matriculaAlterada;
        MsgBox(QStringLiteral("Erro ao salvar os dados - ") + Descricao(e));
        return;
    }
    cmdGravar->setEnabled(false);
    cmdExcluir->setEnabled(!Config().readonly);
    Mens(QStringLiteral("Dados foram salvos !"));
}

// ---------------------------------------------------------------------------------------
// New and Delete

void frmEntrada::cmdNovo_Click() {
    if (!Verifica_Alteracoes())
        return;
    Novo = true;
    Limpa_Campos();
    cmdExcluir->setEnabled(false);
    txtEstado->setText(Estado_Padrao);
    txtCidade->setText(Cidade_Padrao);
    txtPais->setText(Pais_Padrao);
    lstgrupos->clear();
    for (int i = 0; i < cmbGrupos->count(); ++i) {
        if (cmbGrupos->itemData(i).toInt() == Grupo_Padrao) {
            auto* item = new QListWidgetItem(cmbGrupos->itemText(i));
            item->setData(Qt::UserRole, cmbGrupos->itemData(i).toInt());
            lstgrupos->addItem(item);
        }
    }
    lblNseq->clear();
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
        const qint64 numero = rs.Campo(QStringLiteral("numero")).toLongLong();
        db::Transacao t(Db_Atual, true);
        Db_Atual.Executar(QStringLiteral("delete from CLIENTES_GRUPOS where numero_cliente=?"), {numero});
        Db_Atual.Executar(QStringLiteral("delete from OCORRENCIAS where numero_cliente=?"), {numero});
        rs.Delete();
        t.Confirmar();
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("Erro ao excluir os dados - ") + Descricao(e));
        return;
    }
    // The person's photo files: <number>P<two characters>.jpg
    if (!lblNseq->text().isEmpty() && !Pasta_Fotos.isEmpty()) {
        const qlonglong p = lblNseq->text().toLongLong();
        const QString prefixo = QStringLiteral("%1P").arg(p, 5, 10, QLatin1Char('0'));
        QDir pasta(Pasta_Fotos);
        const QStringList fotos = pasta.entryList({prefixo + QStringLiteral("??.jpg")}, QDir::Files);
        bool apagou = false;
        for (const QString& f : fotos) {
            if (f.size() == prefixo.size() + 6 && f.startsWith(prefixo)) {
                QFile::remove(pasta.filePath(f));
                apagou = true;
            }
        }
        if (apagou)
            picFoto->DefinirImagem(QImage());
    }
    Mostra_Campos(false);
    Verif_tot_reg();
}

// ---------------------------------------------------------------------------------------
// The confirmation banner

void frmEntrada::Mens(const QString& texto) {
    QPixmap imagem(picMens->size());
    imagem.fill(CorParaQColor(Config().cor_lista));
    {
        QPainter p(&imagem);
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(20);
        f.setBold(true);
        p.setFont(f);
        const int base = QFontMetrics(f).ascent();
        p.setPen(Qt::white);
        p.drawText(0, base, texto);
        p.setPen(Qt::black);
        p.drawText(1, base + 1, texto);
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
