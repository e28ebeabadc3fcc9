// SPDX-License-Identifier: GPL-3.0-or-later
// The desk calculator's engine: the tape, the keys' effects on it, and the arithmetic.
#include "CalcEngine.h"

#include "data/Prompt.h"

#include <QLocale>

#include <cmath>

namespace {

// What the calculator says, all in one place.
namespace Text {
const QString divisionByZero = QStringLiteral("Division par \"0\" impossible");
const QString capacity = QStringLiteral("Ce nombre dépasse la capacité de la calculatrice");
const QString error = QStringLiteral("Erreur");
const QString notANumber = QStringLiteral("\"%1\" n'est pas un nombre valide");
const QString overflow = QStringLiteral("Dépassement de capacité du calcul");
} // namespace Text

// Every printed band is 19 columns wide, so that signs line up above the rule under the numbers.
constexpr int kBand = 19;

QString band(QChar sign) {
    return QString(sign) + QString(kBand - 1, QLatin1Char(' '));
}

bool isDigits(const QString& text, int from, int to) {
    for (int i = from; i < to; ++i) {
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9'))
            return false;
    }
    return true;
}

double checked(double value) {
    if (!std::isfinite(value))
        throw CalcError(Text::overflow);
    return value;
}

} // namespace

CalcEngine::CalcEngine() : decimalChar_(QLocale().decimalPoint()) {
    // A locale may give an empty separator; a number still needs one to be typed.
    if (decimalChar_.isEmpty())
        decimalChar_ = QStringLiteral(".");
    clearTape();
}

QString CalcEngine::operatorLine(quint8 op) {
    static const QString lines[] = {band(QLatin1Char('+')), band(QLatin1Char('-')), band(QLatin1Char('x')),
                                    band(QLatin1Char('/'))};
    return op <= OpDivide ? lines[op] : QString();
}

QString CalcEngine::equalsLine() {
    static const QString line = band(QLatin1Char('='));
    return line;
}

QString CalcEngine::ruleLine() {
    static const QString line(kBand, QLatin1Char('_'));
    return line;
}

bool CalcEngine::isOperatorLine(const QString& text) {
    for (quint8 op = OpAdd; op <= OpDivide; ++op) {
        if (text == operatorLine(op))
            return true;
    }
    return false;
}

bool CalcEngine::isClosingLine(const QString& text) const {
    return isOperatorLine(text) || text == ruleLine() || text == equalsLine();
}

QString CalcEngine::formatNumber(double value) const {
    // Not QLocale::toString: results are read back from the tape, so they keep the plain minus
    // sign and no grouping whatever the locale; only the separator is the user's.
    QString text = QString::number(value, 'f', 2);
    // A tiny negative value rounds to zero: print it as zero, not as a negative zero.
    if (text == QLatin1String("-0.00"))
        text.remove(0, 1);
    return text.replace(QLatin1Char('.'), decimalChar_);
}

double CalcEngine::readNumber(const QString& text) const {
    const int start = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    const int separator = text.indexOf(decimalChar_, start);
    const int intEnd = separator < 0 ? text.size() : separator;
    const int fracStart = separator < 0 ? text.size() : separator + decimalChar_.size();
    if (intEnd == start || !isDigits(text, start, intEnd) || !isDigits(text, fracStart, text.size()))
        throw CalcError(Text::notANumber.arg(text));
    // Rewritten in the C form so that the conversion does not depend on the locale.
    QString plain = text.left(intEnd);
    if (fracStart < text.size())
        plain += QLatin1Char('.') + text.mid(fracStart);
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw CalcError(Text::notANumber.arg(text));
    return value;
}

void CalcEngine::clearTape() {
    tape_ = QStringList{QString()};
    currentLine_ = 0;
    operandA_ = 0;
    operandB_ = 0;
    lastResult_ = 0;
    pendingOp_ = OpAdd;
}

void CalcEngine::appendLine(const QString& text) {
    tape_.append(text);
    ++currentLine_;
}

void CalcEngine::printResult() {
    appendLine(equalsLine());
    appendLine(formatNumber(lastResult_));
    appendLine(ruleLine());
}

bool CalcEngine::canConclude() const {
    const QString& line = tape_[currentLine_];
    return currentLine_ != 0 && !isBlank() && !line.isEmpty() && !isClosingLine(line) &&
           isOperatorLine(above(1));
}

void CalcEngine::processKey(quint16 key) {
    const bool typing = (key >= Key0 && key <= Key9) || key == KeyDecimal;
    if (typing && current().size() >= MaxLength)
        return;

    switch (key) {
    case KeyDecimal:
        // Unlike a digit, the separator never starts a new line.
        if (isClosingLine(current()) || current().contains(decimalChar_))
            return;
        if (current().isEmpty())
            current() = QLatin1Char('0') + decimalChar_;
        else
            current() += decimalChar_;
        return;
    case KeyAdd:
        operatorKey(OpAdd);
        return;
    case KeySubtract:
        operatorKey(OpSubtract);
        return;
    case KeyMultiply:
        operatorKey(OpMultiply);
        return;
    case KeyDivide:
        operatorKey(OpDivide);
        return;
    case KeyEquals:
        concludeKey(false);
        return;
    case KeyPercent:
        concludeKey(true);
        return;
    case KeyBack:
        // An emptied entry stays on the tape as an empty line.
        if (!isBlank() && !current().isEmpty() && !isClosingLine(current()))
            current().chop(1);
        return;
    case KeyClear:
        clearTape();
        return;
    default:
        break;
    }

    if (key >= Key0 && key <= Key9) {
        if (isClosingLine(current()))
            appendLine(QString());
        // Leading zeros are kept as typed.
        current() += QChar(char16_t(u'0' + (key - Key0)));
    }
}

void CalcEngine::operatorKey(quint8 op) {
    if (isBlank())
        return;
    // Another operator corrects the one just printed.
    if (isOperatorLine(current())) {
        current() = operatorLine(op);
        pendingOp_ = op;
        return;
    }
    // A result was just printed: go on from it.
    if (current() == ruleLine()) {
        appendLine(above(1));
        appendLine(operatorLine(op));
        pendingOp_ = op;
        return;
    }
    // The first operand of a new computation.
    if (!isOperatorLine(above(1))) {
        appendLine(operatorLine(op));
        pendingOp_ = op;
        return;
    }
    // A computation is pending: this key completes it, strictly from left to right, then
    // continues from its result. Both numbers are read before anything is printed, so a line
    // that cannot be read leaves the tape as it was.
    const double a = readNumber(above(2));
    const double b = readNumber(current());
    const QString shown = above(1);
    quint8 shownOp = 0xFF;
    for (quint8 candidate = OpAdd; candidate <= OpDivide; ++candidate) {
        if (shown == operatorLine(candidate))
            shownOp = candidate;
    }
    const double result = calculate(a, b, shownOp);
    operandA_ = a;
    operandB_ = b;
    lastResult_ = result;
    printResult();
    appendLine(above(1));
    appendLine(operatorLine(op));
    pendingOp_ = op;
}

void CalcEngine::concludeKey(bool percent) {
    if (!canConclude())
        return;
    try {
        operandA_ = readNumber(above(2));
        operandB_ = readNumber(current());
        if (percent) {
            current() += QLatin1String(" %");
            lastResult_ = calculatePercent(operandA_, operandB_, pendingOp_);
        } else {
            lastResult_ = calculate(operandA_, operandB_, pendingOp_);
        }
        printResult();
    } catch (const std::exception&) {
        prompt().error(Text::error);
        reportMessageShown();
        clearTape();
    }
}

double CalcEngine::calculate(double a, double b, quint8 op) {
    double result = 0;
    switch (op) {
    case OpAdd:
        result = a + b;
        break;
    case OpSubtract:
        result = a - b;
        break;
    case OpMultiply:
        result = a * b;
        break;
    case OpDivide:
        if (b == 0) {
            showInformation(Text::divisionByZero);
            result = a;
        } else {
            result = a / b;
        }
        break;
    default:
        return 0;
    }
    checked(result);
    if (formatNumber(result).size() > MaxLength) {
        showWarning(Text::capacity);
        return 0;
    }
    return result;
}

double CalcEngine::calculatePercent(double a, double b, quint8 op) {
    const double p = a * b / 100;
    switch (op) {
    case OpAdd:
        return checked(a + p);
    case OpSubtract:
        return checked(a - p);
    case OpMultiply:
        return checked(p);
    case OpDivide:
        // a divided by b per cent. Worked as a * 100 / b rather than a * a / p: they agree
        // whenever a is not zero, and 0 divided by a non-zero percentage is 0, not a division
        // by zero.
        if (b == 0) {
            showInformation(Text::divisionByZero);
            return a;
        }
        return checked(a * 100 / b);
    default:
        return 0;
    }
}

void CalcEngine::showInformation(const QString& text) {
    prompt().information(text);
    reportMessageShown();
}

void CalcEngine::showWarning(const QString& text) {
    prompt().warning(text);
    reportMessageShown();
}

void CalcEngine::setMessageShownHandler(std::function<void()> handler) {
    messageShown_ = std::move(handler);
}

void CalcEngine::reportMessageShown() {
    if (messageShown_)
        messageShown_();
}
