// SPDX-License-Identifier: GPL-3.0-or-later
// The settings every test run starts from: French numbers and dates, and Qt's test folders.
#pragma once

#include <QLocale>
#include <QStandardPaths>

// French (France) as the default locale, the one the program's texts and the tests' expected
// values are written for, and QStandardPaths in test mode, so that no test reads or writes the
// user's own configuration. Cases about another locale set theirs explicitly.
inline void useFrenchLocale() {
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}
