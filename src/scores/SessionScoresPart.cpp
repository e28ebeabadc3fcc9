// SPDX-License-Identifier: GPL-3.0-or-later
// The session editor's part of scores: its button and the state it keeps until the session is saved.
#include "SessionScoresPart.h"

#include "ProgressionChart.h"

#include "data/Formats.h"
#include "data/Logbook.h"
#include "widgets/Seam.h"

#include <QPushButton>

namespace {

namespace Text {
// The caption while the session has no series; updateButton() switches to ButtonWithTotal as soon
// as current_ holds any.
const QString Button = QStringLiteral("&Scores, groupements et cibles…");
const QString ButtonWithTotal = QStringLiteral("&Scores (%1), groupements et cibles…");
const QString Hint = QStringLiteral("Les séries, les groupements et les photos des cibles de la session");
} // namespace Text

} // namespace

// The part is a child of the editor and its button sits in the editor, so both go with it; event
// is called at each open(), so the dialog gets the event chosen at that moment.
SessionScoresPart::SessionScoresPart(Logbook& logbook, QWidget* editor,
                                     std::function<std::pair<int, QString>()> event)
    : QObject(editor), logbook_(logbook), editor_(editor), event_(std::move(event)),
      button_(new QPushButton(Text::Button, editor)) {
    button_->setObjectName(QStringLiteral("ButtonScores"));
    button_->setToolTip(Text::Hint);
    // Not auto-default, so the button does not become the default one when it has focus.
    button_->setAutoDefault(false);
    connect(button_, &QPushButton::clicked, this, &SessionScoresPart::open);
}

void SessionScoresPart::setSession(int key) {
    // Reset first so that added or removed pictures of the previous session do not carry over;
    // only documents of kind cible count as target pictures.
    stored_ = ScoresState{};
    stored_.scores = ScoreStore::read(logbook_.query(), key);
    for (const Document& d : Documents::forSession(logbook_.query(), key))
        if (d.kind == QLatin1String("cible"))
            stored_.keptPictures.push_back(d);
    current_ = stored_;
    // Until the dialog is confirmed, edit() returns nothing and saving the session writes no
    // scores.
    changed_ = false;
    updateButton();
}

std::optional<ScoresEdit> SessionScoresPart::edit() const {
    if (!changed_)
        return std::nullopt;
    return ScoresEdit{current_.scores, current_.addedPictures, current_.removedPictures};
}

void SessionScoresPart::open() {
    const auto [eventKey, eventName] = event_();
    ScoresDialog dialog(logbook_, editor_);
    // A key of 0 or less means no event: no format, so series cannot be typed, and no bests line.
    dialog.setEvent(eventName, eventKey > 0 ? ScoreStore::format(logbook_.query(), eventKey) : std::nullopt);
    dialog.setState(stored_, current_);
    if (eventKey > 0)
        dialog.setBests(ProgressionChart::bestsText(
            Progression::bests(Progression::load(logbook_.query(), {eventKey, 0, {}, {}}), Clock::today())));
    // Cancelling leaves current_ and changed_ as they were; confirming marks the part changed even
    // when nothing differs.
    if (!dialog.confirmEntry())
        return;
    current_ = dialog.state();
    changed_ = true;
    updateButton();
    if (dialog.writeTotal() && !current_.scores.series.empty()) {
        const QString line = ScoresDialog::totalLine(current_.scores);
        if (!line.isEmpty())
            Q_EMIT totalToWrite(line);
    }
}

void SessionScoresPart::updateButton() {
    button_->setText(current_.scores.series.empty()
                         ? Text::Button
                         : Text::ButtonWithTotal.arg(Formats::upTo(current_.scores.total(), 1)));
}
