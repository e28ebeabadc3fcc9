// SPDX-License-Identifier: GPL-3.0-or-later
// SessionTargets: in the session's details, its score and the thumbnails of its target pictures,
// each opened full size by a double click.
#pragma once

#include "documents/Documents.h"

#include <QWidget>

class Logbook;
class QLabel;
class QListWidget;
class QListWidgetItem;

// Hidden for a session that has neither scores nor pictures, so the details keep their layout.
class SessionTargets : public QWidget {
    Q_OBJECT
public:
    SessionTargets(Logbook& logbook, QWidget* parent = nullptr);

    void showSession(int key);
    void clear();

    int pictureCount() const;
    QString scoreText() const;

    // Opens a target's picture with the desktop, from a private copy; says why when it cannot.
    static void openPicture(const Document& document, const QByteArray& content);

private:
    void open(QListWidgetItem* item);

    Logbook& logbook_;
    std::vector<Document> pictures_;
    QLabel* score_ = nullptr;
    QListWidget* thumbnails_ = nullptr;
};
