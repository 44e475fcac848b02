#pragma once
// Text comparison of the old engine, registered on every connection (internal to the layer).

#ifndef VESTREL_CAMADA_BANCO
#error \
    "the database layer is for core and the import/export rules: a window reaches the register through core's rules (core/Selecao.h, core/Banco.h)"
#endif

#include <QString>
#include <cstddef>

struct sqlite3;

namespace vestrel::db::detalhe {

// Compares two UTF-8 texts: letters without regard to case or accent first, then (only to order
// texts that differ just in accents) with accents, still without regard to case.
int ComparaUtf8(const char* a, size_t na, const char* b, size_t nb);
// Matches a text against a pattern with the old wildcards (* ? # [..] [!..]), case-insensitive.
bool CasaPadraoUtf8(const char* texto, size_t nt, const char* padrao, size_t np);
// Registers the TEXTO collation and the LIKE function on a connection.
void RegistrarComparacao(sqlite3* db);

}  // namespace vestrel::db::detalhe
