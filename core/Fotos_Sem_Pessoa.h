#pragma once
// Photo files and the numbers people hold. A photo is found by its person's number alone
// (Arquivo_Foto, core/Pessoa.h), so a photo file whose number no person holds, left by a delete
// or an import that a crash cut short, would become the photo of the next person given that
// number. Such files are removed before a number is given, inside the write transaction that
// gives it: no other program can give a number meanwhile, and every number above the largest
// one stored is held by no person.
//
// An import copies its photos into a work folder inside the photo folder (Fotos_Importadas) and
// moves them to their names only once its people are committed. What a killed import left there
// is finished (its people were committed) or removed (they were not) after the register is
// opened while no other program has it open (core/Conclusao_Fotos.h), or when an import begins; a
// save of a new person removes only what stands at the number it gives, so it never waits on
// another run's leftovers.
//
//   Reserva_Importacao_Interrompida(caminho, pastaFotos);   // before the open (Conclusao_Fotos.h)
//   // in the transaction that gives one number (a save):
//   Prepara_Numero_Novo(Pasta_Fotos, numero);
//   // in the transaction that gives numbers from `primeiro` up (an import):
//   Prepara_Numeros_Novos(banco, Pasta_Fotos, primeiro);

#include "core/Declara_Banco.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace vestrel {

// The imports' work folder: <pastaFotos>/.importacao.
QString Pasta_Fotos_Importando(const QString& pastaFotos);

// The work folders of killed imports set aside to be finished (core/Conclusao_Fotos.h):
// <pastaFotos>/.importacao-concluir-<unique>, in name order.
QStringList Pastas_Fotos_Concluir(const QString& pastaFotos);

// For the write transaction that gives new person numbers from `primeiro` (the largest number
// stored plus one) up: first what killed imports left in the work folder is finished or removed
// (Conclui_Fotos_Importadas), then every file named by the photo rule for a number from
// `primeiro` up is removed (also the copies an earlier version kept as
// "<photo>.anterior-a-importacao"), from the folders set aside to be finished first and from the
// photo folder last. Other files are left alone. Nothing when `pastaFotos` is empty. Returns the
// number of files removed.
int Prepara_Numeros_Novos(const db::Conexao& banco, const QString& pastaFotos, qint64 primeiro);

// For the write transaction that gives the one new number `numero` (a save of a new person): the
// files named by the photo rule for that number (also "<photo>.anterior-a-importacao") are
// removed from the folders set aside to be finished, the imports' work folder and, last, the photo
// folder; no other file is touched.
// Nothing when `pastaFotos` is empty. Returns the number of files removed.
int Prepara_Numero_Novo(const QString& pastaFotos, qint64 numero);

// The photos an import left in the work folder: a photo whose person exists was committed with
// her and gets its name (unless she has a photo there already, which is newer); with
// `removerSemPessoa` a photo of a number no person holds is removed. Only a caller that holds the
// write lock may remove: a running import's photos are numbers no person holds until it commits.
// Returns the number of photos given their names.
int Conclui_Fotos_Importadas(const db::Conexao& banco, const QString& pastaFotos, bool removerSemPessoa);

// The same for the files `nomes` of the folder `pasta` (the work folder or one set aside), with
// the people's numbers read in one statement: returns how many took their names in `pastaFotos`.
int Conclui_Fotos_Da_Pasta(const db::Conexao& banco, const QString& pastaFotos, const QString& pasta,
                           const QStringList& nomes, bool removerSemPessoa);

// At the open of a register: the photos a killed import left whose people were committed get
// their names. Without the write lock nothing else is touched, and a failure leaves them for the
// next open that has the register alone, or the next import; the open goes on.
void Conclui_Fotos_Abertura(const db::Conexao& banco, const QString& pastaFotos);

// The photos of one running import, copied into the work folder under their final names and
// moved into the photo folder by Conclui once the import's people are committed. Whatever has
// not been moved when the object goes is removed (an import undone).
class Fotos_Importadas {
public:
    explicit Fotos_Importadas(QString pastaFotos);
    ~Fotos_Importadas();
    Fotos_Importadas(const Fotos_Importadas&) = delete;
    Fotos_Importadas& operator=(const Fotos_Importadas&) = delete;

    // Copies the file (byte for byte) as photo `foto` of person `numero`; false with the reason.
    bool Copia(const QString& origem, qint64 numero, int foto, QString* erro);
    // After the commit: every photo takes its name, replacing a file there. Returns one line for
    // each photo that could not be moved (it stays in the work folder for the next open).
    QStringList Conclui();
    // The import was undone: its copies are removed.
    void Desfaz();

private:
    QString pasta_;
    QString trabalho_;
    QList<std::pair<QString, QString>> copiadas_;  // (copy in the work folder, final path)
};

}  // namespace vestrel
