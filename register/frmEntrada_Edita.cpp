// Editing the shown person: change notices, key filters, leave checks, the pending-changes
// guard, Save, New, Delete and the confirmation banner.

#include "register/frmEntrada.h"

#include "core/Banco.h"
#include "core/Cadastro.h"
#include "core/Configuracao.h"
#include "core/ErroBancoTexto.h"
#include "core/Globais.h"
#include "core/Numeros.h"
#include "core/Pessoa.h"
#include "core/Pessoa_em_Edicao.h"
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

}  // namespace

// ---------------------------------------------------------------------------------------
// Change notices, key filters and leave checks

void frmEntrada::Liga_Eventos() {
    // An edit of a box sets its one field of the person on screen and shows Save as the person
    // says; boxes filled from the person change nothing.
    auto editou = [this](auto&& define) {
        return [this, define] {
            if (preenchendo_)
                return;
            pessoa_.Somente_Leitura(Config().readonly);
            define();
            Mostra_Salvar();
        };
    };
    for (const Caixa_Coluna& c : Caixas_Colunas())
        connect(c.caixa, &QLineEdit::textChanged, this,
                editou([this, c] { pessoa_.Define_Texto(c.coluna, c.caixa->text()); }));
    connect(txtNascimento, &QLineEdit::textChanged, this,
            editou([this] { pessoa_.Define_Data(QStringLiteral("dtnascimento"), txtNascimento->Texto()); }));
    connect(txtdtAdmissao, &QLineEdit::textChanged, this,
            editou([this] { pessoa_.Define_Data(QStringLiteral("dtadesao"), txtdtAdmissao->Texto()); }));
    connect(txtCep, &QLineEdit::textChanged, this, editou([this] { pessoa_.Define_Cep(txtCep->Texto()); }));
    // A list back on the entry shown for the stored value keeps the stored value, which the list
    // may not hold ("Rua" missing from the street types, a lower-case sex).
    const auto escolha = [](const QComboBox* lista, int mostrada) -> std::optional<QString> {
        if (lista->currentIndex() == mostrada)
            return std::nullopt;
        return lista->currentIndex() >= 0 ? lista->currentText() : QString();
    };
    connect(cmbSexo, &QComboBox::currentIndexChanged, this, editou([this, escolha] {
                pessoa_.Define_Escolha(QStringLiteral("sexo"), escolha(cmbSexo, sexoExibido_));
            }));
    connect(cmbLogr, &QComboBox::currentIndexChanged, this, editou([this, escolha] {
                pessoa_.Define_Escolha(QStringLiteral("logradouro"), escolha(cmbLogr, logrExibido_));
            }));
    // A click on the mark box is the operator's edit of the mark, saved with the person.
    connect(chkSel, &QCheckBox::stateChanged, this,
            editou([this] { pessoa_.Define_Marca(chkSel->isChecked()); }));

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
        // Only a capital the register keeps replaces the letter ("ß" and "µ" stay as typed).
        const QChar alta = Maiuscula_Win1252(texto[0]);
        if (maiuscula && alta != texto[0] &&
            !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            static_cast<QLineEdit*>(obj)->insert(QString(alta));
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
    const Data_Digitada d = Data_Digitada::De(caixa->Texto());
    if (d.estado == Data_Digitada::Estado::Errada)
        MsgBox(mensagem);
    else if (d.texto != caixa->Texto())
        caixa->DefinirTexto(d.texto);  // a two-digit year written whole
}

void frmEntrada::Verif_Email_Saida() {
    if (!Pessoa_em_Edicao::Email_Aceito(txtEmail->text()))
        MsgBox(QStringLiteral("E-mail invalido."));
}

void frmEntrada::Mostra_Salvar() {
    cmdGravar->setEnabled(pessoa_.Alterada());
}

bool frmEntrada::Verifica_Alteracoes() {
    if (!pessoa_.Alterada())
        return true;
    const Resposta r = Svc().Mensagem(QStringLiteral("Deseja salvar alterações dos dados ? "), Botoes::SimNao,
                                      Icone::Pergunta, Nome_Programa + QStringLiteral("-DADOS ALTERADOS"));
    if (r != Resposta::Sim)
        return true;
    cmdGravar_Click();
    return !pessoa_.Alterada();
}

// ---------------------------------------------------------------------------------------
// Save

bool frmEntrada::Verifica_Dados_Salvar() {
    const Regras_Edicao regras{Config().repetir_nome, Config().repetir_matricula};
    Falha_Edicao falha = pessoa_.Verifica(Db_Atual, regras);
    if (falha == Falha_Edicao::Nome_Existe_Pergunta) {
        if (Svc().Mensagem(
                QStringLiteral("Já existe este nome no banco de dados.\rDeseja incluir outro mesmo assim ?"),
                Botoes::SimNao, Icone::Pergunta) != Resposta::Sim)
            return false;
        falha = pessoa_.Verifica(Db_Atual, regras, true);
    }
    Mostra_Caixas_Mudadas();
    switch (falha) {
        case Falha_Edicao::Nenhuma:
        case Falha_Edicao::Nome_Existe_Pergunta:
            return true;
        case Falha_Edicao::Nome_Vazio:
            MsgBox(QStringLiteral("Preencha o nome obrigatóriamente."));
            break;
        case Falha_Edicao::Nome_Existe:
            MsgBox(QStringLiteral("Este nome já existe no banco de dados !"));
            break;
        case Falha_Edicao::Matricula_Existe:
            MsgBox(QStringLiteral("Esta matrícula já existe no banco de dados !"));
            break;
        case Falha_Edicao::Data_Nascimento:
            MsgBox(QStringLiteral("Data nascimento inválida"));
            break;
        case Falha_Edicao::Data_Adesao:
            MsgBox(QStringLiteral("Data adesão inválida"));
            break;
        case Falha_Edicao::Cep:
            MsgBox(QStringLiteral("CEP inválido."));
            break;
    }
    return false;
}

void frmEntrada::Mostra_Caixas_Mudadas() {
    // What the person changed of her own on a check or a save: a date's year written whole, the
    // phone stored as "0".
    const bool antes = preenchendo_;
    preenchendo_ = true;
    if (txtNascimento->Texto() != pessoa_.Nascimento().texto)
        txtNascimento->DefinirTexto(pessoa_.Nascimento().texto);
    if (txtdtAdmissao->Texto() != pessoa_.Adesao().texto)
        txtdtAdmissao->DefinirTexto(pessoa_.Adesao().texto);
    if (txtTel->text() != pessoa_.Editada().telefone1)
        txtTel->setText(pessoa_.Editada().telefone1);
    preenchendo_ = antes;
}

void frmEntrada::cmdGravar_Click() {
    Selecao& selecao = Rs_Clientes;
    if (!pessoa_.Nova() && (!selecao.Tem_Atual() || !pessoa_.Numero()))
        return;
    Resultado_Gravacao resultado = Resultado_Gravacao::Gravada;
    try {
        if (!Verifica_Dados_Salvar())
            return;
        const bool nova = pessoa_.Nova();
        const Pessoa digitada = pessoa_.Editada();
        resultado = pessoa_.Salva(Db_Atual, Pasta_Fotos);
        // A new person joins the selection shown, under its cursor.
        if (nova && resultado == Resultado_Gravacao::Gravada && pessoa_.Numero())
            selecao.Entra_Pessoa(*pessoa_.Numero());
        Mostra_Caixas_Mudadas();
        if (resultado == Resultado_Gravacao::Em_Conflito) {
            // Her other fields as another program stored them, beside the typing, which stays.
            Preenche_Caixas();
            Mostra_Exibidos_Guardados();
        }
        if (resultado == Resultado_Gravacao::Gravada) {
            // What another program changed of her other fields meanwhile is hers now too.
            if (!nova && pessoa_.Editada() != digitada)
                Preenche_Caixas();
            Mostra_Numero();
            sexoExibido_ = cmbSexo->currentIndex();
            logrExibido_ = cmbLogr->currentIndex();
            const Selecao::Contagem contagem = selecao.Conta_Mantendo();
            totalRegistros_ = contagem.total;
            Mostra_Total(contagem.registro);
        }
    } catch (const std::exception& e) {
        Mostra_Caixas_Mudadas();
        MsgBox(QStringLiteral("Erro ao salvar os dados - ") + Descricao(e));
        return;
    }
    Mostra_Salvar();
    if (resultado == Resultado_Gravacao::Em_Conflito) {
        // Another program changed what was typed here: nothing is written and the typing stays;
        // a second Save writes it over the other program's values.
        QStringList rotulos;
        for (const QString& coluna : pessoa_.Conflitos())
            if (const QString r = Rotulo_Coluna(coluna); !rotulos.contains(r))
                rotulos << r;
        MsgBox(
            QStringLiteral("Os dados desta pessoa foram alterados por outro usuário depois que ela foi "
                           "mostrada, nos mesmos campos que você alterou: %1. Nada foi gravado; o que você "
                           "digitou continua na tela. Clique em Salvar de novo para gravar os seus valores "
                           "no lugar dos do outro usuário.")
                .arg(rotulos.join(QStringLiteral(", "))),
            Icone::Exclamacao);
        return;
    }
    if (resultado == Resultado_Gravacao::Alterada_por_Outro) {
        // Her number is someone else's now (she was deleted and her number given again): nothing
        // typed here was written, and the person stored under it is shown.
        MsgBox(QStringLiteral("Os dados desta pessoa foram alterados por outro usuário depois que ela foi "
                              "mostrada. As suas alterações não foram gravadas; os dados atuais serão "
                              "mostrados."),
               Icone::Exclamacao);
        try {
            Mostra_Linha_Atual(true);
        } catch (const std::exception& e) {
            MsgBox(Mensagem_Erro_Banco(QStringLiteral("Erro ao ler os dados da pessoa"), e));
        }
        return;
    }
    if (resultado == Resultado_Gravacao::Excluida) {
        MsgBox(
            QStringLiteral("Esta pessoa foi excluída por outro usuário; as alterações não foram gravadas."),
            Icone::Exclamacao);
        Tira_Pessoa_da_Tela();
        return;
    }
    cmdExcluir->setEnabled(!Config().readonly);
    Mens(QStringLiteral("Dados foram salvos !"));
}

// ---------------------------------------------------------------------------------------
// New and Delete

bool frmEntrada::Grava_Novo() {
    if (!pessoa_.Nova())
        return true;
    cmdGravar_Click();
    return !pessoa_.Alterada();  // still changed: the save was refused
}

void frmEntrada::cmdNovo_Click() {
    if (!Verifica_Alteracoes())
        return;
    // The mark is not cleared: a new person starts marked as the last one shown.
    const bool marcada = pessoa_.Marcada();
    Limpa_Campos();
    cmdExcluir->setEnabled(false);
    pessoa_.Somente_Leitura(Config().readonly);
    pessoa_.Nova(Pessoa_Nova(Padroes_Pessoa), marcada,
                 Pessoa_em_Edicao::Grupos_Iniciais(Padroes_Pessoa.Grupo, gruposAtivos_));
    Preenche_Caixas();
    Define_Foto(1);  // a new person's first photo is photo 1
    sexoExibido_ = -1;
    logrExibido_ = -1;
    Mostra_Salvar();
    txtNome->setFocus();
}

void frmEntrada::cmdExcluir_Click() {
    Selecao& selecao = Rs_Clientes;
    if (!selecao.Tem_Atual() || !pessoa_.Numero())
        return;
    if (Svc().Mensagem(
            QStringLiteral("Tem certeza que quer excluir  ") + txtNome->text() + QStringLiteral("  ?"),
            Botoes::SimNao, Icone::Pergunta, QStringLiteral("    ") + Nome_Programa) != Resposta::Sim)
        return;
    int fotos = 0;
    Resultado_Gravacao resultado = Resultado_Gravacao::Gravada;
    try {
        resultado = pessoa_.Exclui(Db_Atual, Pasta_Fotos, &selecao, &fotos);
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("Erro ao excluir os dados - ") + Descricao(e));
        return;
    }
    if (Recusada_por_Outro(resultado))
        return;
    if (fotos > 0)
        picFoto->DefinirImagem(QImage());
    Tira_Pessoa_da_Tela();
}

void frmEntrada::Tira_Pessoa_da_Tela() {
    pessoa_.Esquece();
    Mostra_Numero();
    Mostra_Campos(false);
    // Deleted by another program: she leaves the selection as after Delete here, so the count
    // is of the people it still holds.
    Selecao& selecao = Rs_Clientes;
    try {
        selecao.Sai_Se_Excluida();
    } catch (const std::exception& e) {
        MsgBox(Mensagem_Erro_Banco(QStringLiteral("Erro ao ler os dados da pessoa"), e));
    }
    Verif_tot_reg();
}

bool frmEntrada::Recusada_por_Outro(Resultado_Gravacao resultado) {
    if (resultado == Resultado_Gravacao::Gravada)
        return false;
    MsgBox(QStringLiteral("Esta pessoa foi excluída ou alterada por outro usuário depois que foi mostrada; "
                          "nada foi gravado."),
           Icone::Exclamacao);
    if (resultado == Resultado_Gravacao::Excluida) {
        Tira_Pessoa_da_Tela();
        return true;
    }
    if (pessoa_.Alterada())
        return true;  // what was typed stays in the boxes
    try {
        Mostra_Linha_Atual(true);
    } catch (const std::exception&) {
        // Her row under the selection's cursor is gone too: she was deleted.
        Tira_Pessoa_da_Tela();
    }
    return true;
}

bool frmEntrada::Escreve_Fotos(const std::function<void()>& escrita) {
    Resultado_Gravacao resultado = Resultado_Gravacao::Gravada;
    try {
        resultado = pessoa_.Escreve_Fotos(Db_Atual, escrita);
    } catch (const std::exception& e) {
        MsgBox(Mensagem_Erro_Banco(QStringLiteral("Erro ao gravar a foto"), e));
        return false;
    }
    return !Recusada_por_Outro(resultado);
}

// ---------------------------------------------------------------------------------------
// The confirmation banner

void frmEntrada::Mens(const QString& texto) {
    Desenha_Banner(texto);
    repaint();
    picMens->repaint();
    Svc().Dormir(900);
    picMens->hide();
    mensagemAtual_ = texto;
}

void frmEntrada::Desenha_Banner(const QString& texto) {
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
}

void frmEntrada::Inicia_Conclusao_Fotos() {
    if (!concluir_ || conclusao_.Ativa())
        return;
    concluir_ = false;
    const auto mostra = [this](int feitas, int total) {
        Desenha_Banner(QStringLiteral("Concluindo fotos importadas: %1 de %2").arg(feitas).arg(total));
    };
    if (conclusao_.Inicia(Cadastro_do_Programa(), mostra, [this] { picMens->hide(); }))
        mostra(0, conclusao_.Total());
}

}  // namespace vestrel
