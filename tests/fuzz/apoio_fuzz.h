#pragma once
// What every fuzz target sets up once: the Qt core application and platform services that show
// nothing and do not sleep (they count the messages; questions answer their default), and a
// scratch folder for the readers that take a file.

#include "core/Servicos.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace vestrel::fuzz {

// The services in use, set by Prepara_Fuzz.
inline ServicosSemJanela* silencio = nullptr;

inline void Prepara_Fuzz(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    silencio = new ServicosSemJanela;
    silencio->mostra_mensagens = false;
    silencio->dorme = false;
    DefinirServicos(silencio);
}

// A file `nome` in a scratch folder made at first use.
inline QString Arquivo_Temporario(const QString& nome) {
    static QTemporaryDir* pasta = new QTemporaryDir;
    return pasta->filePath(nome);
}

}  // namespace vestrel::fuzz
