#pragma once
// What each fuzz target demands of any input, one procedure a target. The libFuzzer targets call
// them on every input they make up; the corpus test (test_fuzz) calls them on every committed seed,
// so an input that once broke a reader or writer is checked by every ordinary test run too.
// Each returns, in a sentence, what the input broke; empty when it held.

#include <QByteArray>
#include <QString>

namespace vestrel::fuzz {

// The card file reader, loading and appending as a back, and the paper-model reader fed the first
// bytes: a card that reads must write, and what it writes must read back and write the same bytes
// again (unless the first write had to cut a value, with a warning).
QString Confere_Cartao(const QByteArray& bytes);

// The paper-model reader: a model that reads must write, what it writes must read, and, unless the
// write had to cut a value too large for its field (with a warning), read back to the same bytes.
QString Confere_Modelo(const QByteArray& bytes);

// The reading of separated text files (decoding, lines, columns and the conversion of every column
// for every field kind, as the import and the preview do them). The first byte chooses the
// separator: none, ";", "|" or a two-character one.
QString Confere_Dados(const QByteArray& bytes);

}  // namespace vestrel::fuzz
