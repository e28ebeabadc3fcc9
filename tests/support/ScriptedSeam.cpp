// SPDX-License-Identifier: GPL-3.0-or-later
// The scripted seam's dialogs and choosers: each takes the next queued step and answers with it.
#include "ScriptedSeam.h"

ScriptedSeam::ScriptedSeam() {
    Prompt::install(this);
}

ScriptedSeam::~ScriptedSeam() {
    Prompt::install(nullptr);
}

// The text is left empty, so the dialog's title is not checked.
ScriptedSeam& ScriptedSeam::expectDialog(std::function<int(QDialog&)> answer) {
    Step step{Kind::Dialog, QString()};
    step.dialog = std::move(answer);
    return add(std::move(step));
}

ScriptedSeam& ScriptedSeam::expectOpenFile(const QString& path) {
    Step step{Kind::OpenFile, QString()};
    step.path = path;
    return add(std::move(step));
}

ScriptedSeam& ScriptedSeam::expectSaveFile(const QString& path) {
    Step step{Kind::SaveFile, QString()};
    step.path = path;
    return add(std::move(step));
}

// The title doubles as the step's expected text, so an empty title accepts any folder dialog.
ScriptedSeam& ScriptedSeam::expectDirectory(const QString& path, const QString& title) {
    Step step{Kind::Directory, title};
    step.path = path;
    return add(std::move(step));
}

ScriptedSeam& ScriptedSeam::expectColor(const QColor& color) {
    Step step{Kind::Color, QString()};
    step.color = color;
    return add(std::move(step));
}

ScriptedSeam& ScriptedSeam::expectUrl(bool opened) {
    Step step{Kind::Url, QString()};
    step.yes = opened;
    return add(std::move(step));
}

// The last requests are cleared too, so that values from a previous test cannot be mistaken for
// this one's.
void ScriptedSeam::reset() {
    PromptScript::reset();
    lastFileRequest = FileRequest();
    lastUrl = QUrl();
    lastDirectoryFolder.clear();
}

// A mismatch or a step without a callback rejects the dialog without showing it.
int ScriptedSeam::exec(QDialog& dialog) {
    Step step;
    if (!take(Kind::Dialog, dialog.windowTitle(), step) || !step.dialog)
        return QDialog::Rejected;
    // The dialog is shown as the user would see it while the script fills it.
    dialog.show();
    const int result = step.dialog(dialog);
    // Setting the result lets callers that read dialog.result() afterwards, as Ui::ok does, see
    // the same value as the return.
    dialog.setResult(result);
    dialog.hide();
    return result;
}

// The request is recorded before the step is taken, so a test can inspect it even when the step
// did not match; a mismatch returns an empty path, like a cancelled chooser.
QString ScriptedSeam::openFileName(QWidget*, const FileRequest& request) {
    lastFileRequest = request;
    Step step;
    return take(Kind::OpenFile, request.title, step) ? withDefaultSuffix(step.path, request.defaultSuffix)
                                                     : QString();
}

QString ScriptedSeam::saveFileName(QWidget*, const FileRequest& request) {
    lastFileRequest = request;
    Step step;
    return take(Kind::SaveFile, request.title, step) ? withDefaultSuffix(step.path, request.defaultSuffix)
                                                     : QString();
}

QString ScriptedSeam::existingDirectory(QWidget*, const QString& title, const QString& folder) {
    lastDirectoryFolder = folder;
    Step step;
    return take(Kind::Directory, title, step) ? step.path : QString();
}

// The initial colour is ignored and no text is checked; a mismatch gives an invalid QColor.
QColor ScriptedSeam::chooseColor(QWidget*, const QColor&) {
    Step step;
    return take(Kind::Color, QString(), step) ? step.color : QColor();
}

// expectUrl queues an empty text, so any address matches; lastUrl keeps the address for the test
// to check, and the desktop reports it opened only when the step said so.
bool ScriptedSeam::openUrl(const QUrl& url) {
    lastUrl = url;
    Step step;
    return take(Kind::Url, url.toString(), step) && step.yes;
}
