#pragma once
// The pages the main window writes into the program's private temporary folder and has the
// desktop open: the list of every card file or paper model under the data folder
// ("modelos_de_papel_existentes.htm"), the field list ("Campos.txt") and the shortcut page
// ("Teclas_de_Atalhos.htm"). All are Windows-1252 text with CR LF line ends; a character the
// code page cannot hold goes into the HTML pages as a character reference.

#include <QString>
#include <QStringList>

namespace vestrel {

class Selecao;

// Every file under `pasta` whose name ends in "." followed by `extensao`: the files of a
// folder first, then those of each sub-folder, depth first. Symbolic links and hidden
// folders are not followed, so a link loop cannot hang the search.
QStringList Procura_Arquivos(const QString& pasta, const QString& extensao);

enum class Tipo_Lista { Cartoes, Modelos };

// The lines of the list page of `arquivos` (card files or paper models).
QStringList Linhas_Lista_Arquivos(Tipo_Lista tipo, const QStringList& arquivos);
// The lines of the field list: for each column of `selecao`, the catalogue entry at the same
// position ("label  |  key  |  column").
QStringList Linhas_Campos(const Selecao& selecao);
// The lines of the shortcut page.
QStringList Linhas_Atalhos();

// Writes `linhas` to `nome` in the private temporary folder and has the desktop open it.
// False, with a message, when the file cannot be written.
bool Abre_Pagina(const QString& nome, const QStringList& linhas);

// The commands: the card-file or paper-model list of the data folder, the field list of the
// current selection (nothing while none is open) and the shortcut page.
void Lista_Arquivos(Tipo_Lista tipo);
void Lista_Campos();
void Pagina_Atalhos(const QString& tela);

}  // namespace vestrel
