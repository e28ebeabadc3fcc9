// SPDX-License-Identifier: GPL-3.0-or-later
// The session's score and target thumbnails in the main window's details.
#include "SessionTargets.h"

#include "ScoreStore.h"

#include "data/Database.h"
#include "data/Formats.h"
#include "data/Logbook.h"
#include "documents/DocumentFiles.h"
#include "widgets/Controls.h"
#include "widgets/Seam.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

namespace Text {
// Filled as Score.arg(total).arg(innerTens) when the inner tens are known; otherwise ScoreAlone
// carries the total.
const QString Score = QStringLiteral("Score : %1 (%2 mouches)");
// The inner tens not known: the total alone (itself empty when not known).
const QString ScoreAlone = QStringLiteral("Score : %1");
const QString Targets = QStringLiteral("Cibles");
const QString OpenFailed = QStringLiteral("La cible n'a pas pu être ouverte : %1");
} // namespace Text

constexpr QSize ThumbnailBox(64, 64);

} // namespace

SessionTargets::SessionTargets(Logbook& logbook, QWidget* parent) : QWidget(parent), logbook_(logbook) {
    setObjectName(QStringLiteral("PanelCibles"));
    score_ = Controls::boldLabel(this, "LabelScore");
    thumbnails_ = new QListWidget(this);
    thumbnails_->setObjectName(QStringLiteral("ListCibles"));
    thumbnails_->setViewMode(QListView::IconMode);
    thumbnails_->setIconSize(ThumbnailBox);
    thumbnails_->setFlow(QListView::LeftToRight);
    thumbnails_->setWrapping(true);
    thumbnails_->setResizeMode(QListView::Adjust);
    thumbnails_->setMovement(QListView::Static);
    // 3 × (64 + 16) + 8 = 248 pixels: with wrapping and Adjust, the thumbnails flow left to right
    // in rows within this fixed width.
    thumbnails_->setFixedWidth(3 * (ThumbnailBox.width() + 16) + 8);
    connect(thumbnails_, &QListWidget::itemActivated, this, &SessionTargets::open);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(score_);
    layout->addWidget(thumbnails_, 1);
    // Hidden until showSession() finds series or pictures.
    hide();
}

void SessionTargets::clear() {
    pictures_.clear();
    thumbnails_->clear();
    score_->clear();
    hide();
}

void SessionTargets::showSession(int key) {
    clear();
    // clear() runs first, so a closed logbook or a key of 0 or less leaves the panel empty and
    // hidden.
    if (!logbook_.isOpen() || key <= 0)
        return;
    const SessionScores scores = ScoreStore::read(logbook_.query(), key);
    for (const Document& d : Documents::forSession(logbook_.query(), key))
        if (d.kind == QLatin1String("cible"))
            pictures_.push_back(d);
    if (!scores.series.empty()) {
        const std::optional<int> innerTens = scores.innerTens();
        score_->setText(innerTens ? Text::Score.arg(Formats::upTo(scores.total(), 1)).arg(*innerTens)
                                  : Text::ScoreAlone.arg(Formats::upTo(scores.total(), 1)));
    } else if (!pictures_.empty())
        score_->setText(Text::Targets);
    for (size_t i = 0; i < pictures_.size(); ++i) {
        auto* item = new QListWidgetItem(thumbnails_);
        // Each item keeps its index into pictures_, which open() reads back; clear() empties both
        // and this loop fills both, so the indexes match the list.
        item->setData(Qt::UserRole, int(i));
        // Escaped because a tool tip may be read as rich text.
        item->setToolTip(pictures_[i].name.toHtmlEscaped());
        const QImage image =
            DocumentFiles::thumbnail(Documents::content(logbook_.query(), pictures_[i].key), ThumbnailBox);
        // When no thumbnail can be made from the stored bytes, the item shows the last part of the
        // document's name as text instead.
        if (!image.isNull())
            item->setIcon(QIcon(QPixmap::fromImage(image)));
        else
            item->setText(QFileInfo(pictures_[i].name).fileName());
    }
    // A session with a score but no pictures shows the label alone.
    thumbnails_->setVisible(!pictures_.empty());
    setVisible(!scores.series.empty() || !pictures_.empty());
}

int SessionTargets::pictureCount() const {
    return int(pictures_.size());
}

QString SessionTargets::scoreText() const {
    return score_->text();
}

void SessionTargets::open(QListWidgetItem* item) {
    const size_t index = size_t(item->data(Qt::UserRole).toInt());
    // An index outside pictures_ returns without opening anything.
    if (index >= pictures_.size())
        return;
    const Document& document = pictures_[index];
    openPicture(document, Documents::content(logbook_.query(), document.key));
}

void SessionTargets::openPicture(const Document& document, const QByteArray& content) {
    QString reason;
    const QString copy = DocumentFiles::privateCopy(document, content, &reason);
    // The message gives the reason when no copy could be made, and the copy's path when the
    // desktop would not open it.
    if (copy.isEmpty() || !seam().openUrl(QUrl::fromLocalFile(copy)))
        prompt().error(Text::OpenFailed.arg(copy.isEmpty() ? reason : copy));
}
