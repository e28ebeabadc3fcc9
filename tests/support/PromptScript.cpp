// SPDX-License-Identifier: GPL-3.0-or-later
// The queue of expected prompts: matching each prompt shown against the next step, and the
// report of what did not match.
#include "PromptScript.h"

namespace {
// Names a kind in the lines of the failure report.
const char* kindName(PromptScript::Kind kind) {
    switch (kind) {
    case PromptScript::Kind::Error:
        return "error box";
    case PromptScript::Kind::Warning:
        return "warning box";
    case PromptScript::Kind::Information:
        return "information box";
    case PromptScript::Kind::Confirm:
        return "confirmation box";
    case PromptScript::Kind::Plain:
        return "plain box";
    case PromptScript::Kind::Dialog:
        return "dialog";
    case PromptScript::Kind::OpenFile:
        return "open-file dialog";
    case PromptScript::Kind::SaveFile:
        return "save-file dialog";
    case PromptScript::Kind::Directory:
        return "folder dialog";
    case PromptScript::Kind::Color:
        return "colour dialog";
    case PromptScript::Kind::Url:
        return "desktop open";
    }
    // Reached only for a value outside the enum.
    return "?";
}
} // namespace

void PromptScript::queue(Step step) {
    steps_.append(std::move(step));
}

// Attaches the action to the last step queued so far, replacing any action it had; with nothing
// queued the action is dropped.
void PromptScript::thenRun(std::function<void()> action) {
    if (!steps_.isEmpty())
        steps_.last().action = std::move(action);
}

// The step is always taken off the queue, even when it does not match, so one mismatch is recorded
// once and the steps after it stay in line. An empty expected text matches any shown text; the
// action runs only on a full match, before the prompt returns to the program.
bool PromptScript::take(Kind kind, const QString& shown, Step& step) {
    if (steps_.isEmpty()) {
        failures_ << QStringLiteral("unexpected %1: \"%2\"").arg(QLatin1String(kindName(kind)), shown);
        return false;
    }
    step = steps_.takeFirst();
    if (step.kind != kind) {
        failures_ << QStringLiteral("expected %1 \"%2\", got %3: \"%4\"")
                         .arg(QLatin1String(kindName(step.kind)), step.text, QLatin1String(kindName(kind)),
                              shown);
        return false;
    }
    if (!step.text.isEmpty() && step.text != shown) {
        failures_ << QStringLiteral("%1: expected \"%2\", got \"%3\"")
                         .arg(QLatin1String(kindName(kind)), step.text, shown);
        return false;
    }
    if (step.action)
        step.action();
    return true;
}

// The match result is not needed here: failures are kept and reported by done() and report().
void PromptScript::message(Kind kind, const QString& text) {
    shownTexts << text;
    Step step;
    take(kind, text, step);
}

// A mismatch answers no, whatever the step says.
bool PromptScript::answerConfirm(const QString& text) {
    shownTexts << text;
    Step step;
    return take(Kind::Confirm, text, step) && step.yes;
}

bool PromptScript::done() const {
    return steps_.isEmpty() && failures_.isEmpty();
}

// Recorded mismatches come first, then one line for each step still queued.
QString PromptScript::report() const {
    QStringList lines = failures_;
    for (const Step& step : steps_)
        lines << QStringLiteral("never shown: %1 \"%2\"").arg(QLatin1String(kindName(step.kind)), step.text);
    return lines.join(QLatin1Char('\n'));
}

void PromptScript::reset() {
    steps_.clear();
    failures_.clear();
    shownTexts.clear();
}
