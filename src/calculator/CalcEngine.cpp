#include "CalcEngine.h"

#include "data/Prompt.h"

#include <QLocale>

#include <cmath>

namespace {

// What the calculator says, all in one place.
const QString kDivisionByZero = QStringLiteral("Division par \"0\" impossible");
const QString kCapacity = QStringLiteral("Ce nombre dépasse la capacité de la calculatrice");
const QString kError = QStringLiteral("Erreur");
const QString kNotANumber = QStringLiteral("\"%1\" n'est pas un nombre valide");
const QString kOverflow = QStringLiteral("Dépassement de capacité du calcul");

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
        throw CalcError(kOverflow);
    return value;
}

} // namespace

CalcEngine::CalcEngine() : DecimalChar(QLocale().decimalPoint()) {
    // A locale may give an empty separator; a number still needs one to be typed.
    if (DecimalChar.isEmpty())
        DecimalChar = QStringLiteral(".");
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
    return text.replace(QLatin1Char('.'), DecimalChar);
}

double CalcEngine::readNumber(const QString& text) const {
    const int start = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    const int separator = text.indexOf(DecimalChar, start);
    const int intEnd = separator < 0 ? text.size() : separator;
    const int fracStart = separator < 0 ? text.size() : separator + DecimalChar.size();
    if (intEnd == start || !isDigits(text, start, intEnd) || !isDigits(text, fracStart, text.size()))
        throw CalcError(kNotANumber.arg(text));
    // Rewritten in the C form so that the conversion does not depend on the locale.
    QString plain = text.left(intEnd);
    if (fracStart < text.size())
        plain += QLatin1Char('.') + text.mid(fracStart);
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw CalcError(kNotANumber.arg(text));
    return value;
}

void CalcEngine::clearTape() {
    tape_ = QStringList{QString()};
    CurrentLine = 0;
    OperandA = 0;
    OperandB = 0;
    LastResult = 0;
    PendingOp = OpAdd;
}

void CalcEngine::appendLine(const QString& text) {
    tape_.append(text);
    ++CurrentLine;
}

void CalcEngine::printResult() {
    appendLine(equalsLine());
    appendLine(formatNumber(LastResult));
    appendLine(ruleLine());
}

bool CalcEngine::canConclude() const {
    const QString& line = tape_[CurrentLine];
    return CurrentLine != 0 && !isBlank() && !line.isEmpty() && !isClosingLine(line) &&
           isOperatorLine(above(1));
}

void CalcEngine::processKey(quint16 key) {
    const bool typing = (key >= Key0 && key <= Key9) || key == KeyDecimal;
    if (typing && current().size() >= MaxLength)
        return;

    switch (key) {
    case KeyDecimal:
        // Unlike a digit, the separator never starts a new line.
        if (isClosingLine(current()) || current().contains(DecimalChar))
            return;
        if (current().isEmpty())
            current() = QLatin1Char('0') + DecimalChar;
        else
            current() += DecimalChar;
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
        PendingOp = op;
        return;
    }
    // A result was just printed: go on from it.
    if (current() == ruleLine()) {
        appendLine(above(1));
        appendLine(operatorLine(op));
        PendingOp = op;
        return;
    }
    // The first operand of a new computation.
    if (!isOperatorLine(above(1))) {
        appendLine(operatorLine(op));
        PendingOp = op;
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
    OperandA = a;
    OperandB = b;
    LastResult = result;
    printResult();
    appendLine(above(1));
    appendLine(operatorLine(op));
    PendingOp = op;
}

void CalcEngine::concludeKey(bool percent) {
    if (!canConclude())
        return;
    try {
        OperandA = readNumber(above(2));
        OperandB = readNumber(current());
        if (percent) {
            current() += QLatin1String(" %");
            LastResult = calculatePercent(OperandA, OperandB, PendingOp);
        } else {
            LastResult = calculate(OperandA, OperandB, PendingOp);
        }
        printResult();
    } catch (const std::exception&) {
        prompt().error(kError);
        releaseButtons();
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
            showInformation(kDivisionByZero);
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
        showWarning(kCapacity);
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
            showInformation(kDivisionByZero);
            return a;
        }
        return checked(a * 100 / b);
    default:
        return 0;
    }
}

void CalcEngine::showInformation(const QString& text) {
    prompt().information(text);
    releaseButtons();
}

void CalcEngine::showWarning(const QString& text) {
    prompt().warning(text);
    releaseButtons();
}

void CalcEngine::releaseButtons() {
    if (handleKeyUp)
        handleKeyUp();
}
