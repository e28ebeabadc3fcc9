// SPDX-License-Identifier: GPL-3.0-or-later
// The About window: its two pages, the picture drawn for the screen, and the links it opens.
#include "AboutDialog.h"

#include "shell/Documentation.h"
#include "widgets/Icons.h"
#include "widgets/Seam.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#ifndef CARNETIR_VERSION
// Build-time values; without them the picture and credits read Version 0 and the home page is
// empty, so its picture opens the manual.
#define CARNETIR_VERSION "0"
#endif
#ifndef CARNETIR_HOMEPAGE
#define CARNETIR_HOMEPAGE ""
#endif

namespace {

// Every text the window shows.
namespace Text {
const QString Caption = QStringLiteral("A propos de...");
const QString PictureTab = QStringLiteral("A propos de...");
const QString CreditsTab = QStringLiteral("Crédits");
const QString Close = QStringLiteral("&Fermer");
const QString ToolkitHint = QStringLiteral("Lien vers le site de Qt");
const QString SqliteHint = QStringLiteral("Lien vers le site de Sqlite");
const QString HomePageHint = QStringLiteral("Lien vers le site de Carnetir");
const QString ManualHint = QStringLiteral("Ouvrir la documentation du programme");
const QString Name = QStringLiteral("Carnetir");
const QString Version = QStringLiteral("Version %1");
const QString Tagline = QStringLiteral("Le carnet de tir du tireur sportif");
} // namespace Text

const QString ToolkitAddress = QStringLiteral("https://www.qt.io");
const QString SqliteAddress = QStringLiteral("https://www.sqlite.org");
const QString LicenceAddress = QStringLiteral("https://www.gnu.org/licenses/gpl-3.0.html");

// The pages fill the window down to the bottom band: 495 − 41 = 454 pixels high, the bevel at y
// 454 and the Close button at y 462, 25 high, ending at 487.
constexpr int ClientWidth = 452;
constexpr int ClientHeight = 495;
constexpr int BottomBandHeight = 41;
// The pictures are drawn twice as wide as high; they fill the width of their place.
constexpr QSize LinkPictureSize(128, 64);
constexpr QSize PictureSize(420, 400);

// Builds a flat picture button at a fixed pixel place; the 128 × 64 icon fits within the
// 130-pixel-wide places the constructor gives.
QToolButton* linkPicture(QWidget* parent, const char* name, const char* icon, const QRect& place) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(Icons::get(icon));
    button->setIconSize(LinkPictureSize);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setGeometry(place);
    return button;
}

// The picture of the first page: the program's mark with its name and version under it.
QPixmap aboutPicture(const QSize& size, qreal ratio, const QFont& baseFont) {
    // The pixmap holds size × ratio device pixels and is told its ratio, so it is laid out at
    // size: at ratio 2, 840 × 800 pixels shown as 420 × 400.
    QPixmap picture(size * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // The mark is centred across the width: (420 − 200) / 2 = 110, so it spans x 110 to 309 and y
    // 40 to 239.
    const int mark = 200;
    const QRect markPlace((size.width() - mark) / 2, 40, mark, mark);
    Icons::get("carnetir").paint(&painter, markPlace);

    QFont name = baseFont;
    name.setPixelSize(34);
    name.setBold(true);
    painter.setFont(name);
    painter.setPen(QColor(0x2f, 0x4f, 0x6f));
    // QRect::bottom() is top + height − 1, so the name line starts at 239 + 24 = 263 and is 44
    // high.
    QRect line(0, markPlace.bottom() + 24, size.width(), 44);
    painter.drawText(line, Qt::AlignCenter, Text::Name);

    QFont small = baseFont;
    small.setPixelSize(15);
    painter.setFont(small);
    painter.setPen(QColor(0x2b, 0x3a, 0x4a));
    line.translate(0, 48);
    line.setHeight(22);
    painter.drawText(line, Qt::AlignCenter, Text::Tagline);
    line.translate(0, 26);
    painter.drawText(line, Qt::AlignCenter, Text::Version.arg(QLatin1String(CARNETIR_VERSION)));
    return picture;
}

} // namespace

// Each empty string becomes a blank line once the lines are joined with newlines.
QString AboutDialog::creditsText() {
    const QStringList lines{
        QStringLiteral("Carnetir version %1").arg(QLatin1String(CARNETIR_VERSION)),
        QStringLiteral("© L'équipe Carnetir"),
        QStringLiteral("Licence : GNU GPL version 3 ou ultérieure (GPL-3.0-or-later)"),
        QString(),
        QStringLiteral("Architecture et conception : L'équipe Carnetir"),
        QStringLiteral("Conception et programmation : L'équipe Carnetir"),
        QString(),
        QStringLiteral("Développé en C++ avec la bibliothèque Qt"),
        ToolkitAddress,
        QString(),
        QStringLiteral("Base de données : SQLite"),
        SqliteAddress,
        QString(),
        QStringLiteral("Icônes et illustrations : création originale de L'équipe Carnetir,"),
        QStringLiteral("distribuées sous la même licence que le programme :"),
        LicenceAddress,
    };
    return lines.join(QLatin1Char('\n'));
}

AboutDialog::AboutDialog(const QString& appDir, QWidget* parent) : QDialog(parent), appDir_(appDir) {
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(Text::Caption);
    setFixedSize(ClientWidth, ClientHeight);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    setFont(font);

    // Pixel places as the window was drawn; the window has a fixed size.
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl"));
    pages_->setGeometry(0, 0, ClientWidth, ClientHeight - BottomBandHeight);

    // No parent here: addTab() reparents the page into the tab widget.
    picturePage_ = new QWidget;
    picturePage_->setObjectName(QStringLiteral("Tab1"));
    picture_ = new QLabel(picturePage_);
    picture_->setObjectName(QStringLiteral("Image1"));
    picture_->setAlignment(Qt::AlignCenter);
    auto* pictureLayout = new QVBoxLayout(picturePage_);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    pictureLayout->addWidget(picture_);
    pages_->addTab(picturePage_, Text::PictureTab);

    creditsPage_ = new QWidget;
    creditsPage_->setObjectName(QStringLiteral("Tab2"));
    credits_ = new QPlainTextEdit(creditsPage_);
    credits_->setObjectName(QStringLiteral("MemoAbout"));
    // The text sits above the three link pictures, which start at y 292.
    credits_->setGeometry(5, 7, 435, 279);
    credits_->setReadOnly(true);
    credits_->setPlainText(creditsText());
    toolkitLink_ = linkPicture(creditsPage_, "ImageToolkit", "about-qt", QRect(5, 292, 132, 130));
    toolkitLink_->setToolTip(Text::ToolkitHint);
    sqliteLink_ = linkPicture(creditsPage_, "ImageSqlite", "about-sqlite", QRect(162, 292, 130, 130));
    sqliteLink_->setToolTip(Text::SqliteHint);
    // Its tool tip is set by setHomePage(), which can only run once this button exists.
    homePageLink_ = linkPicture(creditsPage_, "ImageMirobelle", "about-carnetir", QRect(310, 292, 130, 130));
    pages_->addTab(creditsPage_, Text::CreditsTab);

    bevel_ = new QFrame(this);
    bevel_->setObjectName(QStringLiteral("Bevel1"));
    bevel_->setFrameShape(QFrame::HLine);
    bevel_->setFrameShadow(QFrame::Sunken);
    bevel_->setGeometry(0, ClientHeight - BottomBandHeight, ClientWidth, 2);
    closeButton_ = new QPushButton(Text::Close, this);
    closeButton_->setObjectName(QStringLiteral("ButtonCancel"));
    closeButton_->setGeometry(184, 462, 85, 25);
    // Default, so Enter closes the window.
    closeButton_->setDefault(true);

    // Close rejects: the window gives nothing back.
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(toolkitLink_, &QToolButton::clicked, this, &AboutDialog::openToolkitSite);
    connect(sqliteLink_, &QToolButton::clicked, this, &AboutDialog::openSqliteSite);
    connect(homePageLink_, &QToolButton::clicked, this, &AboutDialog::openHomePage);

    // Called last because it reads homePageLink_; an empty or blank build-time address leaves the
    // manual as the link's target.
    setHomePage(QStringLiteral(CARNETIR_HOMEPAGE));
}

void AboutDialog::setHomePage(const QString& address) {
    // Trimmed, so an address of spaces alone counts as none.
    homePage_ = address.trimmed();
    homePageLink_->setToolTip(homePage_.isEmpty() ? Text::ManualHint : Text::HomePageHint);
}

void AboutDialog::showEvent(QShowEvent* event) {
    // The base handling runs first; prepareShow() then runs on every show, not once, so reopening
    // goes back to the picture page.
    QDialog::showEvent(event);
    prepareShow();
}

void AboutDialog::prepareShow() {
    pages_->setCurrentWidget(picturePage_);
    // Drawn for the screen the window opens on, so it stays sharp on a high-density one.
    picture_->setPixmap(aboutPicture(PictureSize, devicePixelRatioF(), font()));
    closeButton_->setFocus(Qt::OtherFocusReason);
}

// Whether the desktop manages to open an address is not reported: the window has nothing to add.
void AboutDialog::openToolkitSite() {
    seam().openUrl(QUrl(ToolkitAddress));
}

void AboutDialog::openSqliteSite() {
    seam().openUrl(QUrl(SqliteAddress));
}

void AboutDialog::openHomePage() {
    // An empty home page falls back to the manual beside the executable; otherwise fromUserInput
    // also accepts an address typed without a scheme.
    if (homePage_.isEmpty())
        Documentation::openManual(appDir_);
    else
        seam().openUrl(QUrl::fromUserInput(homePage_));
}
