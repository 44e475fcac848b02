// The designer's field list keeps its own order (card files store positions in it), but every
// database field it names is a column of the person table.

#include "core/Colunas_Clientes.h"
#include "designer/model/Objeto_Cartao.h"
#include "designer/render/Campos_Cartao.h"

#include <gtest/gtest.h>

using namespace vestrel;

TEST(ListaCampos, NomeiaSoColunasDaTabelaDePessoas) {
    const QStringList titulos{"Sócio", "Setor"};
    const QStringList lista = Lista_Campos(titulos);
    ASSERT_EQ(lista.size(), 40);
    for (int i = 1; i < Primeiro_Campo_Livre; ++i)
        EXPECT_NE(Coluna_Clientes(lista[i]), nullptr) << i << " " << lista[i].toStdString();
    // The free fields carry their labels and reach campo1..campo12 through the catalogue.
    EXPECT_EQ(lista[Primeiro_Campo_Livre], QStringLiteral("Sócio"));
    for (int i = Primeiro_Campo_Livre; i <= Ultimo_Campo_Livre; ++i)
        EXPECT_EQ(NomeCampo(i, lista, Catalogo_Campos::Padrao()),
                  Coluna_Campo_Livre(i - Primeiro_Campo_Livre + 1));
}
