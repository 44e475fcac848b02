#pragma once
// The shared text, date, field and text-file procedures, in one include.

#include "core/ProcedimentosArquivo.h"
#include "core/ProcedimentosData.h"
#include "core/ProcedimentosTexto.h"
