#pragma once
// Set-up shared by the benchmark programs that drive the windows: a throw-away home, the
// offscreen platform and services that show nothing and never wait.

#include "core/Servicos.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

namespace vestrel::bench {

// How much data a benchmark works on: `n`, or a hundredth of it (at least 1) when
// VESTREL_BENCH_SMOKE is set, as in the test script's single quick pass that only shows every
// benchmark still runs. Figures for bench/README.md come from full runs.
inline int Tamanho(int n) {
    return qEnvironmentVariableIsSet("VESTREL_BENCH_SMOKE") ? std::max(1, n / 100) : n;
}

// Points HOME and the XDG folders at a throw-away folder and chooses the offscreen platform
// unless another is asked for. Made before the QApplication; lives for the whole run.
class Casa_Temporaria {
public:
    Casa_Temporaria() {
        qputenv("HOME", casa_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (casa_.path() + QStringLiteral("/config")).toUtf8());
        qputenv("XDG_DATA_HOME", (casa_.path() + QStringLiteral("/data")).toUtf8());
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }

private:
    QTemporaryDir casa_;
};

// Headless services that write nothing and never sleep; every question answers `resposta`.
// With `impressora` set, a printer is present and the printer dialog is confirmed.
class Servicos_Mudos final : public ServicosSemJanela {
public:
    explicit Servicos_Mudos(Resposta resposta) {
        resposta_pergunta = resposta;
        mostra_mensagens = false;
        dorme = false;
    }

    bool impressora = false;

    bool DialogoImpressora(QPrinter&) override { return impressora; }
    bool ImpressoraPresente() override { return impressora; }
};

// The process's peak resident memory in KiB (VmHWM of /proc/self/status); 0 where unreadable.
inline long Pico_Memoria_KiB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& linha : f.readAll().split('\n'))
        if (linha.startsWith("VmHWM:"))
            return linha.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

}  // namespace vestrel::bench
