// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QWidget>

#include <optional>

class QCalendarWidget;
class QFrame;
class QLineEdit;
class QToolButton;

// A date field that may be empty: a line edit holding a date in the user's short date format and
// a button that drops down a calendar. QDateEdit always holds a date, which our editors cannot
// use for their optional dates.
//
// The widget only holds and reads text. What an empty or unreadable field means ("today", "no
// date", refuse the entry) is for the editor that owns it to decide, typically on editingFinished
// or when its OK button is pressed.
class DateEdit : public QWidget {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    // True when the text holds nothing but blanks.
    bool isEmpty() const;
    // The date typed, or nothing when the field is empty or cannot be read as a date.
    std::optional<QDate> date() const;
    // Shows the date in the short date format; an invalid date empties the field.
    void setDate(const QDate& date);
    void clear();

    QLineEdit* lineEdit() const { return edit_; }
    QToolButton* calendarButton() const { return button_; }
    // The drop-down calendar (created with the widget, shown by the button or Alt+Down).
    QCalendarWidget* calendar() const { return calendar_; }
    bool isCalendarShown() const;

    // Reads a typed date leniently: the locale's short date format with one or two digits for the
    // day and month and two or four for the year, any of the separators / . - between them, then
    // day-month-year order, then year-month-day when the first number has four digits.
    // A two-digit year falls in the hundred years from 80 years back to 19 years ahead of today.
    static std::optional<QDate> parse(const QString& text, const QLocale& locale = QLocale());
    // The year a two-digit year stands for, relative to the given current year.
    static int expandTwoDigitYear(int yy, int currentYear);

public Q_SLOTS:
    void showCalendar();

Q_SIGNALS:
    void textChanged(const QString& text);
    // The date read after each change of the text; an invalid QDate when empty or unreadable.
    void dateChanged(const QDate& date);
    // Enter, leaving the field after a change, or a day picked in the calendar.
    void editingFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pick(const QDate& date);

    QLineEdit* edit_ = nullptr;
    QToolButton* button_ = nullptr;
    QFrame* popup_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
};
