#pragma once
// The program's version and the maker's version-check page, whose visits are counted in the
// setting qtd_checagem.

#include <QString>
#include <QUrl>

namespace vestrel {

inline constexpr int Versao_Maior = 5;
inline constexpr int Versao_Menor = 0;
inline constexpr int Versao_Revisao = 5;

// "5.0": the version shown to the user.
QString Versao_Exibida();
// "Internal: V5.0.5".
QString Versao_Interna();

// The maker's version-check page for the given check count: its query reads
// pgm=VESTRA&lng=PORT-BR&ma=5&mi=0&re=5&chk=<n>.
QUrl Url_Checagem_Versao(int checagem);
// The product page and the download page of the maker's site.
QUrl Url_Pagina_Produto();
QUrl Url_Pagina_Download();

// Adds one to the setting qtd_checagem (a missing or non-numeric value counts as 0), stores it
// and returns the new count.
int Conta_Checagem_Versao();

}  // namespace vestrel
