// SPDX-License-Identifier: GPL-3.0-or-later
// The queue of prompts a test expects, checked in order as they come, and the chainable
// expectations of message boxes; the scripted prompt and the scripted seam are built on it.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

// Only named by a dialog step's answer: the core part of the test support never shows a dialog.
class QDialog;

class PromptScript {
public:
    enum class Kind {
        Error,
        Warning,
        Information,
        Confirm,
        Plain,
        Dialog,
        OpenFile,
        SaveFile,
        Directory,
        Color,
        Url
    };

    // True when every queued step was used and nothing unexpected came.
    bool done() const;
    QString report() const;
    void reset();

    // Every text shown in a message box, in order.
    QStringList shownTexts;

protected:
    struct Step {
        Step() = default;
        Step(Kind k, const QString& t) : kind(k), text(t) {}
        Kind kind = Kind::Plain;
        QString text;
        bool yes = false;
        std::function<int(QDialog&)> dialog;
        QString path;
        QColor color;
        std::function<void()> action;
    };

    PromptScript() = default;
    ~PromptScript() = default;

    void queue(Step step);
    // Runs `action` when the last queued step is reached.
    void thenRun(std::function<void()> action);
    // The next step when it is of this kind; records a failure otherwise.
    bool take(Kind kind, const QString& shown, Step& step);
    void message(Kind kind, const QString& text);
    bool answerConfirm(const QString& text);

private:
    QList<Step> steps_;
    QStringList failures_;
};

// The message-box expectations, returning the script itself so that a test can chain them with
// the expectations of its own kind of script.
template <typename Self> class ScriptedMessages : public PromptScript {
public:
    // An empty expected text accepts any text.
    Self& expectError(const QString& text = QString()) { return add({Kind::Error, text}); }
    Self& expectWarning(const QString& text = QString()) { return add({Kind::Warning, text}); }
    Self& expectInformation(const QString& text = QString()) { return add({Kind::Information, text}); }
    Self& expectPlain(const QString& text = QString()) { return add({Kind::Plain, text}); }
    Self& expectConfirm(const QString& text, bool answerYes) {
        Step step{Kind::Confirm, text};
        step.yes = answerYes;
        return add(std::move(step));
    }
    // Runs `action` when the last queued step is reached (to change the world at that moment).
    Self& then(std::function<void()> action) {
        thenRun(std::move(action));
        return static_cast<Self&>(*this);
    }

protected:
    Self& add(Step step) {
        queue(std::move(step));
        return static_cast<Self&>(*this);
    }
};

#define SEAM_DONE(seam) QVERIFY2((seam).done(), qPrintable((seam).report()))
