// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator engine fed any sequence of key codes: the tape keeps its shape, every message is
// answered, and a line that cannot be read is reported, never a crash.
#include "FuzzSupport.h"

#include "calculator/CalcEngine.h"

#include <QLocale>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzSupport::SilentPrompt prompt;
    static const quint16 keys[] = {CalcEngine::KeyBack,     CalcEngine::KeyEquals, CalcEngine::KeyClear,
                                   CalcEngine::KeyMultiply, CalcEngine::KeyAdd,    CalcEngine::KeySubtract,
                                   CalcEngine::KeyDecimal,  CalcEngine::KeyDivide, CalcEngine::KeyPercent};
    if (size == 0)
        return 0;
    // The separator comes from the locale: a comma or a point.
    QLocale::setDefault(data[0] & 1 ? QLocale(QLocale::French, QLocale::France) : QLocale::c());
    CalcEngine engine;
    int released = 0;
    engine.setMessageShownHandler([&] { ++released; });
    for (size_t i = 1; i < size; ++i) {
        const uint8_t b = data[i];
        quint16 key;
        if (b < 100)
            key = quint16(CalcEngine::Key0 + b % 10); // mostly digits
        else if (b < 190)
            key = keys[b % 9];
        else
            key = quint16((b - 190) * 4); // anything else, mostly ignored
        const int shownBefore = prompt.shown;
        try {
            engine.processKey(key);
        } catch (const CalcError&) {
            // Reaches the window's top-level handler, which shows it.
        }
        // After a message the window is told to release its buttons.
        FUZZ_CHECK(prompt.shown == shownBefore || released > 0);
        FUZZ_CHECK(!engine.tape().isEmpty());
        FUZZ_CHECK(engine.currentLine() == engine.tape().size() - 1);
        const QString& line = engine.tape().at(engine.currentLine());
        FUZZ_CHECK(line.size() <= 400);
    }
    return 0;
}
