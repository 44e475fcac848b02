#pragma once
// Damaged registers for the repair tests: a large register built once per test program, a map
// of the file pages that hold a table's rows, and the damage itself (bytes of an encrypted page
// overwritten, so the engine refuses every read of that page).

#include <QString>
#include <vector>

namespace vestrel::teste {

// One page of a table's rows in the file: its number (from 1) and the rowids it holds.
struct Pagina_Tabela {
    int numero = 0;
    std::vector<qint64> rowids;
};

// The pages that hold the rows of `tabela`, in rowid order (leaf pages only). Found by reading
// the table through a connection whose page reads are recorded.
std::vector<Pagina_Tabela> Paginas_Tabela(const QString& arquivo, const QString& senha,
                                          const QString& tabela);

// The page where `tabela`'s (or an index's) tree starts.
int Pagina_Raiz(const QString& arquivo, const QString& senha, const QString& nome);

// Overwrites bytes in the middle of page `pagina` (from 1) of an encrypted database file.
void Danifica_Pagina(const QString& arquivo, int pagina);

// A register of `pessoas` people numbered 1.. (rowid = number), each in group 1 (ALUNOS), made
// once per test program and password and copied to `destino` on every call.
void Copia_Registro_Grande(const QString& destino, const QString& senha, int pessoas = 10000);

}  // namespace vestrel::teste
