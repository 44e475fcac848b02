/*
 * Turns the typed card-size answer into width and height, changing neither side unless every side
 * given as a number is in range. It also formats millimetres for the card panel and derives a
 * front file's path from a back file's path.
 */
#include "designer/model/Tamanho_Cartao.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace vestrel {

namespace {

std::optional<double> Numero_Lado(const QString& texto) {
    // The pattern accepts "85", "85,6", "85." and ",5". The comma then becomes a point so that the
    // C locale parses the text whatever the system locale is.
    static const QRegularExpression numero(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    QString t = texto.trimmed();
    if (!numero.match(t).hasMatch())
        return std::nullopt;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

bool Lado_Valido(double v) {
    // Two decimals are what the file keeps: 999,994 still writes as 999,99.
    return v > 0 && std::round(v * 100.0) <= Maior_Lado_Cartao * 100.0;
}

}  // namespace

QString Pergunta_Tamanho_Cartao() {
    return QStringLiteral("Informe a LARGURA e ALTURA do cartão\r(separados por x (letra X), em milimetros)");
}

QString Mensagem_Tamanho_Recusado() {
    return QStringLiteral(
        "A largura e a altura do cartão devem ser maiores que 0 e no máximo 999,99 "
        "milímetros.\rO tamanho do cartão não foi alterado.");
}

Resultado_Tamanho Aplica_Tamanho_Cartao(const QString& resposta, float& largura, float& altura) {
    const QString r = resposta.toLower();
    // Only the first x splits the answer: in "85x54x3" the right side "54x3" is not a number, so
    // the height keeps its value.
    const qsizetype p = r.indexOf(QLatin1Char('x'));
    if (r.isEmpty() || p < 0)
        return Resultado_Tamanho::Sem_Mudanca;
    const std::optional<double> l = Numero_Lado(r.left(p));
    const std::optional<double> a = Numero_Lado(r.mid(p + 1));
    // Both sides are checked before either is assigned, so "0x54" is refused without touching the
    // height. A side that is not a number, like the empty left of "x54", is simply kept.
    if ((l && !Lado_Valido(*l)) || (a && !Lado_Valido(*a)))
        return Resultado_Tamanho::Recusado;
    if (l)
        largura = static_cast<float>(*l);
    if (a)
        altura = static_cast<float>(*a);
    return Resultado_Tamanho::Aceito;
}

QString Texto_Milimetros(double mm) {
    // The value is rounded to hundredths before the shortest formatting, so 85.604 shows as "85,6"
    // in a comma locale.
    const double v = std::round(mm * 100.0) / 100.0;
    QLocale local;
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    return local.toString(v, 'g', QLocale::FloatingPointShortest);
}

}  // namespace vestrel

namespace vestrel {

QString Arquivo_Frente_De(const QString& arquivoVerso) {
    // The first match is used: "c:/a_Verso.vcb" gives "c:/a.vcb".
    const qsizetype p = arquivoVerso.indexOf(QStringLiteral("_Verso.vcb"));
    if (p < 0)
        return {};
    return arquivoVerso.left(p) + QStringLiteral(".vcb");
}

}  // namespace vestrel
