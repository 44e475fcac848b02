#pragma once
// Reading a PDF page back in the print tests: the filled boxes it draws, from the files both our
// own writer and Qt's engine write.

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QTransform>
#include <algorithm>
#include <functional>

namespace vestrel::teste {

// The filled boxes a PDF page draws, in points from the page's top-left corner, and the page's
// height in points.
struct Caixas_Pagina {
    QList<QRectF> caixas;
    double altura = 0;
};

// Page `pagina` (counted from 1, in the order of the page objects' numbers) of a PDF file: enough
// of PDF for what the outputs write (q, Q, cm, re, f, and Do of forms, their streams
// Flate-compressed or not, their resources in the page or in an object of their own). An
// unreadable file or a missing page gives no boxes and no height.
inline Caixas_Pagina Caixas_Preenchidas(const QString& arquivo, int pagina = 1) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pdf = f.readAll();
    struct Objeto {
        QByteArray dicionario, fluxo;
    };
    QHash<int, Objeto> objetos;
    QList<int> paginas;
    static const QRegularExpression inicio(QStringLiteral("(\\d+) 0 obj\\s"));
    static const QRegularExpression tipoPagina(QStringLiteral("/Type\\s*/Page\\b"));
    static const QRegularExpression imagem(QStringLiteral("/Subtype\\s*/Image\\b"));
    static const QRegularExpression forma(QStringLiteral("/Subtype\\s*/Form\\b"));
    for (auto it = inicio.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype de = m.capturedEnd();
        const qsizetype fim = pdf.indexOf("endobj", de);
        const qsizetype fluxo = pdf.indexOf("stream", de);
        Objeto o;
        if (fluxo >= 0 && fluxo < fim) {
            o.dicionario = pdf.mid(de, fluxo - de);
            // The data start after the end of the line of "stream" and run to "endstream".
            qsizetype dados = fluxo + 6;
            if (pdf.mid(dados, 2) == "\r\n")
                dados += 2;
            else if (pdf[dados] == '\n')
                ++dados;
            o.fluxo = pdf.mid(dados, pdf.lastIndexOf("endstream", fim) - dados);
            const QString dicionario = QString::fromLatin1(o.dicionario);
            if (o.dicionario.contains("/FlateDecode") && !imagem.match(dicionario).hasMatch()) {
                // qUncompress wants the size it expects first; it grows its buffer past it.
                QByteArray z(4, '\0');
                const quint32 esperado = static_cast<quint32>(o.fluxo.size()) * 50 + 65536;
                for (int k = 0; k < 4; ++k)
                    z[k] = static_cast<char>((esperado >> (24 - 8 * k)) & 0xFF);
                o.fluxo = qUncompress(z + o.fluxo);
            }
        } else {
            o.dicionario = pdf.mid(de, fim - de);
        }
        const int numero = m.captured(1).toInt();
        if (tipoPagina.match(QString::fromLatin1(o.dicionario)).hasMatch())
            paginas << numero;
        objetos.insert(numero, o);
    }
    std::sort(paginas.begin(), paginas.end());
    if (pagina < 1 || pagina > paginas.size())
        return {};

    auto referencia = [](const QByteArray& dicionario, const QString& chave) {
        const QRegularExpression r(QStringLiteral("/%1\\s+(\\d+) 0 R").arg(chave));
        return r.match(QString::fromLatin1(dicionario)).captured(1).toInt();
    };
    // A dictionary with its resources and their XObjects, where they are objects of their own.
    auto comRecursos = [&](QByteArray dicionario) {
        if (const int recursos = referencia(dicionario, QStringLiteral("Resources")))
            dicionario += objetos.value(recursos).dicionario;
        if (const int formas = referencia(dicionario, QStringLiteral("XObject")))
            dicionario += objetos.value(formas).dicionario;
        return dicionario;
    };
    const QByteArray dicionarioPagina = objetos.value(paginas[pagina - 1]).dicionario;
    Caixas_Pagina r;
    static const QRegularExpression caixa(
        QStringLiteral("/MediaBox\\s*\\[\\s*0 0 ([\\d.]+) ([\\d.]+)\\s*\\]"));
    r.altura = caixa.match(QString::fromLatin1(dicionarioPagina)).captured(2).toDouble();
    // Its content: one stream or an array of them, run as one.
    QByteArray conteudo;
    static const QRegularExpression conteudos(QStringLiteral("/Contents\\s*(\\[[^\\]]*\\]|\\d+ 0 R)"));
    static const QRegularExpression ref(QStringLiteral("(\\d+) 0 R"));
    for (auto it = ref.globalMatch(conteudos.match(QString::fromLatin1(dicionarioPagina)).captured(1));
         it.hasNext();)
        conteudo += objetos.value(it.next().captured(1).toInt()).fluxo + '\n';

    std::function<void(const QByteArray&, const QByteArray&, QTransform)> roda =
        [&](const QByteArray& fluxo, const QByteArray& dicionario, QTransform ctm) {
            QList<QTransform> pilha;
            QList<double> numeros;
            QRectF caminho;
            QString nome;
            for (const QByteArray& t : fluxo.simplified().split(' ')) {
                bool ok = false;
                const double v = t.toDouble(&ok);
                if (ok) {
                    numeros << v;
                    continue;
                }
                if (t == "q") {
                    pilha << ctm;
                } else if (t == "Q" && !pilha.isEmpty()) {
                    ctm = pilha.takeLast();
                } else if (t == "cm" && numeros.size() >= 6) {
                    const auto n = numeros.mid(numeros.size() - 6);
                    ctm = QTransform(n[0], n[1], n[2], n[3], n[4], n[5]) * ctm;
                } else if (t == "re" && numeros.size() >= 4) {
                    const auto n = numeros.mid(numeros.size() - 4);
                    caminho = ctm.mapRect(QRectF(n[0], n[1], n[2], n[3]).normalized());
                } else if (t == "f") {
                    r.caixas << QRectF(caminho.x(), r.altura - caminho.bottom(), caminho.width(),
                                       caminho.height());
                } else if (t.startsWith('/')) {
                    nome = QString::fromLatin1(t.mid(1));
                } else if (t == "Do") {
                    const Objeto o = objetos.value(referencia(dicionario, nome));
                    if (forma.match(QString::fromLatin1(o.dicionario)).hasMatch())
                        roda(o.fluxo, comRecursos(o.dicionario), ctm);
                }
                if (!t.isEmpty() && !ok && !t.startsWith('/'))
                    numeros.clear();
            }
        };
    roda(conteudo, comRecursos(dicionarioPagina), QTransform());
    return r;
}

}  // namespace vestrel::teste
