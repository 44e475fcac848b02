// The designer's picture commands: the test photo of a FOTO object (the current person's photo,
// a photo file, the sample photo, the photo number), the trips of the background and of an
// IMAGEM object's picture to the user's image editor, and choosing and deleting the background.
// The picture rules (reading, the card's form, the work files, starting the editor) are the
// card library's (designer/model/Imagens_Cartao.h); this file only wires them to the controls.
//
// The test photo is shown only: it is never stored in the card, saved or printed.

#include "designer/editor/Superficie_Desenho.h"
#include "designer/editor/frmDesenho.h"

#include "core/BancoAmpulheta.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Imagens.h"
#include "core/Pessoa.h"
#include "core/ProcedimentosTexto.h"
#include "core/Servicos.h"
#include "core/ui/Janela_Principal.h"
#include "designer/model/Imagens_Cartao.h"
#include "designer/model/Vistas_Objeto.h"
#include "designer/render/Foto_Ficticia.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

namespace vestrel {

namespace {

QPushButton* Botao_Imagem(QWidget* pai, const QString& texto, const char* nome, const QString& dica) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setToolTip(dica);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    b->setFixedHeight(22);
    return b;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The photo and image frames of the object panel

void frmDesenho::Monta_Quadros_Imagem(QWidget* conteudo, QVBoxLayout* coluna) {
    fraFoto = new QGroupBox(QStringLiteral("Foto"), conteudo);
    fraFoto->setObjectName(QStringLiteral("fraFoto"));
    fraFoto->setAutoFillBackground(true);
    {
        auto* g = new QGridLayout(fraFoto);
        g->setContentsMargins(6, 4, 6, 6);
        g->setHorizontalSpacing(4);
        g->setVerticalSpacing(4);
        auto* rotulo = new QLabel(QStringLiteral("Foto n."), fraFoto);
        g->addWidget(rotulo, 0, 0);
        lblFotoNum = new QLabel(QStringLiteral("1"), fraFoto);
        lblFotoNum->setObjectName(QStringLiteral("lblFotoNum"));
        lblFotoNum->setToolTip(QStringLiteral("Número da foto"));
        lblFotoNum->setMinimumWidth(24);
        lblFotoNum->setAlignment(Qt::AlignCenter);
        g->addWidget(lblFotoNum, 0, 1);
        cmdFotoAnt = Botao_Imagem(fraFoto, QStringLiteral("<"), "cmdFotoAnt",
                                  QStringLiteral("Foto anterior da mesma pessoa"));
        cmdFotoProx = Botao_Imagem(fraFoto, QStringLiteral(">"), "cmdFotoProx",
                                   QStringLiteral("Próxima foto desta pessoa"));
        for (QPushButton* b : {cmdFotoAnt, cmdFotoProx})
            b->setFixedWidth(26);
        auto* setas = new QHBoxLayout;
        setas->setSpacing(2);
        setas->addStretch(1);
        setas->addWidget(cmdFotoAnt);
        setas->addWidget(cmdFotoProx);
        g->addLayout(setas, 0, 2);
        auto* teste = new QLabel(QStringLiteral("Foto para teste:"), fraFoto);
        g->addWidget(teste, 1, 0, 1, 3);
        cmdFotoAtualTeste = Botao_Imagem(fraFoto, QStringLiteral("Atual"), "cmdFotoAtualTeste",
                                         QStringLiteral("Coloca foto real para teste"));
        cmdFotoRealTeste = Botao_Imagem(fraFoto, QStringLiteral("Arquivo..."), "cmdFotoRealTeste", QString());
        cmdFotoTeste = Botao_Imagem(fraFoto, QStringLiteral("Fictícia"), "cmdFotoTeste",
                                    QStringLiteral("Coloca foto ficticia para teste"));
        auto* botoes = new QHBoxLayout;
        botoes->setSpacing(3);
        for (QPushButton* b : {cmdFotoAtualTeste, cmdFotoRealTeste, cmdFotoTeste})
            botoes->addWidget(b, 1);
        g->addLayout(botoes, 2, 0, 1, 3);
        g->setColumnStretch(2, 1);
    }
    coluna->addWidget(fraFoto);

    fraPropriedadeImagem = new QGroupBox(QStringLiteral("Imagem"), conteudo);
    fraPropriedadeImagem->setObjectName(QStringLiteral("fraPropriedadeImagem"));
    fraPropriedadeImagem->setAutoFillBackground(true);
    {
        auto* h = new QHBoxLayout(fraPropriedadeImagem);
        h->setContentsMargins(6, 4, 6, 6);
        h->setSpacing(4);
        cmdEditarImagem = Botao_Imagem(fraPropriedadeImagem, QStringLiteral("Editar imagem"),
                                       "cmdEditarImagem", QStringLiteral("Editar a imagem"));
        cmdAtualizarImagem =
            Botao_Imagem(fraPropriedadeImagem, QStringLiteral("Atualizar"), "cmdAtualizarImagem",
                         QStringLiteral("Clique aqui após acabar a edição no outro programa."));
        cmdAtualizarImagem->setVisible(false);
        h->addWidget(cmdEditarImagem, 1);
        h->addWidget(cmdAtualizarImagem, 1);
    }
    coluna->addWidget(fraPropriedadeImagem);
}

void frmDesenho::Liga_Imagens() {
    connect(cmdFotoAtualTeste, &QPushButton::clicked, this, [this] { cmdFotoAtualTeste_Click(); });
    connect(cmdFotoRealTeste, &QPushButton::clicked, this, [this] { cmdFotoRealTeste_Click(); });
    connect(cmdFotoTeste, &QPushButton::clicked, this, [this] { cmdFotoTeste_Click(); });
    connect(cmdFotoAnt, &QPushButton::clicked, this, [this] { cmdFotoAnt_Click(); });
    connect(cmdFotoProx, &QPushButton::clicked, this, [this] { cmdFotoProx_Click(); });
    connect(cmdEditarImagem, &QPushButton::clicked, this, [this] { cmdEditarImagem_Click(); });
    connect(cmdAtualizarImagem, &QPushButton::clicked, this, [this] { cmdAtualizarImagem_Click(); });
    connect(cmdEditar, &QPushButton::clicked, this, [this] { cmdEditar_Click(); });
    connect(cmdEditarAtualizar, &QPushButton::clicked, this, [this] { cmdEditarAtualizar_Click(); });
    connect(cmdExcluirFundo, &QPushButton::clicked, this, [this] { cmdExcluirFundo_Click(); });
}

void frmDesenho::Mostra_Quadro_Imagem(int indice) {
    // The refresh shows only beside the object whose picture is out in the editor.
    cmdAtualizarImagem->setVisible(viagemImagem_.Ativa && viagemImagem_.Desenho == desenho_ &&
                                   viagemImagem_.Indice == indice);
}

void frmDesenho::Esquece_Imagens_Desenho() {
    // A new design (another card, the other side, a cleared one): the test photo goes, and a
    // picture out in the editor can no longer come back into it.
    ++desenho_;
    picFundo->Contexto().Foto_Teste = QImage();
    viagemFundo_.Encerra();
    viagemImagem_.Encerra();
    cmdEditarAtualizar->setVisible(false);
    cmdAtualizarImagem->setVisible(false);
}

// ---------------------------------------------------------------------------------------
// Test photo

void frmDesenho::Ajusta_foto_teste() {
    if (picFundo->Contexto().Foto_Teste.isNull())
        return;
    if (Selecionado({Tipo_Objeto::FOTO}))
        picFundo->Redesenha_Objeto(cartao_.Objeto_Atual);
}

bool frmDesenho::Mostra_Foto_Teste(const QString& arquivo) {
    const QImage foto = Le_Imagem_Arquivo(arquivo);
    if (foto.isNull()) {
        MsgBox(Mensagem_Imagem_Ilegivel(arquivo), Icone::Exclamacao);
        return false;
    }
    Contexto_Tela& ctx = picFundo->Contexto();
    ctx.Foto_Teste = foto;
    ctx.Foto_Teste_Proporcional = Config().imagem_prop;
    picFundo->Redesenha_Objeto(cartao_.Objeto_Atual);
    return true;
}

void frmDesenho::cmdFotoAtualTeste_Click() {
    if (!Selecionado({Tipo_Objeto::FOTO}))
        return;
    QString arquivo;
    if (Janela_Principal* principal = Principal()) {
        const std::optional<int> numero = principal->Numero_Atual();
        if (numero && !Pasta_Fotos.isEmpty())
            arquivo = Caminho_Foto(Pasta_Fotos, *numero, principal->Foto_Atual());
    }
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile()) {
        MsgBox(QStringLiteral("A Pessoa atual não tem foto para ser usada neste teste."));
        return;
    }
    Mostra_Foto_Teste(arquivo);
}

void frmDesenho::cmdFotoRealTeste_Click() {
    if (!Selecionado({Tipo_Objeto::FOTO}))
        return;
    const QString arquivo =
        Svc().AbrirArquivo(QString(), Pasta_Fotos, QStringLiteral("Fotos (*.jpg *.bmp *.gif);;Todos (*)"));
    if (arquivo.isEmpty())
        return;
    if (!Mostra_Foto_Teste(arquivo))
        return;
    if (Config().pasta_busca_imagens_lembrar)
        Config().pasta_busca_imagens = Pasta_do_Arquivo(arquivo);
}

void frmDesenho::cmdFotoTeste_Click() {
    Contexto_Tela& ctx = picFundo->Contexto();
    if (Foto_Ficticia_Ativa) {
        // Off: the test photo is forgotten and the selected box shows its colour again.
        ctx.Foto_Teste = QImage();
        if (Selecionado({Tipo_Objeto::FOTO}))
            picFundo->Redesenha_Objeto(cartao_.Objeto_Atual);
        Foto_Ficticia_Ativa = false;
        return;
    }
    ctx.Foto_Teste = Foto_Ficticia();
    ctx.Foto_Teste_Proporcional = false;
    Ajusta_foto_teste();
    Foto_Ficticia_Ativa = true;
}

void frmDesenho::Muda_Numero_Foto(int passo) {
    Objeto_Cartao* o = Selecionado({Tipo_Objeto::FOTO});
    if (!o)
        return;
    const int n = lblFotoNum->text().toInt();
    const int novo = n + passo;
    if (novo < 1 || novo > std::numeric_limits<int16_t>::max())
        return;
    lblFotoNum->setText(QString::number(novo));
    Vista_Imagem v = Le_Imagem(*o);
    v.Foto_Num = static_cast<int16_t>(novo);
    Grava(*o, v);
    // The photo number is part of the card: a change must not be lost on closing.
    Alterou_Cartao(true);
}

void frmDesenho::cmdFotoAnt_Click() {
    Muda_Numero_Foto(-1);
}

void frmDesenho::cmdFotoProx_Click() {
    Muda_Numero_Foto(+1);
}

// ---------------------------------------------------------------------------------------
// Trips to the image editor

void frmDesenho::cmdEditar_Click() {
    const QString arquivo = Arquivo_Editor(Destino_Editor::Fundo);
    // A side without background sends a blank picture to draw one on.
    const QImage fundo = cartao_.Fundo.isNull() ? Fundo_Em_Branco(picFundo->size()) : cartao_.Fundo;
    QString erro;
    if (!Grava_Arquivo_Editor(fundo, arquivo, &erro) ||
        !Abre_No_Editor(Config().editor_externo, arquivo, Pasta_Temp, &erro)) {
        MsgBox(erro, Icone::Exclamacao);
        return;
    }
    viagemFundo_ = Viagem_Editor{true, arquivo, 0, desenho_};
    cmdEditarAtualizar->setVisible(true);
}

void frmDesenho::cmdEditarAtualizar_Click() {
    if (!viagemFundo_.Ativa || viagemFundo_.Desenho != desenho_) {
        viagemFundo_.Encerra();
        cmdEditarAtualizar->setVisible(false);
        return;
    }
    const QImage editada = Le_Imagem_Arquivo(viagemFundo_.Arquivo);
    if (editada.isNull()) {
        // The refresh stays: the user can save the picture again and retry.
        MsgBox(Mensagem_Imagem_Ilegivel(viagemFundo_.Arquivo), Icone::Exclamacao);
        return;
    }
    cartao_.Arquivo_Fundo = viagemFundo_.Arquivo;
    cartao_.Fundo = editada;
    Ajusta_Imagem_Fundo();
    viagemFundo_.Encerra();
    cmdEditarAtualizar->setVisible(false);
    Alterou_Cartao(true);
}

void frmDesenho::cmdEditarImagem_Click() {
    Objeto_Cartao* o = Selecionado({Tipo_Objeto::IMAGEM});
    if (!o)
        return;
    const int i = cartao_.Objeto_Atual;
    QImage imagem = o->Imagem;
    if (imagem.isNull()) {
        // An image box without picture sends a blank one of its size.
        const Caixa_Objeto c = Le_Caixa(*o);
        imagem = QImage(std::max<int>(c.Largura, 1), std::max<int>(c.Altura, 1), QImage::Format_RGB32);
        imagem.fill(Qt::white);
    }
    const QString arquivo = Arquivo_Editor(Destino_Editor::Imagem);
    QString erro;
    if (!Grava_Arquivo_Editor(imagem, arquivo, &erro) ||
        !Abre_No_Editor(Config().editor_externo, arquivo, Pasta_Programa, &erro)) {
        MsgBox(erro, Icone::Exclamacao);
        return;
    }
    viagemImagem_ = Viagem_Editor{true, arquivo, i, desenho_};
    Mostra_Quadro_Imagem(i);
}

void frmDesenho::cmdAtualizarImagem_Click() {
    const int i = viagemImagem_.Indice;
    if (!viagemImagem_.Ativa || viagemImagem_.Desenho != desenho_ || !cartao_.Objeto_Vivo(i) ||
        cartao_.Objetos[i].Tipo != Tipo_Objeto::IMAGEM) {
        viagemImagem_.Encerra();
        cmdAtualizarImagem->setVisible(false);
        return;
    }
    const QImage editada = Le_Imagem_Arquivo(viagemImagem_.Arquivo);
    if (editada.isNull()) {
        MsgBox(Mensagem_Imagem_Ilegivel(viagemImagem_.Arquivo), Icone::Exclamacao);
        return;
    }
    // Back into the object that was sent, fitted to its box as a new image is.
    Objeto_Cartao& o = cartao_.Objetos[i];
    o.Imagem = editada;
    Caixa_Objeto caixa = Le_Caixa(o);
    const QSize tamanho =
        Encaixa_Tamanho(QSize(caixa.Largura, caixa.Altura), editada.size(), Config().imagem_prop);
    caixa.Largura = static_cast<int16_t>(tamanho.width());
    caixa.Altura = static_cast<int16_t>(tamanho.height());
    Grava(o, caixa);
    viagemImagem_.Encerra();
    cmdAtualizarImagem->setVisible(false);
    Escreve_Objeto(i, true);
    if (cartao_.Objeto_Atual == i) {
        Posiciona_Contorno(i);
        txtX[2]->setText(QString::number(caixa.Largura));
        txtX[3]->setText(QString::number(caixa.Altura));
    }
}

// ---------------------------------------------------------------------------------------
// Choosing and deleting the background

void frmDesenho::Escolhe_Imagem_Fundo() {
    const QString arquivo = Svc().AbrirArquivo(QString(), Config().pasta_busca_imagens,
                                               QStringLiteral("Imagens (*.jpg *.bmp *.gif);;Todos (*)"));
    if (arquivo.isEmpty())
        return;
    QImage fundo;
    {
        Ampulheta ampulheta;
        fundo = Le_Imagem_Arquivo(arquivo);
    }
    if (fundo.isNull()) {
        MsgBox(Mensagem_Imagem_Ilegivel(arquivo), Icone::Exclamacao);
        return;
    }
    cartao_.Arquivo_Fundo = arquivo;
    cartao_.Fundo = fundo;
    Ajusta_Imagem_Fundo();
    Alterou_Cartao(true);
    if (Config().pasta_busca_imagens_lembrar)
        Config().pasta_busca_imagens = Pasta_do_Arquivo(arquivo);
}

void frmDesenho::cmdExcluirFundo_Click() {
    if (Svc().Mensagem(QStringLiteral("Excluir a imagem de fundo ?"), Botoes::SimNao, Icone::Nenhum) !=
        Resposta::Sim)
        return;
    picFundo->Remove_Fundo();
    cartao_.Fundo = QImage();
    cartao_.Arquivo_Fundo.clear();
    Alterou_Cartao(true);
}

}  // namespace vestrel
