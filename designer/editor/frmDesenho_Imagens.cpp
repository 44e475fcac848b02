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

// ---------------------------------------------------------------------------------------
// The photo and picture buttons of the object panel

void frmDesenho::Liga_Imagens() {
    Painel_Objeto* p = picPropriedades;
    connect(p, &Painel_Objeto::Foto_Atual_Teste, this, [this] { cmdFotoAtualTeste_Click(); });
    connect(p, &Painel_Objeto::Foto_Arquivo_Teste, this, [this] { cmdFotoRealTeste_Click(); });
    connect(p, &Painel_Objeto::Foto_Ficticia, this, [this] { cmdFotoTeste_Click(); });
    connect(p, &Painel_Objeto::Editar_Imagem, this, [this] { cmdEditarImagem_Click(); });
    connect(p, &Painel_Objeto::Atualizar_Imagem, this, [this] { cmdAtualizarImagem_Click(); });
}

void frmDesenho::Mostra_Quadro_Imagem(int indice) {
    // The refresh shows only beside the object whose picture is out in the editor.
    picPropriedades->Mostra_Atualizar_Imagem(viagemImagem_.Ativa && viagemImagem_.Desenho == desenho_ &&
                                             viagemImagem_.Indice == indice);
}

void frmDesenho::Esquece_Imagens_Desenho() {
    // A new design (another card, the other side, a cleared one): the test photo goes, and a
    // picture out in the editor can no longer come back into it.
    ++desenho_;
    picFundo->Contexto().Foto_Teste = QImage();
    viagemFundo_.Encerra();
    viagemImagem_.Encerra();
    picPropriedadesCartao->Mostra_Atualizar_Fundo(false);
    picPropriedades->Mostra_Atualizar_Imagem(false);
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
    picPropriedadesCartao->Mostra_Atualizar_Fundo(true);
}

void frmDesenho::cmdEditarAtualizar_Click() {
    if (!viagemFundo_.Ativa || viagemFundo_.Desenho != desenho_) {
        viagemFundo_.Encerra();
        picPropriedadesCartao->Mostra_Atualizar_Fundo(false);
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
    picPropriedadesCartao->Mostra_Atualizar_Fundo(false);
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
        picPropriedades->Mostra_Atualizar_Imagem(false);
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
    picPropriedades->Mostra_Atualizar_Imagem(false);
    Escreve_Objeto(i, true);
    if (cartao_.Objeto_Atual == i) {
        Posiciona_Contorno(i);
        picPropriedades->Mostra_Tamanho(caixa.Largura, caixa.Altura);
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
