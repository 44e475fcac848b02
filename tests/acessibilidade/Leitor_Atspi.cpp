// The AT-SPI library's headers come before any of Qt's: GLib's use a word Qt makes a keyword.
#include <atspi/atspi.h>

#include "Leitor_Atspi.h"

#include <QDeadlineTimer>
#include <QThread>
#include <functional>

namespace vestrel::teste {

namespace {

// Every wait and every call over the bus is bounded, and generously: a loaded machine is slow,
// never wrong.
constexpr int Espera_ms = 60000;

// The header holds these objects as void* and includes none of the library's headers, so each use
// here casts them back.
AtspiAccessible* Acessivel(void* p) {
    return static_cast<AtspiAccessible*>(p);
}

// A string the library gives (freed here), or empty on an error (dropped here).
QString Texto(gchar* s, GError* erro) {
    // The string and the error are handled apart: the error is freed whenever it is set, and the
    // string is freed even when it is null, so a failed read costs nothing and gives an empty
    // QString.
    if (erro)
        g_error_free(erro);
    const QString t = s ? QString::fromUtf8(s) : QString();
    g_free(s);
    return t;
}

QString Nome(AtspiAccessible* a) {
    GError* erro = nullptr;
    gchar* s = atspi_accessible_get_name(a, &erro);
    return Texto(s, erro);
}

// On an error the role is ATSPI_ROLE_INVALID, which matches none of the roles the walks test for,
// so they still descend into that object.
AtspiRole Papel(AtspiAccessible* a) {
    GError* erro = nullptr;
    const AtspiRole r = atspi_accessible_get_role(a, &erro);
    if (erro) {
        g_error_free(erro);
        return ATSPI_ROLE_INVALID;
    }
    return r;
}

// An error counts as no children, so every walk ends at an object the bus cannot answer for.
int Filhos(AtspiAccessible* a) {
    GError* erro = nullptr;
    const gint n = atspi_accessible_get_child_count(a, &erro);
    if (erro) {
        g_error_free(erro);
        return 0;
    }
    return n;
}

// This may return null, and each caller skips that index. A non-null result carries a reference
// the caller must unref.
AtspiAccessible* Filho(AtspiAccessible* a, int i) {
    GError* erro = nullptr;
    AtspiAccessible* f = atspi_accessible_get_child_at_index(a, i, &erro);
    if (erro)
        g_error_free(erro);
    return f;
}

// A state set the library cannot give counts as not having the state.
bool Tem_Estado(AtspiAccessible* a, AtspiStateType estado) {
    AtspiStateSet* estados = atspi_accessible_get_state_set(a);
    const bool tem = estados && atspi_state_set_contains(estados, estado);
    if (estados)
        g_object_unref(estados);
    return tem;
}

// The names of what the box is labelled by.
QStringList Rotulos(AtspiAccessible* a) {
    QStringList nomes;
    GError* erro = nullptr;
    GArray* relacoes = atspi_accessible_get_relation_set(a, &erro);
    if (erro)
        g_error_free(erro);
    if (!relacoes)
        return nomes;
    // Each relation in the array is unreffed whether or not it is a labelled-by one, and each
    // target is unreffed once its name is read.
    for (guint i = 0; i < relacoes->len; ++i) {
        AtspiRelation* r = g_array_index(relacoes, AtspiRelation*, i);
        if (atspi_relation_get_relation_type(r) == ATSPI_RELATION_LABELLED_BY) {
            for (gint k = 0; k < atspi_relation_get_n_targets(r); ++k) {
                AtspiAccessible* alvo = atspi_relation_get_target(r, k);
                if (alvo) {
                    nomes << Nome(alvo);
                    g_object_unref(alvo);
                }
            }
        }
        g_object_unref(r);
    }
    g_array_free(relacoes, TRUE);
    return nomes;
}

QStringList Interfaces(AtspiAccessible* a) {
    QStringList nomes;
    GArray* lista = atspi_accessible_get_interfaces(a);
    if (!lista)
        return nomes;
    // Every interface name is copied into a QString before it is freed, so the list outlives the
    // array.
    for (guint i = 0; i < lista->len; ++i) {
        gchar* s = g_array_index(lista, gchar*, i);
        nomes << QString::fromUtf8(s);
        g_free(s);
    }
    g_array_free(lista, TRUE);
    return nomes;
}

// This builds the reading from scratch each time it is called, so a box that changed since
// Procura_Caixas reads as it is now.
Caixa_Ouvida Le_Caixa(AtspiAccessible* a) {
    Caixa_Ouvida c;
    c.nome = Nome(a);
    GError* erro = nullptr;
    gchar* d = atspi_accessible_get_description(a, &erro);
    c.descricao = Texto(d, erro);
    c.rotulos = Rotulos(a);
    c.interfaces = Interfaces(a);
    c.focada = Tem_Estado(a, ATSPI_STATE_FOCUSED);
    c.visivel = Tem_Estado(a, ATSPI_STATE_SHOWING);
    return c;
}

bool Botao(AtspiRole papel) {
    return papel == ATSPI_ROLE_PUSH_BUTTON || papel == ATSPI_ROLE_TOGGLE_BUTTON ||
           papel == ATSPI_ROLE_CHECK_BOX || papel == ATSPI_ROLE_RADIO_BUTTON;
}

QString Nome_Papel(AtspiAccessible* a) {
    GError* erro = nullptr;
    gchar* s = atspi_accessible_get_role_name(a, &erro);
    return Texto(s, erro);
}

}  // namespace

// With rotulos {"Size"}, a push button named "Large" gives "Large Size". A combo box with
// description "pick one" gives "Size pick one", because its name is the item it shows.
QString Controle_Ouvido::O_Que_E() const {
    QStringList partes = rotulos;
    if (papel != QLatin1String("combo box") && !nome.trimmed().isEmpty())
        partes.prepend(nome);
    if (papel == QLatin1String("combo box") && !descricao.isEmpty())
        partes << descricao;
    return partes.join(QLatin1Char(' ')).simplified();
}

QString Controle_Ouvido::Descreve() const {
    return QStringLiteral("%1 \"%2\" labelled by \"%3\", description \"%4\"%5, in %6")
        .arg(papel, nome, rotulos.join(QLatin1String("\", \"")), descricao,
             visivel ? QString() : QStringLiteral(" (hidden)"), caminho);
}

// Unlike Controle_Ouvido, the name is left out here, and the parts are joined without simplifying
// the spaces.
QString Caixa_Ouvida::O_Que_E() const {
    QStringList partes = rotulos;
    if (!descricao.isEmpty())
        partes << descricao;
    return partes.join(QLatin1Char(' '));
}

Leitor_Atspi::Leitor_Atspi() {
    // This runs before any other call to the library in this object.
    atspi_init();
    // A call over the bus waits for its answer this long before it gives up.
    atspi_set_timeout(Espera_ms, Espera_ms);
}

// The boxes and the application are released while the library is still joined, before atspi_exit.
Leitor_Atspi::~Leitor_Atspi() {
    Solta_Caixas();
    if (aplicacao_)
        g_object_unref(Acessivel(aplicacao_));
    atspi_exit();
}

// The boxes found before belong to whatever application was held, so they are released along with
// it. The search then polls the desktop every 100 ms for up to Espera_ms.
bool Leitor_Atspi::Procura_Aplicacao(const QString& nome, qint64 pid) {
    Solta_Caixas();
    if (aplicacao_)
        g_object_unref(Acessivel(aplicacao_));
    aplicacao_ = nullptr;
    const QDeadlineTimer prazo(Espera_ms);
    do {
        AtspiAccessible* mesa = atspi_get_desktop(0);
        // With nothing cached on the desktop, each pass sees applications that joined since the
        // last one.
        atspi_accessible_set_cache_mask(mesa, ATSPI_CACHE_NONE);
        for (int i = 0, n = Filhos(mesa); i < n && !aplicacao_; ++i) {
            AtspiAccessible* app = Filho(mesa, i);
            if (!app)
                continue;
            // Nothing of it is kept: each read asks the application again.
            atspi_accessible_set_cache_mask(app, ATSPI_CACHE_NONE);
            GError* erro = nullptr;
            const guint seu_pid = atspi_accessible_get_process_id(app, &erro);
            const bool sabido = erro == nullptr;
            if (erro)
                g_error_free(erro);
            // A match needs the process id to be known and equal, the exact name, and at least one
            // window, so an application that has not yet shown one is waited for. Only the match
            // keeps its reference; every other child is unreffed.
            if (sabido && seu_pid == pid && Nome(app) == nome && Filhos(app) > 0)
                aplicacao_ = app;
            else
                g_object_unref(app);
        }
        g_object_unref(mesa);
        if (!aplicacao_)
            QThread::msleep(100);
    } while (!aplicacao_ && !prazo.hasExpired());
    return aplicacao_ != nullptr;
}

// The list always starts empty, and it stays empty when no application is held.
size_t Leitor_Atspi::Procura_Caixas() {
    Solta_Caixas();
    if (!aplicacao_)
        return 0;
    std::function<void(AtspiAccessible*, int)> percorre = [&](AtspiAccessible* a, int fundo) {
        const AtspiRole papel = Papel(a);
        // A combo box is kept with a reference of its own, and its own list is never searched.
        if (papel == ATSPI_ROLE_COMBO_BOX) {
            caixas_.push_back(g_object_ref(a));
            return;
        }
        // A list's or a table's items are not controls of the window.
        if (fundo > 40 || papel == ATSPI_ROLE_LIST || papel == ATSPI_ROLE_TABLE || papel == ATSPI_ROLE_TREE ||
            papel == ATSPI_ROLE_TREE_TABLE || papel == ATSPI_ROLE_MENU_BAR)
            return;
        // Each child is released as soon as its subtree is walked, so the only references that
        // outlive the walk are the ones in caixas_.
        for (int i = 0, n = Filhos(a); i < n; ++i) {
            if (AtspiAccessible* f = Filho(a, i)) {
                percorre(f, fundo + 1);
                g_object_unref(f);
            }
        }
    };
    percorre(Acessivel(aplicacao_), 0);
    return caixas_.size();
}

// An index out of range gives an empty Caixa_Ouvida. The indices hold until the next
// Procura_Caixas or Procura_Aplicacao.
Caixa_Ouvida Leitor_Atspi::Caixa(size_t i) const {
    return i < caixas_.size() ? Le_Caixa(Acessivel(caixas_[i])) : Caixa_Ouvida{};
}

QStringList Leitor_Atspi::Janelas() const {
    QStringList titulos;
    if (!aplicacao_)
        return titulos;
    // The windows are taken to be the application's direct children, and each is named by its
    // accessible name.
    for (int i = 0, n = Filhos(Acessivel(aplicacao_)); i < n; ++i) {
        if (AtspiAccessible* j = Filho(Acessivel(aplicacao_), i)) {
            titulos << Nome(j);
            g_object_unref(j);
        }
    }
    return titulos;
}

std::vector<Controle_Ouvido> Leitor_Atspi::Controles(const QString& titulo) const {
    std::vector<Controle_Ouvido> controles;
    if (!aplicacao_)
        return controles;
    AtspiAccessible* janela = nullptr;
    // The first window whose name equals the title exactly is used. Its reference is kept until
    // the walk ends.
    for (int i = 0, n = Filhos(Acessivel(aplicacao_)); i < n && !janela; ++i) {
        AtspiAccessible* j = Filho(Acessivel(aplicacao_), i);
        if (j && Nome(j) == titulo)
            janela = j;
        else if (j)
            g_object_unref(j);
    }
    if (!janela)
        return controles;
    std::function<void(AtspiAccessible*, const QString&, int)> percorre = [&](AtspiAccessible* a,
                                                                              const QString& caminho,
                                                                              int fundo) {
        const AtspiRole papel = Papel(a);
        const bool focavel = Tem_Estado(a, ATSPI_STATE_FOCUSABLE);
        // The window itself, at depth 0, is never listed. A combo box is listed before the check
        // below stops the walk at it.
        if (fundo > 0 && (focavel || Botao(papel))) {
            Controle_Ouvido c;
            c.papel = Nome_Papel(a);
            c.nome = Nome(a);
            GError* erro = nullptr;
            gchar* d = atspi_accessible_get_description(a, &erro);
            c.descricao = Texto(d, erro);
            c.rotulos = Rotulos(a);
            c.caminho = caminho;
            c.focavel = focavel;
            c.visivel = Tem_Estado(a, ATSPI_STATE_SHOWING);
            controles.push_back(c);
        }
        // A list's or a table's items, a combo box's list and a menu's entries are not controls
        // of the window.
        if (fundo > 40 || papel == ATSPI_ROLE_LIST || papel == ATSPI_ROLE_TABLE || papel == ATSPI_ROLE_TREE ||
            papel == ATSPI_ROLE_TREE_TABLE || papel == ATSPI_ROLE_MENU_BAR || papel == ATSPI_ROLE_COMBO_BOX ||
            papel == ATSPI_ROLE_MENU)
            return;
        const QString nome = Nome(a);
        // The window adds nothing to the path beyond its title. For example, a button under an
        // unnamed panel of window "Settings" has the path "Settings > panel", using the role's
        // name because the panel has no name of its own.
        const QString aqui =
            fundo == 0 ? caminho : caminho + QLatin1String(" > ") + (nome.isEmpty() ? Nome_Papel(a) : nome);
        for (int i = 0, n = Filhos(a); i < n; ++i) {
            if (AtspiAccessible* f = Filho(a, i)) {
                percorre(f, aqui, fundo + 1);
                g_object_unref(f);
            }
        }
    };
    percorre(janela, titulo, 0);
    g_object_unref(janela);
    return controles;
}

// Each entry holds the reference taken by g_object_ref in Procura_Caixas, and this drops exactly
// that one.
void Leitor_Atspi::Solta_Caixas() {
    for (void* c : caixas_)
        g_object_unref(Acessivel(c));
    caixas_.clear();
}

}  // namespace vestrel::teste
