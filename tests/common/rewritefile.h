#pragma once

#include <functional>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

// Reads the whole file, lets `change` alter the bytes, and writes them back in its place.
inline void RewriteFile(const QString &path, const std::function<void(QByteArray &)> &change)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QByteArray bytes = file.readAll();
    file.close();
    change(bytes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}
