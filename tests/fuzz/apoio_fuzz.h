#pragma once
// What every fuzz target sets up once (the Qt core application) and how it reports an input that
// broke its property: the sentence on stderr, then an abort, which libFuzzer keeps as a crash.

#include "Propriedades_Fuzz.h"

#include <QCoreApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace vestrel::fuzz {

inline void Prepara_Fuzz(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
}

// Runs a target's property on one input; aborts when it does not hold.
inline int Roda_Propriedade(QString (*confere)(const QByteArray&), const uint8_t* dados, size_t tamanho) {
    const QByteArray bytes(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho));
    const QString falha = confere(bytes);
    if (!falha.isEmpty()) {
        fprintf(stderr, "property broken: %s\n", qPrintable(falha));
        abort();
    }
    return 0;
}

}  // namespace vestrel::fuzz
