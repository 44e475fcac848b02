// Navigation through the current selection, the search panel, marking and the selections of
// the marked people and of everyone.

#include "core/Banco.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Pessoa.h"
#include "core/ProcedimentosTexto.h"
#include "core/Servicos.h"
#include "register/frmEntrada.h"
#include "register/frmMarcar.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vestrel {
namespace {

// The numeric value at the start of a text (blanks before it skipped): 0 when none.
QVariant Valor_Inicial(const QString& texto) {
    int i = 0;
    while (i < texto.size() && texto.at(i).isSpace())
        ++i;
    QString numero;
    if (i < texto.size() && (texto.at(i) == QLatin1Char('-') || texto.at(i) == QLatin1Char('+')))
        numero += texto.at(i++);
    bool ponto = false;
    bool digito = false;
    for (; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            numero += c;
            digito = true;
        } else if (c == QLatin1Char('.') && !ponto) {
            numero += c;
            ponto = true;
        } else {
            break;
        }
    }
    if (!digito)
        return 0;
    bool ok = false;
    if (!ponto) {
        const qlonglong inteiro = numero.toLongLong(&ok);
        if (ok)
            return inteiro;
    }
    const double real = numero.toDouble(&ok);
    return ok ? QVariant(real) : QVariant(0);
}

// A pattern with a "[" that is never closed cannot be read by the old wildcards.
bool Padrao_Legivel(const QString& padrao) {
    for (qsizetype i = 0; i < padrao.size(); ++i) {
        if (padrao.at(i) == QLatin1Char('[')) {
            const qsizetype fecha = padrao.indexOf(QLatin1Char(']'), i + 1);
            if (fecha < 0)
                return false;
            i = fecha;
        }
    }
    return true;
}

QString Sem_Espacos_Finais(QString texto) {
    while (!texto.isEmpty() && texto.back() == QLatin1Char(' '))
        texto.chop(1);
    return texto;
}

void Erro_Banco(const QString& contexto, const db::ErroBanco& e) {
    MsgBox(contexto + e.Descricao());
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Navigation

void frmEntrada::CmdNavegPri_Click() {
    Passo_Selecao(Passo::Primeiro);
}

void frmEntrada::CmdNavegAnt_Click() {
    Passo_Selecao(Passo::Anterior);
}

void frmEntrada::CmdNavegProx_Click() {
    Passo_Selecao(Passo::Proximo);
}

void frmEntrada::CmdNavegUlt_Click() {
    Passo_Selecao(Passo::Ultimo);
}

// One step through the selection: the guard, nothing when the selection is empty or already
// past the end the step goes to, the move (Previous and Next stop at the ends), the person shown.
void frmEntrada::Passo_Selecao(Passo passo) {
    if (!Verifica_Alteracoes())
        return;
    auto& rs = Rs_Clientes;
    const bool paraTras = passo == Passo::Primeiro || passo == Passo::Anterior;
    if (!rs.Aberto() || (paraTras ? rs.Bof() : rs.Eof()) || rs.RecordCount() == 0)
        return;
    switch (passo) {
        case Passo::Primeiro:
            rs.MoveFirst();
            break;
        case Passo::Anterior:
            rs.MovePrevious();
            if (rs.Bof())
                rs.MoveFirst();
            break;
        case Passo::Proximo:
            rs.MoveNext();
            if (rs.Eof())
                rs.MoveLast();
            break;
        case Passo::Ultimo:
            rs.MoveLast();
            break;
    }
    Mostra_Pessoa();
}

// ---------------------------------------------------------------------------------------
// Search

void frmEntrada::optProcurarCampo_Click(int indice) {
    if (indice == 1 || indice == 3) {
        optProcurar[1]->setChecked(true);
        optProcurar[0]->setEnabled(false);
    } else {
        optProcurar[0]->setEnabled(true);
    }
    Config().campo_buscar = static_cast<int16_t>(indice);
}

bool frmEntrada::Procura_Criterio(bool desdeInicio) {
    auto& rs = Rs_Clientes;
    if (!rs.Aberto() || rs.RecordCount() == 0)
        return false;
    // A search whose pattern the old wildcards cannot read finds nothing.
    if (Criterio_Busca.contains(QLatin1String(" LIKE ")) && !Criterio_Busca_Valores.isEmpty() &&
        !Padrao_Legivel(Criterio_Busca_Valores.constLast().toString()))
        return false;
    try {
        return desdeInicio ? rs.FindFirst(Criterio_Busca, Criterio_Busca_Valores)
                           : rs.FindNext(Criterio_Busca, Criterio_Busca_Valores);
    } catch (const db::ErroBanco&) {
        return false;
    }
}

void frmEntrada::cmdBuscar_Click() {
    if (!Verifica_Alteracoes())
        return;
    const QString digitado = txtProcurar->text();
    int campo = 0;
    for (int i = 0; i < 4; ++i)
        if (optProcurarCampo[i]->isChecked())
            campo = i;
    const bool qualquerParte = optProcurar[1]->isChecked();

    if (campo == 2) {
        Criterio_Busca = QStringLiteral("numero = ?");
        Criterio_Busca_Valores = {Valor_Inicial(digitado)};
    } else {
        const QString coluna = campo == 0   ? QStringLiteral("nome_sem_acento")
                               : campo == 1 ? QStringLiteral("observacao")
                                            : QStringLiteral("matricula");
        const QString texto = campo == 0 ? Tira_Acentos(digitado) : digitado;
        if (qualquerParte) {
            // Wildcards typed by the user keep their meaning.
            Criterio_Busca = coluna + QStringLiteral(" LIKE ?");
            Criterio_Busca_Valores = {QStringLiteral("*") + texto + QStringLiteral("*")};
        } else {
            const QString inicio = Sem_Espacos_Finais(texto);
            Criterio_Busca =
                QStringLiteral("substr(%1, 1, ?) = ? COLLATE %2").arg(coluna, QLatin1String(db::kColacao));
            Criterio_Busca_Valores = {static_cast<int>(inicio.size()), inicio};
        }
    }

    if (Procura_Criterio(true)) {
        Mostra_Pessoa();
        return;
    }
    Mostra_Campos(false);
    Mens(digitado + QStringLiteral(" não encontrado !"));
    txtProcurar->setFocus();
}

void frmEntrada::cmdProcurarProximo_Click() {
    if (Procura_Criterio(false))
        Mostra_Pessoa();
}

// ---------------------------------------------------------------------------------------
// Marking

void frmEntrada::Marcar_Desmarcar_Este() {
    if (!Verifica_Alteracoes())
        return;
    const bool salvar = cmdGravar->isEnabled();
    QString marca;
    if (chkSel->checkState() == Qt::Checked) {
        chkSel->setCheckState(Qt::Unchecked);
        marca = QStringLiteral("N");
    } else {
        chkSel->setCheckState(Qt::Checked);
        marca = QStringLiteral("S");
    }
    cmdGravar->setEnabled(salvar);
    if (!numeroAtual_)
        return;  // a new person: the mark goes with the Save
    try {
        Marca_Pessoa(Db_Atual, *numeroAtual_, marca == QLatin1String("S"));
    } catch (const db::ErroBanco& e) {
        Erro_Banco(QStringLiteral("Erro ao marcar a pessoa - "), e);
    }
}

void frmEntrada::Marca_Todos(const QString& marca) {
    if (!Verifica_Alteracoes())
        return;
    try {
        Marca_Todas(Db_Atual, marca == QLatin1String("S"));
    } catch (const db::ErroBanco& e) {
        Erro_Banco(marca == QLatin1String("S") ? QStringLiteral("Erro ao marcar todos - ")
                                               : QStringLiteral("Erro ao desmarcar todos - "),
                   e);
        return;
    }
    auto& rs = Rs_Clientes;
    if (!rs.Aberto() || rs.RecordCount() == 0)
        return;
    rs.MoveFirst();
    Mostra_Pessoa();
    // Mostra_Pessoa leaves a person already on screen as it was: bring the mark box up to date.
    Atualiza_Marca_e_Grupos();
}

void frmEntrada::mnu_opc_marcar_todos_Click() {
    Marca_Todos(QStringLiteral("S"));
}

void frmEntrada::mnu_opc_marcar_desmarcar_Click() {
    Marca_Todos(QStringLiteral("N"));
}

void frmEntrada::mnu_opc_marcar_individual_Click() {
    if (!Verifica_Alteracoes())
        return;
    {
        frmMarcar janela(this);
        janela.exec();
    }
    // Marks may have changed, the shown person's among them.
    Atualiza_Marca_e_Grupos();
}

// ---------------------------------------------------------------------------------------
// Selections

void frmEntrada::Troca_Selecao_Sql(const QString& sql, bool filtrando) {
    if (!Verifica_Alteracoes())
        return;
    db::Recordset nova;
    try {
        nova = db::Recordset::Dynaset(Db_Atual, sql);
    } catch (const db::ErroBanco& e) {
        Erro_Banco(QStringLiteral("Erro ao selecionar as pessoas - "), e);
        return;
    }
    Troca_Selecao(std::move(nova), filtrando);
}

void frmEntrada::Filtrar_Marcados() {
    Troca_Selecao_Sql(QStringLiteral("select * from CLIENTES where sel='S' order by nome COLLATE %1")
                      .arg(QLatin1String(db::kColacao)),
                  true);
}

void frmEntrada::Desfiltrar() {
    Troca_Selecao_Sql(
        QStringLiteral("select * from CLIENTES order by nome COLLATE %1").arg(QLatin1String(db::kColacao)),
        false);
}

}  // namespace vestrel
