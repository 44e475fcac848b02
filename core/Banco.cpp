#include "core/Banco.h"

#include "core/Globais.h"

namespace vestrel {

namespace {
CarregadorParametros* carregador_ = nullptr;
}

void DefinirCarregadorParametros(CarregadorParametros* carregador) {
    carregador_ = carregador;
}
QString Caminho_Banco_Inicial(const QStringList&) {
    return {};
}
QString Caminho_Banco_Inicial() {
    return {};
}
bool Abre_Banco(const QString&) {
    return false;
}
void Fecha_Banco() {
    Rs_Clientes.Fechar();
    Db_Atual.Fechar();
    Banco_Aberto = false;
}
void Atualiza_Banco() {}
bool Existe_Campo(const QString& tabela, const QString& campo, const db::Conexao& banco) {
    for (const auto& c : banco.Campos(tabela))
        if (c.nome == campo)
            return true;
    return false;
}
void Repara_Banco() {}
void Cria_Banco(const QString&) {}
void Cria_Banco_Arquivo(const QString&) {}
int16_t Incrementa(int16_t& contador) {
    if (contador == INT16_MAX)
        throw ErroEstouro();
    return contador++;
}

}  // namespace vestrel
