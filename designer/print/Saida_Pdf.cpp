/*
 * Writes a PDF file by hand, object by object, for a print run of cards. Nova_Folha opens the file
 * and reserves a page object, and each card becomes a form object placed on the open page. The
 * card's pictures and form are encoded on worker threads through Enfileira, and their results are
 * written in the order they were queued. Fecha_Pagina writes a page's content and dictionary.
 * Encerra flushes what is pending, then writes the page tree, the catalog, the cross-reference
 * table and the trailer. Objects 1 and 2 are written last under fixed numbers.
 */
#include "designer/print/Saida_Pdf.h"

#include "core/ArquivoSeguro.h"
#include "designer/print/Fila_Trabalho.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace vestrel {

namespace {

// Points per millimetre; a 210 mm width is 595.28 points.
constexpr double Pontos_Por_Mm = 72.0 / 25.4;

// Three decimals, as every number of the page is written. Places are read back from this text, so
// the bars are laid where a reader puts the card.
QByteArray Numero(double v) {
    return QByteArray::number(v, 'f', 3);
}

}  // namespace

Saida_Pdf::Saida_Pdf(const QString& arquivo, const QPageLayout& pagina)
    : arquivo_(arquivo), pagina_(pagina) {}

// A destructor must not throw, so failures are lost here; call Encerra directly to see them.
Saida_Pdf::~Saida_Pdf() {
    try {
        Encerra();
    } catch (...) {
    }
}

// The duplex flag is ignored; the orientation changes the layout used for placements and the
// MediaBox.
void Saida_Pdf::Prepara(bool paisagem, bool) {
    pagina_.setOrientation(paisagem ? QPageLayout::Landscape : QPageLayout::Portrait);
}

QSizeF Saida_Pdf::Pagina_mm() const {
    return pagina_.paintRect(QPageLayout::Millimeter).size();
}

// posicao_ is the byte offset of the next write, which Escreve_Objeto records for the
// cross-reference table.
void Saida_Pdf::Escreve(const QByteArray& bytes) {
    if (arquivo_.write(bytes) != bytes.size())
        throw std::runtime_error("Não foi possível gravar o arquivo PDF.");
    posicao_ += bytes.size();
}

// proximoObjeto_ is atomic and shared with the encoders through Coloca_Cartao, so no number is
// handed out twice.
int Saida_Pdf::Novo_Objeto() {
    return proximoObjeto_++;
}

// Numbers not yet written stay -1 and become free entries if they are never written. A null fluxo
// writes no stream, but an empty non-null one does.
void Saida_Pdf::Escreve_Objeto(int numero, const QByteArray& corpo, const QByteArray& fluxo) {
    if (deslocamentos_.size() <= numero)
        deslocamentos_.resize(numero + 1, -1);
    deslocamentos_[numero] = posicao_;
    QByteArray texto = QByteArray::number(numero) + " 0 obj\n" + corpo;
    if (!fluxo.isNull()) {
        Escreve(texto + "\nstream\n");
        Escreve(fluxo);
        Escreve("\nendstream\nendobj\n");
    } else {
        Escreve(texto + "\nendobj\n");
    }
}

// A sheet number already open adds nothing; a higher one closes the current page first. The page's
// number is reserved now and written in Fecha_Pagina.
void Saida_Pdf::Nova_Folha(int64_t n) {
    if (!aberto_) {
        if (!arquivo_.open(QIODevice::WriteOnly))
            throw std::runtime_error("Não foi possível criar o arquivo PDF: " +
                                     arquivo_.errorString().toStdString());
        aberto_ = true;
        // The second line is a comment of bytes above 127, which marks the file as binary to
        // readers.
        Escreve("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    } else if (n <= paginas_.size()) {
        return;
    } else {
        Fecha_Pagina();
    }
    paginas_.append(Novo_Objeto());
}

void Saida_Pdf::Desenha_Cartao(const QImage& cartao, const QRectF& mm) {
    Coloca_Cartao(cartao, mm, QImage());
}

void Saida_Pdf::Desenha_Cartao_Sobre_Fundo(const QImage& cartao, const QRectF& mm, const QImage& fundo) {
    Coloca_Cartao(cartao, mm, fundo);
}

// Places the card's form into its rectangle of the open page and has it encoded on a worker.
void Saida_Pdf::Coloca_Cartao(const QImage& cartao, const QRectF& mm, const QImage& fundoDado) {
    // The card's layers are taken even when nothing is drawn, so they are not kept for a later
    // card.
    Camadas_Lado camadas = camadas_.Retira(cartao);
    if (!aberto_ || paginas_.isEmpty() || cartao.isNull())
        return;
    // The card picture as it is (the engine draws no card into a picture held here).
    const Camadas_Pagina pagina(cartao, std::move(camadas), fundoDado);
    const QImage& copia = pagina.Cartao();
    // What lies under every card of the side, once for the run (none: the page's white shows).
    int objetoFundo = 0;
    if (const QImage& fundo = pagina.Fundo(); !fundo.isNull()) {
        // fundos_ finds the same QImage by its cacheKey. imagens_ finds an equal picture held in
        // another QImage by Chave_Da_Imagem, so both share one object.
        objetoFundo = fundos_.value(fundo.cacheKey(), 0);
        if (objetoFundo == 0) {
            int& guardado = imagens_[Chave_Da_Imagem(fundo)];
            if (guardado == 0) {
                guardado = Novo_Objeto();
                const int numero = guardado;
                Enfileira([numero, fundo] {
                    return QList<Objeto_Pdf>{Imagem_Sem_Perda(numero, fundo, fundo.rect())};
                });
            }
            objetoFundo = guardado;
            fundos_.insert(fundo.cacheKey(), objetoFundo);
        }
    }
    // Each distinct photo once in the file (a person printed on several copies).
    QList<Foto_Pdf> fotos;
    for (const Foto_Camada& f : pagina.Camadas().Fotos) {
        // An empty entry keeps fotos aligned index by index with the layer's photos.
        if (!Foto_Entra(f, copia.size())) {
            fotos.append(Foto_Pdf{});
            continue;
        }
        int& guardada = imagens_[Chave_Da_Imagem(f.Imagem)];
        const bool nova = guardada == 0;
        // The first card using a photo reserves its number and, with nova set, encodes it. Later
        // cards only refer to it.
        if (nova)
            guardada = Novo_Objeto();
        fotos.append(Foto_Pdf{guardada, nova});
    }

    const int forma = Novo_Objeto();
    // Ca1, Ca2, ... name the forms within one page; Fecha_Pagina resets the count.
    const QByteArray nome = "Ca" + QByteArray::number(++cartoesPagina_);
    recursos_ += "/" + nome + " " + QByteArray::number(forma) + " 0 R ";
    const QRectF util = pagina_.paintRect(QPageLayout::Millimeter);
    // The page's height as the file gives it (its size in whole points: an A4 page is 842
    // points high, not the 841.89 of 297 mm), from which the card's place is counted up.
    const double alturaPagina = Altura_Pontos();
    const double x = (util.x() + mm.x()) * Pontos_Por_Mm;
    // PDF counts y up from the bottom, so this is the card's bottom edge. On a page 842 high, mm.y
    // 10 and height 54 give 842 − 64 × 2.8346 = 660.58.
    const double y = alturaPagina - (util.y() + mm.y() + mm.height()) * Pontos_Por_Mm;
    const QByteArray escalaX = QByteArray::number(mm.width() * Pontos_Por_Mm / copia.width(), 'f', 7);
    const QByteArray escalaY = QByteArray::number(mm.height() * Pontos_Por_Mm / copia.height(), 'f', 7);
    // The cm matrix maps one card-picture pixel of the form to escalaX by escalaY points at (x,
    // y).
    conteudo_ +=
        "q " + escalaX + " 0 0 " + escalaY + " " + Numero(x) + " " + Numero(y) + " cm /" + nome + " Do Q\n";
    // The card's place as written (the bars are laid on the page's pixels from it).
    Posicao_Cartao_Pagina posicao;
    posicao.Escala_X = escalaX.toDouble();
    posicao.Escala_Y = escalaY.toDouble();
    posicao.X = Numero(x).toDouble();
    // The Y of the top edge from the page's top, derived from the numbers as written.
    posicao.Y = alturaPagina - Numero(y).toDouble() - posicao.Escala_Y * copia.height();
    posicao.Altura_Pagina = alturaPagina;
    posicao.Largura_Pagina = Numero(pagina_.fullRect(QPageLayout::Point).width()).toDouble();
    std::atomic<int>* proximo = &proximoObjeto_;
    // Captured by value, because the worker runs after this call returns.
    Enfileira([forma, pagina, objetoFundo, posicao, proximo, fotos] {
        return Codifica_Cartao(forma, pagina, objetoFundo, posicao, *proximo, fotos);
    });
}

// Without a queue the work runs here. Otherwise at most emEspera_ results stay pending; beyond
// that the oldest is written, and get waits for it.
void Saida_Pdf::Enfileira(std::function<QList<Objeto_Pdf>()> trabalho) {
    auto tarefa = std::make_shared<std::packaged_task<QList<Objeto_Pdf>()>>(std::move(trabalho));
    pendentes_.push_back(tarefa->get_future());
    if (fila_)
        fila_->Poe([tarefa] { (*tarefa)(); });
    else
        (*tarefa)();
    while (pendentes_.size() > emEspera_) {
        Escreve_Pendente(pendentes_.front());
        pendentes_.pop_front();
    }
}

void Saida_Pdf::Escreve_Pendente(Pendente& trabalho) {
    // get rethrows an exception the encoder threw, and it reaches the caller of Enfileira or
    // Encerra.
    for (const Objeto_Pdf& o : trabalho.get())
        Escreve_Objeto(o.Numero, o.Dicionario, o.Fluxo);
}

// Rounded as Numero writes it, so the MediaBox and the placements agree.
double Saida_Pdf::Altura_Pontos() const {
    return Numero(pagina_.fullRect(QPageLayout::Point).height()).toDouble();
}

void Saida_Pdf::Fecha_Pagina() {
    if (paginas_.isEmpty())
        return;
    const QRectF folha = pagina_.fullRect(QPageLayout::Point);
    const int conteudo = Novo_Objeto();
    // The content stream goes first, then the page under its reserved number, whose Parent 2 is
    // the tree Encerra writes.
    Escreve_Objeto(conteudo, "<< /Length " + QByteArray::number(conteudo_.size()) + " >>", conteudo_);
    Escreve_Objeto(paginas_.last(), "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Numero(folha.width()) +
                                        " " + Numero(Altura_Pontos()) + "] /Resources << /XObject << " +
                                        recursos_ + ">> >> /Contents " + QByteArray::number(conteudo) +
                                        " 0 R >>");
    conteudo_.clear();
    recursos_.clear();
    cartoesPagina_ = 0;
}

void Saida_Pdf::Termina() {
    Encerra();
}

void Saida_Pdf::Encerra() {
    camadas_.Limpa();
    // terminado_ makes later calls do nothing but clear the layers.
    if (!aberto_ || terminado_)
        return;
    terminado_ = true;
    try {
        while (!pendentes_.empty()) {
            Escreve_Pendente(pendentes_.front());
            pendentes_.pop_front();
        }
        Fecha_Pagina();
        QByteArray filhos;
        for (int p : std::as_const(paginas_))
            filhos += QByteArray::number(p) + " 0 R ";
        Escreve_Objeto(2, "<< /Type /Pages /Kids [" + filhos + "] /Count " +
                              QByteArray::number(paginas_.size()) + " >>");
        Escreve_Objeto(1, "<< /Type /Catalog /Pages 2 0 R >>");
        const qint64 xref = posicao_;
        QByteArray tabela =
            "xref\n0 " + QByteArray::number(deslocamentos_.size()) + "\n0000000000 65535 f \n";
        // Each row's offset takes ten digits (15 becomes 0000000015); numbers never written are
        // free rows at offset 0.
        for (int i = 1; i < deslocamentos_.size(); ++i)
            tabela += QByteArray::number(std::max<qint64>(deslocamentos_[i], 0)).rightJustified(10, '0') +
                      (deslocamentos_[i] >= 0 ? " 00000 n \n" : " 00000 f \n");
        tabela += "trailer\n<< /Size " + QByteArray::number(deslocamentos_.size()) +
                  " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
        Escreve(tabela);
    } catch (...) {
        // Pending work is dropped and the write is cancelled before commit, then the error goes
        // on.
        pendentes_.clear();
        arquivo_.cancelWriting();
        arquivo_.commit();
        throw;
    }
    // Conclui_Gravacao gives an error text, empty when the file was saved.
    if (const QString erro = Conclui_Gravacao(arquivo_); !erro.isEmpty())
        throw std::runtime_error("Não foi possível gravar o arquivo PDF: " + erro.toStdString());
}

}  // namespace vestrel
