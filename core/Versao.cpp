/*
 * Builds the version texts and the maker's page addresses from the Versao_* constants, and keeps
 * in setting qtd_checagem a count of version checks; Url_Checagem_Versao sends such a count as
 * chk.
 */
#include "core/Versao.h"

#include "core/Configuracao.h"
#include "core/Informacao.h"

namespace vestrel {

QString Versao_Exibida() {
    return QStringLiteral("%1.%2").arg(Versao_Maior).arg(Versao_Menor);
}

QString Versao_Interna() {
    return QStringLiteral("Internal: V%1.%2.%3").arg(Versao_Maior).arg(Versao_Menor).arg(Versao_Revisao);
}

QUrl Url_Checagem_Versao(int checagem) {
    // The query is written as the page expects it, in this order.
    QUrl url(Endereco_Fabricante() + QStringLiteral("orvane/versao.php"));
    url.setQuery(QStringLiteral("pgm=VESTRA&lng=PORT-BR&ma=%1&mi=%2&re=%3&chk=%4")
                     .arg(Versao_Maior)
                     .arg(Versao_Menor)
                     .arg(Versao_Revisao)
                     .arg(checagem));
    return url;
}

QUrl Url_Pagina_Produto() {
    return Url_Pagina_Fabricante(QStringLiteral("VESTREL"));
}

QUrl Url_Pagina_Download() {
    return Url_Pagina_Fabricante(QStringLiteral("DOWNLOAD"));
}

int Conta_Checagem_Versao() {
    bool ok = false;
    long long n =
        Config_Ler(QStringLiteral("config"), QStringLiteral("qtd_checagem")).trimmed().toLongLong(&ok);
    // An unreadable value, a negative one or one at the int limit restarts from 0, so n + 1 always
    // fits an int: stored "41" gives 42, "abc" gives 1, "2147483647" gives 1.
    if (!ok || n < 0 || n >= 2147483647)
        n = 0;
    const int novo = static_cast<int>(n + 1);
    Config_Gravar(QStringLiteral("config"), QStringLiteral("qtd_checagem"), QString::number(novo));
    return novo;
}

}  // namespace vestrel
