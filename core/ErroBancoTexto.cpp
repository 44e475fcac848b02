#include "core/ErroBancoTexto.h"

namespace vestrel {

QString Texto_Erro_Banco(const db::ErroBanco& erro) {
    switch (erro.Codigo() & 0xff) {
        case 0:
            return erro.Descricao();  // a text of our own database layer, already Portuguese
        case 26:                      // not a database, or a wrong key
            return QStringLiteral(
                "a senha do banco de dados não confere ou o arquivo não é um banco de dados deste programa");
        case 8:  // read-only
            return QStringLiteral("o arquivo do banco de dados não pode ser alterado (somente leitura)");
        case 13:  // full
            return QStringLiteral("o disco está cheio");
        case 11:  // corrupt
            return QStringLiteral(
                "o arquivo do banco de dados está danificado; use \"Reparar banco de dados\" no menu Arquivo");
        case 5:  // busy
        case 6:  // locked
            return QStringLiteral("o banco de dados está em uso por outro programa; tente novamente em instantes");
        case 10:  // I/O error
            return QStringLiteral("erro de leitura ou gravação no disco");
        case 14:  // cannot open
            return QStringLiteral("não foi possível abrir o arquivo do banco de dados");
        default:
            return QStringLiteral("erro no banco de dados - detalhe: ") + erro.Descricao();
    }
}

QString Texto_Erro(const std::exception& erro) {
    if (auto* b = dynamic_cast<const db::ErroBanco*>(&erro))
        return Texto_Erro_Banco(*b);
    return QString::fromUtf8(erro.what());
}

QString Mensagem_Erro_Banco(const QString& contexto, const std::exception& erro) {
    return contexto + QStringLiteral(" - ") + Texto_Erro(erro);
}

}  // namespace vestrel
