// SPDX-License-Identifier: GPL-3.0-or-later
// EntryDialog: the base of the dialogs that confirm or cancel an entry with an OK/Cancel band.
#pragma once

#include "widgets/DialogParts.h"

#include <QDialog>

// A dialog whose OK closes it only once its entry is valid, so that nothing typed is lost. The
// subclass makes the band (`band_`, from DialogParts) in its constructor; each time the dialog
// opens, Enter goes to OK and Escape to Cancel before the subclass prepares its fields.
class EntryDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    // Tells the user what keeps the entry from being used and gives that field the focus; true
    // when the entry can be used.
    virtual bool checkEntry() = 0;
    // Shows the dialog through the seam and waits; true when it was closed with OK on a valid
    // entry. OK already refuses an invalid one: the check only guards a dialog confirmed some
    // other way.
    bool confirmEntry();

public Q_SLOTS:
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    // What the dialog sets up each time it opens (focus, font, first tab).
    virtual void prepareShow() {}
    // Enter confirms without leaving the field being typed in: its exit rule runs here, so that
    // the entry is the same whether OK is clicked or Enter pressed.
    virtual void finishTyping();
    // Shows the message, gives the field the focus and returns false: what refuses an entry.
    bool refuse(const QString& message, QWidget* field);

    DialogParts::ButtonBand band_{};
};
