// SPDX-License-Identifier: GPL-3.0-or-later
// The seam of the windows tests: message boxes, dialogs, file and folder choosers, the colour
// chooser and the desktop, all answered from one script.
#pragma once

#include "support/PromptScript.h"
#include "widgets/Seam.h"

#include <QDialog>
#include <QUrl>

// Installed while it lives. A test queues what it expects, in order; a prompt that does not
// match the next queued step is recorded as a failure, and so is a step left unused.
// Check with SEAM_DONE(seam) or tearDownThenCheck at the end of each test.
class ScriptedSeam final : public Seam, public ScriptedMessages<ScriptedSeam> {
public:
    ScriptedSeam();
    ~ScriptedSeam() override;

    // The callback fills the dialog's fields and returns its result (QDialog::Accepted...).
    ScriptedSeam& expectDialog(std::function<int(QDialog&)> answer);
    // The path chosen; an empty path is a cancelled dialog.
    ScriptedSeam& expectOpenFile(const QString& path);
    ScriptedSeam& expectSaveFile(const QString& path);
    // A title, when given, must be the folder dialog's title.
    ScriptedSeam& expectDirectory(const QString& path, const QString& title = QString());
    ScriptedSeam& expectColor(const QColor& color);
    ScriptedSeam& expectUrl(bool opened = true);

    // Forgets the script and what the last choosers were asked.
    void reset();

    // What the last file dialog was asked to show, and the last address opened.
    FileRequest lastFileRequest;
    QUrl lastUrl;
    // The folder the last folder dialog was asked to start in.
    QString lastDirectoryFolder;

    void error(const QString& text) override { message(Kind::Error, text); }
    void warning(const QString& text) override { message(Kind::Warning, text); }
    void information(const QString& text) override { message(Kind::Information, text); }
    bool confirm(const QString& text) override { return answerConfirm(text); }
    void plain(const QString& text) override { message(Kind::Plain, text); }
    int exec(QDialog& dialog) override;
    QString openFileName(QWidget* parent, const FileRequest& request) override;
    QString saveFileName(QWidget* parent, const FileRequest& request) override;
    QString existingDirectory(QWidget* parent, const QString& title, const QString& folder) override;
    QColor chooseColor(QWidget* parent, const QColor& initial) override;
    bool openUrl(const QUrl& url) override;
};
