// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtSeam.h"

#include "widgets/DialogParts.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

QWidget* activeParent() {
    return QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                             : QApplication::activeWindow();
}

// A box is as wide as its text and buttons: a short text would leave a long title cut.
void makeRoomForTitle(QMessageBox& box) {
    const int wanted = DialogParts::widthForTitle(box.windowTitle());
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(),
                      0, 1, grid->columnCount());
}

int showBox(QMessageBox::Icon icon, const QString& title, const QString& text, bool yesCancel) {
    QMessageBox box(icon, title, text, QMessageBox::NoButton, activeParent());
    // A box often names what the logbook holds: its text is never read as markup.
    box.setTextFormat(Qt::PlainText);
    makeRoomForTitle(box);
    if (yesCancel) {
        QPushButton* yes = box.addButton(QStringLiteral("Oui"), QMessageBox::YesRole);
        QPushButton* cancel = box.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(cancel);
        box.exec();
        return box.clickedButton() == yes ? QMessageBox::Yes : QMessageBox::Cancel;
    }
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    return QMessageBox::Ok;
}

QString runFileDialog(QWidget* parent, const Seam::FileRequest& request, QFileDialog::AcceptMode mode) {
    // Without a folder, the dialog would open in the current directory, often the program's own.
    const QString folder = request.folder.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                               : request.folder;
    QFileDialog dialog(parent ? parent : activeParent(), request.title, folder, request.filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The commands make their own checks before replacing a file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setDefaultSuffix(request.defaultSuffix);
    // With several filters, the chosen filter gives its extension: to a name typed without one,
    // and to the name on show when it carries the extension of another filter of the list.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
        const QRegularExpressionMatch match = pattern.match(filter);
        if (!match.hasMatch())
            return;
        const QString suffix = match.captured(1);
        dialog.setDefaultSuffix(suffix);
        if (dialog.acceptMode() != QFileDialog::AcceptSave || dialog.selectedFiles().isEmpty())
            return;
        const QFileInfo shown(dialog.selectedFiles().constFirst());
        for (const QString& other : dialog.nameFilters()) {
            const QRegularExpressionMatch otherMatch = pattern.match(other);
            if (otherMatch.hasMatch() && otherMatch.captured(1) != suffix &&
                shown.suffix().compare(otherMatch.captured(1), Qt::CaseInsensitive) == 0) {
                dialog.selectFile(shown.completeBaseName() + QLatin1Char('.') + suffix);
                return;
            }
        }
    });
    if (!request.proposedName.isEmpty())
        dialog.selectFile(request.proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return Seam::withDefaultSuffix(dialog.selectedFiles().constFirst(), dialog.defaultSuffix());
}

} // namespace

void QtSeam::error(const QString& text) {
    showBox(QMessageBox::Critical, QStringLiteral("Erreur"), text, false);
}

void QtSeam::warning(const QString& text) {
    showBox(QMessageBox::Warning, QStringLiteral("Avertissement"), text, false);
}

void QtSeam::information(const QString& text) {
    showBox(QMessageBox::Information, QStringLiteral("Information"), text, false);
}

bool QtSeam::confirm(const QString& text) {
    return showBox(QMessageBox::Question, QStringLiteral("Confirmation"), text, true) == QMessageBox::Yes;
}

void QtSeam::plain(const QString& text) {
    showBox(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, false);
}

int QtSeam::exec(QDialog& dialog) {
    return dialog.exec();
}

QString QtSeam::openFileName(QWidget* parent, const FileRequest& request) {
    return runFileDialog(parent, request, QFileDialog::AcceptOpen);
}

QString QtSeam::saveFileName(QWidget* parent, const FileRequest& request) {
    return runFileDialog(parent, request, QFileDialog::AcceptSave);
}

QString QtSeam::existingDirectory(QWidget* parent, const QString& title, const QString& folder) {
    return QFileDialog::getExistingDirectory(parent ? parent : activeParent(), title, folder);
}

QColor QtSeam::chooseColor(QWidget* parent, const QColor& initial) {
    return QColorDialog::getColor(initial, parent ? parent : activeParent());
}

bool QtSeam::openUrl(const QUrl& url) {
    // Never a shell: Qt hands the address to the desktop as one argument.
    if (!isDesktopUrlAllowed(url))
        return false;
    return QDesktopServices::openUrl(url);
}
