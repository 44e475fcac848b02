#pragma once
// Output of a print run straight to a PDF file. Each card is a form of its own
// (Saida_Pdf_Cartao.h): what lies under every card of the side (the background with the objects
// that are the same on every card, and the fields' boxes) stored once per run, the photos as
// JPEG, the parts of the card picture that differ from those losslessly (no masks), and the
// barcodes' bars as vector boxes on whole pixels of the resolutions readers
// render at (but where objects drawn after a code paint over it). Cards are encoded on the run's worker
// threads while the next ones are drawn (on the calling thread without them), from the card pictures as
// given: none is copied. The file is written through a temporary file and replaces an existing one only when
// the document ends.

#include "designer/print/Interfaces_Impressao.h"
#include "designer/print/Saida_Pdf_Cartao.h"
#include "designer/render/Camadas_Cartao.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPageLayout>
#include <QSaveFile>
#include <algorithm>
#include <atomic>
#include <deque>
#include <functional>
#include <future>
#include <memory>

namespace vestrel {

class Saida_Pdf final : public Saida_Impressao {
public:
    // `pagina`: the page size, margins and orientation of the printer the file stands for.
    Saida_Pdf(const QString& arquivo, const QPageLayout& pagina);
    ~Saida_Pdf() override;

    void Prepara(bool paisagem, bool duplex) override;
    QSizeF Pagina_mm() const override;
    void Nova_Folha(int64_t n) override;
    void Desenha_Cartao(const QImage& cartao, const QRectF& mm) override;
    void Desenha_Cartao_Sobre_Fundo(const QImage& cartao, const QRectF& mm, const QImage& fundo) override;
    void Termina() override;
    Camadas_Cartao* Camadas() override { return &camadas_; }
    void Usa_Fila(Fila_Trabalho* fila, int emEspera) override {
        fila_ = fila;
        emEspera_ = fila ? static_cast<size_t>(std::max(1, emEspera)) : 0;
    }

    // Ends the document when pages were started (the cards already drawn stay in it) and
    // replaces the file. Throws std::runtime_error when the file cannot be written.
    void Encerra();

    int64_t Folhas() const { return paginas_.size(); }

private:
    using Pendente = std::future<QList<Objeto_Pdf>>;
    int Novo_Objeto();
    void Escreve_Objeto(int numero, const QByteArray& corpo, const QByteArray& fluxo = {});
    void Enfileira(std::function<QList<Objeto_Pdf>()> trabalho);
    void Escreve_Pendente(Pendente& trabalho);
    void Coloca_Cartao(const QImage& cartao, const QRectF& mm, const QImage& fundo);
    void Fecha_Pagina();
    double Altura_Pontos() const;  // the page's height written in the file
    void Escreve(const QByteArray& bytes);

    QSaveFile arquivo_;
    QPageLayout pagina_;
    bool aberto_ = false;
    bool terminado_ = false;
    std::atomic<int> proximoObjeto_ = 3;  // 1 catalogue, 2 page tree; workers draw numbers too
    QList<qint64> deslocamentos_;
    QList<int> paginas_;   // object numbers of the pages
    QByteArray conteudo_;  // drawing operators of the open page
    QByteArray recursos_;  // image names of the open page
    int cartoesPagina_ = 0;
    std::deque<Pendente> pendentes_;
    Fila_Trabalho* fila_ = nullptr;
    size_t emEspera_ = 0;               // cards waiting for their encoding, at most
    QHash<qint64, int> fundos_;         // background pictures already stored: cache key -> object
    QHash<Chave_Imagem, int> imagens_;  // pictures already stored (backgrounds, photos) -> object
    qint64 posicao_ = 0;
    Camadas_Cartao camadas_;
};

}  // namespace vestrel
