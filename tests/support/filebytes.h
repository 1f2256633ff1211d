// SPDX-License-Identifier: MIT
// A file's bytes read back and written raw, for the GoogleTest suites that
// check what a save leaves on disk.
#pragma once

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace qv::test {

// The whole file, or "<unreadable>" when it cannot be opened.
inline std::string ReadAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<unreadable>";
    const QByteArray b = f.readAll();
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

// Replaces the file with bytes, as they are.
inline void WriteRaw(const QString &path, const std::string &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

} // namespace qv::test
