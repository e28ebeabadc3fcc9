// SPDX-License-Identifier: GPL-3.0-or-later
// The desk calculator's window: its tape, keypad and picture, and how keys and clicks reach the
// engine.
#include "CalculatorWindow.h"

#include "data/Prompt.h"
#include "data/Settings.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextOption>

namespace {

// The window's texts, all in one place (the keys' captions are in the keypad below).
namespace Text {
const QString caption = QStringLiteral("Calculatrice de Carnetir");
const QString close = QStringLiteral("&Fermer");
const QString credits =
    QStringLiteral("Calculatrice de Carnetir\n\n"
                   "Une calculatrice de bureau à ruban : chaque nombre, chaque opération et chaque résultat "
                   "s'impriment sur le ruban.\n\n"
                   "Au clavier : les chiffres, les opérations et la virgule du pavé numérique, "
                   "Entrée ou = pour le résultat, % pour le pourcentage, Retour arrière pour corriger, "
                   "Échap ou C pour tout effacer.");
} // namespace Text

// The keypad, in the order its buttons are created: object name, caption, the engine key a click
// sends, and the button's place.
struct KeypadButton {
    const char* name;
    const char* caption;
    quint16 code;
    int left;
    int top;
    int width = 45;
};
const KeypadButton kKeypad[] = {
    {"SpeedB7", "7", CalcEngine::Key0 + 7, 348, 13},
    {"SpeedB8", "8", CalcEngine::Key0 + 8, 392, 13},
    {"SpeedB9", "9", CalcEngine::Key0 + 9, 436, 13},
    {"SpeedBDiv", "/", CalcEngine::KeyDivide, 480, 13},
    {"SpeedB4", "4", CalcEngine::Key0 + 4, 348, 48},
    {"SpeedB5", "5", CalcEngine::Key0 + 5, 392, 48},
    {"SpeedB6", "6", CalcEngine::Key0 + 6, 436, 48},
    {"SpeedBMulti", "x", CalcEngine::KeyMultiply, 480, 48},
    {"SpeedB1", "1", CalcEngine::Key0 + 1, 348, 83},
    {"SpeedB2", "2", CalcEngine::Key0 + 2, 392, 83},
    {"SpeedB3", "3", CalcEngine::Key0 + 3, 436, 83},
    {"SpeedBMoins", "-", CalcEngine::KeySubtract, 480, 83},
    {"SpeedB0", "0", CalcEngine::Key0, 348, 118},
    {"SpeedBVirg", ".", CalcEngine::KeyDecimal, 392, 118},
    {"SpeedBPercent", "%", CalcEngine::KeyPercent, 436, 118},
    {"SpeedBPlus", "+", CalcEngine::KeyAdd, 480, 118},
    {"SpeedBEnter", "=", CalcEngine::KeyEquals, 348, 153, 89},
    {"SpeedBAc", "C", CalcEngine::KeyClear, 436, 153},
    {"SpeedBBack", "CA", CalcEngine::KeyBack, 480, 153},
};

// Keys of the main keyboard that stand for a calculator key.
constexpr quint16 kMainEquals = 187;
constexpr quint16 kMainComma = 188;
constexpr quint16 kLetterC = 67;

QFont arial(int pixels, bool bold = false) {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A small adding machine with its paper tape.
QPixmap calculatorPicture(qreal ratio) {
    QPixmap pixmap(QSize(48, 43) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The tape coming out of the top.
    p.setPen(QPen(QColor(0x9a, 0x94, 0x86), 1));
    p.setBrush(QColor(0xfb, 0xf8, 0xee));
    p.drawRect(QRectF(14.5, 0.5, 19, 16));
    p.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
    for (int y = 4; y <= 12; y += 4)
        p.drawLine(QPointF(y == 8 ? 17 : 22, y + 0.5), QPointF(31, y + 0.5));
    // The body.
    p.setPen(QPen(QColor(0x2b, 0x3a, 0x4a), 1));
    p.setBrush(QColor(0x4a, 0x5d, 0x70));
    p.drawRoundedRect(QRectF(2.5, 12.5, 43, 30), 4, 4);
    p.setBrush(QColor(0x22, 0x2e, 0x3a));
    p.drawRect(QRectF(10.5, 12.5, 27, 3));
    // The keys, with a red equals key.
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 5; ++col) {
            const bool equals = row == 2 && col == 4;
            p.setBrush(equals ? QColor(0xc0, 0x39, 0x2b) : QColor(0xe8, 0xe6, 0xe0));
            p.drawRoundedRect(QRectF(6 + col * 7.5, 19 + row * 7.5, 5.5, 5.5), 1, 1);
        }
    }
    return pixmap;
}

} // namespace

CalculatorWindow::CalculatorWindow(AppSettings& settings, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      settings_(settings) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FormCalc"));
    setWindowTitle(Text::caption);
    setFixedSize(538, 429);
    setFont(arial(11));
    setFocusPolicy(Qt::StrongFocus);
    // The face colour of buttons.
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);

    tape_ = new QPlainTextEdit(this);
    tape_->setObjectName(QStringLiteral("Memo"));
    tape_->setGeometry(11, 13, 325, 402);
    tape_->setReadOnly(true);
    tape_->setLineWrapMode(QPlainTextEdit::NoWrap);
    tape_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without a horizontal bar every line stays flush right; a result too wide for the tape shows
    // its last digits, as a printed strip would.
    tape_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tape_->setTabChangesFocus(true);
    QFont tapeFont(QStringLiteral("Courier New"));
    tapeFont.setStyleHint(QFont::TypeWriter);
    tapeFont.setFixedPitch(true);
    tapeFont.setPixelSize(13);
    tapeFont.setBold(true);
    tape_->setFont(tapeFont);
    QPalette paper = tape_->palette();
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    tape_->setPalette(paper);
    // Right-aligned, trailing blanks included: the sign of an operator line then stands at the left
    // of the band drawn by the rule, and the numbers stand flush right.
    QTextOption option = tape_->document()->defaultTextOption();
    option.setAlignment(Qt::AlignRight);
    option.setFlags(option.flags() | QTextOption::IncludeTrailingSpaces);
    option.setWrapMode(QTextOption::NoWrap);
    tape_->document()->setDefaultTextOption(option);

    for (const KeypadButton& key : kKeypad)
        addKey(key.name, QString::fromLatin1(key.caption), key.code, key.left, key.top, key.width);

    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("Image1"));
    picture_->setPixmap(calculatorPicture(devicePixelRatioF()));
    picture_->setGeometry(420, 252, 48, 43);

    closeButton_ = new QPushButton(Text::close, this);
    closeButton_->setObjectName(QStringLiteral("ButtonClose"));
    closeButton_->setGeometry(452, 388, 75, 25);
    closeButton_->setFont(arial(13));
    closeButton_->setAutoDefault(false);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);

    // The window sees every key before its controls do.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    // After one of its messages the calculator takes the keyboard back.
    engine_.setMessageShownHandler([this] {
        releaseKeys();
        activateWindow();
    });
    showTape();
}

QPushButton* CalculatorWindow::addKey(const char* name, const QString& caption, quint16 code, int left,
                                      int top, int width) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, top, width, 35);
    button->setFont(arial(13, true));
    button->setCursor(Qt::PointingHandCursor);
    // Like the keys of a real machine, the buttons never take the focus from the keyboard.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, code] { send(code); });
    keys_.push_back({button, code});
    return button;
}

QPushButton* CalculatorWindow::buttonOfKey(quint16 code) const {
    for (const Key& key : keys_) {
        if (key.code == code)
            return key.button;
    }
    return nullptr;
}

quint16 CalculatorWindow::keyCode(const QKeyEvent& event) {
    const int key = event.key();
    if (event.modifiers() & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return quint16(CalcEngine::Key0 + (key - Qt::Key_0));
        switch (key) {
        case Qt::Key_Asterisk:
            return CalcEngine::KeyMultiply;
        case Qt::Key_Plus:
            return CalcEngine::KeyAdd;
        case Qt::Key_Minus:
            return CalcEngine::KeySubtract;
        case Qt::Key_Slash:
            return CalcEngine::KeyDivide;
        // The keypad's decimal key types a point or a comma depending on the layout.
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return CalcEngine::KeyDecimal;
        case Qt::Key_Enter:
        case Qt::Key_Return:
            return CalcEngine::KeyEquals;
        case Qt::Key_Equal:
            return kMainEquals;
        default:
            break;
        }
    }
    switch (key) {
    case Qt::Key_Backspace:
        return CalcEngine::KeyBack;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return CalcEngine::KeyEquals;
    case Qt::Key_Escape:
        return CalcEngine::KeyClear;
    case Qt::Key_Equal:
        return kMainEquals;
    case Qt::Key_Comma:
        return kMainComma;
    case Qt::Key_C:
        return kLetterC;
    // The key that types the per-cent sign; on a French keyboard it is the "ù %" key, whether
    // shifted or not.
    case Qt::Key_Percent:
    case Qt::Key_Ugrave:
        return CalcEngine::KeyPercent;
    default:
        return 0; // the digit row of the main keyboard included: digits come from the keypad
    }
}

void CalculatorWindow::pressKey(quint16 code) {
    if (code == kMainComma)
        code = CalcEngine::KeyDecimal;
    else if (code == kMainEquals)
        code = CalcEngine::KeyEquals;
    else if (code == kLetterC)
        code = CalcEngine::KeyClear;
    // At most one button is shown held down, the one of the last key.
    QPushButton* pressed = buttonOfKey(code);
    for (const Key& key : keys_)
        key.button->setDown(key.button == pressed);
    send(code);
}

void CalculatorWindow::releaseKeys() {
    for (const Key& key : keys_)
        key.button->setDown(false);
}

void CalculatorWindow::send(quint16 code) {
    try {
        engine_.processKey(code);
    } catch (...) {
        // The error box takes the key release: no button may stay shown held. Once the top-level
        // handler has shown it, the calculator takes the keyboard back.
        releaseKeys();
        QMetaObject::invokeMethod(this, &QWidget::activateWindow, Qt::QueuedConnection);
        throw;
    }
    showTape();
}

void CalculatorWindow::showTape() {
    tape_->setPlainText(engine_.tape().join(QLatin1Char('\n')));
    // The line being worked on is the last one: keep it in sight.
    QTextCursor cursor = tape_->textCursor();
    cursor.movePosition(QTextCursor::End);
    tape_->setTextCursor(cursor);
    tape_->ensureCursorVisible();
}

bool CalculatorWindow::handleKeyEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // Our keys win over the shortcuts of the main window, which stay live while we are active.
        auto* key = static_cast<QKeyEvent*>(event);
        if (keyCode(*key) == 0)
            return false;
        key->accept();
        return true;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const quint16 code = keyCode(*key);
        if (code == 0)
            return false;
        key->accept();
        pressKey(code);
        return true;
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        // A held key repeats: the button stays down until the key is really released.
        if (!key->isAutoRepeat())
            releaseKeys();
        if (keyCode(*key) == 0)
            return false;
        key->accept();
        return true;
    }
    default:
        return false;
    }
}

bool CalculatorWindow::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && handleKeyEvent(event))
        return true;
    return QWidget::event(event);
}

bool CalculatorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picture_ && event->type() == QEvent::MouseButtonDblClick) {
        showCredits();
        return true;
    }
    if (watched != this && handleKeyEvent(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void CalculatorWindow::keyPressEvent(QKeyEvent* event) {
    if (!handleKeyEvent(event))
        QWidget::keyPressEvent(event);
}

void CalculatorWindow::keyReleaseEvent(QKeyEvent* event) {
    if (!handleKeyEvent(event))
        QWidget::keyReleaseEvent(event);
}

void CalculatorWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    prepareShow();
}

void CalculatorWindow::prepareShow() {
    if (!centred_) {
        centred_ = true;
        if (QScreen* shown = screen())
            move(shown->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    settings_.calculatorOpen = true;
}

void CalculatorWindow::closeEvent(QCloseEvent* event) {
    markClosed();
    event->accept();
}

void CalculatorWindow::markClosed() {
    // The tape goes with the window (WA_DeleteOnClose): the next calculator starts blank.
    settings_.calculatorOpen = false;
    Q_EMIT closed();
}

void CalculatorWindow::showCredits() {
    prompt().information(Text::credits);
}
