#pragma once

#include "widgets/Seam.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <functional>

// A seam that answers from a script. A test queues what it expects, in order; a prompt that
// does not match the next queued step is recorded as a failure, and so is a step left unused.
// Check with SEAM_DONE(seam) at the end of each test.
class ScriptedSeam final : public Seam {
public:
    enum class Kind { Error, Warning, Information, Confirm, Plain, Dialog, OpenFile, SaveFile, Directory, Color, Url };

    ScriptedSeam();
    ~ScriptedSeam() override;

    // An empty expected text accepts any text.
    ScriptedSeam& expectError(const QString& text = QString());
    ScriptedSeam& expectWarning(const QString& text = QString());
    ScriptedSeam& expectInformation(const QString& text = QString());
    ScriptedSeam& expectPlain(const QString& text = QString());
    ScriptedSeam& expectConfirm(const QString& text, bool answerYes);
    // The callback fills the dialog's fields and returns its result (QDialog::Accepted...).
    ScriptedSeam& expectDialog(std::function<int(QDialog&)> answer);
    // The path chosen; an empty path is a cancelled dialog.
    ScriptedSeam& expectOpenFile(const QString& path);
    ScriptedSeam& expectSaveFile(const QString& path);
    // A title, when given, must be the folder dialog's title.
    ScriptedSeam& expectDirectory(const QString& path, const QString& title = QString());
    ScriptedSeam& expectColor(const QColor& color);
    ScriptedSeam& expectUrl(bool opened = true);

    // Runs `action` when the last queued step is reached (to change the world at that moment).
    ScriptedSeam& then(std::function<void()> action);

    // True when every queued step was used and nothing unexpected came.
    bool done() const;
    QString report() const;
    void reset();

    // What the last file dialog was asked to show, and the last address opened.
    FileRequest lastFileRequest;
    QUrl lastUrl;
    // The folder the last folder dialog was asked to start in.
    QString lastDirectoryFolder;
    // Every text shown in a message box, in order.
    QStringList shownTexts;

    void error(const QString& text) override { message(Kind::Error, text); }
    void warning(const QString& text) override { message(Kind::Warning, text); }
    void information(const QString& text) override { message(Kind::Information, text); }
    bool confirm(const QString& text) override;
    void plain(const QString& text) override { message(Kind::Plain, text); }
    int exec(QDialog& dialog) override;
    QString openFileName(QWidget* parent, const FileRequest& request) override;
    QString saveFileName(QWidget* parent, const FileRequest& request) override;
    QString existingDirectory(QWidget* parent, const QString& title, const QString& folder) override;
    QColor chooseColor(QWidget* parent, const QColor& initial) override;
    bool openUrl(const QUrl& url) override;

private:
    struct Step {
        Step() = default;
        Step(Kind k, const QString& t) : kind(k), text(t) {}
        Kind kind = Kind::Plain;
        QString text;
        bool yes = false;
        std::function<int(QDialog&)> dialog;
        QString path;
        QColor color;
        std::function<void()> action;
    };
    ScriptedSeam& queue(Step step);
    // The next step when it is of this kind; records a failure otherwise.
    bool take(Kind kind, const QString& shown, Step& step);
    void message(Kind kind, const QString& text);

    QList<Step> steps_;
    QStringList failures_;
};

#define SEAM_DONE(seam) QVERIFY2((seam).done(), qPrintable((seam).report()))
