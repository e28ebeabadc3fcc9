// SPDX-License-Identifier: GPL-3.0-or-later
// The merge dialog: the simulation's counts as its preview, the merge, and the copy put back.
#include "MergeDialog.h"

#include "ImportingText.h"
#include "LogbookMerge.h"
#include "data/Backup.h"
#include "data/Logbook.h"
#include "widgets/Seam.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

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
} // namespace Text

} // namespace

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

    merge_ = new QPushButton(Text::Merge, this);
    merge_->setObjectName(QStringLiteral("ButtonFusionner"));
    undo_ = new QPushButton(Text::Undo, this);
    undo_->setObjectName(QStringLiteral("ButtonAnnulerFusion"));
    undo_->hide();
    close_ = new QPushButton(Text::Cancel, this);
    close_->setObjectName(QStringLiteral("ButtonFermerFusion"));
    connect(merge_, &QPushButton::clicked, this, &MergeDialog::runMerge);
    connect(undo_, &QPushButton::clicked, this, &MergeDialog::undoMerge);
    connect(close_, &QPushButton::clicked, this, [this] { done(changed_ ? Accepted : Rejected); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(undo_);
    buttons->addStretch();
    buttons->addWidget(merge_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(preview_, 1);
    layout->addWidget(summary_);
    layout->addLayout(buttons);
    resize(560, 580);
    simulate();
}

void MergeDialog::simulate() {
    const LogbookMerge::Result result = LogbookMerge::run(logbook_, otherPath_, true);
    preview_->setRowCount(0);
    toAdd_ = 0;
    if (!result.done) {
        summary_->setText(result.error);
        merge_->setEnabled(false);
        return;
    }
    for (const LogbookMerge::TableCount& count : result.tables) {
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
        toAdd_ += count.added;
    }
    merge_->setEnabled(toAdd_ > 0);
    merge_->setDefault(toAdd_ > 0);
    summary_->setText(toAdd_ > 0 ? QString() : Text::Nothing.arg(QFileInfo(otherPath_).fileName()));
}

void MergeDialog::runMerge() {
    if (toAdd_ == 0 || !prompt().confirm(Text::Confirm.arg(toAdd_)))
        return;
    const LogbookMerge::Result result = LogbookMerge::run(logbook_, otherPath_, false);
    if (!result.done) {
        prompt().error(result.error);
        return;
    }
    changed_ = true;
    copyPath_ = result.copyPath;
    preview_->setHorizontalHeaderItem(1, new QTableWidgetItem(Text::AddedDone));
    summary_->setText(Text::Done.arg(copyPath_));
    merge_->hide();
    undo_->show();
    close_->setText(Text::Close);
}

void MergeDialog::undoMerge() {
    if (copyPath_.isEmpty() || !prompt().confirm(Text::ConfirmUndo))
        return;
    QString error;
    if (!restoreDatabase(logbook_.connection(), copyPath_, &error)) {
        prompt().error(ImportingText::RestoreFailed.arg(copyPath_, error));
        return;
    }
    undo_->setEnabled(false);
    summary_->setText(Text::Undone);
    prompt().information(Text::Undone);
}
