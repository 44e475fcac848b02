#pragma once
// Program-wide values shared by the windows of both programs.
// (The open database Db_Atual and the current selection Rs_Clientes, a core/Selecao.h value, are
// in core/Banco.h.)

#include <QString>

namespace vestrel {

// Folders, each ending with "/".
inline QString Pasta_Programa;
inline QString Pasta_Temp;
inline QString Pasta_Dados;
// Photo folder of the open database (no trailing "/").
inline QString Pasta_Fotos;

// Database state. Pasta_Fotos, Banco_Aberto and Caminho_Banco are the open register's and are
// written by Usa_Cadastro (core/Cadastro.h) only.
inline bool Banco_Aberto = false;
inline QString Caminho_Banco;
inline QString banco_padrao;
inline bool Recarregar_Nomes = false;

// Card print run: outcome (0 done, 1 error, 2 printer dialog cancelled, 3 preview refused,
// 4 cancelled by the user, 5 no printer) and the cancel flag set by the progress windows.
inline int Status_Impressao = 0;
inline bool Cancela_Impressao = false;

}  // namespace vestrel
