// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shared by the fuzz targets: a scratch folder, a silent message seam, and a check that stops
// the run (and keeps the input) when a property does not hold.
#include "data/Prompt.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "property failed at %s:%d: %s\n", __FILE__, __LINE__, #condition);          \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)

namespace FuzzSupport {

// A file in a folder of this run, removed when the run ends; in memory where the machine has
// such a folder, since the configuration is synced to the disk at every write.
inline QString scratchFile(const QString& name) {
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/carnetir-fuzz-XXXXXX")
                                 : QString());
    return dir.filePath(name);
}

inline void writeBytes(const QString& path, const uint8_t* data, size_t size) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char*>(data), qint64(size));
}

inline QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Message boxes answer at once; the count is there for targets that expect none.
class SilentPrompt final : public Prompt {
public:
    SilentPrompt() { Prompt::install(this); }
    int shown = 0;
    void error(const QString&) override { ++shown; }
    void warning(const QString&) override { ++shown; }
    void information(const QString&) override { ++shown; }
    bool confirm(const QString&) override {
        ++shown;
        return false;
    }
    void plain(const QString&) override { ++shown; }
};

} // namespace FuzzSupport
