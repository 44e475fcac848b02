#include "designer/model/Campos_Fixos.h"

#include "core/Numeros.h"
#include "core/Servicos.h"
#include "core/Texto1252.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace vestrel {

namespace {

const QString Aviso_Truncado = QStringLiteral("Campo muito grande, campo será truncado.");

// Optional sign, digits, optional decimal part after a comma or a point; nothing else.
bool Converte_Decimal(const QString& t, double& valor) {
    int i = 0;
    if (!t.isEmpty() && (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+'))) {
        ++i;
    }
    int digitos = 0;
    auto digito = [&t](int k) { return t[k].unicode() >= '0' && t[k].unicode() <= '9'; };
    for (; i < t.size() && digito(i); ++i) {
        ++digitos;
    }
    if (i < t.size() && (t[i] == QLatin1Char(',') || t[i] == QLatin1Char('.'))) {
        for (++i; i < t.size() && digito(i); ++i) {
            ++digitos;
        }
    }
    if (i != t.size() || digitos == 0) {
        return false;
    }
    QString c = t;
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    if (c.endsWith(QLatin1Char('.'))) {
        c.chop(1);
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(c, &ok);
    if (!ok || !std::isfinite(v)) {
        return false;
    }
    valor = v;
    return true;
}

// The real written with `casas` decimals in exactly `largura` characters (sign inside the
// width, integer digits zero-filled; a lone 0 before the comma may go to make room), or
// nothing when it does not fit.
QString Real_Com_Casas(double valor, int casas, int largura) {
    const QString abs = QString::number(std::fabs(valor), 'f', casas);
    const int p = abs.indexOf(QLatin1Char('.'));
    QString inteiro = abs.left(p);
    const QString fracao = abs.mid(p + 1);
    bool zero = true;
    for (QChar c : abs) {
        zero = zero && (c == QLatin1Char('0') || c == QLatin1Char('.'));
    }
    const QString sinal = valor < 0 && !zero ? QStringLiteral("-") : QString();
    const int espaco = largura - static_cast<int>(sinal.size()) - 1 - casas;
    if (inteiro == QLatin1String("0") && espaco == 0) {
        inteiro.clear();
    }
    if (espaco < 0 || inteiro.size() > espaco) {
        return {};
    }
    return sinal + inteiro.rightJustified(espaco, QLatin1Char('0')) + QLatin1Char(',') + fracao;
}

// The text reads back, into the single-precision fields the files are read into, as the value.
bool Le_De_Volta(const QString& texto, double valor) {
    double lido = 0;
    return Converte_Decimal(texto, lido) && static_cast<float>(lido) == static_cast<float>(valor);
}

}  // namespace

QString Texto_Fixo(const QString& texto, int largura) {
    if (texto.size() > largura) {
        MsgBox(Aviso_Truncado + QLatin1Char('\n') + texto.left(20) + QStringLiteral("..."));
        return texto.left(largura);
    }
    return texto + QString(largura - texto.size(), QLatin1Char(' '));
}

QString Numero_Fixo(double valor, const QString& mascara) {
    const int ponto = mascara.indexOf(QLatin1Char('.'));
    const int inteiros = ponto < 0 ? mascara.size() : ponto;
    const int casas = ponto < 0 ? 0 : mascara.size() - ponto - 1;

    QString texto;
    if (!std::isfinite(valor)) {
        valor = 0;
    }
    if (casas > 0) {
        // Two decimals when they hold the value; a value the reader took with more (a file's
        // ",00075") keeps them, as long as the width does: it reads back as it was.
        for (int c = casas; c < mascara.size(); ++c) {
            const QString exato = Real_Com_Casas(valor, c, static_cast<int>(mascara.size()));
            if (!exato.isEmpty() && Le_De_Volta(exato, valor)) {
                return exato;
            }
        }
    }
    if (casas == 0) {
        const long long inteiro = Arredonda(valor);
        texto = QString::number(inteiro < 0 ? -inteiro : inteiro).rightJustified(inteiros, QLatin1Char('0'));
        if (inteiro < 0) {
            texto.prepend(QLatin1Char('-'));
        }
    } else {
        QString abs = QString::number(std::fabs(valor), 'f', casas);
        const int p = abs.indexOf(QLatin1Char('.'));
        texto = abs.left(p).rightJustified(inteiros, QLatin1Char('0')) + QLatin1Char(',') + abs.mid(p + 1);
        bool zero = true;
        for (QChar c : abs) {
            zero = zero && (c == QLatin1Char('0') || c == QLatin1Char('.'));
        }
        if (valor < 0 && !zero) {
            texto.prepend(QLatin1Char('-'));
        }
    }

    if (texto.size() > mascara.size() && texto.startsWith(QLatin1Char('-'))) {
        // A negative value one digit too long: drop the digit after the sign.
        QString curto = QLatin1Char('-') + texto.mid(2);
        double lido = 0;
        if (!Converte_Decimal(curto, lido) ||
            std::fabs(lido - valor) > 1e-6 * std::max(1.0, std::fabs(valor))) {
            MsgBox(QStringLiteral("Erro no campo"));
        }
        // Still too long only for a real below -999.99: keep the field's width.
        return curto.left(mascara.size());
    }
    if (texto.size() > mascara.size()) {
        MsgBox(Aviso_Truncado + QLatin1Char('\n') + texto.left(5) + QStringLiteral("..."));
        return texto.left(mascara.size());
    }
    if (casas > 0) {
        // More decimals than the width holds: rounded, and said as for a cut value.
        QString completo = QString::number(valor, 'g', 9);
        completo.replace(QLatin1Char('.'), QLatin1Char(','));
        MsgBox(Aviso_Truncado + QLatin1Char('\n') + completo.left(5) + QStringLiteral("..."));
    }
    return texto;
}

bool Grava_Bytes(QByteArray& destino, const QString& texto) {
    bool ok = false;
    const QByteArray bytes = ParaWin1252(texto, &ok);
    if (!ok) {
        return false;
    }
    destino += bytes;
    return true;
}

bool Leitor_Fixo::Le_Bytes(qsizetype n, QByteArray& saida) {
    if (n < 0 || n > Restante()) {
        return false;
    }
    saida = dados_.mid(pos_, n);
    pos_ += n;
    return true;
}

bool Leitor_Fixo::Pula(qsizetype n) {
    if (n < 0 || n > Restante()) {
        return false;
    }
    pos_ += n;
    return true;
}

bool Converte_Numero_Simples(const QString& texto, double& valor) {
    QString t;
    for (QChar c : texto) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t')) {
            t += c;
        }
    }
    if (t.isEmpty()) {
        valor = 0;
        return true;
    }
    return Converte_Decimal(t, valor);
}

bool Converte_Real(const QString& texto, double& valor) {
    return Converte_Decimal(texto.trimmed(), valor);
}

namespace {

// Widths 5 and 10 hold plain numbers; any other width a real.
bool Le_Numero(Leitor_Fixo& leitor, int largura, double& valor) {
    QByteArray bytes;
    if (!leitor.Le_Bytes(std::abs(largura), bytes)) {
        return false;
    }
    const QString texto = DeWin1252(bytes);
    const bool simples = largura == 5 || largura == 10;
    return simples ? Converte_Numero_Simples(texto, valor) : Converte_Real(texto, valor);
}

template <typename Inteiro>
bool Le_Inteiro(Leitor_Fixo& leitor, Inteiro& alvo, int largura) {
    double v = 0;
    if (!Le_Numero(leitor, largura, v)) {
        return false;
    }
    // A whole number that fits the target; anything else is refused.
    if (v != std::floor(v) || v < std::numeric_limits<Inteiro>::min() ||
        v > std::numeric_limits<Inteiro>::max()) {
        return false;
    }
    alvo = static_cast<Inteiro>(v);
    return true;
}

}  // namespace

bool Le_Campo_Fixo(Leitor_Fixo& leitor, QString& alvo, int largura) {
    QByteArray bytes;
    if (!leitor.Le_Bytes(std::abs(largura), bytes)) {
        return false;
    }
    // Only blanks are removed, so every other byte of the field comes back as it was.
    QString texto = DeWin1252(bytes);
    qsizetype fim = texto.size();
    while (fim > 0 && texto[fim - 1] == QLatin1Char(' ')) {
        --fim;
    }
    qsizetype inicio = 0;
    while (inicio < fim && texto[inicio] == QLatin1Char(' ')) {
        ++inicio;
    }
    alvo = texto.mid(inicio, fim - inicio);
    return true;
}

bool Le_Campo_Fixo(Leitor_Fixo& leitor, int16_t& alvo, int largura) {
    return Le_Inteiro(leitor, alvo, largura);
}

bool Le_Campo_Fixo(Leitor_Fixo& leitor, int32_t& alvo, int largura) {
    return Le_Inteiro(leitor, alvo, largura);
}

bool Le_Campo_Fixo(Leitor_Fixo& leitor, float& alvo, int largura) {
    double v = 0;
    if (!Le_Numero(leitor, largura, v)) {
        return false;
    }
    if (std::fabs(v) > std::numeric_limits<float>::max()) {
        return false;
    }
    alvo = static_cast<float>(v);
    return true;
}

}  // namespace vestrel
