#include "ScriptedSeam.h"

namespace {
const char* kindName(ScriptedSeam::Kind kind) {
    switch (kind) {
    case ScriptedSeam::Kind::Error: return "error box";
    case ScriptedSeam::Kind::Warning: return "warning box";
    case ScriptedSeam::Kind::Information: return "information box";
    case ScriptedSeam::Kind::Confirm: return "confirmation box";
    case ScriptedSeam::Kind::Plain: return "plain box";
    case ScriptedSeam::Kind::Dialog: return "dialog";
    case ScriptedSeam::Kind::OpenFile: return "open-file dialog";
    case ScriptedSeam::Kind::SaveFile: return "save-file dialog";
    case ScriptedSeam::Kind::Directory: return "folder dialog";
    case ScriptedSeam::Kind::Color: return "colour dialog";
    case ScriptedSeam::Kind::Url: return "desktop open";
    }
    return "?";
}
} // namespace

ScriptedSeam::ScriptedSeam() {
    Prompt::install(this);
}

ScriptedSeam::~ScriptedSeam() {
    Prompt::install(nullptr);
}

ScriptedSeam& ScriptedSeam::queue(Step step) {
    steps_.append(std::move(step));
    return *this;
}

ScriptedSeam& ScriptedSeam::expectError(const QString& text) { return queue({Kind::Error, text}); }
ScriptedSeam& ScriptedSeam::expectWarning(const QString& text) { return queue({Kind::Warning, text}); }
ScriptedSeam& ScriptedSeam::expectInformation(const QString& text) { return queue({Kind::Information, text}); }
ScriptedSeam& ScriptedSeam::expectPlain(const QString& text) { return queue({Kind::Plain, text}); }

ScriptedSeam& ScriptedSeam::expectConfirm(const QString& text, bool answerYes) {
    Step step{Kind::Confirm, text};
    step.yes = answerYes;
    return queue(step);
}

ScriptedSeam& ScriptedSeam::expectDialog(std::function<int(QDialog&)> answer) {
    Step step{Kind::Dialog, QString()};
    step.dialog = std::move(answer);
    return queue(step);
}

ScriptedSeam& ScriptedSeam::expectOpenFile(const QString& path) {
    Step step{Kind::OpenFile, QString()};
    step.path = path;
    return queue(step);
}

ScriptedSeam& ScriptedSeam::expectSaveFile(const QString& path) {
    Step step{Kind::SaveFile, QString()};
    step.path = path;
    return queue(step);
}

ScriptedSeam& ScriptedSeam::expectDirectory(const QString& path, const QString& title) {
    Step step{Kind::Directory, title};
    step.path = path;
    return queue(step);
}

ScriptedSeam& ScriptedSeam::expectColor(const QColor& color) {
    Step step{Kind::Color, QString()};
    step.color = color;
    return queue(step);
}

ScriptedSeam& ScriptedSeam::expectUrl(bool opened) {
    Step step{Kind::Url, QString()};
    step.yes = opened;
    return queue(step);
}

ScriptedSeam& ScriptedSeam::then(std::function<void()> action) {
    if (!steps_.isEmpty())
        steps_.last().action = std::move(action);
    return *this;
}

bool ScriptedSeam::take(Kind kind, const QString& shown, Step& step) {
    if (steps_.isEmpty()) {
        failures_ << QStringLiteral("unexpected %1: \"%2\"").arg(QLatin1String(kindName(kind)), shown);
        return false;
    }
    step = steps_.takeFirst();
    if (step.kind != kind) {
        failures_ << QStringLiteral("expected %1 \"%2\", got %3: \"%4\"")
                         .arg(QLatin1String(kindName(step.kind)), step.text, QLatin1String(kindName(kind)), shown);
        return false;
    }
    if (!step.text.isEmpty() && step.text != shown) {
        failures_ << QStringLiteral("%1: expected \"%2\", got \"%3\"").arg(QLatin1String(kindName(kind)), step.text, shown);
        return false;
    }
    if (step.action)
        step.action();
    return true;
}

void ScriptedSeam::message(Kind kind, const QString& text) {
    shownTexts << text;
    Step step;
    take(kind, text, step);
}

bool ScriptedSeam::confirm(const QString& text) {
    shownTexts << text;
    Step step;
    return take(Kind::Confirm, text, step) && step.yes;
}

int ScriptedSeam::exec(QDialog& dialog) {
    Step step;
    if (!take(Kind::Dialog, dialog.windowTitle(), step) || !step.dialog)
        return QDialog::Rejected;
    // The dialog is shown as the user would see it while the script fills it.
    dialog.show();
    const int result = step.dialog(dialog);
    dialog.setResult(result);
    dialog.hide();
    return result;
}

QString ScriptedSeam::openFileName(QWidget*, const FileRequest& request) {
    lastFileRequest = request;
    Step step;
    return take(Kind::OpenFile, request.title, step) ? withDefaultSuffix(step.path, request.defaultSuffix) : QString();
}

QString ScriptedSeam::saveFileName(QWidget*, const FileRequest& request) {
    lastFileRequest = request;
    Step step;
    return take(Kind::SaveFile, request.title, step) ? withDefaultSuffix(step.path, request.defaultSuffix) : QString();
}

QString ScriptedSeam::existingDirectory(QWidget*, const QString& title, const QString& folder) {
    lastDirectoryFolder = folder;
    Step step;
    return take(Kind::Directory, title, step) ? step.path : QString();
}

QColor ScriptedSeam::chooseColor(QWidget*, const QColor&) {
    Step step;
    return take(Kind::Color, QString(), step) ? step.color : QColor();
}

bool ScriptedSeam::openUrl(const QUrl& url) {
    lastUrl = url;
    Step step;
    return take(Kind::Url, url.toString(), step) && step.yes;
}

bool ScriptedSeam::done() const {
    return steps_.isEmpty() && failures_.isEmpty();
}

QString ScriptedSeam::report() const {
    QStringList lines = failures_;
    for (const Step& step : steps_)
        lines << QStringLiteral("never shown: %1 \"%2\"").arg(QLatin1String(kindName(step.kind)), step.text);
    return lines.join(QLatin1Char('\n'));
}

void ScriptedSeam::reset() {
    steps_.clear();
    failures_.clear();
    shownTexts.clear();
    lastFileRequest = FileRequest();
    lastUrl = QUrl();
    lastDirectoryFolder.clear();
}
