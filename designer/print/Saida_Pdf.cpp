#include "designer/print/Saida_Pdf.h"

#include "core/ArquivoSeguro.h"

#include <QThread>
#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace vestrel {

namespace {

constexpr double Pontos_Por_Mm = 72.0 / 25.4;

QByteArray Numero(double v) {
    return QByteArray::number(v, 'f', 3);
}

// Pictures waiting for their compression, at most: enough to keep the worker threads busy.
size_t Maximo_Pendentes() {
    return static_cast<size_t>(std::max(2, QThread::idealThreadCount()) * 2);
}

QByteArray Dicionario_Imagem(int largura, int altura, qsizetype tamanho, const QByteArray& extra = {}) {
    return "<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(largura) + " /Height " +
           QByteArray::number(altura) + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode " +
           extra + "/Length " + QByteArray::number(tamanho) + " >>";
}

// qCompress gives a zlib stream after a four-byte length; Flate reads the zlib stream.
QByteArray Flate(const QByteArray& dados) {
    return qCompress(dados, 1).mid(4);
}

// A whole picture as 24-bit RGB.
QByteArray Bytes_Rgb(const QImage& imagem) {
    const QImage rgb = imagem.convertToFormat(QImage::Format_RGB888);
    QByteArray linhas;
    const qsizetype porLinha = static_cast<qsizetype>(rgb.width()) * 3;
    linhas.resize(porLinha * rgb.height());
    for (int y = 0; y < rgb.height(); ++y)
        memcpy(linhas.data() + porLinha * y, rgb.constScanLine(y), porLinha);
    return linhas;
}

}  // namespace

// The pixels of a card that differ from its background, with a mask that leaves the others
// out (a mask bit of 1 keeps what is under it).
static QList<QByteArray> Diferenca_Do_Fundo(const QImage& cartao, const QImage& fundo) {
    const int w = cartao.width();
    const int h = cartao.height();
    const qsizetype porLinhaMascara = (w + 7) / 8;
    QByteArray rgb(static_cast<qsizetype>(w) * 3 * h, '\0');
    QByteArray mascara(porLinhaMascara * h, '\0');
    for (int y = 0; y < h; ++y) {
        const auto* c = reinterpret_cast<const QRgb*>(cartao.constScanLine(y));
        const auto* f = reinterpret_cast<const QRgb*>(fundo.constScanLine(y));
        char* d = rgb.data() + static_cast<qsizetype>(w) * 3 * y;
        char* m = mascara.data() + porLinhaMascara * y;
        for (int x = 0; x < w; ++x) {
            if ((c[x] ^ f[x]) & 0xFFFFFF) {
                d[3 * x] = static_cast<char>(qRed(c[x]));
                d[3 * x + 1] = static_cast<char>(qGreen(c[x]));
                d[3 * x + 2] = static_cast<char>(qBlue(c[x]));
            } else {
                m[x >> 3] = static_cast<char>(m[x >> 3] | (0x80 >> (x & 7)));
            }
        }
    }
    return {Flate(rgb), Flate(mascara)};
}

Saida_Pdf::Saida_Pdf(const QString& arquivo, const QPageLayout& pagina)
    : arquivo_(arquivo), pagina_(pagina) {}

Saida_Pdf::~Saida_Pdf() {
    try {
        Encerra();
    } catch (...) {
    }
}

void Saida_Pdf::Prepara(bool paisagem, bool) {
    pagina_.setOrientation(paisagem ? QPageLayout::Landscape : QPageLayout::Portrait);
}

QSizeF Saida_Pdf::Pagina_mm() const {
    return pagina_.paintRect(QPageLayout::Millimeter).size();
}

void Saida_Pdf::Escreve(const QByteArray& bytes) {
    if (arquivo_.write(bytes) != bytes.size())
        throw std::runtime_error("Não foi possível gravar o arquivo PDF.");
    posicao_ += bytes.size();
}

int Saida_Pdf::Novo_Objeto() {
    return proximoObjeto_++;
}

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

void Saida_Pdf::Nova_Folha(int64_t n) {
    if (!aberto_) {
        if (!arquivo_.open(QIODevice::WriteOnly))
            throw std::runtime_error("Não foi possível criar o arquivo PDF: " +
                                     arquivo_.errorString().toStdString());
        aberto_ = true;
        Escreve("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    } else if (n <= paginas_.size()) {
        return;
    } else {
        Fecha_Pagina();
    }
    paginas_.append(Novo_Objeto());
}

// Draws the named pictures, one over the other, into the card's rectangle of the open page.
void Saida_Pdf::Coloca(const QByteArray& nomes, const QRectF& mm) {
    const QRectF util = pagina_.paintRect(QPageLayout::Millimeter);
    const double alturaPagina = pagina_.fullRect(QPageLayout::Millimeter).height();
    const double x = (util.x() + mm.x()) * Pontos_Por_Mm;
    const double y = (alturaPagina - util.y() - mm.y() - mm.height()) * Pontos_Por_Mm;
    conteudo_ += "q " + Numero(mm.width() * Pontos_Por_Mm) + " 0 0 " + Numero(mm.height() * Pontos_Por_Mm) +
                 " " + Numero(x) + " " + Numero(y) + " cm " + nomes + "Q\n";
}

void Saida_Pdf::Desenha_Cartao(const QImage& cartao, const QRectF& mm) {
    if (!aberto_ || paginas_.isEmpty() || cartao.isNull())
        return;
    const int objeto = Novo_Objeto();
    const QByteArray nome = "Im" + QByteArray::number(++imagensPagina_);
    recursos_ += "/" + nome + " " + QByteArray::number(objeto) + " 0 R ";
    Coloca("/" + nome + " Do ", mm);
    const QImage copia = cartao.copy();
    Enfileira(std::async(std::launch::async, [objeto, copia] {
        const QByteArray dados = Flate(Bytes_Rgb(copia));
        return QList<Objeto_Pdf>{
            {objeto, Dicionario_Imagem(copia.width(), copia.height(), dados.size()), dados}};
    }));
}

void Saida_Pdf::Desenha_Cartao_Sobre_Fundo(const QImage& cartao, const QRectF& mm, const QImage& fundo) {
    if (!aberto_ || paginas_.isEmpty() || cartao.isNull())
        return;
    if (fundo.size() != cartao.size() || fundo.format() != QImage::Format_RGB32 ||
        cartao.format() != QImage::Format_RGB32) {
        Desenha_Cartao(cartao, mm);
        return;
    }
    // The background, once for the run.
    int objetoFundo = fundos_.value(fundo.cacheKey(), 0);
    if (objetoFundo == 0) {
        objetoFundo = Novo_Objeto();
        fundos_.insert(fundo.cacheKey(), objetoFundo);
        Enfileira(std::async(std::launch::async, [objetoFundo, fundo] {
            const QByteArray dados = Flate(Bytes_Rgb(fundo));
            return QList<Objeto_Pdf>{
                {objetoFundo, Dicionario_Imagem(fundo.width(), fundo.height(), dados.size()), dados}};
        }));
    }
    const int objeto = Novo_Objeto();
    const int mascara = Novo_Objeto();
    const QByteArray nomeFundo = "Fu" + QByteArray::number(objetoFundo);
    if (!recursos_.contains("/" + nomeFundo + " "))
        recursos_ += "/" + nomeFundo + " " + QByteArray::number(objetoFundo) + " 0 R ";
    const QByteArray nome = "Im" + QByteArray::number(++imagensPagina_);
    recursos_ += "/" + nome + " " + QByteArray::number(objeto) + " 0 R ";
    Coloca("/" + nomeFundo + " Do /" + nome + " Do ", mm);
    const QImage copia = cartao.copy();
    Enfileira(std::async(std::launch::async, [objeto, mascara, copia, fundo] {
        const QList<QByteArray> partes = Diferenca_Do_Fundo(copia, fundo);
        const QByteArray extra = "/Mask " + QByteArray::number(mascara) + " 0 R ";
        return QList<Objeto_Pdf>{
            {objeto, Dicionario_Imagem(copia.width(), copia.height(), partes[0].size(), extra), partes[0]},
            {mascara,
             "<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(copia.width()) + " /Height " +
                 QByteArray::number(copia.height()) +
                 " /ImageMask true /BitsPerComponent 1 /Filter /FlateDecode /Length " +
                 QByteArray::number(partes[1].size()) + " >>",
             partes[1]}};
    }));
}

void Saida_Pdf::Enfileira(Pendente trabalho) {
    pendentes_.push_back(std::move(trabalho));
    while (pendentes_.size() > Maximo_Pendentes()) {
        Escreve_Pendente(pendentes_.front());
        pendentes_.pop_front();
    }
}

void Saida_Pdf::Escreve_Pendente(Pendente& trabalho) {
    for (const Objeto_Pdf& o : trabalho.get())
        Escreve_Objeto(o.numero, o.dicionario, o.fluxo);
}

void Saida_Pdf::Fecha_Pagina() {
    if (paginas_.isEmpty())
        return;
    const QRectF folha = pagina_.fullRect(QPageLayout::Point);
    const int conteudo = Novo_Objeto();
    Escreve_Objeto(conteudo, "<< /Length " + QByteArray::number(conteudo_.size()) + " >>", conteudo_);
    Escreve_Objeto(paginas_.last(), "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Numero(folha.width()) +
                                        " " + Numero(folha.height()) + "] /Resources << /XObject << " +
                                        recursos_ + ">> >> /Contents " + QByteArray::number(conteudo) +
                                        " 0 R >>");
    conteudo_.clear();
    recursos_.clear();
    imagensPagina_ = 0;
}

void Saida_Pdf::Termina() {
    Encerra();
}

void Saida_Pdf::Encerra() {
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
        for (int i = 1; i < deslocamentos_.size(); ++i)
            tabela += QByteArray::number(std::max<qint64>(deslocamentos_[i], 0)).rightJustified(10, '0') +
                      (deslocamentos_[i] >= 0 ? " 00000 n \n" : " 00000 f \n");
        tabela += "trailer\n<< /Size " + QByteArray::number(deslocamentos_.size()) +
                  " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
        Escreve(tabela);
    } catch (...) {
        pendentes_.clear();
        arquivo_.cancelWriting();
        arquivo_.commit();
        throw;
    }
    if (const QString erro = Conclui_Gravacao(arquivo_); !erro.isEmpty())
        throw std::runtime_error("Não foi possível gravar o arquivo PDF: " + erro.toStdString());
}

}  // namespace vestrel
