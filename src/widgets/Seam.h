// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/Prompt.h"

#include <QColor>
#include <QString>
#include <QUrl>

class QDialog;
class QWidget;

// Every question to the user goes through the installed Seam: message boxes (from Prompt),
// modal dialogs, file and folder choosers, the colour chooser and the desktop. The application
// installs QtSeam; tests install a scripted one.
class Seam : public Prompt {
public:
    struct FileRequest {
        QString title;
        QString folder;
        QString filter;        // Qt form: "Description (*.ext)"
        QString defaultSuffix; // appended to a name chosen without extension
        QString proposedName;  // file name offered at opening (save dialogs)
    };

    // Shows the dialog modally; returns its result (QDialog::Accepted or Rejected).
    virtual int exec(QDialog& dialog) = 0;
    // The chosen path, or an empty text when the user cancelled.
    virtual QString openFileName(QWidget* parent, const FileRequest& request) = 0;
    virtual QString saveFileName(QWidget* parent, const FileRequest& request) = 0;
    virtual QString existingDirectory(QWidget* parent, const QString& title, const QString& folder) = 0;
    // An invalid colour when the user cancelled.
    virtual QColor chooseColor(QWidget* parent, const QColor& initial) = 0;
    // Opens a file, folder or web address with the desktop.
    virtual bool openUrl(const QUrl& url) = 0;
    // What the desktop may be asked to open: a local file or folder (QUrl::fromLocalFile) or a
    // web page (http, https). Anything else would reach whatever handler the desktop registers
    // for its scheme.
    static bool isDesktopUrlAllowed(const QUrl& url);

    static Seam& current();
    // A path chosen without extension gets the dialog's default one, as file dialogs do.
    static QString withDefaultSuffix(const QString& path, const QString& suffix);
};

inline Seam& seam() {
    return Seam::current();
}
