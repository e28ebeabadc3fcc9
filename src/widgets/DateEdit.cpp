// SPDX-License-Identifier: GPL-3.0-or-later
#include "DateEdit.h"

#include "data/Formats.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <vector>

DateEdit::DateEdit(QWidget* parent) : QWidget(parent) {
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("dateText"));
    // Room for the longest short date of the locale, with a little to spare.
    const QString sample = QLocale().toString(QDate(2000, 12, 28), QLocale::ShortFormat);
    edit_->setMinimumWidth(edit_->fontMetrics().horizontalAdvance(sample + QStringLiteral("00")) + 12);

    button_ = new QToolButton(this);
    button_->setObjectName(QStringLiteral("dateButton"));
    button_->setArrowType(Qt::DownArrow);
    // With no focus of its own, clicking the button leaves the keyboard focus in the line edit.
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setCursor(Qt::PointingHandCursor);
    button_->setToolTip(QStringLiteral("Calendrier"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(edit_, 1);
    layout->addWidget(button_);
    // Focusing the widget focuses the line edit, so tab order and setFocus() reach the text.
    setFocusProxy(edit_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    // The pop-up is a child of the line edit, so opening it does not count as leaving the field.
    popup_ = new QFrame(edit_, Qt::Popup);
    popup_->setObjectName(QStringLiteral("datePopup"));
    popup_->setFrameShape(QFrame::StyledPanel);
    calendar_ = new QCalendarWidget(popup_);
    calendar_->setObjectName(QStringLiteral("dateCalendar"));
    calendar_->setNavigationBarVisible(true);
    calendar_->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setGridVisible(false);
    // The calendar's weeks start on the day the user's locale uses.
    calendar_->setFirstDayOfWeek(QLocale().firstDayOfWeek());
    auto* popupLayout = new QVBoxLayout(popup_);
    popupLayout->setContentsMargins(1, 1, 1, 1);
    popupLayout->addWidget(calendar_);

    connect(button_, &QToolButton::clicked, this, &DateEdit::showCalendar);
    // clicked covers a mouse click; activated covers Enter or a double click. Both end in pick().
    connect(calendar_, &QCalendarWidget::clicked, this, &DateEdit::pick);
    connect(calendar_, &QCalendarWidget::activated, this, &DateEdit::pick);
    // Fires on every text change, including setText() and setDate(), so dateChanged follows
    // programmatic changes too; unreadable text gives an invalid QDate.
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        Q_EMIT textChanged(text);
        Q_EMIT dateChanged(parse(text).value_or(QDate()));
    });
    connect(edit_, &QLineEdit::editingFinished, this, &DateEdit::editingFinished);
    // The filter catches Alt+Down before the line edit handles it.
    edit_->installEventFilter(this);
}

QString DateEdit::text() const {
    return edit_->text();
}

void DateEdit::setText(const QString& text) {
    edit_->setText(text);
}

bool DateEdit::isEmpty() const {
    return edit_->text().trimmed().isEmpty();
}

std::optional<QDate> DateEdit::date() const {
    return parse(edit_->text());
}

void DateEdit::setDate(const QDate& date) {
    // An invalid date gives an empty field, which date() then reads back as nothing.
    edit_->setText(date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString());
}

void DateEdit::clear() {
    edit_->clear();
}

bool DateEdit::isCalendarShown() const {
    return popup_->isVisible();
}

int DateEdit::expandTwoDigitYear(int yy, int currentYear) {
    return Formats::expandTwoDigitYear(yy, currentYear);
}

std::optional<QDate> DateEdit::parse(const QString& text, const QLocale& locale) {
    return Formats::readShortDate(text, locale);
}

void DateEdit::showCalendar() {
    // A disabled or read-only field never opens the calendar.
    if (!isEnabled() || edit_->isReadOnly())
        return;
    // The calendar opens on the typed date, or on today when the text is empty or unreadable.
    calendar_->setSelectedDate(date().value_or(QDate::currentDate()));
    // The pop-up is sized first, so sizeHint() below gives the real size used for placement.
    popup_->adjustSize();
    QPoint pos = mapToGlobal(QPoint(0, height()));
    const QSize size = popup_->sizeHint();
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        // The pop-up flips above the field when it would cross the screen's bottom. Example: field
        // bottom at 1000, pop-up height 250, available bottom 1079; 1250 > 1079, so the top
        // becomes the field's top minus 250.
        if (pos.y() + size.height() > area.bottom())
            pos.setY(mapToGlobal(QPoint(0, 0)).y() - size.height());
        // Clamps x so the right edge stays on screen. qMax keeps the upper bound at least
        // area.left() when the pop-up is wider than the screen, so its left edge stays visible.
        pos.setX(qBound(area.left(), pos.x(), qMax(area.left(), area.right() - size.width())));
    }
    popup_->move(pos);
    popup_->show();
    // Focus goes to the calendar so the arrow keys move between days at once.
    calendar_->setFocus(Qt::PopupFocusReason);
}

void DateEdit::pick(const QDate& date) {
    // The pop-up is hidden first. setDate() then emits textChanged and dateChanged, and
    // editingFinished comes last, so listeners read the new text.
    popup_->hide();
    setDate(date);
    edit_->setFocus(Qt::OtherFocusReason);
    Q_EMIT editingFinished();
}

bool DateEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Alt+Down is consumed; every other key reaches the line edit unchanged.
        if (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier)) {
            showCalendar();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
