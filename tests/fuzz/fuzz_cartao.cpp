// Feeds arbitrary bytes to the card file reader (loading and appending as a back), its writer, and
// the paper-model reader; the property is Confere_Cartao.

#include "apoio_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    vestrel::fuzz::Prepara_Fuzz(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    return vestrel::fuzz::Roda_Propriedade(vestrel::fuzz::Confere_Cartao, dados, tamanho);
}
