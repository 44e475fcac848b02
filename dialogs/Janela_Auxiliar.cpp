#include "dialogs/Janela_Auxiliar.h"

#include "core/Banco.h"
#include "core/Configuracao.h"
#include "core/Servicos.h"
#include "core/Tabelas_Auxiliares.h"
#include "core/ui/Centra_Janela.h"
#include "core/ui/Cores.h"

#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>
#include <optional>

namespace vestrel {

Janela_Auxiliar::Janela_Auxiliar(const char* nome, const QString& titulo, QWidget* pai) : QDialog(pai) {
    setObjectName(QLatin1String(nome));
    setModal(true);
    // A fixed window without a control box; the banner carries the title.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    const QString texto = Nome_Programa + QStringLiteral(" - ") + titulo;
    setWindowTitle(texto);

    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 10);
    coluna->setSpacing(8);
    lblFormCaption = new QLabel(texto, this);
    lblFormCaption->setObjectName(QStringLiteral("lblFormCaption"));
    lblFormCaption->setFixedHeight(30);
    lblFormCaption->setIndent(10);
    lblFormCaption->setAutoFillBackground(true);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSize(12);
    fonte.setBold(true);
    lblFormCaption->setFont(fonte);
    lblFormCaption->setProperty("tipo_controle", QStringLiteral("outro"));
    coluna->addWidget(lblFormCaption);

    corpo_ = new QVBoxLayout;
    corpo_->setContentsMargins(12, 0, 12, 0);
    corpo_->setSpacing(8);
    coluna->addLayout(corpo_);
}

QPushButton* Janela_Auxiliar::Botao_Icone(const char* nome, QStyle::StandardPixmap icone, const QString& dica,
                                          const QString& texto) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(QLatin1String(nome));
    b->setToolTip(dica);
    b->setAutoDefault(false);
    b->setIcon(style()->standardIcon(icone));
    b->setIconSize(QSize(24, 24));
    b->setMinimumSize(40, 36);
    return b;
}

void Janela_Auxiliar::Pinta_Banner(bool branco) {
    Define_Cor_Fundo(lblFormCaption, Config().cor_lista);
    Define_Cor_Texto(lblFormCaption, branco ? 0xFFFFFFu : static_cast<uint32_t>(Config().cor_frente));
}

void Janela_Auxiliar::Liga_Clique_Lista(QListWidget* lista, const bool* carregando,
                                        std::function<void()> clique) {
    // Only a selection is a choice: when the list takes the focus Qt makes its first line current
    // without selecting it, and that must not put a name in the box or arm the delete button.
    // A press on another line selects it first; the press itself must then not run the click a
    // second time. The flag is cleared only once the click has returned, so a question it asks
    // (its own event loop) does not clear it early.
    auto escolheu = std::make_shared<bool>(false);
    connect(lista, &QListWidget::itemSelectionChanged, this, [=] {
        if (*carregando || Linha_Selecionada(lista) < 0)
            return;
        *escolheu = true;
        clique();
        QTimer::singleShot(0, lista, [escolheu] { *escolheu = false; });
    });
    connect(lista, &QListWidget::itemPressed, this, [=](QListWidgetItem* item) {
        const bool jaEscolhida = *escolheu;
        *escolheu = false;
        if (!jaEscolhida && !*carregando && item && item->isSelected())
            clique();
    });
}

int Janela_Auxiliar::Linha_Selecionada(const QListWidget* lista) {
    const QList<QListWidgetItem*> itens = lista->selectedItems();
    return itens.isEmpty() ? -1 : lista->row(itens.first());
}

void Janela_Auxiliar::Fixa_e_Centra() {
    adjustSize();
    setFixedSize(sizeHint());
    Centra_Na_Tela(this);
}

bool Janela_Auxiliar::Grava_Nome(const Tabela_Nomes& t, QListWidget* lista, int linha, bool novo,
                                 const QString& nome, const std::function<void(int)>& acrescenta,
                                 const std::function<void(QListWidgetItem*)>& renomeia) {
    if (const QString r = Recusa_Nome_Vazio(t, nome); !r.isEmpty()) {
        MsgBox(r);
        return false;
    }
    QListWidgetItem* escolhida = lista->item(linha);
    if (!novo && (Linha_Selecionada(lista) < 0 || linha < 0 || !escolhida)) {
        MsgBox(QStringLiteral("Escolher um %1 primeiro.").arg(t.palavra));
        return false;
    }
    try {
        const std::optional<int> proprio =
            novo ? std::nullopt : std::optional<int>(escolhida->data(Qt::UserRole).toInt());
        if (const QString r = Recusa_Nome(Db_Atual, t, nome, proprio); !r.isEmpty()) {
            MsgBox(r);
            return false;
        }
        if (novo) {
            acrescenta(Inclui_Nome(Db_Atual, t, nome));
        } else {
            Renomeia(Db_Atual, t, *proprio, nome);
            renomeia(escolhida);
        }
    } catch (const db::ErroBanco& e) {
        MsgBox(QStringLiteral("Erro ao gravar o %1 - ").arg(t.palavra) + e.Descricao(), Icone::Critico);
        return false;
    }
    return true;
}

void Janela_Auxiliar::done(int resultado) {
    if (!descarregada_) {
        descarregada_ = true;
        Descarrega();
    }
    QDialog::done(resultado);
}

}  // namespace vestrel
