#pragma once
// Helpers of the designer window tests: a throw-away data folder, the scripted services and
// main window, sample cards written through the card writer, and a register to print from.

#include "core/Banco.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "designer/editor/Grava_Cartao_Desenho.h"
#include "designer/editor/frmDesenho.h"
#include "designer/model/Arquivo_Cartao.h"
#include "designer/ui/Comandos_Impressao.h"
#include "designer/ui/frmOpcoesCartoes.h"
#include "support/FakeJanelaPrincipal.h"
#include "support/FakeServicos.h"
#include "support/Filho.h"
#include "support/Pasta_Trabalho.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

namespace vestrel::teste {

// A card side with one object of every kind (and a background when asked), as a user would
// have drawn it.
inline Cartao Cartao_Exemplo(const QImage& fundo = {}) {
    Cartao c;
    c.Lado = QStringLiteral("F");
    c.Largura_Cartao = 85;
    c.Altura_Cartao = 54;
    c.Fundo = fundo;
    auto base = [] {
        Objeto_Cartao o;
        o.Fonte = o.Fonte_Texto = QStringLiteral("Arial");
        o.Tamanho_Fonte = o.Tamanho_Fonte_Texto = 9;
        o.Espessura = 1;
        o.Cor_Espaco = 0xFFFFFF;
        o.Barra_Grossa = o.Espaco_Grosso = 1.0f;
        o.Barra_Fina = o.Espaco_Fino = 0.4f;
        return o;
    };
    Objeto_Cartao foto = base();
    foto.Tipo = Tipo_Objeto::FOTO;
    foto.X = 12, foto.Y = 40, foto.Largura = 80, foto.Altura = 100, foto.Foto_Num = 1;
    c.Acrescenta_Objeto(foto);
    Objeto_Cartao texto = base();
    texto.Tipo = Tipo_Objeto::TEXTO;
    texto.X = 12, texto.Y = 8, texto.Largura = 296, texto.Altura = 24;
    texto.Texto = QStringLiteral("CLUBE VESTREL");
    texto.Tamanho_Fonte_Texto = 14;
    texto.Negrito_Texto = -1;
    texto.Cor_Texto = 0x7A3A10;
    c.Acrescenta_Objeto(texto);
    Objeto_Cartao nome = base();
    nome.Tipo = Tipo_Objeto::CAMPO;
    nome.X = 104, nome.Y = 44, nome.Largura = 200, nome.Altura = 30, nome.Numero_Campo = 2;
    nome.Texto = QStringLiteral("Nome");
    nome.Tamanho_Fonte_Texto = 7;
    nome.Tipo_Moldura = Moldura::Retangular;
    nome.Cor_Linha = 0x808080;
    c.Acrescenta_Objeto(nome);
    Objeto_Cartao nasc = nome;
    nasc.Y = 80, nasc.Numero_Campo = 20, nasc.Texto = QStringLiteral("Nascimento"), nasc.Largura = 120;
    c.Acrescenta_Objeto(nasc);
    Objeto_Cartao serial = base();
    serial.Tipo = Tipo_Objeto::TEXTO;
    serial.Funcao = Funcao_Texto::Serial;
    serial.X = 230, serial.Y = 80, serial.Largura = 74, serial.Altura = 20;
    c.Acrescenta_Objeto(serial);
    Objeto_Cartao barras = base();
    barras.Tipo = Tipo_Objeto::CAMPO;
    barras.Funcao = Tipo_Barras::I2x5;
    barras.Numero_Campo = 1;
    barras.Digitos = 6;
    barras.X = 104, barras.Y = 150, barras.Largura = 200, barras.Altura = 40;
    c.Acrescenta_Objeto(barras);
    Objeto_Cartao reta = base();
    reta.Tipo = Tipo_Objeto::RETA;
    reta.X = 12, reta.Y = 36, reta.Largura = 296, reta.Altura = 0, reta.Espessura = 2;
    reta.Cor_Linha = 0x7A3A10;
    c.Acrescenta_Objeto(reta);
    Objeto_Cartao forma = base();
    forma.Tipo = Tipo_Objeto::FORMAS;
    forma.Forma = 4;
    forma.X = 4, forma.Y = 4, forma.Largura = 313, forma.Altura = 196, forma.Espessura = 2;
    forma.Cor_Linha = 0x7A3A10;
    c.Acrescenta_Objeto(forma);
    Objeto_Cartao imagem = base();
    imagem.Tipo = Tipo_Objeto::IMAGEM;
    imagem.X = 12, imagem.Y = 150, imagem.Largura = 80, imagem.Altura = 40;
    imagem.Imagem = QImage(40, 20, QImage::Format_RGB32);
    imagem.Imagem.fill(QColor(30, 120, 200));
    c.Acrescenta_Objeto(imagem);
    return c;
}

// Writes a side to `caminho` as side "F" or "V" through the card writer.
inline void Grava_Exemplo(Cartao c, const QString& caminho, const QString& lado = QStringLiteral("F")) {
    c.Lado = lado;
    if (lado == QLatin1String("F"))
        c.Arquivo_Cartao = caminho;
    else
        c.ArqCartaoVerso = caminho;
    c.Modelo_Papel.clear();
    ASSERT_TRUE(Grava_dados_Cartao(c)) << caminho.toStdString();
}

// The example card's front at `frente` and a back holding one text ("verso") at `verso`.
inline void Grava_Frente_E_Verso(const QString& frente, const QString& verso) {
    Grava_Exemplo(Cartao_Exemplo(), frente);
    Cartao costas;
    Objeto_Cartao t;
    t.Tipo = Tipo_Objeto::TEXTO;
    t.Largura = 50, t.Altura = 20;
    t.Texto = QStringLiteral("verso");
    costas.Acrescenta_Objeto(t);
    Grava_Exemplo(costas, verso, QStringLiteral("V"));
}

// The user's choice of an entry of a list, as the list reports it (the entry shown, then the
// choice), for the tests that do not show the window.
inline void Escolhe_Item(QComboBox* lista, int indice) {
    lista->setCurrentIndex(indice);
    emit lista->activated(indice);
}

class DesenhoTeste : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        Pasta_Dados = dir_.path() + QLatin1Char('/');
        QDir().mkpath(Pasta_Dados + QStringLiteral("cartoes"));
        Config() = Configuracao();
        // Every test starts from an empty settings store.
        QSettings(QSettings::IniFormat, QSettings::UserScope, Nome_Aplicacao_Config, Nome_Aplicacao_Config)
            .clear();
        svc_.respostaPadrao = Resposta::Nao;
    }
    void TearDown() override {
        janela_.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    frmDesenho& Abre_Janela() {
        janela_ = std::make_unique<frmDesenho>(Comandos_Impressao());
        return *janela_;
    }
    frmDesenho& J() { return *janela_; }
    QString Caminho(const QString& nome) const { return dir_.filePath(nome); }

    FakeServicos svc_;
    FakeJanelaPrincipal principal_;
    QTemporaryDir dir_;
    // A card's paper model field holds 100 characters: tests name the model by trabalho_.Curto.
    Pasta_Trabalho trabalho_{dir_.path()};
    std::unique_ptr<frmDesenho> janela_;
};

// The designer over a register: a new database file open as Db_Atual and an empty photo folder.
// The test puts its people in, then opens Rs_Clientes with Abre_Clientes. The print-options
// window and the designer still open at the end are closed, and the database with them.
class DesenhoBancoTeste : public DesenhoTeste {
protected:
    void SetUp() override {
        DesenhoTeste::SetUp();
        Config().senha_banco = QStringLiteral("senha-de-teste");
        const QString arquivo = Caminho(QStringLiteral("pessoas.dbk"));
        Cria_Banco_Arquivo(arquivo);
        Db_Atual = db::Conexao::Abrir(arquivo, Config().senha_banco);
        Pasta_Fotos = Caminho(QStringLiteral("fotos"));
        QDir().mkpath(Pasta_Fotos);
    }
    void TearDown() override {
        if (frmOpcoesCartoes* j = frmOpcoesCartoes::Aberta())
            delete j;
        if (frmDesenho* d = frmDesenho::Carregado())
            delete d;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Rs_Clientes = Selecao();
        Db_Atual = db::Conexao();
        DesenhoTeste::TearDown();
    }

    static void Abre_Clientes() {
        Rs_Clientes = Selecao::De(
            Db_Atual,
            db::Recordset::Dynaset(Db_Atual, QStringLiteral("select * from CLIENTES order by numero")),
            Selecao::Origem::Filtro);
    }
    // The PDF file the print runs of the test write.
    QString Pdf() const { return Caminho(QStringLiteral("cartoes.pdf")); }
};

}  // namespace vestrel::teste
