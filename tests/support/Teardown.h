// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a test: its windows, logbook and folders go first, then the script of expected
// prompts is checked. A failed check never skips the teardown, so one failure cannot leave a
// window behind that breaks the tests after it.
#pragma once

#include <QTest>

#include <memory>
#include <utility>

// `script` is a ScriptedPrompt or a ScriptedSeam.
template <typename Script, typename Teardown> void tearDownThenCheck(Script& script, Teardown&& teardown) {
    const bool done = script.done();
    const QString report = script.report();
    script.reset();
    std::forward<Teardown>(teardown)();
    QVERIFY2(done, qPrintable(report));
}

// The same for a test that keeps its set-up in one fixture holding the script (`seam`):
// `first` runs (closing windows), then the whole fixture goes, then the script is checked.
template <typename Fixture, typename First>
void tearDownThenCheck(std::unique_ptr<Fixture>& fixture, First&& first) {
    tearDownThenCheck(fixture->seam, [&] {
        std::forward<First>(first)();
        fixture.reset();
    });
}

template <typename Fixture> void tearDownThenCheck(std::unique_ptr<Fixture>& fixture) {
    tearDownThenCheck(fixture, [] {});
}
