// SPDX-License-Identifier: GPL-3.0-or-later
// The prompt of the core tests: message boxes answered from a script, with no window behind it.
#pragma once

#include "data/Prompt.h"
#include "support/PromptScript.h"

// Installed while it lives. A test queues the boxes it expects, in order; a box that does not
// match the next queued step is recorded as a failure, and so is a step left unused.
class ScriptedPrompt final : public Prompt, public ScriptedMessages<ScriptedPrompt> {
public:
    ScriptedPrompt() { Prompt::install(this); }
    ~ScriptedPrompt() override { Prompt::install(nullptr); }

    void error(const QString& text) override { message(Kind::Error, text); }
    void warning(const QString& text) override { message(Kind::Warning, text); }
    void information(const QString& text) override { message(Kind::Information, text); }
    bool confirm(const QString& text) override { return answerConfirm(text); }
    void plain(const QString& text) override { message(Kind::Plain, text); }
};
