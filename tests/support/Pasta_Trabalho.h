#pragma once
// The test's own folder as the working folder while the object lives, so that a test names its
// files by paths relative to it. A path the test types into a box of limited length, or stores
// in a fixed-width field of a file, is then as short as the test makes it, whatever the length
// of the temporary folder the tests were given.

#include <gtest/gtest.h>
#include <QDir>
#include <QString>

namespace vestrel::teste {

class Pasta_Trabalho {
public:
    explicit Pasta_Trabalho(const QString& pasta) : pasta_(pasta), anterior_(QDir::currentPath()) {
        EXPECT_TRUE(QDir::setCurrent(pasta)) << pasta.toStdString();
    }
    ~Pasta_Trabalho() { QDir::setCurrent(anterior_); }
    Pasta_Trabalho(const Pasta_Trabalho&) = delete;
    Pasta_Trabalho& operator=(const Pasta_Trabalho&) = delete;

    // `caminho`, a path in or under the working folder as the test named it, relative to it.
    QString Curto(const QString& caminho) const { return pasta_.relativeFilePath(caminho); }

private:
    QDir pasta_;
    QString anterior_;
};

}  // namespace vestrel::teste
