#pragma once
// The controls of the designer's panels as the designer builds them: captions, boxes, lists,
// check boxes, buttons, framed groups, colour and font samples, banners and thickness arrows,
// each with its object name.

#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace vestrel {

QLabel* Rotulo(QWidget* pai, const QString& texto, const char* nome = nullptr);

QLineEdit* Caixa(QWidget* pai, const char* nome, int largura = 0);

QComboBox* Lista(QWidget* pai, const char* nome);

QCheckBox* Marca(QWidget* pai, const QString& texto, const char* nome);

QPushButton* Botao(QWidget* pai, const QString& texto, const char* nome, const QString& dica = {});

QGroupBox* Quadro_Grupo(QWidget* pai, const QString& titulo, const char* nome);

// A colour sample: a small box whose back colour shows the colour.
QLabel* Amostra_Cor(QWidget* pai, const QString& nome);

// The font sample "Exemplo" on a white ground.
QLabel* Amostra_Fonte(QWidget* pai, const QString& nome);

// A title banner: bold text on the list colour across its panel.
QLabel* Banner(QWidget* pai, const QString& texto, const char* nome);

// The thickness value with its arrows; a held arrow repeats its step.
QWidget* Espessura(QWidget* pai, QLabel*& valor, const QString& nomeValor, QToolButton*& cima,
                   const char* acima, QToolButton*& baixo, const char* abaixo);

QPushButton* Botao_Pequeno(QWidget* pai, const QString& texto, const QString& nome, const QString& dica);

// The font and colour buttons under a font sample.
QWidget* Botoes_Fonte_Cor(QWidget* pai, QPushButton*& fonte, const QString& nomeFonte, QPushButton*& cor,
                          const QString& nomeCor);

// A colour sample with the button that changes it.
QWidget* Cor_com_Botao(QWidget* pai, QLabel* amostra, QPushButton*& cor, const QString& nomeCor);

}  // namespace vestrel
