#pragma once
// The import preview: the first five people of the data file as the import would read them,
// their names in a list, and for the person clicked the marked fields with their values. The
// reading lives in dataport/Previa_Dados.h; this window shows it.

#include "dataport/Previa_Dados.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QToolButton;

namespace vestrel::impexp {

class frmTestar : public QDialog {
    Q_OBJECT
public:
    // `catalogo`: the open register's field catalogue, whose titles name the fields in a refusal.
    frmTestar(const QString& arquivo, const Mapa_Colunas& mapa, const QString& separador, bool maiusculo,
              QWidget* parent = nullptr, const Catalogo_Campos& catalogo = Catalogo_Campos::Padrao());

    // Shows the data list of person n, sliding the shown one out and this one in.
    void lstNomes_Click(int n);
    int Lista_Atual() const { return Lista_Atual_; }

private:
    void Desliza(QListWidget* lista, int passo);

    int Lista_Atual_ = -1;
    QWidget* picTopo = nullptr;
    QListWidget* lstNomes = nullptr;
    QListWidget* lstDados[5] = {};
    QToolButton* cmdVoltar = nullptr;
};

}  // namespace vestrel::impexp
