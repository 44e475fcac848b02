#pragma once
// The maker's information picture shown at start-up: the scrambler that hides the picture's
// tag and the shown-today marker, the picture check, the marker and the maker's addresses.

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace vestrel {

// Files of the data folder.
inline const QString Arquivo_Info_Foto = QStringLiteral("vestrel_info.jpg");
inline const QString Arquivo_Info_Marca = QStringLiteral("vestrel_info.dat");

// An answer must have a highest byte index above this to become the picture.
inline constexpr int Info_Maior_Indice_Minimo = 28000;
// Time limit of the picture download.
inline constexpr int Info_Limite_Download_Ms = 10000;

// Moves a one-byte character code by the shift, wrapping around inside 0..255.
int Soma_Codigo(int codigo, int deslocamento);

// Mode "C" hides the text inside `tamanho` random characters; mode "D" restores a hidden text
// (the length is then not used). Any other mode, or a text that does not fit or cannot be
// restored, gives an empty text.
QString Segr(const QString& texto, const QString& modo, int tamanho);

// Fixed sizes of the hidden records.
inline constexpr int Info_Tamanho_Marca = 60;     // characters of the marker line
inline constexpr int Info_Tamanho_Etiqueta = 64;  // bytes of the tag at the end of the picture

// True when the bytes end with a readable tag that has not expired (by Svc().Agora()) and whose
// check sum matches the bytes before it. Any failure gives False, without a message.
bool Imagem_Valida_Dados(const QByteArray& dados);
// The same for the picture file in the data folder; False when it does not exist.
bool Imagem_Valida();

// True when the marker in the data folder says the picture was shown today; otherwise writes
// today's marker and returns False.
bool Visualizou_hoje();

// Builds the plain text of a tag (for the maker's publishing side and the tests): expiry date
// and check sum, ready to be hidden with Segr mode "C" at Info_Tamanho_Etiqueta.
QString Texto_Etiqueta(int dia, int mes, int ano2, qint64 soma);

// The maker's web addresses. The server is the setting "endereco_fabricante" of section
// "config"; its default is a placeholder.
QString Endereco_Fabricante();
QUrl Url_Info_Foto();
// A page of the maker's site chosen by the query key "haba" ("ADVERT", "HELP", ...).
QUrl Url_Pagina_Fabricante(const QString& haba);

}  // namespace vestrel
