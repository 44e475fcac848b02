#pragma once
// Services that hand every call to the scripted services of a test, for a test that lets one
// or two of them really happen (a class of its own overrides those). Installed while it lives;
// the scripted services are put back at the end.

#include "support/FakeServicos.h"

namespace vestrel::teste {

class ServicosRepassados : public Servicos {
public:
    explicit ServicosRepassados(FakeServicos& f) : f_(f) { DefinirServicos(this); }
    ~ServicosRepassados() override { DefinirServicos(&f_); }
    ServicosRepassados(const ServicosRepassados&) = delete;
    ServicosRepassados& operator=(const ServicosRepassados&) = delete;

    Resposta Mensagem(const QString& t, Botoes b, Icone i, const QString& ti) override {
        return f_.Mensagem(t, b, i, ti);
    }
    QString PedirTexto(const QString& p, const QString& t, const QString& i) override {
        return f_.PedirTexto(p, t, i);
    }
    QString AbrirArquivo(const QString& a, const QString& b, const QString& c) override {
        return f_.AbrirArquivo(a, b, c);
    }
    QString SalvarArquivo(const QString& a, const QString& b, const QString& c) override {
        return f_.SalvarArquivo(a, b, c);
    }
    QString EscolherPasta(const QString& a, const QString& b) override { return f_.EscolherPasta(a, b); }
    std::optional<uint32_t> EscolherCor(uint32_t c) override { return f_.EscolherCor(c); }
    std::optional<QFont> EscolherFonte(const QFont& x) override { return f_.EscolherFonte(x); }
    bool DialogoImpressora(QPrinter& p) override { return f_.DialogoImpressora(p); }
    bool AbrirComPrograma(const QUrl& u) override { return f_.AbrirComPrograma(u); }
    bool IniciarPrograma(const QString& p, const QStringList& a, const QString& d) override {
        return f_.IniciarPrograma(p, a, d);
    }
    RespostaHttp BaixarHttp(const QUrl& u, int ms) override { return f_.BaixarHttp(u, ms); }
    void Dormir(int ms) override { f_.Dormir(ms); }
    QDateTime Agora() override { return f_.Agora(); }
    bool ImpressoraPresente() override { return f_.ImpressoraPresente(); }

protected:
    FakeServicos& f_;
};

}  // namespace vestrel::teste
