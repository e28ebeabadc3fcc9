#include "DateEdit.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <vector>

namespace {

enum Field { Day, Month, Year };
using Order = std::array<Field, 3>;

// The order of day, month and year in a date format, when it is made of numbers only.
std::optional<Order> numericOrder(const QString& format) {
    const int d = format.indexOf(QLatin1Char('d'));
    const int m = format.indexOf(QLatin1Char('M'));
    const int y = format.indexOf(QLatin1Char('y'));
    // Month or day names ("MMM", "ddd") cannot be read as numbers.
    if (d < 0 || m < 0 || y < 0 || format.contains(QLatin1String("MMM")) ||
        format.contains(QLatin1String("ddd")))
        return std::nullopt;
    std::vector<std::pair<int, Field>> fields{{d, Day}, {m, Month}, {y, Year}};
    std::sort(fields.begin(), fields.end());
    return Order{fields[0].second, fields[1].second, fields[2].second};
}

std::optional<QDate> readNumbers(const QStringList& groups, const Order& order) {
    int day = 0, month = 0, year = 0;
    for (int i = 0; i < 3; ++i) {
        const QString& g = groups.at(i);
        switch (order[size_t(i)]) {
        case Day:
            if (g.size() > 2)
                return std::nullopt;
            day = g.toInt();
            break;
        case Month:
            if (g.size() > 2)
                return std::nullopt;
            month = g.toInt();
            break;
        case Year:
            if (g.size() == 4)
                year = g.toInt();
            else if (g.size() == 2)
                year = DateEdit::expandTwoDigitYear(g.toInt(), QDate::currentDate().year());
            else
                return std::nullopt;
            break;
        }
    }
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace

DateEdit::DateEdit(QWidget* parent) : QWidget(parent) {
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("dateText"));
    // Room for the longest short date of the locale, with a little to spare.
    const QString sample = QLocale().toString(QDate(2000, 12, 28), QLocale::ShortFormat);
    edit_->setMinimumWidth(edit_->fontMetrics().horizontalAdvance(sample + QStringLiteral("00")) + 12);

    button_ = new QToolButton(this);
    button_->setObjectName(QStringLiteral("dateButton"));
    button_->setArrowType(Qt::DownArrow);
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setCursor(Qt::PointingHandCursor);
    button_->setToolTip(QStringLiteral("Calendrier"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(edit_, 1);
    layout->addWidget(button_);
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
    calendar_->setFirstDayOfWeek(QLocale().firstDayOfWeek());
    auto* popupLayout = new QVBoxLayout(popup_);
    popupLayout->setContentsMargins(1, 1, 1, 1);
    popupLayout->addWidget(calendar_);

    connect(button_, &QToolButton::clicked, this, &DateEdit::showCalendar);
    connect(calendar_, &QCalendarWidget::clicked, this, &DateEdit::pick);
    connect(calendar_, &QCalendarWidget::activated, this, &DateEdit::pick);
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        Q_EMIT textChanged(text);
        Q_EMIT dateChanged(parse(text).value_or(QDate()));
    });
    connect(edit_, &QLineEdit::editingFinished, this, &DateEdit::editingFinished);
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
    edit_->setText(date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString());
}

void DateEdit::clear() {
    edit_->clear();
}

bool DateEdit::isCalendarShown() const {
    return popup_->isVisible();
}

int DateEdit::expandTwoDigitYear(int yy, int currentYear) {
    // The hundred years [currentYear - 80, currentYear + 19]: old purchases and near plans both fit.
    const int first = currentYear - 80;
    int year = first - first % 100 + yy;
    if (year < first)
        year += 100;
    return year;
}

std::optional<QDate> DateEdit::parse(const QString& text, const QLocale& locale) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QString format = locale.dateFormat(QLocale::ShortFormat);

    static const QRegularExpression numbers(
        QStringLiteral("^(\\d{1,4})\\s*[./\\-]\\s*(\\d{1,4})\\s*[./\\-]\\s*(\\d{1,4})$"));
    const QRegularExpressionMatch match = numbers.match(trimmed);
    if (match.hasMatch()) {
        const QStringList groups{match.captured(1), match.captured(2), match.captured(3)};
        std::vector<Order> orders;
        if (const auto own = numericOrder(format))
            orders.push_back(*own);
        orders.push_back({Day, Month, Year});
        if (groups.at(0).size() == 4)
            orders.push_back({Year, Month, Day});
        for (const Order& order : orders)
            if (const auto date = readNumbers(groups, order))
                return date;
        return std::nullopt;
    }
    // Short formats with names or other separators are read as the locale writes them.
    const QDate date = locale.toDate(trimmed, format);
    if (date.isValid())
        return date;
    return std::nullopt;
}

void DateEdit::showCalendar() {
    if (!isEnabled() || edit_->isReadOnly())
        return;
    calendar_->setSelectedDate(date().value_or(QDate::currentDate()));
    popup_->adjustSize();
    QPoint pos = mapToGlobal(QPoint(0, height()));
    const QSize size = popup_->sizeHint();
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        if (pos.y() + size.height() > area.bottom())
            pos.setY(mapToGlobal(QPoint(0, 0)).y() - size.height());
        pos.setX(qBound(area.left(), pos.x(), qMax(area.left(), area.right() - size.width())));
    }
    popup_->move(pos);
    popup_->show();
    calendar_->setFocus(Qt::PopupFocusReason);
}

void DateEdit::pick(const QDate& date) {
    popup_->hide();
    setDate(date);
    edit_->setFocus(Qt::OtherFocusReason);
    Q_EMIT editingFinished();
}

bool DateEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier)) {
            showCalendar();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
