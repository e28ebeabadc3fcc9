// SPDX-License-Identifier: GPL-3.0-or-later
// CalcEngine: the desk calculator without its window, an adding machine printing on a tape.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

// A line of the tape that cannot be read as a number, or a computation that overflowed.
class CalcError : public std::runtime_error {
public:
    explicit CalcError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// The desk calculator: an adding machine that prints every entry, operator and result on a tape.
// There is no display register: the operands of a computation are read back from the tape.
class CalcEngine {
public:
    // Key codes understood by processKey (the keyboard's virtual-key numbers); others are ignored.
    enum KeyCode : quint16 {
        KeyBack = 8,
        KeyEquals = 13,
        KeyClear = 27,
        Key0 = 96,
        Key9 = 105,
        KeyMultiply = 106,
        KeyAdd = 107,
        KeySubtract = 109,
        KeyDecimal = 110,
        KeyDivide = 111,
        KeyPercent = 192,
    };
    enum Operator : quint8 { OpAdd = 0, OpSubtract = 1, OpMultiply = 2, OpDivide = 3 };

    // The longest entry, and the longest result Calculate accepts.
    static constexpr int MaxLength = 30;

    // Reads the decimal separator from the default locale, once.
    CalcEngine();

    // The one entry: what a key or button does to the tape.
    void processKey(quint16 key);
    // Back to a single empty line; the decimal separator is kept.
    void clearTape();

    static bool isOperatorLine(const QString& text);
    // May show the division and capacity messages. Throws CalcError on a floating-point overflow.
    double calculate(double a, double b, quint8 op);
    double calculatePercent(double a, double b, quint8 op);

    // Called after any message the engine shows: the key release went to the message box, so the
    // window must show its buttons released itself.
    void setMessageShownHandler(std::function<void()> handler);

    const QStringList& tape() const { return tape_; }
    bool isBlank() const { return tape_.size() == 1 && tape_.front().isEmpty(); }
    int currentLine() const { return currentLine_; }
    double operandA() const { return operandA_; }
    double operandB() const { return operandB_; }
    double lastResult() const { return lastResult_; }
    quint8 pendingOp() const { return pendingOp_; }
    QString decimalChar() const { return decimalChar_; }

    // The line texts, exactly as printed.
    static QString operatorLine(quint8 op);
    static QString equalsLine();
    static QString ruleLine();

    // A result as printed: two decimals, a leading minus, no grouping, our decimal separator.
    QString formatNumber(double value) const;
    // Throws CalcError when the text is not a number written with our decimal separator.
    double readNumber(const QString& text) const;

private:
    QString& current() { return tape_[currentLine_]; }
    // The line n above the current one; there is nothing above line 0.
    QString above(int n) const { return currentLine_ >= n ? tape_[currentLine_ - n] : QString(); }
    bool isClosingLine(const QString& text) const; // operator, rule or equals line
    bool canConclude() const;                      // equals and percent apply
    void appendLine(const QString& text);
    void printResult();
    void operatorKey(quint8 op);
    void concludeKey(bool percent);
    void showInformation(const QString& text);
    void showWarning(const QString& text);
    void reportMessageShown();

    std::function<void()> messageShown_;
    QStringList tape_;
    int currentLine_ = 0;
    double operandA_ = 0;
    double operandB_ = 0;
    double lastResult_ = 0;
    quint8 pendingOp_ = OpAdd;
    QString decimalChar_;
};
