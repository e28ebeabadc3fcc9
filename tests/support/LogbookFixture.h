// SPDX-License-Identifier: GPL-3.0-or-later
// One test's logbook: the scripted prompt installed, a temporary folder, a fresh logbook made
// from the template there, and the logbook object that opens it.
#pragma once

#include "data/Logbook.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompt.h"
#include "support/Teardown.h"

#include <QTemporaryDir>

// Core tests use LogbookFixture<> (message boxes only); windows tests LogbookFixture<ScriptedSeam>.
// Built in init() and ended in cleanup() with tearDownThenCheck(fixture), which checks that the
// script was used up. The members go in the reverse order: the logbook closes while its folder
// is still there and the prompt still answers.
template <typename Script = ScriptedPrompt> struct LogbookFixture {
    Script seam;
    QTemporaryDir dir;
    Logbook logbook;
    // The file is made now but not opened: tests arrange its rows first.
    QString path;

    explicit LogbookFixture(const QString& name = QStringLiteral("carnet.db"))
        : path(Fixtures::newLogbook(dir.path(), name)) {}

    bool open() { return logbook.open(path); }
    QString filePath(const QString& name) const { return dir.filePath(name); }
    // Reads the file directly, past the program.
    QVariant stored(const QString& sql) const { return Fixtures::scalar(path, sql); }
    int count(const QString& table) const {
        return stored(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }
};
