#pragma once

class QDialog;
class QFormLayout;
class QFrame;
class QPushButton;
class QWidget;

// The OK/Cancel band shared by the dialogs that confirm or cancel an entry.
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

// A small dialog of a few labelled fields: `form` above the band, Enter for OK, Escape for Cancel.
ButtonBand layOutFormAndBand(QDialog* dialog, QFormLayout* form);

// Enter presses OK, Escape presses Cancel.
void setDefaultButtons(QPushButton* ok, QPushButton* cancel);

// Every single-line field of the dialog shows the beginning of its text: a stored text longer
// than its field would otherwise open on its end.
void showTextBeginnings(QWidget* dialog);

} // namespace DialogParts
