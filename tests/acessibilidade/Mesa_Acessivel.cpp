/*
 * Keeps one accessibility desktop per process: Mesa() builds it on first call and registers Desfaz
 * to tear it down when Qt's application object ends. Inicia_Entrada_Falada checks, in order, for
 * missing programs, the desktop's error, the program's "pronta" line and its appearance on the
 * bus.
 */
#include "Mesa_Acessivel.h"

#include <QCoreApplication>

namespace vestrel::teste {

namespace {

Mesa_Acessivel* mesa = nullptr;

// While Qt still runs (its processes end through it): the reader leaves the bus first, then the
// programs end.
void Desfaz() {
    if (!mesa)
        return;
    delete mesa->leitor;
    delete mesa;
    mesa = nullptr;
}

}  // namespace

Mesa_Acessivel& Mesa() {
    if (!mesa) {
        mesa = new Mesa_Acessivel;
        // Registered before Inicia, so the processes of a session that failed half-way are still
        // ended.
        qAddPostRoutine(Desfaz);
        mesa->erro = mesa->sessao.Inicia();
        // On failure the reader stays null and `erro` stays set, so every later call returns that
        // same error without retrying.
        if (mesa->erro.isEmpty())
            mesa->leitor = new Leitor_Atspi;
    }
    return *mesa;
}

Inicio_Falado Inicia_Entrada_Falada(const QStringList& argumentos) {
    if (const QStringList faltam = Sessao_Acessivel::Programas_Faltando(); !faltam.isEmpty())
        return {QStringLiteral("this machine lacks %1 (scripts/deps.sh installs them)")
                    .arg(faltam.join(QLatin1String(", "))),
                {}};
    Mesa_Acessivel& m = Mesa();
    if (!m.erro.isEmpty())
        return {{}, m.erro};
    QString erro;
    const QString primeira =
        m.sessao.Inicia_Programa(QStringLiteral(VESTREL_ENTRADA_FALADA), erro, argumentos);
    if (primeira != QLatin1String("pronta"))
        return {
            {},
            QStringLiteral("the window program said \"%1\" instead of \"pronta\": %2").arg(primeira, erro)};
    if (!m.leitor->Procura_Aplicacao(QStringLiteral("entrada_falada"), m.sessao.Pid_Programa()))
        return {{}, QStringLiteral("the program never showed on the accessibility bus")};
    // Both fields empty tells the caller the program is up.
    return {};
}

}  // namespace vestrel::teste
