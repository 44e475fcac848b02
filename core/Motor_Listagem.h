#pragma once
// The page-printing layer of the listings: text at tab columns on the lines of a paged device
// (a printer, or a PDF file through QPrinter or QPdfWriter), the listing's page header and the
// job's start and end.
//
// Columns are counted in the average character width of the current font from the left edge
// of the printable area; columns 0 and 1 are both the start of the line. An item whose column
// the line has already passed goes to that column of the next line. Two rules keep every item
// on paper:
//   - a line that would not fit above the foot of the printable area starts a new page, with
//     the listing's header when the job has printed one (in the header's own font, the text
//     going on in the font it had);
//   - an item that would pass the right edge goes to the next line (ending at the right edge
//     when it does not fit from its column either, and cut into pieces only when it is wider
//     than the whole line).
// The job begins with the first thing printed. Device failures are thrown as
// std::runtime_error with a Portuguese description.

#include <QDate>
#include <QFont>
#include <QPainter>
#include <QString>
#include <cstdint>

class QPagedPaintDevice;

namespace vestrel {

// A print font as the listings keep it.
struct Fonte_Listagem {
    QString Nome_Fonte;
    int Tam_Fonte = 10;          // whole points
    bool Negrito_Fonte = false;  // bold
    uint32_t Cor_Fonte = 0;      // 24-bit, red in the low byte
    bool Italico_Fonte = false;  // italic

    bool operator==(const Fonte_Listagem&) const = default;
};

// The font a printer starts with.
Fonte_Listagem Fonte_Padrao_Impressora();
// A font size in points made whole, halves to the even neighbour (10.5 gives 10).
int Tamanho_Inteiro(double pontos);

class Motor_Listagem {
public:
    // `nome_usuario` is printed in every page header, `hoje` as its date.
    Motor_Listagem(QPagedPaintDevice& dispositivo, QString nome_usuario, QDate hoje);
    ~Motor_Listagem();  // ends the document if it is still open
    Motor_Listagem(const Motor_Listagem&) = delete;
    Motor_Listagem& operator=(const Motor_Listagem&) = delete;

    // The device's current font (set in the order name, size, bold, colour, italic).
    const Fonte_Listagem& Fonte() const { return fonte_; }
    void Define_Fonte(const Fonte_Listagem& fonte);
    void Define_Tamanho(int pontos);
    void Define_Negrito(bool negrito);

    // Prints `s` (blanks kept) at tab column `Posicao`, or at the current position when it is
    // negative, and ends the line when `Nova_Linha` is set. With `Tam` above 0 and `s` (without
    // its outer blanks) shorter than `Tam`, `Posicao` first moves right by the difference, so
    // that the item ends at the right edge of a field of `Tam` columns; the caller sees it.
    void Impr(const QString& s, bool Nova_Linha, int& Posicao, int Tam);
    void Impr(const QString& s, bool Nova_Linha, int Posicao = 0) { Impr(s, Nova_Linha, Posicao, 0); }

    // The page header: on the job's first call, and on later calls when less than five heights
    // of "H" remain above the foot (a new page is started first). Returns whether it printed.
    // It leaves the font at 8 points, not bold.
    bool caBecalho(const QString& titulo);

    // Start of a job: page 1, first header pending.
    void Prepara_Impressao();
    // The end line "---FIM---" where the print position stands, then the end of the document.
    void Termina_Impressao();
    // Ends the document if it is still open (safe to call more than once).
    void Encerra();

    int Num_Pagina() const { return Num_Pagina_; }
    bool Documento_Aberto() const { return pintor_.isActive(); }
    // Print position in device units, from the top left of the printable area.
    double Posicao_X() const { return x_; }
    double Posicao_Y() const { return y_; }
    double Altura_Linha() const;
    double Largura_Coluna() const;

private:
    QFont Fonte_Qt() const;
    void Comeca_Documento();
    void Nova_Pagina();
    void Escreve(const QString& texto, double x);
    void Nova_Linha();
    void Imprime_Cabecalho();

    QPagedPaintDevice& dispositivo_;
    QPainter pintor_;
    QString nome_usuario_;
    QDate hoje_;
    Fonte_Listagem fonte_ = Fonte_Padrao_Impressora();
    int Num_Pagina_ = 1;
    bool Primeira_Pagina_ = true;
    bool noCabecalho_ = false;
    QString tituloCabecalho_;  // the title of the last header printed
    double x_ = 0;
    double y_ = 0;
};

}  // namespace vestrel
