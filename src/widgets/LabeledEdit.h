// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>
#include <QWidget>

class QLabel;

// The rule bound to a field: a key filter and the exit rule that goes with it.
enum class FieldRule {
    Plain,      // no rule
    Integer,    // integerKeyPress while typing, integerExit when the field is left
    Decimal,    // decimalKeyPress while typing, decimalExit when the field is left
    Capitalize, // capitalizeExit when the field is left
};

// What an editor declares for one text field.
struct FieldOptions {
    FieldRule rule = FieldRule::Plain;
    int maxLength = 0;      // characters that can be typed; 0 means no limit
    bool upperCase = false; // the whole text kept in capitals, whatever puts it there
};

// A single-line edit that applies its field's rules itself.
//
// Key filters act on typed characters only: pasted or dropped text is let in as it is, and the
// exit rule erases it when it is no number. The exit rule runs each time the focus moves to
// another control of the window (Tab, mouse, a button), not when a menu pops up or another
// window is activated.
//
// MaxLength limits what can be typed or pasted. A value put in by the program is kept whole,
// even when longer, so that a stored value is never cut short by merely showing it.
class RuleEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit RuleEdit(QWidget* parent = nullptr);
    RuleEdit(const FieldOptions& options, QWidget* parent = nullptr);

    FieldRule rule() const { return rule_; }
    void setRule(FieldRule rule);
    bool upperCase() const { return upperCase_; }
    void setUpperCase(bool upperCase);
    int maxLength() const { return maxLength_; }
    void setMaxLength(int maxLength);

    // Hides QLineEdit::setText so that program values are neither cut nor left in small letters.
    void setText(const QString& text);

    // Runs the exit rule now (what leaving the field does).
    void applyExitRule();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void applyLengthLimit(int programTextLength);
    // The characters of a typed text that the key rule lets through, each possibly replaced.
    QString filterTyped(const QString& typed) const;

    FieldRule rule_ = FieldRule::Plain;
    bool upperCase_ = false;
    int maxLength_ = 0;
};

// A caption above a RuleEdit. Editors only declare their fields:
//     new LabeledEdit("Nombre de Tirs", LabeledEdit::Integer, parent);
//     new LabeledEdit("Marque", {LabeledEdit::Plain, 50, true}, parent);
class LabeledEdit : public QWidget {
    Q_OBJECT
public:
    // So that a field reads LabeledEdit::Integer where it is declared.
    static constexpr FieldRule Plain = FieldRule::Plain;
    static constexpr FieldRule Integer = FieldRule::Integer;
    static constexpr FieldRule Decimal = FieldRule::Decimal;
    static constexpr FieldRule Capitalize = FieldRule::Capitalize;

    LabeledEdit(const QString& caption, QWidget* parent = nullptr);
    LabeledEdit(const QString& caption, FieldRule rule, QWidget* parent = nullptr);
    LabeledEdit(const QString& caption, const FieldOptions& options, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    QString caption() const;
    void setCaption(const QString& caption);

    RuleEdit* edit() const { return edit_; }
    QLabel* label() const { return label_; }

Q_SIGNALS:
    void textChanged(const QString& text);

private:
    QLabel* label_;
    RuleEdit* edit_;
};
