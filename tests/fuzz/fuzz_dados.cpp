// Feeds arbitrary bytes to the reading of separated text files; the property is Confere_Dados.

#include "apoio_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    vestrel::fuzz::Prepara_Fuzz(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    return vestrel::fuzz::Roda_Propriedade(vestrel::fuzz::Confere_Dados, dados, tamanho);
}
