// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Seam.h"

// The seam of the running program: real message boxes, dialogs and desktop services.
class QtSeam final : public Seam {
public:
    // The five message functions override Prompt's. Only confirm returns the user's answer. The
    // other four return nothing to the caller.
    void error(const QString& text) override;
    void warning(const QString& text) override;
    void information(const QString& text) override;
    bool confirm(const QString& text) override;
    void plain(const QString& text) override;

    // These overrides are bound by Seam's contracts. A cancelled chooser gives an empty path or an
    // invalid colour, and exec gives the dialog's own result.
    int exec(QDialog& dialog) override;
    QString openFileName(QWidget* parent, const FileRequest& request) override;
    QString saveFileName(QWidget* parent, const FileRequest& request) override;
    QString existingDirectory(QWidget* parent, const QString& title, const QString& folder) override;
    QColor chooseColor(QWidget* parent, const QColor& initial) override;
    // Seam::isDesktopUrlAllowed is static, so it can be checked before this is called.
    bool openUrl(const QUrl& url) override;
};
