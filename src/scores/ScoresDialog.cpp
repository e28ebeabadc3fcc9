// SPDX-License-Identifier: GPL-3.0-or-later
// The scores dialog: series, total and average, groups and their angles, target pictures.
#include "ScoresDialog.h"

#include "SessionTargets.h"

#include "data/Formats.h"
#include "data/InputRules.h"
#include "data/Logbook.h"
#include "documents/DocumentFiles.h"
#include "widgets/Controls.h"
#include "widgets/Seam.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

namespace Text {
const QString Caption = QStringLiteral("Scores, groupements et cibles");
const QString Series = QStringLiteral("Séries");
const QString SeriesRow = QStringLiteral("Série %1");
const QString Points = QStringLiteral("Points");
const QString InnerTens = QStringLiteral("Mouches");
const QString Format = QStringLiteral("%1 : %2 séries de %3 coups, %4 (%5 points au plus par série).");
const QString Decimal = QStringLiteral("points décimaux");
const QString Whole = QStringLiteral("points entiers");
const QString NoFormat =
    QStringLiteral("L'épreuve « %1 » n'a pas de format : les séries se saisissent une fois "
                   "son format choisi (liste des épreuves, « Format de l'épreuve… »).");
const QString NoEvent = QStringLiteral("Choisissez d'abord l'épreuve de la session pour saisir ses séries.");
const QString Outside =
    QStringLiteral("Les séries %1 enregistrées ne correspondent plus au format de l'épreuve : "
                   "elles sont gardées telles quelles.");
const QString Total = QStringLiteral("Total : %1 - %2 mouches - moyenne par coup : %3");
const QString TotalLine = QStringLiteral("Total : %1 (%2 mouches)");
const QString WriteTotal = QStringLiteral("Écrire le total au début du résultat de la session");
const QString Groups = QStringLiteral("Groupements");
const QString Distance = QStringLiteral("Distance (m)");
const QString Size = QStringLiteral("Taille (mm)");
const QString Shots = QStringLiteral("Coups");
const QString Angle = QStringLiteral("%1 MOA - %2 mrad");
const QString AngleTitle = QStringLiteral("Angle");
const QString AddGroup = QStringLiteral("Ajouter un groupement");
const QString RemoveGroup = QStringLiteral("Retirer");
const QString RemoveGroupHint = QStringLiteral("Retirer ce groupement");
const QString Pictures = QStringLiteral("Cibles");
const QString AddPicture = QStringLiteral("Ajouter une cible…");
const QString OpenPicture = QStringLiteral("Ouvrir");
const QString RemovePicture = QStringLiteral("Retirer");
const QString ChoosePicture = QStringLiteral("Choisir la photo d'une cible");
const QString PictureFilter =
    QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.gif *.webp *.tif *.tiff);;Tous les fichiers (*)");

// ---- Refusals ---------------------------------------------------------------------------------
const QString NotANumber = QStringLiteral("La série %1 n'est pas un nombre.");
const QString InnerTensNotANumber =
    QStringLiteral("Les mouches de la série %1 ne sont pas un nombre entier.");
const QString InnerTensWithoutPoints = QStringLiteral("La série %1 a des mouches mais pas de points.");
const QString OverMaximum =
    QStringLiteral("La série %1 dépasse le maximum de l'épreuve : %2 points au plus.");
const QString NotWhole = QStringLiteral("La série %1 se compte en points entiers.");
const QString TooFine = QStringLiteral("La série %1 se compte au dixième de point au plus.");
const QString Negative = QStringLiteral("La série %1 ne peut pas être négative.");
const QString InnerTensTooMany = QStringLiteral("La série %1 ne peut pas compter plus de %2 mouches.");
const QString GroupIncomplete =
    QStringLiteral("Un groupement demande une distance et une taille supérieures à zéro.");
const QString GroupShots = QStringLiteral("Le nombre de coups d'un groupement est un nombre entier positif.");
const QString TooLarge = QStringLiteral("Le fichier %1 dépasse 25 Mo : il n'est pas ajouté.");
const QString Unreadable = QStringLiteral("Le fichier %1 n'a pas pu être lu : %2");
const QString NotAPicture =
    QStringLiteral("Le fichier %1 n'est pas une image : une cible s'ajoute en photo ou en image numérisée "
                   "(PNG, JPEG, BMP, GIF, WebP ou TIFF).");
} // namespace Text

constexpr QSize ThumbnailBox(96, 96);

// A number typed with either separator.
bool readNumber(const QString& typed, double& value) {
    const QChar separator = Formats::locale().decimalPoint().front();
    QString text = typed.trimmed();
    text.replace(QLatin1Char('.'), separator).replace(QLatin1Char(','), separator);
    return textToFloat(text, separator, value);
}

QLineEdit* numberEdit(QWidget* parent, const QString& name, int width) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setFixedWidth(width);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

QString points(double value) {
    return Formats::upTo(value, 1);
}

} // namespace

// Builds three panels: series with their total on the left (stretch 2), and groups above target
// pictures on the right (stretch 3). The rows of series and groups are added later, by setState
// and by the add button.
ScoresDialog::ScoresDialog(Logbook& logbook, QWidget* parent) : EntryDialog(parent), logbook_(logbook) {
    setObjectName(QStringLiteral("FormScores"));
    setWindowTitle(Text::Caption);

    // Series, with the total under them.
    auto* seriesGroup = new QGroupBox(Text::Series, this);
    // The format line is always shown. The bests and outside-format lines are hidden until they
    // have text, so they take no room when empty.
    formatLabel_ = new QLabel(seriesGroup);
    formatLabel_->setObjectName(QStringLiteral("LabelFormat"));
    formatLabel_->setTextFormat(Qt::PlainText);
    formatLabel_->setWordWrap(true);
    bestsLabel_ = new QLabel(seriesGroup);
    bestsLabel_->setObjectName(QStringLiteral("LabelRecords"));
    bestsLabel_->setTextFormat(Qt::PlainText);
    bestsLabel_->hide();
    outsideLabel_ = new QLabel(seriesGroup);
    outsideLabel_->setObjectName(QStringLiteral("LabelHorsFormat"));
    outsideLabel_->setTextFormat(Qt::PlainText);
    outsideLabel_->setWordWrap(true);
    // Outside-format series are kept rather than refused, so this red line is the only warning the
    // user gets about them.
    outsideLabel_->setStyleSheet(QStringLiteral("color: #B00020;"));
    outsideLabel_->hide();
    auto* seriesArea = new QScrollArea(seriesGroup);
    seriesArea->setWidgetResizable(true);
    seriesArea->setFrameShape(QFrame::NoFrame);
    auto* seriesBox = new QWidget(seriesArea);
    seriesGrid_ = new QGridLayout(seriesBox);
    seriesGrid_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    seriesArea->setWidget(seriesBox);
    totalLabel_ = new QLabel(seriesGroup);
    totalLabel_->setObjectName(QStringLiteral("LabelTotal"));
    QFont bold = totalLabel_->font();
    bold.setBold(true);
    totalLabel_->setFont(bold);
    writeTotal_ = new QCheckBox(Text::WriteTotal, seriesGroup);
    writeTotal_->setObjectName(QStringLiteral("CheckBoxTotalResultat"));
    auto* seriesLayout = new QVBoxLayout(seriesGroup);
    seriesLayout->addWidget(formatLabel_);
    seriesLayout->addWidget(bestsLabel_);
    seriesLayout->addWidget(outsideLabel_);
    seriesLayout->addWidget(seriesArea, 1);
    seriesLayout->addWidget(totalLabel_);
    seriesLayout->addWidget(writeTotal_);

    // Groups: one line each, its angle beside it.
    auto* groupsGroup = new QGroupBox(Text::Groups, this);
    groupsArea_ = new QScrollArea(groupsGroup);
    groupsArea_->setWidgetResizable(true);
    groupsArea_->setFrameShape(QFrame::NoFrame);
    // The rows are never cut: the area is as wide as a whole row, and only scrolls down.
    groupsArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    groupsBox_ = new QWidget(groupsArea_);
    groupsGrid_ = new QGridLayout(groupsBox_);
    groupsGrid_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    groupsGrid_->setContentsMargins(0, 0, 0, 0);
    // The angle column takes any spare width, so the remove button at column 4 stays pushed to the
    // right.
    groupsGrid_->setColumnStretch(3, 1);
    // The headers take grid row 0. Each group row goes on the row that addGroupRow gets from
    // ++groupLines_.
    int column = 0;
    for (const QString& title : {Text::Distance, Text::Size, Text::Shots, Text::AngleTitle})
        groupsGrid_->addWidget(new QLabel(title, groupsBox_), 0, column++);
    groupsArea_->setWidget(groupsBox_);
    addGroupButton_ = Controls::button(groupsGroup, "ButtonAjouterGroupement", Text::AddGroup, this,
                                       [this] { addGroupRow({}).distance->setFocus(Qt::OtherFocusReason); });
    auto* groupsLayout = new QVBoxLayout(groupsGroup);
    groupsLayout->addWidget(groupsArea_, 1);
    groupsLayout->addWidget(addGroupButton_, 0, Qt::AlignLeft);

    // Target pictures, as thumbnails.
    auto* picturesGroup = new QGroupBox(Text::Pictures, this);
    pictureList_ = new QListWidget(picturesGroup);
    pictureList_->setObjectName(QStringLiteral("ListCibles"));
    pictureList_->setViewMode(QListView::IconMode);
    // The same 96×96 box sizes the icons and the thumbnails that showPictures and addPicture make,
    // so a thumbnail fits its icon.
    pictureList_->setIconSize(ThumbnailBox);
    pictureList_->setResizeMode(QListView::Adjust);
    pictureList_->setMovement(QListView::Static);
    pictureList_->setSpacing(6);
    addPictureButton_ = Controls::button(picturesGroup, "ButtonAjouterCible", Text::AddPicture, this,
                                         &ScoresDialog::addPicture);
    openPictureButton_ = Controls::button(picturesGroup, "ButtonOuvrirCible", Text::OpenPicture, this,
                                          &ScoresDialog::openPicture);
    removePictureButton_ = Controls::button(picturesGroup, "ButtonRetirerCible", Text::RemovePicture, this,
                                            &ScoresDialog::removePicture);
    // A double-click works like the Open button. openPicture reads the current item, which a
    // double-click has already selected.
    connect(pictureList_, &QListWidget::itemDoubleClicked, this, &ScoresDialog::openPicture);
    auto* pictureButtons = new QHBoxLayout;
    pictureButtons->addWidget(addPictureButton_);
    pictureButtons->addWidget(openPictureButton_);
    pictureButtons->addWidget(removePictureButton_);
    pictureButtons->addStretch(1);
    auto* picturesLayout = new QVBoxLayout(picturesGroup);
    picturesLayout->addWidget(pictureList_, 1);
    picturesLayout->addLayout(pictureButtons);

    auto* right = new QVBoxLayout;
    right->addWidget(groupsGroup, 1);
    right->addWidget(picturesGroup, 1);
    auto* columns = new QHBoxLayout;
    columns->setContentsMargins(12, 12, 12, 8);
    columns->setSpacing(16);
    columns->addWidget(seriesGroup, 2);
    columns->addLayout(right, 3);
    // The button band sits below the two columns. Its accept path goes through checkEntry before
    // state() is read.
    band_ = DialogParts::buttonBand(this, 12);
    DialogParts::stackAboveBand(this, columns, band_.band);
    resize(900, 620);
}

// Must come before setState: buildSeries uses format_ both to count the rows and to decide whether
// the edits accept typing, and readSeries and updateTotal check and average against it.
void ScoresDialog::setEvent(const QString& eventName, const std::optional<EventFormat>& format) {
    format_ = format;
    if (eventName.isEmpty())
        formatLabel_->setText(Text::NoEvent);
    else if (!format)
        formatLabel_->setText(Text::NoFormat.arg(eventName));
    else
        formatLabel_->setText(
            Text::Format.arg(eventName)
                .arg(format->series)
                .arg(format->shots)
                .arg(format->decimal ? Text::Decimal : Text::Whole, points(format->maxPerSeries())));
}

void ScoresDialog::setBests(const QString& text) {
    bestsLabel_->setText(text);
    bestsLabel_->setVisible(!text.isEmpty());
}

// stored_ is the reference that readSeries uses to let unchanged kept series through. pictures_
// takes its picture lists from current, which addPicture and removePicture then change.
void ScoresDialog::setState(const ScoresState& stored, const ScoresState& current) {
    stored_ = stored;
    pictures_ = current;
    // Every series of the format, and those kept beyond it.
    int rows = format_ ? format_->series : 0;
    for (const SeriesScore& s : current.scores.series)
        rows = std::max(rows, s.serie);
    buildSeries(rows);
    for (const SeriesScore& s : current.scores.series) {
        // A serie number below 1 has no row and is not shown.
        if (s.serie < 1 || s.serie > int(seriesRows_.size()))
            continue;
        seriesRows_[size_t(s.serie - 1)].points->setText(points(s.points));
        seriesRows_[size_t(s.serie - 1)].innerTens->setText(QString::number(s.innerTens));
    }
    // Without a format nothing is compared, and the outside line keeps its hidden state.
    if (format_) {
        QStringList outside;
        for (const int serie : current.scores.seriesOutsideFormat(*format_))
            outside << QString::number(serie);
        outsideLabel_->setText(Text::Outside.arg(outside.join(QStringLiteral(", "))));
        outsideLabel_->setVisible(!outside.isEmpty());
    }
    for (const ShotGroup& g : current.scores.groups)
        addGroupRow(g);
    // updateTotal runs last, once the rows hold the stored values. Until then the total label has
    // no text.
    showPictures();
    updateTotal();
}

void ScoresDialog::buildSeries(int rows) {
    // Headers sit on grid row 0 over columns 1 and 2, so series r goes on grid row r with its
    // label in column 0.
    seriesGrid_->addWidget(new QLabel(Text::Points, this), 0, 1);
    seriesGrid_->addWidget(new QLabel(Text::InnerTens, this), 0, 2);
    for (int r = 1; r <= rows; ++r) {
        // Each row's edits are named by serie number, and the label's buddy is the points edit, so
        // the row's mnemonic focuses the points.
        auto* label = new QLabel(Text::SeriesRow.arg(r), this);
        SeriesRow row{numberEdit(this, QStringLiteral("EditSerie%1").arg(r), 90),
                      numberEdit(this, QStringLiteral("EditMouches%1").arg(r), 60)};
        // Without a format there is nothing to check typed series against.
        row.points->setEnabled(format_.has_value());
        row.innerTens->setEnabled(format_.has_value());
        label->setBuddy(row.points);
        seriesGrid_->addWidget(label, r, 0);
        seriesGrid_->addWidget(row.points, r, 1);
        seriesGrid_->addWidget(row.innerTens, r, 2);
        // Any keystroke in points or inner tens recomputes the total. Checking waits for
        // readSeries.
        connect(row.points, &QLineEdit::textChanged, this, &ScoresDialog::updateTotal);
        connect(row.innerTens, &QLineEdit::textChanged, this, &ScoresDialog::updateTotal);
        seriesRows_.push_back(row);
    }
    // writeTotal() also reads isEnabled, so a checked box has no effect when there are no series
    // rows.
    writeTotal_->setEnabled(rows > 0);
}

ScoresDialog::GroupRow& ScoresDialog::addGroupRow(const ShotGroup& group) {
    // n names the widgets by the row's position when it is created. line is a separate counter
    // that only grows, so a new row never lands on a grid row whose widgets from a removed group
    // are still waiting for deferred deletion.
    const int n = int(groupRows_.size()) + 1;
    const int line = ++groupLines_;
    GroupRow row{new QPushButton(Text::RemoveGroup, groupsBox_),
                 numberEdit(groupsBox_, QStringLiteral("EditDistance%1").arg(n), 70),
                 numberEdit(groupsBox_, QStringLiteral("EditTaille%1").arg(n), 70),
                 numberEdit(groupsBox_, QStringLiteral("EditCoupsGroupement%1").arg(n), 50),
                 new QLabel(groupsBox_)};
    row.angle->setObjectName(QStringLiteral("LabelAngle%1").arg(n));
    // Room for the longest angle, so that the row does not move as it is typed.
    row.angle->setMinimumWidth(row.angle->fontMetrics().horizontalAdvance(
        Text::Angle.arg(QStringLiteral("999,99"), QStringLiteral("999,99"))));
    row.remove->setToolTip(Text::RemoveGroupHint);
    // A QPushButton in a dialog becomes the default when it has focus unless autoDefault is off.
    // This keeps Enter from removing a group.
    row.remove->setAutoDefault(false);
    // Only positive values are written, so a group from the add button, all zeros, shows blank
    // fields rather than "0".
    if (group.distance > 0)
        row.distance->setText(Formats::upTo(group.distance, 2));
    if (group.size > 0)
        row.size->setText(Formats::upTo(group.size, 2));
    if (group.shots > 0)
        row.shots->setText(QString::number(group.shots));
    groupsGrid_->addWidget(row.distance, line, 0);
    groupsGrid_->addWidget(row.size, line, 1);
    groupsGrid_->addWidget(row.shots, line, 2);
    groupsGrid_->addWidget(row.angle, line, 3);
    groupsGrid_->addWidget(row.remove, line, 4);
    groupRows_.push_back(row);
    // The area grows to the full width of a row plus a vertical scroll bar, since horizontal
    // scrolling is turned off. This is recomputed each time a row is added.
    groupsArea_->setMinimumWidth(groupsBox_->minimumSizeHint().width() +
                                 groupsArea_->verticalScrollBar()->sizeHint().width());
    // The remove button's pointer, not a position, identifies the row, because positions change as
    // earlier rows are removed. The lambdas search groupRows_ for it each time they run.
    QPushButton* key = row.remove;
    const auto update = [this, key] {
        for (const GroupRow& r : groupRows_)
            if (r.remove == key)
                updateAngle(r);
    };
    // Only distance and size feed the angle, so the shots edit is not connected.
    connect(row.distance, &QLineEdit::textChanged, this, update);
    connect(row.size, &QLineEdit::textChanged, this, update);
    connect(row.remove, &QPushButton::clicked, this, [this, key] {
        const auto it = std::find_if(groupRows_.begin(), groupRows_.end(),
                                     [key](const GroupRow& r) { return r.remove == key; });
        if (it == groupRows_.end())
            return;
        for (QWidget* w :
             std::initializer_list<QWidget*>{it->distance, it->size, it->shots, it->angle, it->remove}) {
            // The widgets are hidden at once but deleted later: this runs inside the remove
            // button's own clicked signal.
            w->hide();
            w->deleteLater();
        }
        groupRows_.erase(it);
    });
    // Fills the angle for a row built from a stored group. The returned reference is used at once
    // by the add button to give focus.
    updateAngle(groupRows_.back());
    return groupRows_.back();
}

void ScoresDialog::updateAngle(const GroupRow& row) {
    double distance = 0;
    double size = 0;
    // Both values must read as numbers above zero. Otherwise the angle is cleared rather than
    // showing a stale value.
    if (readNumber(row.distance->text(), distance) && readNumber(row.size->text(), size) && distance > 0 &&
        size > 0)
        row.angle->setText(Text::Angle.arg(Formats::fixed(ScoreRules::moa(size, distance), 2),
                                           Formats::fixed(ScoreRules::mrad(size, distance), 2)));
    else
        row.angle->clear();
}

// Lenient by design: a row whose points do not read is left out, and unreadable inner tens count
// as 0. The refusals are left to readSeries when the dialog is accepted.
void ScoresDialog::updateTotal() {
    SessionScores typed;
    for (size_t i = 0; i < seriesRows_.size(); ++i) {
        double value = 0;
        if (!readNumber(seriesRows_[i].points->text(), value))
            continue;
        int inner = 0;
        textToInt(seriesRows_[i].innerTens->text().trimmed(), inner);
        // The serie number comes from the row's position: row index 0 is serie 1.
        typed.series.push_back({int(i) + 1, value, inner});
    }
    // Without a format there are no shots per series to divide by, so the average shows as 0.
    const double average = format_ ? typed.averagePerShot(*format_) : 0;
    totalLabel_->setText(
        Text::Total.arg(points(typed.total())).arg(typed.innerTens()).arg(Formats::fixed(average, 2)));
}

// Gives the same total and inner tens as the live label, without the average, so it needs no
// format.
QString ScoresDialog::totalLine(const SessionScores& scores) {
    return Text::TotalLine.arg(points(scores.total())).arg(scores.innerTens());
}

// Reads every row into series, or only checks when given nullptr. It stops at the first fault and
// returns what refuse returns, with the field to blame.
bool ScoresDialog::readSeries(std::vector<SeriesScore>* series) {
    for (size_t i = 0; i < seriesRows_.size(); ++i) {
        const SeriesRow& row = seriesRows_[i];
        const int serie = int(i) + 1;
        const QString pointsText = row.points->text().trimmed();
        const QString innerText = row.innerTens->text().trimmed();
        // A row with no points is skipped as empty, unless inner tens were typed without points.
        if (pointsText.isEmpty()) {
            if (!innerText.isEmpty())
                return refuse(Text::InnerTensWithoutPoints.arg(serie), row.points);
            continue;
        }
        // Inner tens left blank stay 0.
        SeriesScore s{serie, 0, 0};
        if (!readNumber(pointsText, s.points))
            return refuse(Text::NotANumber.arg(serie), row.points);
        if (!innerText.isEmpty() && !textToInt(innerText, s.innerTens))
            return refuse(Text::InnerTensNotANumber.arg(serie), row.innerTens);
        // A series kept before the format changed stays as it is; what is typed is checked.
        const auto same = std::find_if(
            stored_.scores.series.begin(), stored_.scores.series.end(), [&](const SeriesScore& o) {
                return o.serie == serie && ScoreRules::samePoints(o.points, s.points) &&
                       o.innerTens == s.innerTens;
            });
        if (format_ && same == stored_.scores.series.end()) {
            using Fault = ScoreRules::SeriesFault;
            // Each fault names its serie. OverMaximum also gives the format's maximum per series,
            // and InnerTensTooMany gives its shots per series as the limit.
            switch (ScoreRules::checkSeries(*format_, s.points, s.innerTens)) {
            case Fault::None:
                break;
            case Fault::Negative:
                return refuse(Text::Negative.arg(serie), row.points);
            case Fault::NotWhole:
                return refuse(Text::NotWhole.arg(serie), row.points);
            case Fault::TooFine:
                return refuse(Text::TooFine.arg(serie), row.points);
            case Fault::OverMaximum:
                return refuse(Text::OverMaximum.arg(serie).arg(points(format_->maxPerSeries())), row.points);
            case Fault::InnerTensTooMany:
                return refuse(Text::InnerTensTooMany.arg(serie).arg(format_->shots), row.innerTens);
            }
        }
        if (series)
            series->push_back(s);
    }
    return true;
}

// Like readSeries, it fills groups or only checks when given nullptr. A row with all three fields
// blank counts as no group, so an unused added row is not refused.
bool ScoresDialog::readGroups(std::vector<ShotGroup>* groups) {
    for (const GroupRow& row : groupRows_) {
        if (row.distance->text().trimmed().isEmpty() && row.size->text().trimmed().isEmpty() &&
            row.shots->text().trimmed().isEmpty())
            continue;
        ShotGroup g;
        // Written as !(x > 0), so any value that does not compare above zero is refused along with
        // zero and negatives.
        if (!readNumber(row.distance->text(), g.distance) || !(g.distance > 0))
            return refuse(Text::GroupIncomplete, row.distance);
        if (!readNumber(row.size->text(), g.size) || !(g.size > 0))
            return refuse(Text::GroupIncomplete, row.size);
        // Shots may stay blank and then stay 0. Typed shots must be a whole number not below 0.
        const QString shots = row.shots->text().trimmed();
        if (!shots.isEmpty() && (!textToInt(shots, g.shots) || g.shots < 0))
            return refuse(Text::GroupShots, row.shots);
        if (groups)
            groups->push_back(g);
    }
    return true;
}

bool ScoresDialog::checkEntry() {
    // Series are checked first, so a series fault is reported before any group fault, and the
    // groups are not read at all after one.
    return readSeries(nullptr) && readGroups(nullptr);
}

// The readers' results are ignored: each stops at its first fault, so this gives full lists only
// after checkEntry has passed. The picture lists are carried over from pictures_.
ScoresState ScoresDialog::state() {
    ScoresState s = pictures_;
    s.scores = SessionScores{};
    readSeries(&s.scores.series);
    readGroups(&s.scores.groups);
    return s;
}

bool ScoresDialog::writeTotal() const {
    // False when there are no series rows, whatever the box shows.
    return writeTotal_->isEnabled() && writeTotal_->isChecked();
}

// Rebuilds the whole list, so tags always match the current order of addedPictures after any
// addition or removal.
void ScoresDialog::showPictures() {
    pictureList_->clear();
    // The tag is a saved picture's key, or a negative position for one not saved. The icon is set
    // only when the content decodes as a thumbnail.
    const auto add = [this](const Document& document, const QByteArray& content, int tag) {
        auto* item = new QListWidgetItem(QFileInfo(document.name).fileName(), pictureList_);
        item->setData(Qt::UserRole, tag);
        item->setToolTip(document.name.toHtmlEscaped());
        const QImage image = DocumentFiles::thumbnail(content, ThumbnailBox);
        if (!image.isNull())
            item->setIcon(QIcon(QPixmap::fromImage(image)));
    };
    // Kept pictures are read again from the logbook on each rebuild. Only added ones are held in
    // memory.
    for (const Document& d : pictures_.keptPictures)
        add(d, Documents::content(logbook_.query(), d.key), d.key);
    // Pictures not saved yet are told apart by a key below zero: -1 for the first.
    for (size_t i = 0; i < pictures_.addedPictures.size(); ++i)
        add(pictures_.addedPictures[i].first, pictures_.addedPictures[i].second, -1 - int(i));
}

void ScoresDialog::addPicture() {
    // An empty path means the chooser was cancelled.
    const QString path =
        seam().openFileName(this, {Text::ChoosePicture, QString(), Text::PictureFilter, {}, {}});
    if (path.isEmpty())
        return;
    const DocumentFiles::Loaded loaded = DocumentFiles::load(path);
    const QString name = QFileInfo(path).fileName();
    // A file too large only warns, and any other load failure is reported as an error with its
    // reason. Either way nothing is added.
    if (loaded.failure == DocumentFiles::Failure::TooLarge)
        return prompt().warning(Text::TooLarge.arg(name));
    if (loaded.failure != DocumentFiles::Failure::None)
        return prompt().error(Text::Unreadable.arg(name, loaded.reason));
    // A picture is a file that can be shown as one: a text or a PDF named "cible.png" is not.
    if (!DocumentFiles::isPicture(loaded.document.mime) ||
        DocumentFiles::thumbnail(loaded.content, ThumbnailBox).isNull())
        return prompt().warning(Text::NotAPicture.arg(name));
    Document document = loaded.document;
    // Every picture added here gets the kind "cible", whatever the file's own kind.
    document.kind = QStringLiteral("cible");
    pictures_.addedPictures.emplace_back(document, loaded.content);
    showPictures();
    // Added pictures are listed after the kept ones, so the last row is the one just added.
    pictureList_->setCurrentRow(pictureList_->count() - 1);
}

void ScoresDialog::openPicture() {
    const QListWidgetItem* item = pictureList_->currentItem();
    if (!item)
        return;
    // A negative tag maps back to a position: -1 is position 0, -2 is position 1.
    const int tag = item->data(Qt::UserRole).toInt();
    Document document;
    QByteArray content;
    if (tag < 0) {
        std::tie(document, content) = pictures_.addedPictures.at(size_t(-1 - tag));
    } else {
        const auto it = std::find_if(pictures_.keptPictures.begin(), pictures_.keptPictures.end(),
                                     [tag](const Document& d) { return d.key == tag; });
        // A key that is no longer among the kept pictures opens nothing.
        if (it == pictures_.keptPictures.end())
            return;
        document = *it;
        // The content of a kept picture is read from the logbook when it is opened. An added one
        // already carries its bytes.
        content = Documents::content(logbook_.query(), tag);
    }
    SessionTargets::openPicture(document, content);
}

void ScoresDialog::removePicture() {
    const QListWidgetItem* item = pictureList_->currentItem();
    if (!item)
        return;
    const int tag = item->data(Qt::UserRole).toInt();
    // A picture not yet saved is simply dropped. The later ones shift down a position, and
    // showPictures gives them their new tags.
    if (tag < 0) {
        pictures_.addedPictures.erase(pictures_.addedPictures.begin() + (-1 - tag));
    } else {
        // A saved picture is listed for removal by its key and leaves the view. It stays in the
        // logbook until the edit is saved.
        pictures_.removedPictures.push_back(tag);
        auto& kept = pictures_.keptPictures;
        kept.erase(
            std::remove_if(kept.begin(), kept.end(), [tag](const Document& d) { return d.key == tag; }),
            kept.end());
    }
    showPictures();
}
