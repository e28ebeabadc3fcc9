// SPDX-License-Identifier: GPL-3.0-or-later
// The documents of a weapon's file: list, thumbnails, and what each button does.
#include "DocumentsPanel.h"

#include "data/Formats.h"
#include "data/Logbook.h"
#include "data/SafeFiles.h"
#include "data/Settings.h"
#include "documents/DocumentFiles.h"
#include "widgets/Controls.h"
#include "widgets/Seam.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

namespace Text {
const QString Kind = QStringLiteral("Genre");
const QString Name = QStringLiteral("Nom");
const QString Size = QStringLiteral("Taille");
const QString KindOfNew = QStringLiteral("Genre des documents ajoutés :");
const QString Add = QStringLiteral("Ajouter…");
const QString Open = QStringLiteral("Ouvrir");
const QString SaveAs = QStringLiteral("Enregistrer sous…");
const QString Delete = QStringLiteral("Supprimer");
const QString DropHint = QStringLiteral("Déposez ici des fichiers pour les ajouter (25 Mo au plus chacun).");
const QString ChooseTitle = QStringLiteral("Ajouter un document");
const QString ChooseFilter = QStringLiteral("Tous les fichiers (*)");
const QString SaveTitle = QStringLiteral("Enregistrer le document sous");
const QString TooLarge = QStringLiteral("« %1 » dépasse 25 Mo : il n'est pas ajouté.");
const QString Unreadable = QStringLiteral("« %1 » ne peut pas être lu : %2");
const QString NotAdded = QStringLiteral("Ces fichiers ne sont pas ajoutés :\n\n%1");
const QString AddError = QStringLiteral("Erreur d'ajout du document : ");
const QString DeleteError = QStringLiteral("Erreur de suppression du document : ");
const QString ConfirmDelete = QStringLiteral("Supprimer le document « %1 » de la fiche ?");
const QString CopyFailed = QStringLiteral("Le document ne peut pas être préparé pour l'ouverture : %1");
const QString OpenFailed = QStringLiteral("Aucun programme n'a pu ouvrir « %1 ».");
const QString SaveFailed = QStringLiteral("Le document ne peut pas être enregistré : %1");
const QString Gone = QStringLiteral("Ce document n'est plus dans la base de données.");
const QString Bytes = QStringLiteral("%1 o");
const QString KiloBytes = QStringLiteral("%1 Ko");
const QString MegaBytes = QStringLiteral("%1 Mo");
} // namespace Text

constexpr int ThumbnailSize = 48;

// Below 1024 bytes the plain count is shown, below 1024 × 1024 it is shown in kilobytes, and
// beyond that in megabytes, each with one decimal at most through Formats::upTo. For example, 1536
// bytes gives 1.5 in the kilobyte text and 1023 gives "1023 o".
QString sizeText(qint64 size) {
    if (size < 1024)
        return Text::Bytes.arg(size);
    if (size < 1024 * 1024)
        return Text::KiloBytes.arg(Formats::upTo(double(size) / 1024.0, 1));
    return Text::MegaBytes.arg(Formats::upTo(double(size) / (1024.0 * 1024.0), 1));
}

} // namespace

DocumentsPanel::DocumentsPanel(Logbook& logbook, int weapon, QWidget* parent)
    : QWidget(parent), logbook_(logbook), weapon_(weapon) {
    setObjectName(QStringLiteral("PanelDocuments"));
    // The panel itself takes the drops, so dragEnterEvent and dropEvent below see every file
    // dropped on any part of it.
    setAcceptDrops(true);

    list_ = new QTableWidget(0, 3, this);
    list_->setObjectName(QStringLiteral("GridDocuments"));
    list_->setHorizontalHeaderLabels({Text::Kind, Text::Name, Text::Size});
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setIconSize(QSize(ThumbnailSize, ThumbnailSize));
    list_->verticalHeader()->hide();
    list_->verticalHeader()->setDefaultSectionSize(ThumbnailSize + 4);
    // The name column takes the free width, while kind and size keep the width of their contents.
    list_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    list_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    list_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // The list takes the drops of the whole panel.
    list_->setAcceptDrops(false);
    list_->viewport()->setAcceptDrops(false);

    auto* kindLabel = new QLabel(Text::KindOfNew, this);
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("ComboBoxGenre"));
    kind_->addItems(Documents::kinds());
    // The default kind for new documents; a combo box that cannot be edited selects it only if
    // Documents::kinds() lists it.
    kind_->setCurrentText(QStringLiteral("autorisation"));
    kindLabel->setBuddy(kind_);

    add_ = Controls::button(this, "ButtonAddDocument", Text::Add, this, &DocumentsPanel::addFromChooser);
    open_ = Controls::button(this, "ButtonOpenDocument", Text::Open, this, &DocumentsPanel::openCurrent);
    saveAs_ =
        Controls::button(this, "ButtonSaveDocument", Text::SaveAs, this, &DocumentsPanel::saveCurrentAs);
    delete_ =
        Controls::button(this, "ButtonDeleteDocument", Text::Delete, this, &DocumentsPanel::deleteCurrent);
    connect(list_, &QTableWidget::cellDoubleClicked, this, &DocumentsPanel::openCurrent);
    // Any move of the current cell, including to none, re-checks which buttons apply.
    connect(list_, &QTableWidget::currentCellChanged, this, &DocumentsPanel::updateButtons);

    auto* hint = new QLabel(Text::DropHint, this);
    hint->setWordWrap(true);

    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(kindLabel);
    kindRow->addWidget(kind_);
    kindRow->addStretch(1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {add_, open_, saveAs_, delete_})
        buttons->addWidget(button);
    buttons->addStretch(1);
    auto* listAndButtons = new QHBoxLayout;
    listAndButtons->addWidget(list_, 1);
    listAndButtons->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(kindRow);
    layout->addLayout(listAndButtons, 1);
    layout->addWidget(hint);
    load();
}

void DocumentsPanel::load() {
    // The list is rebuilt from the database on every call, so a row always stands for the document
    // at the same index of documents_.
    documents_ = Documents::forWeapon(logbook_.query(), weapon_);
    list_->setRowCount(int(documents_.size()));
    for (int row = 0; row < int(documents_.size()); ++row) {
        const Document& d = documents_[size_t(row)];
        auto* name = new QTableWidgetItem(d.name);
        // For a picture the whole content is read to make its thumbnail, so a long list of large
        // pictures makes this loop slow. A picture that cannot be decoded just gets no icon.
        if (DocumentFiles::isPicture(d.mime)) {
            const QImage thumbnail = DocumentFiles::thumbnail(Documents::content(logbook_.query(), d.key),
                                                              QSize(ThumbnailSize, ThumbnailSize));
            if (!thumbnail.isNull())
                name->setIcon(QIcon(QPixmap::fromImage(thumbnail)));
        }
        list_->setItem(row, 0, new QTableWidgetItem(d.kind));
        list_->setItem(row, 1, name);
        list_->setItem(row, 2, new QTableWidgetItem(sizeText(d.size)));
    }
    // A current row already set is kept, and only when there is none is the first document
    // selected. Column 1 is the name column.
    if (!documents_.empty() && list_->currentRow() < 0)
        list_->setCurrentCell(0, 1);
    // Called in every case, because resizing and refilling the table need not emit
    // currentCellChanged.
    updateButtons();
}

void DocumentsPanel::setCurrentRow(int row) {
    list_->setCurrentCell(row, 1);
}

const Document* DocumentsPanel::current() const {
    const int row = list_->currentRow();
    // Guards against a row the table still holds while documents_ has shrunk, and against -1 when
    // nothing is current.
    return row >= 0 && row < int(documents_.size()) ? &documents_[size_t(row)] : nullptr;
}

void DocumentsPanel::updateButtons() {
    const bool any = current() != nullptr;
    for (QPushButton* button : {open_, saveAs_, delete_})
        button->setEnabled(any);
}

void DocumentsPanel::addFiles(const QStringList& paths) {
    // The files that cannot be kept are collected here, so the user gets one message for the whole
    // batch instead of one per file.
    QStringList refused;
    for (const QString& path : paths) {
        const QString name = QFileInfo(path).fileName();
        DocumentFiles::Loaded loaded = DocumentFiles::load(path);
        // Too large is told apart from the other failures, which carry their own reason.
        if (loaded.failure == DocumentFiles::Failure::TooLarge) {
            refused << Text::TooLarge.arg(name);
            continue;
        }
        if (loaded.failure != DocumentFiles::Failure::None) {
            refused << Text::Unreadable.arg(name, loaded.reason);
            continue;
        }
        // The weapon and the kind are set here, since DocumentFiles::load only reads the file. The
        // kind is the one chosen in the combo box at the time of adding.
        loaded.document.weapon = weapon_;
        loaded.document.kind = kind_->currentText();
        // Each file is its own write, so a file that fails to be written does not undo the ones
        // already added. The lambda runs inside the write and uses `loaded` by reference.
        logbook_.write(Logbook::WriteKind::Insert, Text::AddError,
                       [&](Query& query) { Documents::add(query, loaded.document, loaded.content); });
    }
    // Reloaded once, after every file, so the list shows all that were added before the warning
    // appears.
    load();
    if (!refused.isEmpty())
        seam().warning(Text::NotAdded.arg(refused.join(QLatin1Char('\n'))));
}

void DocumentsPanel::addFromChooser() {
    Seam::FileRequest request;
    request.title = Text::ChooseTitle;
    request.filter = Text::ChooseFilter;
    const QString path = seam().openFileName(this, request);
    if (!path.isEmpty())
        addFiles({path});
}

void DocumentsPanel::openCurrent() {
    const Document* document = current();
    if (!document)
        return;
    const QByteArray content = Documents::content(logbook_.query(), document->key);
    // No content for a document that has a nonzero size means its row has gone from the database,
    // so the list is read again. A document of size 0 still opens, with empty content.
    if (content.isEmpty() && document->size > 0) {
        seam().warning(Text::Gone);
        load();
        return;
    }
    QString reason;
    // The desktop opens a copy written outside the database; an empty path means the copy failed,
    // and `reason` then says why.
    const QString copy = DocumentFiles::privateCopy(*document, content, &reason);
    if (copy.isEmpty()) {
        seam().error(Text::CopyFailed.arg(reason));
        return;
    }
    if (!seam().openUrl(QUrl::fromLocalFile(copy)))
        seam().warning(Text::OpenFailed.arg(document->name));
}

void DocumentsPanel::saveCurrentAs() {
    const Document* document = current();
    if (!document)
        return;
    Seam::FileRequest request;
    request.title = Text::SaveTitle;
    request.folder = Config::exportFolder(logbook_.path());
    request.filter = Text::ChooseFilter;
    // Only the file-name part of the stored name is proposed, so a name that holds folders does
    // not steer the save elsewhere.
    request.proposedName = QFileInfo(document->name).fileName();
    const QString path = seam().saveFileName(this, request);
    if (path.isEmpty())
        return;
    // The content is read again at save time, not taken from the list, which holds no content.
    const QByteArray content = Documents::content(logbook_.query(), document->key);
    QString error;
    if (!OutputFile::writeAll(path, content, &error))
        seam().error(Text::SaveFailed.arg(error));
}

void DocumentsPanel::deleteCurrent() {
    const Document* document = current();
    if (!document || !seam().confirm(Text::ConfirmDelete.arg(document->name)))
        return;
    // The key is copied first, so the lambda uses a plain number rather than a pointer into
    // documents_, which load() then replaces.
    const int key = document->key;
    logbook_.write(Logbook::WriteKind::Delete, Text::DeleteError,
                   [&](Query& query) { Documents::remove(query, key); });
    load();
}

void DocumentsPanel::dragEnterEvent(QDragEnterEvent* event) {
    // Any drag carrying URLs is accepted here; the choice of which of them are files on this
    // computer is left to dropEvent.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void DocumentsPanel::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    addFiles(paths);
}
