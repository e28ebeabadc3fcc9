// SPDX-License-Identifier: GPL-3.0-or-later
// The main window driven as a user would: opening and closing it on a logbook, the harness the
// weapon and session tests share, and the helpers that type, pick and confirm in its dialogs.
#pragma once

#include "data/Formats.h"
#include "data/Logbook.h"
#include "shell/MainWindow.h"
#include "support/Find.h"
#include "support/Fixtures.h"
#include "support/LogbookFixture.h"
#include "support/ScriptedSeam.h"
#include "widgets/DateEdit.h"
#include "widgets/LabeledEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Writes a configuration naming the logbook (none when empty), with any further lines of its
// [Application] section, then opens the main window on it, shown and active so that shortcuts
// work. An empty size leaves the window at its own.
inline void openMainWindow(MainWindow*& form, Logbook& dm, const QString& appDir, const QString& config,
                           const QString& logbook, const QString& moreSettings = QString(),
                           const QSize& size = QSize()) {
    Fixtures::writeFile(
        config,
        QStringLiteral("[Application]\nDBName=%1\nExitAppli=0\n%2").arg(logbook, moreSettings).toUtf8());
    form = new MainWindow(dm, {appDir, config});
    if (size.isValid())
        form->resize(size);
    form->show();
    // Shortcuts reach the active window only.
    QApplication::setActiveWindow(form);
    QVERIFY(QTest::qWaitForWindowActive(form));
}

// Closes the main window without asking and deletes it.
inline void closeMainWindow(MainWindow*& form) {
    if (form) {
        form->settings().askBeforeQuitting = false;
        form->close();
    }
    delete form;
    form = nullptr;
}

// The main window on a fresh logbook, as the weapon and session tests drive it.
struct Harness : LogbookFixture<ScriptedSeam> {
    Logbook& dm = logbook;
    MainWindow* form = nullptr;

    ~Harness() { closeMainWindow(form); }

    // Opens the logbook (or none) in a new main window, shown and active so that shortcuts work.
    void start(bool withLogbook = true) {
        openMainWindow(form, dm, dir.path(), dir.filePath("Carnetir.cfg"), withLogbook ? path : QString(),
                       QString(), QSize(1182, 627));
    }
};

namespace Ui {

// The dialog the seam shows, of the expected class; fails the whole run otherwise.
template <typename Dialog> Dialog& as(QDialog& dialog) {
    auto* d = qobject_cast<Dialog*>(&dialog);
    if (!d)
        qFatal("the dialog shown is not %s but %s", Dialog::staticMetaObject.className(),
               dialog.metaObject()->className());
    return *d;
}

// Makes a dialog the active window, so that typing and leaving fields work as for a user.
inline void activate(QDialog& dialog) {
    dialog.activateWindow();
    QApplication::setActiveWindow(&dialog);
    if (!QTest::qWaitForWindowActive(&dialog))
        qWarning("the dialog did not become active");
}

// Types a text key by key, accented letters included.
inline void type(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Types into a labelled field, then leaves it with Tab as a user does, running its exit rule.
inline void typeAndLeave(LabeledEdit* field, const QString& text) {
    field->edit()->setFocus(Qt::OtherFocusReason);
    field->edit()->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field->edit(), Qt::Key_Delete);
    type(field->edit(), text);
    QTest::keyClick(field->edit(), Qt::Key_Tab);
}

// Picks the item of a list by its text, as a click in the opened list would.
inline bool pick(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text);
    if (index < 0)
        return false;
    combo->setCurrentIndex(index);
    return true;
}

inline int ok(QDialog& dialog, QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    return dialog.result();
}

inline double julian(const QDate& date) {
    return Fixtures::julianDay(date);
}

} // namespace Ui
