// The designer window: what loading sets up, the design surface and its scroll bars, the save
// prompt on every way out, the keys, and the drawing of each object kind at screen scale.

#include "core/Configuracao.h"
#include "core/db/Conexao.h"
#include "core/db/Recordset.h"
#include "core/ui/Cores.h"
#include "designer/editor/Superficie_Desenho.h"
#include "designer/model/Recentes.h"
#include "designer/model/Tamanho_Cartao.h"
#include "designer/render/Desenho_Tela.h"
#include "test_desenho_apoio.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSettings>
#include <QToolBar>
#include <functional>

using namespace vestrel;
using namespace vestrel::teste;

namespace {

// Sends a key press with no modifiers through QApplication::sendEvent, so the widget's key
// handlers run before the call returns. No key release follows.
void Tecla(QWidget* w, int tecla) {
    QKeyEvent evento(QEvent::KeyPress, tecla, Qt::NoModifier);
    QApplication::sendEvent(w, &evento);
}

using JanelaDesenho = DesenhoTeste;

// The settings are written before Abre_Janela because the window reads them at load: two recent
// paths, a numeric text colour, a non-numeric field colour and a print quality of 0.
TEST_F(JanelaDesenho, PrimeiraCargaSoComComandosDeArquivo) {
    Config_Gravar(QStringLiteral("recentes"), QStringLiteral("cartao_aberto01"), QStringLiteral("/x/a.vcb"));
    Config_Gravar(QStringLiteral("recentes"), QStringLiteral("cartao_aberto02"), QStringLiteral("/x/b.vcb"));
    Config_Gravar(QStringLiteral("cores"), QStringLiteral("texto"), QStringLiteral("255"));
    Config_Gravar(QStringLiteral("cores"), QStringLiteral("campo"), QStringLiteral("azul"));
    Config().tipo_impressao = 0;
    // The window opens with no card, so it is checked for the state that only allows starting or
    // opening one.
    frmDesenho& j = Abre_Janela();

    EXPECT_EQ(j.windowTitle(), QStringLiteral("Vestrel - CARTÕES - Criar e Imprimir"));
    // Only the file commands that need no open card are enabled. The streamed key names the
    // failing button.
    for (const char* chave : {"NOVO", "ABRIR", "AJUDA", "HOME", "FECHAR"})
        EXPECT_TRUE(j.Botao_Arquivo(QLatin1String(chave))->isEnabled()) << chave;
    for (const char* chave : {"SALVAR", "IMPRIMIR", "VISUALIZAR", "EXCLUIR"})
        EXPECT_FALSE(j.Botao_Arquivo(QLatin1String(chave))->isEnabled()) << chave;
    // Every action of tlb1 is disabled with no card. Each action's data string labels a failure.
    for (QAction* a : Filho<QToolBar>(j, "tlb1")->actions())
        EXPECT_FALSE(a->isEnabled()) << a->data().toString().toStdString();
    for (QAction* a : {Filho<QAction>(j, "mn_Arquivo_Salvar"), Filho<QAction>(j, "mn_Arquivo_Salvar_Como"),
                       Filho<QAction>(j, "mn_Arquivo_Excluir"), Filho<QAction>(j, "mn_Arquivo_Imprimir"),
                       Filho<QAction>(j, "mn_Arquivo_Visualizar")})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    for (QAction* a : {Filho<QAction>(j, "mn_Arquivo_Novo"), Filho<QAction>(j, "mn_Arquivo_Abrir"),
                       Filho<QAction>(j, "mn_Arquivo_Ajuda"), Filho<QAction>(j, "mn_Arquivo_Fechar")})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_FALSE(Filho<QFrame>(j, "picPropriedadesCartao")->isEnabled());
    EXPECT_TRUE(Filho<QWidget>(j, "picGrande")->isHidden());
    EXPECT_EQ(Filho<QPushButton>(j, "cmdVerso")->property("Tag").toString(), QStringLiteral("V"));
    // The default window gives a design area of 502 x 364 pixels. The default card is 85 x 54 mm.
    EXPECT_EQ(j.Largura_Visivel(), 502);
    EXPECT_EQ(j.Altura_Visivel(), 364);
    EXPECT_EQ(j.Cartao_Atual().Largura_Cartao, 85.0f);
    EXPECT_EQ(j.Cartao_Atual().Altura_Cartao, 54.0f);
    EXPECT_FALSE(j.Cartao_Alterado());
    EXPECT_EQ(j.Cartao_Atual().Objeto_Atual, 0);

    // Lists and settings read at load; the print quality never chosen becomes 4 and is written.
    EXPECT_EQ(Filho<QComboBox>(j, "cmbCampos")->count(), 40);
    // The recent menu is filled in key order, cartao_aberto01 then cartao_aberto02. The third
    // entry stays empty because no third path was written.
    EXPECT_EQ(Filho<QAction>(j, "mn_Arquivo_Recente_0")->text(), QStringLiteral("/x/a.vcb"));
    EXPECT_EQ(Filho<QAction>(j, "mn_Arquivo_Recente_1")->text(), QStringLiteral("/x/b.vcb"));
    EXPECT_TRUE(Filho<QAction>(j, "mn_Arquivo_Recente_2")->text().isEmpty());
    // The text colour written as "255" is taken as that number. The field colour "azul" is not
    // numeric, and the photo colour was never written, so both fall back to the same default.
    EXPECT_EQ(j.Cor_Marca_Texto, 255u);
    EXPECT_EQ(j.Cor_Marca_Campo, 15790280u);  // not a number: the default colour
    EXPECT_EQ(j.Cor_Marca_Foto, 15790280u);
    // The quality 0 in Config is replaced by 4. The combo index is the quality minus one, so 4
    // shows as index 3; the test below maps 2 to index 1 the same way.
    EXPECT_EQ(Filho<QComboBox>(j, "cmbTipoImpressao")->currentIndex(), 3);
    EXPECT_EQ(Config_Ler(QStringLiteral("config"), QStringLiteral("tipo_impressao")), QStringLiteral("4"));
    // Loading must raise no message box, even with the unreadable colour setting.
    EXPECT_TRUE(svc_.mensagens.isEmpty());
}

// Compares the colours applied to panels, frames, check boxes and labels for the designed scheme
// and for any other scheme.
TEST_F(JanelaDesenho, EsquemaDeCores) {
    // The designed colours stay when the scheme is the designed one.
    Config().cor_fundo = 0xFF8080;
    Config().cor_frente = 0xFFFFFF;
    {
        // The braces end this reference before Abre_Janela is called again below.
        frmDesenho& j = Abre_Janela();
        // With background 0xFF8080 and foreground 0xFFFFFF, the panels keep their fixed colours
        // instead of the configured ones.
        EXPECT_EQ(Cor_Fundo_De(Filho<QFrame>(j, "picPropriedades")), 0xC0C0C0u);
        EXPECT_EQ(Cor_Fundo_De(Filho<QFrame>(j, "picPropriedadesCartao")), 0x404040u);
        EXPECT_EQ(Cor_Texto_De(Filho<QCheckBox>(j, "chkDuplex")), 0xFFFFFFu);
    }
    // Any other scheme colours the panels, frames and check boxes, and every text but the card
    // name's.
    Config().cor_fundo = 0x244800;
    Config().cor_frente = 0x00FFFF;
    frmDesenho& j = Abre_Janela();
    // Each pointer is cast to QWidget* so the braced list has a single element type.
    for (QWidget* w : {static_cast<QWidget*>(Filho<QFrame>(j, "picPropriedades")),
                       static_cast<QWidget*>(Filho<QFrame>(j, "picPropriedadesCartao")),
                       static_cast<QWidget*>(Filho<QGroupBox>(j, "fraObjeto")),
                       static_cast<QWidget*>(Filho<QCheckBox>(j, "chkDuplex"))})
        EXPECT_EQ(Cor_Fundo_De(w), 0x244800u) << w->objectName().toStdString();
    for (QWidget* w : {static_cast<QWidget*>(Filho<QCheckBox>(j, "chkDuplex")),
                       static_cast<QWidget*>(Filho<QGroupBox>(j, "fraCampo")),
                       static_cast<QWidget*>(Filho<QLabel>(j, "lblFotoNum"))})
        EXPECT_EQ(Cor_Texto_De(w), 0x00FFFFu) << w->objectName().toStdString();
    // The card name label stays black under any scheme. The window's own background comes from
    // cor_lista, not cor_fundo.
    EXPECT_EQ(Cor_Texto_De(Filho<QLabel>(j, "lblNomeCartao")), 0x000000u);
    EXPECT_EQ(Cor_Fundo_De(&j), Config().cor_lista);
}

// A stored value that is not a number is ignored; Config's quality 2 selects index 1 and is
// written back as "2".
TEST_F(JanelaDesenho, CargaGravaAQualidadeDeImpressao) {
    Config().tipo_impressao = 2;
    Config_Gravar(QStringLiteral("config"), QStringLiteral("tipo_impressao"), QStringLiteral("lixo"));
    frmDesenho& j = Abre_Janela();
    EXPECT_EQ(Filho<QComboBox>(j, "cmbTipoImpressao")->currentIndex(), 1);
    EXPECT_EQ(Config_Ler(QStringLiteral("config"), QStringLiteral("tipo_impressao")), QStringLiteral("2"));
}

// Covers how the card size in millimetres sets the surface size in pixels, which scroll bars show,
// their ranges, and how scrolling and window resizing move things.
TEST_F(JanelaDesenho, SuperficieEBarrasSeguemOTamanho) {
    frmDesenho& j = Abre_Janela();
    // 132,817 mm is exactly the visible width of 502 pixels.
    const struct {
        float largura, altura;
        int w, h;
        bool barras, horizontal, vertical;
    } casos[] = {
        {85, 54, 321, 204, false, false, false},
        {150, 54, 567, 204, true, true, false},
        {85, 120, 321, 454, true, false, true},
        {150, 120, 567, 454, true, true, true},
        {132.817f, 96.308f, 502, 364, false, false, false},
    };
    for (const auto& c : casos) {
        j.Cartao_Atual().Largura_Cartao = c.largura;
        j.Cartao_Atual().Altura_Cartao = c.altura;
        // Changing the card's fields alone does not resize anything; Ajusta_tamanho must run after
        // each change.
        j.Ajusta_tamanho();
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.largura).arg(c.altura).toStdString());
        EXPECT_EQ(j.Superficie()->size(), QSize(c.w, c.h));
        EXPECT_FALSE(Filho<QWidget>(j, "picGrande")->isHidden());
        // picGrande is the viewport, so it is the surface clipped to the 502 x 364 visible area.
        EXPECT_EQ(Filho<QWidget>(j, "picGrande")->size(), QSize(std::min(c.w, 502), std::min(c.h, 364)));
        // The two bars and lblScroll show or hide together when either side overflows. Each bar is
        // enabled only when its own axis overflows.
        EXPECT_EQ(!Filho<QScrollBar>(j, "hscr")->isHidden(), c.barras);
        EXPECT_EQ(!Filho<QScrollBar>(j, "vscr")->isHidden(), c.barras);
        EXPECT_EQ(!Filho<QLabel>(j, "lblScroll")->isHidden(), c.barras);
        EXPECT_EQ(Filho<QScrollBar>(j, "hscr")->isEnabled(), c.horizontal);
        EXPECT_EQ(Filho<QScrollBar>(j, "vscr")->isEnabled(), c.vertical);
        EXPECT_EQ(Filho<QScrollBar>(j, "hscr")->maximum(), c.horizontal ? c.w - 502 : 0);
        EXPECT_EQ(Filho<QScrollBar>(j, "vscr")->maximum(), c.vertical ? c.h - 364 : 0);
        // The width field follows the card width through Texto_Milimetros. The last row shows it
        // uses two decimals and a comma: 132.817 becomes "132,82".
        EXPECT_EQ(Filho<QLineEdit>(j, "txtX_4")->text(), Texto_Milimetros(c.largura));
    }
    EXPECT_EQ(Filho<QLineEdit>(j, "txtX_4")->text(), QStringLiteral("132,82"));

    // Scrolling moves the surface and its ruler together; a new size puts both back.
    j.Cartao_Atual().Largura_Cartao = 200;
    j.Ajusta_tamanho();
    // The ruler's x at scroll 0 is kept so that its offset can be checked against the surface.
    const int reguaZero = Filho<QLabel>(j, "picReguaHoriz")->x();
    Filho<QScrollBar>(j, "hscr")->setValue(100);
    EXPECT_EQ(j.Superficie()->x(), -100);
    EXPECT_EQ(Filho<QLabel>(j, "picReguaHoriz")->x(), reguaZero - 100);
    // From 100, a page step lands at 200, so the page step here is 100. The single step back to
    // 199 shows a step of 1.
    Filho<QScrollBar>(j, "hscr")->triggerAction(QScrollBar::SliderPageStepAdd);
    EXPECT_EQ(j.Superficie()->x(), -200);
    Filho<QScrollBar>(j, "hscr")->triggerAction(QScrollBar::SliderSingleStepSub);
    EXPECT_EQ(j.Superficie()->x(), -199);
    // Any new size through Ajusta_tamanho returns both the surface and the ruler to scroll 0.
    j.Cartao_Atual().Largura_Cartao = 85;
    j.Ajusta_tamanho();
    EXPECT_EQ(j.Superficie()->x(), 0);
    EXPECT_EQ(Filho<QLabel>(j, "picReguaHoriz")->x(), reguaZero);

    // A larger window keeps the panels' sizes against its edges: the design area grows and an
    // open card is fitted again.
    j.Cartao_Atual().Largura_Cartao = 200;
    j.Ajusta_tamanho();
    // The resize event is sent by hand so the layout handler runs at once on the unshown window.
    j.resize(1280, 1000);
    QResizeEvent evento(QSize(1280, 1000), QSize(800, 554));
    QApplication::sendEvent(&j, &evento);
    // The right panel stays 214 px from the right edge and the card panel stays 104 px from the
    // bottom.
    EXPECT_EQ(Filho<QFrame>(j, "picPropriedades")->x(), 1280 - 214);
    EXPECT_EQ(Filho<QFrame>(j, "picPropriedadesCartao")->y(), 1000 - 104);
    // The visible area is what remains after the panel, 17 and 69 px: 1280 - 214 - 17 - 69 = 980
    // wide and 1000 - 104 - 17 - 69 = 810 high.
    EXPECT_EQ(j.Largura_Visivel(), 1280 - 214 - 17 - 69);
    EXPECT_EQ(j.Altura_Visivel(), 1000 - 104 - 17 - 69);
    // The 200 mm card is 756 px wide, and its height of 364 px is left from the 96.308 mm row.
    // Both now fit in 980 x 810, so picGrande is the whole surface and hscr hides.
    EXPECT_EQ(Filho<QWidget>(j, "picGrande")->size(), QSize(756, 364));
    EXPECT_TRUE(Filho<QScrollBar>(j, "hscr")->isHidden());
}

// A 300 x 50 image is set after Ajusta_tamanho, then Ajusta_Imagem_Fundo scales it to the 321 x
// 204 surface. A point far inside the stretched area is still red.
TEST_F(JanelaDesenho, FundoEsticadoSobreTodaASuperficie) {
    frmDesenho& j = Abre_Janela();
    QImage fundo(300, 50, QImage::Format_RGB32);
    fundo.fill(Qt::red);
    fundo.setPixel(299, 49, qRgb(0, 0, 255));
    j.Ajusta_tamanho();
    j.Cartao_Atual().Fundo = fundo;
    j.Ajusta_Imagem_Fundo();
    const QImage tela = j.Superficie()->Captura();
    EXPECT_EQ(j.Superficie()->Fundo().size(), QSize(321, 204));
    EXPECT_EQ(tela.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(tela.pixel(160, 200), qRgb(255, 0, 0));
}

// Every way out of a changed card asks to save; No goes on, a failed save stops.
TEST_F(JanelaDesenho, PerguntaDeSalvarEmTodaSaida) {
    const QString pergunta = QStringLiteral("Deseja salvar as alterações ?");
    const struct {
        const char* nome;
        std::function<void(frmDesenho&)> saida;
    } saidas[] = {
        {"FECHAR", [](frmDesenho& j) { j.tlbArquivo_ButtonClick(QStringLiteral("FECHAR")); }},
        {"&Fechar", [](frmDesenho& j) { Filho<QAction>(j, "mn_Arquivo_Fechar")->trigger(); }},
        {"Esc", [](frmDesenho& j) { Tecla(&j, Qt::Key_Escape); }},
        {"Descarrega", [](frmDesenho& j) { j.Descarrega(); }},
    };
    // tecla_esc is on so the Esc path reaches the save question like the other exits.
    Config().tecla_esc = true;
    for (const auto& s : saidas) {
        SCOPED_TRACE(s.nome);
        // Each exit path gets a fresh window with the same changed, unsaveable card.
        frmDesenho& j = Abre_Janela();
        j.show();
        // A card whose save is refused: a CAMPO without its field.
        j.Cartao_Atual().Arquivo_Cartao = Caminho(QStringLiteral("novo.vcb"));
        Objeto_Cartao campo;
        campo.Tipo = Tipo_Objeto::CAMPO;
        campo.Largura = campo.Altura = 10;
        j.Cartao_Atual().Acrescenta_Objeto(campo);
        j.Alterou_Cartao(true);
        // Main-window calls are cleared so only those caused by the exits below are counted.
        principal_.chamadas.clear();

        svc_.mensagens.clear();
        // Answering Yes tries to save. The refused save keeps the window open and the card
        // changed, writes no file and does not notify the main window.
        svc_.respostas.enqueue(Resposta::Sim);
        s.saida(j);
        ASSERT_GE(svc_.mensagens.size(), 1);
        EXPECT_EQ(svc_.mensagens[0].texto, pergunta);
        EXPECT_EQ(svc_.mensagens[0].botoes, Botoes::SimNao);
        EXPECT_TRUE(j.isVisible());
        EXPECT_TRUE(j.Cartao_Alterado());
        EXPECT_FALSE(QFileInfo::exists(Caminho(QStringLiteral("novo.vcb"))));
        EXPECT_TRUE(principal_.chamadas.isEmpty());

        // Answering No closes without saving, re-enables the main window with Habilita(1) and
        // clears the loaded-window pointer.
        svc_.respostas.enqueue(Resposta::Nao);
        s.saida(j);
        EXPECT_FALSE(j.isVisible());
        EXPECT_EQ(principal_.chamadas, QStringList{QStringLiteral("Habilita(1)")});
        EXPECT_EQ(frmDesenho::Carregado(), nullptr);
        // The fixture's window is dropped before the next path opens a new one.
        janela_.reset();
    }
}

TEST_F(JanelaDesenho, TeclasDaJanela) {
    frmDesenho& j = Abre_Janela();
    j.show();
    // Esc closes only with tecla_esc.
    Config().tecla_esc = false;
    Tecla(&j, Qt::Key_Escape);
    EXPECT_TRUE(j.isVisible());
    // F1 opens the help page, also from a text box and with no card open.
    Tecla(Filho<QLineEdit>(j, "txtTexto"), Qt::Key_F1);
    ASSERT_EQ(svc_.abertos.size(), 1);
    EXPECT_TRUE(svc_.abertos[0].toString().contains(QStringLiteral("HELP")));
    // HOME only brings the main window to the front.
    j.Alterou_Cartao(true);
    // HOME with a changed card neither asks to save nor closes.
    j.tlbArquivo_ButtonClick(QStringLiteral("HOME"));
    EXPECT_EQ(principal_.chamadas, QStringList{QStringLiteral("Traz_para_Frente")});
    EXPECT_TRUE(svc_.mensagens.isEmpty());
    EXPECT_TRUE(j.isVisible());
    // Delete with nothing selected does nothing.
    Tecla(&j, Qt::Key_Delete);
    EXPECT_TRUE(svc_.mensagens.isEmpty());
}

// Escreve_Objeto marks the card changed only when its second argument is true and Sem_Redesenho is
// off. Marking also enables the save button and menu.
TEST_F(JanelaDesenho, RedesenhoSoMarcaQuandoPedido) {
    frmDesenho& j = Abre_Janela();
    j.Cartao_Atual() = Cartao_Exemplo();
    j.Ajusta_tamanho();
    j.Escreve_Objeto(2, false);
    EXPECT_FALSE(j.Cartao_Alterado());
    j.Cartao_Atual().Sem_Redesenho = true;
    j.Escreve_Objeto(2, true);
    EXPECT_FALSE(j.Cartao_Alterado());
    EXPECT_FALSE(j.Botao_Arquivo(QStringLiteral("SALVAR"))->isEnabled());
    j.Cartao_Atual().Sem_Redesenho = false;
    j.Escreve_Objeto(2, true);
    EXPECT_TRUE(j.Cartao_Alterado());
    EXPECT_TRUE(j.Botao_Arquivo(QStringLiteral("SALVAR"))->isEnabled());
    EXPECT_TRUE(Filho<QAction>(j, "mn_Arquivo_Salvar")->isEnabled());
}

// Limpa_Campos_Desenho resets the selection, the object count and the changed flag. It also
// returns the object combo to index 0 and empties the position fields.
TEST_F(JanelaDesenho, LimparDesenhoEsqueceASelecao) {
    frmDesenho& j = Abre_Janela();
    j.Cartao_Atual() = Cartao_Exemplo();
    j.Cartao_Atual().Objeto_Atual = 3;
    j.Alterou_Cartao(true);
    j.Limpa_Campos_Desenho();
    EXPECT_EQ(j.Cartao_Atual().Objeto_Atual, 0);
    EXPECT_EQ(j.Cartao_Atual().Total_Objetos, 0);
    EXPECT_FALSE(j.Cartao_Alterado());
    EXPECT_EQ(Filho<QComboBox>(j, "cmbObjeto")->currentIndex(), 0);
    EXPECT_TRUE(Filho<QLineEdit>(j, "txtX_0")->text().isEmpty());
}

// ---------------------------------------------------------------------------------------
// Drawing at screen scale

QImage Tela(const Objeto_Cartao& o, const QString& numeroTeste = QStringLiteral("12345")) {
    // A context with a single field label "Livre 1" and the given test number. A new Buffer_Texto
    // is used on each call.
    Contexto_Tela ctx;
    ctx.Lista_Campos = vestrel::Lista_Campos({QStringLiteral("Livre 1")});
    ctx.Numero_Teste = numeroTeste;
    Buffer_Texto buffer;
    return Imagem_Objeto_Tela(o, ctx, buffer);
}

// Reports whether any pixel is not white, masking off the alpha byte. An empty image gives false.
bool Tem_Tinta(const QImage& img) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                return true;
    return false;
}

// At design time a text object draws a marker for its function instead of the value. Serial draws
// "SERIAL", Aleatorio draws "ALEATÓRIO", and the unknown function 7 draws nothing.
TEST(DesenhoTela, MarcadoresNoLugarDoConteudo) {
    Objeto_Cartao t;
    t.Tipo = Tipo_Objeto::TEXTO;
    t.Largura = 120, t.Altura = 24;
    t.Fonte_Texto = QStringLiteral("Arial");
    t.Tamanho_Fonte_Texto = 10;
    Objeto_Cartao fixo = t;
    fixo.Texto = QStringLiteral("SERIAL");
    Objeto_Cartao serial = t;
    serial.Funcao = Funcao_Texto::Serial;
    serial.Cor = 17;  // the start value never shows at design time
    EXPECT_EQ(Tela(serial), Tela(fixo));
    Objeto_Cartao aleatorio = t;
    aleatorio.Funcao = Funcao_Texto::Aleatorio;
    fixo.Texto = QStringLiteral("ALEATÓRIO");
    EXPECT_EQ(Tela(aleatorio), Tela(fixo));
    Objeto_Cartao outro = t;
    outro.Funcao = 7;
    EXPECT_FALSE(Tem_Tinta(Tela(outro)));

    // A field shows its name: a free field its label.
    Objeto_Cartao campo = t;
    // A CAMPO uses Fonte and Tamanho_Fonte rather than the text fields. Field 25 is drawn exactly
    // like the text "Livre 1", the context's only label.
    campo.Tipo = Tipo_Objeto::CAMPO;
    campo.Fonte = QStringLiteral("Arial");
    campo.Tamanho_Fonte = 10;
    campo.Numero_Campo = 25;
    Objeto_Cartao comoTexto = t;
    comoTexto.Texto = QStringLiteral("Livre 1");
    EXPECT_EQ(Tela(campo), Tela(comoTexto));
}

// Barcodes draw the context's test number. With Digitos 6, "12345" draws the same as "012345",
// while a different digit changes the bars.
TEST(DesenhoTela, BarrasDoNumeroDeTestePreparado) {
    for (int16_t funcao : {Tipo_Barras::I2x5, Tipo_Barras::Code39}) {
        Objeto_Cartao b;
        b.Tipo = Tipo_Objeto::CAMPO;
        b.Funcao = funcao;
        b.Numero_Campo = 1;
        b.Digitos = 6;
        b.Largura = 260, b.Altura = 40;
        b.Cor_Espaco = 0xFFFFFF;
        b.Barra_Grossa = b.Espaco_Grosso = 1.0f;
        b.Barra_Fina = b.Espaco_Fino = 0.4f;
        const QImage a = Tela(b, QStringLiteral("12345"));
        EXPECT_EQ(a, Tela(b, QStringLiteral("012345"))) << funcao;
        EXPECT_NE(a, Tela(b, QStringLiteral("12346"))) << funcao;
        if (funcao == Tipo_Barras::I2x5) {
            // For I2x5, letters in the test number are dropped, and the leftmost column is a black
            // bar.
            EXPECT_EQ(a, Tela(b, QStringLiteral("a1b2c3d4e5")));  // digits only
            EXPECT_EQ(a.pixel(0, 20), qRgb(0, 0, 0));             // the start bar
        }
    }
    // Widths in whole screen pixels, halves to even: 1 mm is 3,78 px, 0,4 mm 1,51 px.
    Objeto_Cartao b;
    // Worked widths: 1 mm is 3.78 px and becomes 4; 0.4 mm is 1.51 px and becomes 2; 0.8 mm is
    // 3.02 px and becomes 3; 0.26458333 mm is 1.0 px and becomes 1.
    b.Barra_Grossa = 1.0f, b.Barra_Fina = 0.4f, b.Espaco_Grosso = 0.8f, b.Espaco_Fino = 0.26458333f;
    const Larguras_Barras_Tela l = Larguras_Tela(b);
    EXPECT_EQ(l.Barra_Grossa, 4);
    EXPECT_EQ(l.Barra_Fina, 2);
    EXPECT_EQ(l.Espaco_Grosso, 3);
    EXPECT_EQ(l.Espaco_Fino, 1);
}

TEST(DesenhoTela, FormasRetasEImagens) {
    // Paints one object onto a white 60 x 60 image at its own X and Y. The optional image is
    // passed through to Desenha_Objeto_Tela.
    auto pinta = [](const Objeto_Cartao& o, const QImage& caixa = {}) {
        QImage img(60, 60, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        Desenha_Objeto_Tela(p, o, caixa);
        return img;
    };
    Objeto_Cartao f;
    f.Tipo = Tipo_Objeto::FORMAS;
    f.X = 10, f.Y = 10, f.Largura = 40, f.Altura = 40, f.Espessura = 2;
    const QImage retangulo = pinta(f);
    // The default Forma draws a black outline reaching the box corner at (10,10).
    EXPECT_EQ(retangulo.pixel(10, 10), qRgb(0, 0, 0));
    f.Forma = 2;
    EXPECT_EQ(pinta(f).pixel(11, 11), qRgb(255, 255, 255));  // a circle leaves the corner
    EXPECT_NE(pinta(f).pixel(30, 10), qRgb(255, 255, 255));
    f.Forma = 4;
    EXPECT_EQ(pinta(f).pixel(10, 10), qRgb(255, 255, 255));  // a rounded corner
    EXPECT_NE(pinta(f).pixel(30, 10), qRgb(255, 255, 255));

    Objeto_Cartao r;
    r.Tipo = Tipo_Objeto::RETA;
    // A horizontal line of thickness 3 with Cor_Linha 255 draws red across y = 30.
    r.X = 5, r.Y = 30, r.Largura = 50, r.Altura = 0, r.Espessura = 3, r.Cor_Linha = 255;
    EXPECT_EQ(pinta(r).pixel(30, 30), qRgb(255, 0, 0));

    // Pictures fill their box; without one the box shows its marker colour.
    Objeto_Cartao img;
    img.Tipo = Tipo_Objeto::IMAGEM;
    img.Largura = 30, img.Altura = 10;
    // With no picture, the box is filled with 200, 240, 240.
    EXPECT_EQ(Tela(img).pixel(15, 5), QColor(200, 240, 240).rgb());
    img.Imagem = QImage(3, 3, QImage::Format_RGB32);
    img.Imagem.fill(Qt::green);
    // A 3 x 3 picture is stretched to the 30 x 10 box. A zero width gives a null image.
    const QImage esticada = Tela(img);
    EXPECT_EQ(esticada.size(), QSize(30, 10));
    EXPECT_EQ(esticada.pixel(29, 9), qRgb(0, 255, 0));
    img.Largura = 0;
    EXPECT_TRUE(Tela(img).isNull());
}

// The surface repaints from the card's objects. Deleting the selected object sets its Sequencia to
// -1, marks the card changed, and removes it from the next capture.
TEST_F(JanelaDesenho, SuperficiePintaObjetosVivosEmOrdem) {
    frmDesenho& j = Abre_Janela();
    j.Cartao_Atual() = Cartao_Exemplo();
    j.Ajusta_tamanho();
    j.Superficie()->Redesenha_Tudo();
    const QImage antes = j.Superficie()->Captura();
    // The IMAGEM (blue) is drawn where it stands.
    EXPECT_EQ(antes.pixel(50, 170), qRgb(30, 120, 200));
    // A deleted object leaves its place.
    j.Cartao_Atual().Objeto_Atual = 9;
    j.Exclui_Objeto_Selecionado();
    EXPECT_EQ(j.Superficie()->Captura().pixel(50, 170), qRgb(255, 255, 255));
    EXPECT_EQ(j.Cartao_Atual().Objetos[9].Sequencia, -1);
    EXPECT_TRUE(j.Cartao_Alterado());
}

}  // namespace
