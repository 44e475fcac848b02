#pragma once
// Output of a print run straight to a PDF file. Every card picture is stored losslessly
// (24-bit RGB through Flate), so texts and bars keep every pixel of the card picture. When the
// engine gives the side's background alone, the background is stored once and each card adds
// only the pixels that differ from it (an image with a one-bit mask), which keeps the file
// small and quick to write. Pictures are compressed on worker threads while the next cards are
// drawn. The file is written through a temporary file and replaces an existing one only when
// the document ends.

#include "designer/print/Interfaces_Impressao.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPageLayout>
#include <QSaveFile>
#include <deque>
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

    // Ends the document when pages were started (the cards already drawn stay in it) and
    // replaces the file. Throws std::runtime_error when the file cannot be written.
    void Encerra();

    int64_t Folhas() const { return paginas_.size(); }

private:
    // Objects made on a worker thread: number, dictionary and stream.
    struct Objeto_Pdf {
        int numero;
        QByteArray dicionario;
        QByteArray fluxo;
    };
    using Pendente = std::future<QList<Objeto_Pdf>>;
    int Novo_Objeto();
    void Escreve_Objeto(int numero, const QByteArray& corpo, const QByteArray& fluxo = {});
    void Enfileira(Pendente trabalho);
    void Escreve_Pendente(Pendente& trabalho);
    void Coloca(const QByteArray& nomes, const QRectF& mm);
    void Fecha_Pagina();
    void Escreve(const QByteArray& bytes);

    QSaveFile arquivo_;
    QPageLayout pagina_;
    bool aberto_ = false;
    bool terminado_ = false;
    int proximoObjeto_ = 3;  // 1 catalogue, 2 page tree
    QList<qint64> deslocamentos_;
    QList<int> paginas_;   // object numbers of the pages
    QByteArray conteudo_;  // drawing operators of the open page
    QByteArray recursos_;  // image names of the open page
    int imagensPagina_ = 0;
    std::deque<Pendente> pendentes_;
    QHash<qint64, int> fundos_;  // background pictures already stored: cache key -> object
    qint64 posicao_ = 0;
};

}  // namespace vestrel
