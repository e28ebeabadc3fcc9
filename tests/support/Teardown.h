#pragma once

// The end of a test: its windows, logbook and folders go first, then the seam's script is
// checked. A failed check never skips the teardown, so one failure cannot leave a window behind
// that breaks the tests after it.

#include "support/ScriptedSeam.h"

#include <QTest>

#include <utility>

template <typename Teardown> void tearDownThenCheck(ScriptedSeam& seam, Teardown&& teardown) {
    const bool done = seam.done();
    const QString report = seam.report();
    seam.reset();
    std::forward<Teardown>(teardown)();
    QVERIFY2(done, qPrintable(report));
}
