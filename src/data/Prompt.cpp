// SPDX-License-Identifier: GPL-3.0-or-later
#include "Prompt.h"

#include <QtGlobal>

// Null until install() is called, and current() then answers with the log fallback.
Prompt* Prompt::installed_ = nullptr;

Prompt::~Prompt() {
    // Clears the slot only when this object is the one installed, so destroying any other Prompt
    // leaves the installed one in place.
    if (installed_ == this)
        installed_ = nullptr;
}

// Replaces whatever was installed without taking ownership; nullptr goes back to the fallback.
void Prompt::install(Prompt* prompt) {
    installed_ = prompt;
}

namespace {
// Used only when nothing was installed: messages go to the log and questions are refused.
class LogPrompt final : public Prompt {
public:
    void error(const QString& text) override { qWarning("%s", qUtf8Printable(text)); }
    void warning(const QString& text) override { qWarning("%s", qUtf8Printable(text)); }
    void information(const QString& text) override { qInfo("%s", qUtf8Printable(text)); }
    // Logs the question and answers as Cancel would, so nothing proceeds unasked.
    bool confirm(const QString& text) override {
        qWarning("%s", qUtf8Printable(text));
        return false;
    }
    void plain(const QString& text) override { qInfo("%s", qUtf8Printable(text)); }
};
} // namespace

Prompt& Prompt::current() {
    if (!installed_) {
        // Built on first use and kept for the program's life.
        static LogPrompt fallback;
        return fallback;
    }
    return *installed_;
}
