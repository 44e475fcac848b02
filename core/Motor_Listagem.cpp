#include "core/Motor_Listagem.h"

#include "core/Numeros.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <algorithm>
#include <stdexcept>

namespace vestrel {

namespace {

// Part of a device unit below which two positions count as the same.
constexpr double kFolga = 0.01;

QString Sem_Brancos_Externos(const QString& s) {
    qsizetype ini = 0;
    qsizetype fim = s.size();
    while (ini < fim && s.at(ini) == QLatin1Char(' '))
        ++ini;
    while (fim > ini && s.at(fim - 1) == QLatin1Char(' '))
        --fim;
    return s.mid(ini, fim - ini);
}

[[noreturn]] void Falha(const char* texto) {
    throw std::runtime_error(texto);
}

}  // namespace

Fonte_Listagem Fonte_Padrao_Impressora() {
    Fonte_Listagem f;
    f.Nome_Fonte = QStringLiteral("Arial");
    f.Tam_Fonte = 10;
    return f;
}

int Tamanho_Inteiro(double pontos) {
    return static_cast<int>(Arredonda(pontos));
}

Motor_Listagem::Motor_Listagem(QPagedPaintDevice& dispositivo, QString nome_usuario, QDate hoje)
    : dispositivo_(dispositivo), nome_usuario_(std::move(nome_usuario)), hoje_(hoje) {}

Motor_Listagem::~Motor_Listagem() {
    if (pintor_.isActive())
        pintor_.end();
}

QFont Motor_Listagem::Fonte_Qt() const {
    QFont f(fonte_.Nome_Fonte);
    f.setPointSize(fonte_.Tam_Fonte > 0 ? fonte_.Tam_Fonte : 1);
    f.setBold(fonte_.Negrito_Fonte);
    f.setItalic(fonte_.Italico_Fonte);
    return f;
}

void Motor_Listagem::Define_Fonte(const Fonte_Listagem& fonte) {
    fonte_ = fonte;
}
void Motor_Listagem::Define_Tamanho(int pontos) {
    fonte_.Tam_Fonte = pontos;
}
void Motor_Listagem::Define_Negrito(bool negrito) {
    fonte_.Negrito_Fonte = negrito;
}

double Motor_Listagem::Altura_Linha() const {
    return QFontMetricsF(Fonte_Qt(), &dispositivo_).height();
}

double Motor_Listagem::Largura_Coluna() const {
    // The average character width as printers report it: lower-case letters and the blank
    // weighted by how often they occur in text (per thousand letters). Fonts whose stored
    // average counts every glyph (the metric-compatible ones among them) would otherwise give
    // wider columns than the listings were laid out for.
    static constexpr int pesos[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6,  35, 20, 56,
                                      56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2,  166};
    const QFontMetricsF medidas(Fonte_Qt(), &dispositivo_);
    double soma = 0;
    for (int i = 0; i < 26; ++i)
        soma += pesos[i] * medidas.horizontalAdvance(QChar(u'a' + i));
    soma += pesos[26] * medidas.horizontalAdvance(QLatin1Char(' '));
    return soma / 1000.0;
}

void Motor_Listagem::Comeca_Documento() {
    if (pintor_.isActive())
        return;
    if (!pintor_.begin(&dispositivo_))
        Falha("Não foi possível começar a impressão na impressora escolhida.");
}

void Motor_Listagem::Nova_Pagina() {
    Comeca_Documento();
    if (!dispositivo_.newPage())
        Falha("Não foi possível começar uma nova página na impressora escolhida.");
    x_ = 0;
    y_ = 0;
}

void Motor_Listagem::Nova_Linha() {
    x_ = 0;
    y_ += Altura_Linha();
}

void Motor_Listagem::Escreve(const QString& texto, double x) {
    const QFont fonte = Fonte_Qt();
    const QFontMetricsF medidas(fonte, &dispositivo_);
    const double largura = dispositivo_.width();
    QString resto = texto;
    while (!resto.isEmpty()) {
        double w = medidas.horizontalAdvance(resto);
        if (x + w > largura + kFolga) {
            // Not to be cut at the right edge: to the next line, and to its start when the
            // item does not fit from its column either.
            if (x_ > kFolga)
                Nova_Linha();
            if (x + w > largura + kFolga)
                x = std::max(0.0, largura - w);
        }
        QString pedaco = resto;
        if (w > largura + kFolga) {
            // Wider than the whole line: as much as fits, the rest on the lines below.
            qsizetype n = resto.size() - 1;
            while (n > 1 && medidas.horizontalAdvance(resto.left(n)) > largura + kFolga)
                --n;
            pedaco = resto.left(n);
            w = medidas.horizontalAdvance(pedaco);
        }
        resto = resto.mid(pedaco.size());

        // A line that would pass the foot of the page goes to the next page.
        if (!noCabecalho_ && y_ > kFolga && y_ + medidas.height() > dispositivo_.height() + kFolga) {
            const Fonte_Listagem antes = fonte_;
            Num_Pagina_ += 1;
            Nova_Pagina();
            if (!tituloCabecalho_.isNull())
                Imprime_Cabecalho();
            fonte_ = antes;
        }

        Comeca_Documento();
        pintor_.setFont(fonte);
        pintor_.setPen(CorParaQColor(fonte_.Cor_Fonte));
        pintor_.drawText(QPointF(x, y_ + medidas.ascent()), pedaco);
        x_ = x + w;
        if (!resto.isEmpty()) {
            Nova_Linha();
            x = 0;
        }
    }
}

void Motor_Listagem::Impr(const QString& s, bool Nova_Linha_, int& Posicao, int Tam) {
    if (Tam > 0) {
        const qsizetype tamanho = Sem_Brancos_Externos(s).size();
        if (tamanho < Tam)
            Posicao = Posicao + Tam - static_cast<int>(tamanho);
    }
    double x = x_;
    if (Posicao >= 0) {
        x = (Posicao > 1 ? Posicao - 1 : 0) * Largura_Coluna();
        if (x_ > x + kFolga)
            Nova_Linha();
        x_ = x;
    }
    if (!s.isEmpty())
        Escreve(s, x);
    if (Nova_Linha_)
        Nova_Linha();
}

void Motor_Listagem::Imprime_Cabecalho() {
    noCabecalho_ = true;
    Define_Tamanho(8);
    Primeira_Pagina_ = false;
    Define_Negrito(true);
    Impr(QStringLiteral("Data:") + hoje_.toString(QStringLiteral("dd/MM/yyyy")), false, 0);
    Impr(nome_usuario_, false, 18);
    Impr(tituloCabecalho_, false, 51);
    Impr(QStringLiteral(" Pag. ") + QString::number(Num_Pagina_), true, 140);
    Impr(QString(), true, 0);
    Define_Negrito(false);
    noCabecalho_ = false;
}

bool Motor_Listagem::caBecalho(const QString& titulo) {
    // Five heights of the text "H" (a line of the current font each).
    const double cinco_h = 5 * Altura_Linha();
    const bool cheia = y_ + cinco_h > dispositivo_.height();
    if (!Primeira_Pagina_ && !cheia)
        return false;
    if (!Primeira_Pagina_) {
        Num_Pagina_ += 1;
        Nova_Pagina();
    }
    tituloCabecalho_ = titulo.isNull() ? QStringLiteral("") : titulo;
    Imprime_Cabecalho();
    return true;
}

void Motor_Listagem::Prepara_Impressao() {
    Num_Pagina_ = 1;
    Primeira_Pagina_ = true;
}

void Motor_Listagem::Termina_Impressao() {
    Impr(QStringLiteral("---FIM---"), true, 0);
    Comeca_Documento();
    if (!pintor_.end())
        Falha("Não foi possível terminar a impressão na impressora escolhida.");
}

void Motor_Listagem::Encerra() {
    if (pintor_.isActive())
        pintor_.end();
}

}  // namespace vestrel
