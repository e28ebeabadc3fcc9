// SPDX-License-Identifier: GPL-3.0-or-later
#include "LabeledEdit.h"

#include "data/InputRules.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <QValidator>

namespace {

// Upper-cases every change of the text before anyone sees it, whatever its source: paste, drop,
// undo or a value set by the program. The line edit calls it after each change.
class UpperCaseValidator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override {
        TextState state;
        state.text = input;
        state.cursor = pos;
        state = upperCaseText(state);
        input = state.text;
        pos = state.cursor;
        return Acceptable;
    }
};

// Whether the line edit would insert the event's text (as Qt's own line edit decides), so that
// shortcuts such as Ctrl+V are never taken for typed characters.
bool insertsText(const QKeyEvent* event) {
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar c = text.at(0);
    if (c.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
           (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

} // namespace

RuleEdit::RuleEdit(QWidget* parent) : QLineEdit(parent) {}

RuleEdit::RuleEdit(const FieldOptions& options, QWidget* parent) : QLineEdit(parent) {
    setRule(options.rule);
    setMaxLength(options.maxLength);
    setUpperCase(options.upperCase);
}

void RuleEdit::setRule(FieldRule rule) {
    rule_ = rule;
    switch (rule) {
    case FieldRule::Integer:
        setInputMethodHints(Qt::ImhDigitsOnly);
        break;
    case FieldRule::Decimal:
        setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        break;
    case FieldRule::Plain:
    case FieldRule::Capitalize:
        setInputMethodHints(upperCase_ ? Qt::ImhUppercaseOnly : Qt::ImhNone);
        break;
    }
}

void RuleEdit::setUpperCase(bool upperCase) {
    if (upperCase_ == upperCase)
        return;
    upperCase_ = upperCase;
    if (upperCase) {
        setValidator(new UpperCaseValidator(this));
        // The validator only sees later changes: bring the present text into line now.
        setText(text());
    } else {
        delete validator();
        setValidator(nullptr);
    }
    setRule(rule_);
}

void RuleEdit::setMaxLength(int maxLength) {
    maxLength_ = qMax(0, maxLength);
    applyLengthLimit(int(text().size()));
}

void RuleEdit::applyLengthLimit(int programTextLength) {
    // QLineEdit cuts any text to its limit, ours included; the limit is raised for a longer
    // program value so that showing a stored value never shortens it.
    const int wanted = maxLength_ == 0 ? 32767 : qMax(maxLength_, programTextLength);
    if (QLineEdit::maxLength() != wanted)
        QLineEdit::setMaxLength(wanted);
}

void RuleEdit::setText(const QString& text) {
    const QString value = upperCase_ ? upperCaseText(text) : text;
    applyLengthLimit(int(value.size()));
    QLineEdit::setText(value);
}

void RuleEdit::applyExitRule() {
    QString result;
    switch (rule_) {
    case FieldRule::Plain:
        return;
    case FieldRule::Integer:
        result = integerExit(text());
        break;
    case FieldRule::Decimal:
        result = decimalExit(text());
        break;
    case FieldRule::Capitalize:
        result = capitalizeExit(text());
        break;
    }
    if (result != text())
        setText(result);
}

QString RuleEdit::filterTyped(const QString& typed) const {
    QString accepted;
    for (const QChar c : typed) {
        std::optional<QChar> kept = c;
        if (rule_ == FieldRule::Integer)
            kept = integerKeyPress(c);
        else if (rule_ == FieldRule::Decimal)
            kept = decimalKeyPress(c, text() + accepted);
        if (kept)
            accepted += *kept;
    }
    return upperCase_ ? upperCaseText(accepted) : accepted;
}

void RuleEdit::keyPressEvent(QKeyEvent* event) {
    if (isReadOnly() || !insertsText(event) || (rule_ == FieldRule::Plain && !upperCase_)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    const QString filtered = filterTyped(typed);
    if (filtered.isEmpty()) {
        // A refused key is dropped silently.
        event->accept();
        return;
    }
    if (filtered == typed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Capitals typed as such keep the edit's undo history, which a later correction would clear.
    QKeyEvent replaced(event->type(), event->key(), event->modifiers(), filtered, event->isAutoRepeat(),
                       ushort(filtered.size()));
    QLineEdit::keyPressEvent(&replaced);
    event->setAccepted(replaced.isAccepted());
}

void RuleEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    const QString filtered = commit.isEmpty() ? commit : filterTyped(commit);
    if (filtered == commit || isReadOnly()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // Text composed through an input method is typing too: the key rule applies to it.
    QInputMethodEvent replaced(event->preeditString(), event->attributes());
    replaced.setCommitString(filtered, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&replaced);
    event->setAccepted(replaced.isAccepted());
}

void RuleEdit::focusOutEvent(QFocusEvent* event) {
    // A pop-up menu (the edit's own, to paste) or another window taking over is no leaving.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        applyExitRule();
    QLineEdit::focusOutEvent(event);
}

LabeledEdit::LabeledEdit(const QString& caption, QWidget* parent)
    : LabeledEdit(caption, FieldOptions(), parent) {}

LabeledEdit::LabeledEdit(const QString& caption, FieldRule rule, QWidget* parent)
    : LabeledEdit(caption, FieldOptions{rule, 0, false}, parent) {}

LabeledEdit::LabeledEdit(const QString& caption, const FieldOptions& options, QWidget* parent)
    : QWidget(parent), label_(new QLabel(caption, this)), edit_(new RuleEdit(options, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(label_);
    layout->addWidget(edit_);
    label_->setBuddy(edit_);
    setFocusProxy(edit_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(edit_, &QLineEdit::textChanged, this, &LabeledEdit::textChanged);
}

QString LabeledEdit::text() const {
    return edit_->text();
}

void LabeledEdit::setText(const QString& text) {
    edit_->setText(text);
}

QString LabeledEdit::caption() const {
    return label_->text();
}

void LabeledEdit::setCaption(const QString& caption) {
    label_->setText(caption);
}
