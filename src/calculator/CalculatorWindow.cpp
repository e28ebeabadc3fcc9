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

// The window's texts, all in one place.
const QString kCaption = QStringLiteral("Calculatrice de Carnetir");
const QString kClose = QStringLiteral("&Fermer");
const QString kCredits =
    QStringLiteral("Calculatrice de Carnetir\n\n"
                   "Une calculatrice de bureau à ruban : chaque nombre, chaque opération et chaque résultat "
                   "s'impriment sur le ruban.\n\n"
                   "Au clavier : les chiffres, les opérations et la virgule du pavé numérique, "
                   "Entrée ou = pour le résultat, % pour le pourcentage, Retour arrière pour corriger, "
                   "Échap ou C pour tout effacer.");

// A button's tag gives the engine key it sends.
constexpr quint16 kTagKeys[] = {
    CalcEngine::Key0,        CalcEngine::Key0 + 1,  CalcEngine::Key0 + 2,   CalcEngine::Key0 + 3,
    CalcEngine::Key0 + 4,    CalcEngine::Key0 + 5,  CalcEngine::Key0 + 6,   CalcEngine::Key0 + 7,
    CalcEngine::Key0 + 8,    CalcEngine::Key0 + 9,  CalcEngine::KeyAdd,     CalcEngine::KeySubtract,
    CalcEngine::KeyMultiply, CalcEngine::KeyDivide, CalcEngine::KeyBack,    CalcEngine::KeyEquals,
    CalcEngine::KeyDecimal,  CalcEngine::KeyClear,  CalcEngine::KeyPercent,
};
constexpr int kTagCount = int(sizeof kTagKeys / sizeof kTagKeys[0]);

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
    initialize();
}

void CalculatorWindow::initialize() {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FormCalc"));
    setWindowTitle(kCaption);
    setFixedSize(538, 429);
    setFont(arial(11));
    setFocusPolicy(Qt::StrongFocus);
    // The face colour of buttons.
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);

    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setGeometry(11, 13, 325, 402);
    Memo->setReadOnly(true);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without a horizontal bar every line stays flush right; a result too wide for the tape shows
    // its last digits, as a printed strip would.
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo->setTabChangesFocus(true);
    QFont tapeFont(QStringLiteral("Courier New"));
    tapeFont.setStyleHint(QFont::TypeWriter);
    tapeFont.setFixedPitch(true);
    tapeFont.setPixelSize(13);
    tapeFont.setBold(true);
    Memo->setFont(tapeFont);
    QPalette paper = Memo->palette();
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    Memo->setPalette(paper);
    // Right-aligned, trailing blanks included: the sign of an operator line then stands at the left
    // of the band drawn by the rule, and the numbers stand flush right.
    QTextOption option = Memo->document()->defaultTextOption();
    option.setAlignment(Qt::AlignRight);
    option.setFlags(option.flags() | QTextOption::IncludeTrailingSpaces);
    option.setWrapMode(QTextOption::NoWrap);
    Memo->document()->setDefaultTextOption(option);

    SpeedB7 = makeButton(QStringLiteral("SpeedB7"), QStringLiteral("7"), 7, 348, 13);
    SpeedB8 = makeButton(QStringLiteral("SpeedB8"), QStringLiteral("8"), 8, 392, 13);
    SpeedB9 = makeButton(QStringLiteral("SpeedB9"), QStringLiteral("9"), 9, 436, 13);
    SpeedBDiv = makeButton(QStringLiteral("SpeedBDiv"), QStringLiteral("/"), 13, 480, 13);
    SpeedB4 = makeButton(QStringLiteral("SpeedB4"), QStringLiteral("4"), 4, 348, 48);
    SpeedB5 = makeButton(QStringLiteral("SpeedB5"), QStringLiteral("5"), 5, 392, 48);
    SpeedB6 = makeButton(QStringLiteral("SpeedB6"), QStringLiteral("6"), 6, 436, 48);
    SpeedBMulti = makeButton(QStringLiteral("SpeedBMulti"), QStringLiteral("x"), 12, 480, 48);
    SpeedB1 = makeButton(QStringLiteral("SpeedB1"), QStringLiteral("1"), 1, 348, 83);
    SpeedB2 = makeButton(QStringLiteral("SpeedB2"), QStringLiteral("2"), 2, 392, 83);
    SpeedB3 = makeButton(QStringLiteral("SpeedB3"), QStringLiteral("3"), 3, 436, 83);
    SpeedBMoins = makeButton(QStringLiteral("SpeedBMoins"), QStringLiteral("-"), 11, 480, 83);
    SpeedB0 = makeButton(QStringLiteral("SpeedB0"), QStringLiteral("0"), 0, 348, 118);
    SpeedBVirg = makeButton(QStringLiteral("SpeedBVirg"), QStringLiteral("."), 16, 392, 118);
    SpeedBPercent = makeButton(QStringLiteral("SpeedBPercent"), QStringLiteral("%"), 18, 436, 118);
    SpeedBPlus = makeButton(QStringLiteral("SpeedBPlus"), QStringLiteral("+"), 10, 480, 118);
    SpeedBEnter = makeButton(QStringLiteral("SpeedBEnter"), QStringLiteral("="), 15, 348, 153, 89);
    SpeedBAc = makeButton(QStringLiteral("SpeedBAc"), QStringLiteral("C"), 17, 436, 153);
    SpeedBBack = makeButton(QStringLiteral("SpeedBBack"), QStringLiteral("CA"), 14, 480, 153);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(calculatorPicture(devicePixelRatioF()));
    Image1->setGeometry(420, 252, 48, 43);

    ButtonClose = new QPushButton(kClose, this);
    ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
    ButtonClose->setGeometry(452, 388, 75, 25);
    ButtonClose->setFont(arial(13));
    ButtonClose->setAutoDefault(false);
    connect(ButtonClose, &QPushButton::clicked, this, &CalculatorWindow::closeWindow);

    // The window sees every key before its controls do.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    engine_.handleKeyUp = [this] { handleKeyUp(); };
    showTape();
}

QPushButton* CalculatorWindow::makeButton(const QString& name, const QString& caption, int tag, int left, int top,
                                   int width) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setGeometry(left, top, width, 35);
    button->setFont(arial(13, true));
    button->setCursor(Qt::PointingHandCursor);
    // Like the keys of a real machine, the buttons never take the focus from the keyboard.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    button->setProperty("Tag", tag);
    connect(button, &QPushButton::clicked, this, [this, button] { buttonClicked(button); });
    speedButtons_.push_back(button);
    return button;
}

void CalculatorWindow::buttonClicked(QPushButton* sender) {
    const int tag = sender ? sender->property("Tag").toInt() : -1;
    if (tag < 0 || tag >= kTagCount)
        return;
    send(kTagKeys[tag]);
}

QPushButton* CalculatorWindow::buttonForKey(quint16 key) const {
    for (QPushButton* button : speedButtons_) {
        if (kTagKeys[button->property("Tag").toInt()] == key)
            return button;
    }
    return nullptr;
}

quint16 CalculatorWindow::virtualKey(const QKeyEvent& event) {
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

void CalculatorWindow::handleKeyDown(quint16 key) {
    if (key == kMainComma)
        key = CalcEngine::KeyDecimal;
    else if (key == kMainEquals)
        key = CalcEngine::KeyEquals;
    else if (key == kLetterC)
        key = CalcEngine::KeyClear;
    // At most one button is shown held down, the one of the last key.
    QPushButton* pressed = buttonForKey(key);
    for (QPushButton* button : speedButtons_)
        button->setDown(button == pressed);
    send(key);
}

void CalculatorWindow::handleKeyUp() {
    for (QPushButton* button : speedButtons_)
        button->setDown(false);
}

void CalculatorWindow::send(quint16 key) {
    try {
        engine_.processKey(key);
    } catch (...) {
        // The error box takes the key release: no button may stay shown held.
        handleKeyUp();
        throw;
    }
    showTape();
}

void CalculatorWindow::showTape() {
    Memo->setPlainText(engine_.tape().join(QLatin1Char('\n')));
    // The line being worked on is the last one: keep it in sight.
    QTextCursor cursor = Memo->textCursor();
    cursor.movePosition(QTextCursor::End);
    Memo->setTextCursor(cursor);
    Memo->ensureCursorVisible();
}

bool CalculatorWindow::handleKey(QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // Our keys win over the shortcuts of the main window, which stay live while we are active.
        auto* key = static_cast<QKeyEvent*>(event);
        if (virtualKey(*key) == 0)
            return false;
        key->accept();
        return true;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const quint16 code = virtualKey(*key);
        if (code == 0)
            return false;
        key->accept();
        handleKeyDown(code);
        return true;
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        // A held key repeats: the button stays down until the key is really released.
        if (!key->isAutoRepeat())
            handleKeyUp();
        if (virtualKey(*key) == 0)
            return false;
        key->accept();
        return true;
    }
    default:
        return false;
    }
}

bool CalculatorWindow::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && handleKey(event))
        return true;
    return QWidget::event(event);
}

bool CalculatorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image1 && event->type() == QEvent::MouseButtonDblClick) {
        showCredits();
        return true;
    }
    if (watched != this && handleKey(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void CalculatorWindow::keyPressEvent(QKeyEvent* event) {
    if (!handleKey(event))
        QWidget::keyPressEvent(event);
}

void CalculatorWindow::keyReleaseEvent(QKeyEvent* event) {
    if (!handleKey(event))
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
    confirmClose();
    event->accept();
}

void CalculatorWindow::confirmClose() {
    // The tape goes with the window (WA_DeleteOnClose): the next calculator starts blank.
    settings_.calculatorOpen = false;
    Q_EMIT closed();
}

void CalculatorWindow::closeWindow() {
    close();
}

void CalculatorWindow::showCredits() {
    prompt().information(kCredits);
}
