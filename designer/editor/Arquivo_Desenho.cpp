/*
 * Holds the designer's card file commands: open, save, save as, new card, delete and size change.
 * Each command first runs the pending-changes guard where it applies, asks its questions through
 * Svc(), then changes the Cartao and tells the Eventos_Arquivo_Desenho. The card being emptied is
 * always announced through Esvazia, so whatever shows it forgets its objects before the card is
 * refilled or renamed. The recent list belongs to the caller and is only ever replaced whole by
 * Atualiza_Recentes.
 */
#include "designer/editor/Arquivo_Desenho.h"

#include "core/BancoAmpulheta.h"
#include "core/Globais.h"
#include "core/Servicos.h"
#include "designer/editor/Grava_Cartao_Desenho.h"
#include "designer/model/Recentes.h"

#include <QFile>
#include <QFileInfo>

namespace vestrel {

namespace {

// The one filter both file dialogs use, so only .vcb names are offered.
const QString Filtro_Cartao = QStringLiteral("*.vcb (*.vcb)");

// Appends "cartoes" with no separator of its own, so the folder path depends on how Pasta_Dados
// ends.
QString Pasta_Cartoes() {
    return Pasta_Dados + QStringLiteral("cartoes");
}

// Only Resposta::Sim counts as yes; any other answer is taken as no.
bool Sim(const QString& pergunta) {
    return Svc().Mensagem(pergunta, Botoes::SimNao, Icone::Pergunta) == Resposta::Sim;
}

// The card is cleared before the event fires, so a listener already sees it empty.
void Esvazia(Cartao& cartao, Eventos_Arquivo_Desenho& eventos) {
    cartao.Limpa();
    eventos.Cartao_Limpo(cartao);
}

// The caller's list is replaced by the list Atualiza_Recentes returns, not edited in place.
void Acrescenta_Recente(QStringList& recentes, const QString& arquivo) {
    recentes = Atualiza_Recentes(Lista_Recentes::Cartoes_Desenho, recentes, arquivo);
}

}  // namespace

QString Dialogo_Cartao(bool salvar) {
    // The Save dialog gets the folder with a trailing slash and the Open dialog gets it without
    // one. When a name comes back, "cartao" becomes "cartao.vcb", while "cartao.bak" keeps its own
    // suffix.
    const QString nome =
        salvar ? Svc().SalvarArquivo(QStringLiteral("Salvar cartão"), Pasta_Cartoes() + QLatin1Char('/'),
                                     Filtro_Cartao)
               : Svc().AbrirArquivo(QStringLiteral("Abrir cartão"), Pasta_Cartoes(), Filtro_Cartao);
    // A name of only blanks counts as a cancel, like an empty one.
    if (nome.trimmed().isEmpty())
        return {};
    // The default extension.
    return QFileInfo(nome).suffix().isEmpty() ? nome + QStringLiteral(".vcb") : nome;
}

bool Salva_Cartao(Cartao& cartao, bool* avisouModelo) {
    return Grava_dados_Cartao(cartao, avisouModelo);
}

// An unchanged card, or a "no" to the question, counts as done; only a save that fails gives
// false.
bool Atualizou_Dados(Cartao& cartao, bool* avisouModelo) {
    if (!cartao.Cartao_Alterado)
        return true;
    const Resposta r =
        Svc().Mensagem(QStringLiteral("Deseja salvar as alterações ?"), Botoes::SimNao, Icone::Nenhum);
    if (r != Resposta::Sim)
        return true;
    return Salva_Cartao(cartao, avisouModelo);
}

Abertura_Cartao Abre_Cartao(Cartao& cartao, QString FV, QStringList& recentes,
                            Eventos_Arquivo_Desenho& eventos) {
    // r starts as Cancelada, so returning it after a cancelled dialog reports the cancel with no
    // further setting.
    Abertura_Cartao r;
    // The guard runs before anything else, so a failed save leaves the card untouched; its
    // paper-model warning flag lands in r.
    if (!Atualizou_Dados(cartao, &r.Avisou_Modelo)) {
        r.Estado = Abertura_Cartao::Recusada;
        return r;
    }
    // "F" and "V" name the sides of the card already open, which may have no file yet. They
    // therefore skip the existence check and the recent list below.
    const bool lado = FV == QLatin1String("F") || FV == QLatin1String("V");
    QString caminho;
    if (FV.isEmpty()) {
        caminho = Dialogo_Cartao(false);
        if (caminho.isEmpty())
            return r;
    } else if (FV == QLatin1String("V")) {
        caminho = cartao.ArqCartaoVerso;
    } else if (FV == QLatin1String("F")) {
        caminho = cartao.Arquivo_Cartao;
    } else {
        caminho = FV;
    }
    // A path that is there but is no card file to read (a folder, a FIFO, a device) goes to the
    // reader, which refuses it with its message.
    if (!lado) {
        // Every open that is not a side, including one through the dialog, must find its file;
        // only then does it go to the top of the recent list.
        if (!QFileInfo::exists(caminho)) {
            MsgBox(QStringLiteral("Arquivo não existe mais."));
            r.Estado = Abertura_Cartao::Recusada;
            return r;
        }
        Acrescenta_Recente(recentes, caminho);
    }
    r.Caminho = caminho;

    // Only a side can reach here, because a path that does not exist was already turned away
    // above.
    if (caminho.trimmed().isEmpty() || !QFileInfo::exists(caminho)) {
        // A side never saved starts empty; saving later creates its file. The size and the print
        // flags stay, so a new back has the front's.
        Esvazia(cartao, eventos);
        // Only "F" or "V" arrive here, so anything but "F" is the back.
        cartao.Lado = FV == QLatin1String("F") ? QStringLiteral("F") : QStringLiteral("V");
        r.Estado = Abertura_Cartao::Lado_Novo;
        return r;
    }

    // This starts as FV and is checked after the read. "F" or "V" sets the side and derives the
    // other side's file name. Any other value leaves the names as they were and shows
    // Msg_Cartao_Invalido, while the result stays Aberta.
    QString ladoLido = FV;
    {
        // The hourglass lives only in this block, so it is gone before the messages that follow.
        Ampulheta ampulheta;
        // Emptied first so the reader fills a blank card; when the read is refused the card stays
        // empty and the result is Ilegivel.
        Esvazia(cartao, eventos);
        if (!Le_dados_Cartao(caminho, ladoLido, false, cartao, &eventos)) {
            r.Estado = Abertura_Cartao::Ilegivel;
            return r;
        }
    }
    // A card just read has no pending changes, even though the reader filled it.
    cartao.Cartao_Alterado = false;
    r.Estado = Abertura_Cartao::Aberta;
    if (ladoLido == QLatin1String("F")) {
        cartao.Lado = QStringLiteral("F");
        cartao.Arquivo_Cartao = caminho;
        cartao.ArqCartaoVerso = Arquivo_Verso_De(caminho);
        r.Lado_Lido = true;
    } else if (ladoLido == QLatin1String("V")) {
        cartao.Lado = QStringLiteral("V");
        cartao.ArqCartaoVerso = caminho;
        cartao.Arquivo_Cartao = Arquivo_Frente_De(caminho);
        r.Lado_Lido = true;
    } else {
        MsgBox(Msg_Cartao_Invalido);
    }
    return r;
}

Resultado_Arquivo Salva_Cartao_Como(Cartao& cartao, QStringList& recentes, Eventos_Arquivo_Desenho& eventos,
                                    bool* avisouModelo) {
    // Save As works only while the front is edited; on the back it reports a cancel.
    if (!cartao.Editando_Frente())
        return Resultado_Arquivo::Cancelado;
    const QString nome = Dialogo_Cartao(true);
    if (nome.trimmed().isEmpty())
        return Resultado_Arquivo::Cancelado;
    if (QFileInfo::exists(nome) &&
        !Sim(QStringLiteral("Já existe um arquivo com este nome, deseja sobrescrever ?")))
        return Resultado_Arquivo::Cancelado;
    const QString versoAntigo = cartao.ArqCartaoVerso;
    const QString versoNovo = Arquivo_Verso_De(nome);
    // The back is copied only when the old back is a real file and resolves to a different
    // absolute path. Saving again under the card's own name derives the same back, so nothing is
    // copied.
    const bool copiaVerso = QFileInfo(versoAntigo).isFile() && QFileInfo(versoAntigo).absoluteFilePath() !=
                                                                   QFileInfo(versoNovo).absoluteFilePath();
    // The old back would replace a back that already stands under the new name: asked first.
    if (copiaVerso && QFileInfo::exists(versoNovo) &&
        !Sim(QStringLiteral("Já existe um verso com este nome, deseja sobrescrever ?")))
        return Resultado_Arquivo::Cancelado;
    // The new names are set before the save, which is handed the card with those names.
    cartao.Arquivo_Cartao = nome;
    cartao.ArqCartaoVerso = versoNovo;
    eventos.Nome_Cartao(nome);
    const bool gravou = Salva_Cartao(cartao, avisouModelo);
    if (copiaVerso) {
        // The old target is removed first because QFile::copy does not overwrite an existing file.
        QFile::remove(versoNovo);
        if (!QFile::copy(versoAntigo, versoNovo))
            MsgBox(QStringLiteral("Não foi possível copiar o verso do cartão para ") + versoNovo);
    }
    // A card that was not written is no recent card.
    if (gravou)
        Acrescenta_Recente(recentes, nome);
    return Resultado_Arquivo::Feito;
}

// Deletes only the file of the side being edited, and only when that name points at a regular
// file. The card is emptied even when there was nothing to delete.
bool Exclui_Cartao(Cartao& cartao, Eventos_Arquivo_Desenho& eventos) {
    if (!Sim(QStringLiteral("Tem certeza que quer excluir o cartão ") + QStringLiteral(" ?")))
        return false;
    Ampulheta ampulheta;
    const QString arquivo = cartao.Editando_Frente() ? cartao.Arquivo_Cartao : cartao.ArqCartaoVerso;
    if (!arquivo.isEmpty() && QFileInfo(arquivo).isFile())
        QFile::remove(arquivo);
    Esvazia(cartao, eventos);
    return true;
}

Resultado_Arquivo Novo_Cartao(Cartao& cartao, QStringList& recentes, Eventos_Arquivo_Desenho& eventos,
                              bool* avisouModelo) {
    if (!Atualizou_Dados(cartao, avisouModelo))
        return Resultado_Arquivo::Recusado;
    const QString nome = Dialogo_Cartao(true);
    if (nome.isEmpty())
        return Resultado_Arquivo::Cancelado;
    if (QFileInfo::exists(nome) &&
        !Sim(QStringLiteral("Já existe um cartão com esse nome, deseja sobrescrever ?")))
        return Resultado_Arquivo::Cancelado;
    // No file is written here; the empty front only takes the name, and the name goes to the
    // recent list before any save.
    Esvazia(cartao, eventos);
    cartao.Arquivo_Cartao = nome;
    cartao.ArqCartaoVerso = Arquivo_Verso_De(nome);
    cartao.Lado = QStringLiteral("F");
    eventos.Nome_Cartao(nome);
    Acrescenta_Recente(recentes, nome);
    return Resultado_Arquivo::Feito;
}

Resultado_Tamanho Muda_Tamanho_Cartao(Cartao& cartao) {
    const QString resposta = Svc().PedirTexto(Pergunta_Tamanho_Cartao());
    // Aplica_Tamanho_Cartao writes the new width and height through the card's fields. Only Aceito
    // marks the card changed, and only Recusado shows a message.
    const Resultado_Tamanho r = Aplica_Tamanho_Cartao(resposta, cartao.Largura_Cartao, cartao.Altura_Cartao);
    if (r == Resultado_Tamanho::Recusado)
        MsgBox(Mensagem_Tamanho_Recusado(), Icone::Exclamacao);
    else if (r == Resultado_Tamanho::Aceito)
        cartao.Cartao_Alterado = true;
    return r;
}

}  // namespace vestrel
