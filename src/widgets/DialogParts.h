// SPDX-License-Identifier: GPL-3.0-or-later
// DialogParts: the OK/Cancel band and the layouts that the dialogs share.
#pragma once

#include <Qt>

#include <initializer_list>

class QDialog;
class QFormLayout;
class QFrame;
class QLayout;
class QPushButton;
class QString;
class QVBoxLayout;
class QWidget;

// The bands and layouts shared by the dialogs.
namespace DialogParts {

// The height most dialogs give the band.
constexpr int BandHeight = 53;

// The band at the bottom of a dialog: a separating line, then OK and Cancel at the right, which
// accept and reject the dialog. The band is not laid out: the caller places `band` below its
// fields.
struct ButtonBand {
    QWidget* band;
    QFrame* bevel;
    QPushButton* ok;
    QPushButton* cancel;
};
ButtonBand buttonBand(QDialog* dialog, int sideMargin, int height = BandHeight);
// The same with the buttons aligned on fields whose margins differ left and right.
ButtonBand buttonBand(QDialog* dialog, int leftMargin, int rightMargin, int height);

// Puts a button at the left end of the band, away from OK and Cancel.
void addToBandStart(const ButtonBand& band, QWidget* button);

// Lays the dialog out as `fields` above `band`, edge to edge; returns the dialog's layout, for
// a title that goes above the fields.
QVBoxLayout* stackAboveBand(QDialog* dialog, QLayout* fields, QWidget* band);

// The band at the bottom of a window that only closes: a separating line, then "Fermer", which
// ends the dialog with `result` and does not take Enter, placed by `alignment` between margins.
QWidget* closeBand(QDialog* dialog, int result, Qt::Alignment alignment, int sideMargin = 0);

// A small dialog of a few labelled fields: `form` above the band, Enter for OK, Escape for Cancel.
ButtonBand layOutFormAndBand(QDialog* dialog, QFormLayout* form);

// Tab goes through the widgets in this order.
void chainTabs(std::initializer_list<QWidget*> widgets);

// Enter presses OK, Escape presses Cancel.
void setDefaultButtons(QPushButton* ok, QPushButton* cancel);

// Every single-line field of the dialog shows the beginning of its text: a stored text longer
// than its field would otherwise open on its end.
void showTextBeginnings(QWidget* dialog);

// The width a window needs for its whole title to show in its title bar: the title in bold, with
// room for the window's icon, its buttons and margins.
int widthForTitle(const QString& title);

} // namespace DialogParts
