// SPDX-License-Identifier: GPL-3.0-or-later
// The merge dialog: the simulation's counts as its preview, the merge, and the copy put back.
#include "MergeDialog.h"

#include "LogbookMerge.h"
#include "UndoCopy.h"
#include "data/Logbook.h"
#include "widgets/Controls.h"
#include "widgets/Seam.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

namespace Text {
const QString Title = QStringLiteral("Fusionner un autre carnet - %1");
const QString Intro =
    QStringLiteral("Ce que %1 contient et que la base ouverte n'a pas lui sera ajouté. %1 est "
                   "lue sans être modifiée.");
const QString Table = QStringLiteral("Contenu");
const QString Added = QStringLiteral("À ajouter");
const QString AddedDone = QStringLiteral("Ajouté");
const QString Present = QStringLiteral("Déjà présent");
const QString Nothing = QStringLiteral("La base ouverte contient déjà tout ce que %1 contient.");
const QString Merge = QStringLiteral("Fusionner");
const QString Undo = QStringLiteral("Annuler la fusion");
const QString Close = QStringLiteral("Fermer");
const QString Cancel = QStringLiteral("Annuler");
const QString Confirm =
    QStringLiteral("%1 élément(s) vont être ajoutés à la base de données, après une copie datée "
                   "de celle-ci. Fusionner ?");
const QString Done = QStringLiteral("Fusion faite. Copie datée de la base d'avant la fusion : %1");
const QString ConfirmUndo =
    QStringLiteral("Remettre la base de données telle qu'elle était avant la fusion ? Ce qui "
                   "a été fait depuis la fusion sera perdu.");
const QString Undone = QStringLiteral("La base de données est revenue à son état d'avant la fusion.");
const QString Detail = QStringLiteral("À ajouter");
const QString SameAs = QStringLiteral("Arme de la base ouverte");
const QString Weapons = QStringLiteral("Armes");
const QString Notes = QStringLiteral("Notes");
const QString Sessions = QStringLiteral("Séances");
const QString NewWeapon = QStringLiteral("Nouvelle arme");
// Replaces a weapon's line once the user has taken it for a weapon of this logbook.
const QString Taken = QStringLiteral("%1 : prise pour %2");
} // namespace Text

} // namespace

// The list of this logbook's weapons is read once, here. The first simulation fills the preview
// before the dialog is shown.
MergeDialog::MergeDialog(Logbook& logbook, const QString& otherPath, QWidget* parent)
    : QDialog(parent), logbook_(logbook), otherPath_(otherPath) {
    setObjectName(QStringLiteral("FormFusion"));
    const QString name = QFileInfo(otherPath).fileName();
    setWindowTitle(Text::Title.arg(name));
    auto* intro = new QLabel(Text::Intro.arg(name), this);
    intro->setTextFormat(Qt::PlainText);
    intro->setWordWrap(true);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("LabelFusion"));
    summary_->setTextFormat(Qt::PlainText);
    summary_->setWordWrap(true);
    preview_ = new QTableWidget(0, 3, this);
    preview_->setObjectName(QStringLiteral("GridFusion"));
    preview_->setHorizontalHeaderLabels({Text::Table, Text::Added, Text::Present});
    preview_->verticalHeader()->hide();
    // One line of text a row: every kind of content is seen at once, without scrolling.
    preview_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);

    detail_ = new QTreeWidget(this);
    detail_->setObjectName(QStringLiteral("TreeFusion"));
    detail_->setHeaderLabels({Text::Detail, Text::SameAs});
    detail_->setRootIsDecorated(true);
    // Each line whole, the list scrolled sideways when a name is long.
    detail_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    detail_->header()->setStretchLastSection(false);
    // Every combo of the detail lists these weapons, after "Nouvelle arme".
    weaponsHere_ = LogbookMerge::weaponNames(logbook_);

    merge_ = Controls::button(this, "ButtonFusionner", Text::Merge, this, &MergeDialog::runMerge);
    undo_ = Controls::button(this, "ButtonAnnulerFusion", Text::Undo, this, &MergeDialog::undoMerge);
    undo_->hide();
    // The dialog returns Accepted only once a merge has been written, even if that merge was then
    // undone.
    close_ = Controls::button(this, "ButtonFermerFusion", Text::Cancel, this,
                              [this] { done(changed_ ? Accepted : Rejected); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(undo_);
    buttons->addStretch();
    buttons->addWidget(merge_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(preview_, 1);
    layout->addWidget(detail_, 2);
    layout->addWidget(summary_);
    layout->addLayout(buttons);
    resize(720, 680);
    simulate();
}

// Runs the merge as a simulation with the user's current weapon choices. The detail is shown even
// when the simulation fails, so the weapon combos stay reachable.
void MergeDialog::simulate() {
    const LogbookMerge::Result result = LogbookMerge::run(logbook_, otherPath_, true, matches());
    preview_->setRowCount(0);
    showDetail(result.detail);
    toAdd_ = 0;
    if (!result.done) {
        summary_->setText(result.error);
        merge_->setEnabled(false);
        return;
    }
    for (const LogbookMerge::TableCount& count : result.tables) {
        // Tables with nothing to add and nothing already present get no row.
        if (count.added == 0 && count.present == 0)
            continue;
        const int row = preview_->rowCount();
        preview_->insertRow(row);
        preview_->setItem(row, 0, new QTableWidgetItem(count.title));
        for (const auto& [column, value] : {std::pair{1, count.added}, std::pair{2, count.present}}) {
            auto* item = new QTableWidgetItem(QString::number(value));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            preview_->setItem(row, column, item);
        }
        // toAdd_ is what the confirmation quotes and what enables the merge button.
        toAdd_ += count.added;
    }
    merge_->setEnabled(toAdd_ > 0);
    merge_->setDefault(toAdd_ > 0);
    summary_->setText(toAdd_ > 0 ? QString() : Text::Nothing.arg(QFileInfo(otherPath_).fileName()));
}

// A choice left on "Nouvelle arme" (here 0) sends no match, so that weapon is added as a new one.
LogbookMerge::WeaponMatches MergeDialog::matches() const {
    LogbookMerge::WeaponMatches taken;
    for (const Choice& choice : choices_)
        if (choice.here != 0)
            taken.push_back({choice.otherKey, choice.here});
    return taken;
}

void MergeDialog::showDetail(const LogbookMerge::Detail& detail) {
    detail_->clear();
    // choices_ only ever grows, matched by otherKey. A weapon taken for one here keeps its line
    // and combo even when the next simulation no longer reports it as new. Its text is then the
    // last line the simulation gave it.
    for (const LogbookMerge::NewWeapon& weapon : detail.weapons) {
        const QString text = LogbookMerge::weaponLine(weapon);
        const auto known = std::find_if(choices_.begin(), choices_.end(),
                                        [&](const Choice& c) { return c.otherKey == weapon.otherKey; });
        if (known == choices_.end())
            choices_.push_back({weapon.otherKey, text, 0});
        else
            known->text = text;
    }
    if (!choices_.empty()) {
        auto* weapons = new QTreeWidgetItem(detail_, {Text::Weapons});
        for (size_t i = 0; i < choices_.size(); ++i) {
            const Choice& choice = choices_[i];
            QString text = choice.text;
            for (const auto& [key, name] : weaponsHere_)
                if (choice.here == key)
                    text = Text::Taken.arg(choice.text.section(QStringLiteral(" : "), 0, 0), name);
            auto* item = new QTreeWidgetItem(weapons, {text});
            auto* combo = new QComboBox(detail_);
            combo->setObjectName(QStringLiteral("ComboMemeArme%1").arg(i + 1));
            combo->addItem(Text::NewWeapon, 0);
            for (const auto& [key, name] : weaponsHere_)
                combo->addItem(name, key);
            // findData gives -1 for a key that is not listed; max turns that into the first item,
            // "Nouvelle arme".
            combo->setCurrentIndex(std::max(0, combo->findData(choice.here)));
            detail_->setItemWidget(item, 1, combo);
            // (queued: the simulation rebuilds the list, this combo with it)
            connect(
                combo, &QComboBox::activated, this,
                [this, i, combo] {
                    // The index i stays valid because choices_ is only appended to, never
                    // reordered or shortened.
                    choices_[i].here = combo->currentData().toInt();
                    simulate();
                },
                Qt::QueuedConnection);
        }
    }
    if (!detail.notes.isEmpty()) {
        auto* notes = new QTreeWidgetItem(detail_, {Text::Notes});
        for (const QString& note : detail.notes)
            new QTreeWidgetItem(notes, {note});
    }
    if (!detail.sessionsByWeapon.empty()) {
        auto* sessions = new QTreeWidgetItem(detail_, {Text::Sessions});
        for (const auto& [weapon, count] : detail.sessionsByWeapon)
            new QTreeWidgetItem(sessions, {LogbookMerge::sessionsLine(weapon, count)});
    }
    detail_->expandAll();
}

// The write uses the same matches as the last simulation. The confirmation quotes that
// simulation's total.
void MergeDialog::runMerge() {
    if (toAdd_ == 0 || !prompt().confirm(Text::Confirm.arg(toAdd_)))
        return;
    const LogbookMerge::Result result = LogbookMerge::run(logbook_, otherPath_, false, matches());
    if (!result.done) {
        prompt().error(result.error);
        return;
    }
    changed_ = true;
    copyPath_ = result.copyPath;
    // The counts in the table stay those of the simulation; only the column's title changes.
    preview_->setHorizontalHeaderItem(1, new QTableWidgetItem(Text::AddedDone));
    summary_->setText(Text::Done.arg(copyPath_));
    merge_->hide();
    undo_->show();
    close_->setText(Text::Close);
}

// If the restore is refused or fails, the undo button stays available. After a restore it is
// disabled, so the copy is put back only once.
void MergeDialog::undoMerge() {
    if (!UndoCopy::restore(logbook_, copyPath_, Text::ConfirmUndo))
        return;
    undo_->setEnabled(false);
    summary_->setText(Text::Undone);
    prompt().information(Text::Undone);
}
