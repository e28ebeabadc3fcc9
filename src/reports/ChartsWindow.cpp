// SPDX-License-Identifier: GPL-3.0-or-later
// The charts window: a choice of chart and of weapons, the chart, and saving its picture.
#include "ChartsWindow.h"

#include "data/CatalogLists.h"
#include "data/Colors.h"
#include "data/Database.h"
#include "data/Formats.h"
#include "data/Logbook.h"
#include "data/Periods.h"
#include "data/SessionStatements.h"
#include "data/Settings.h"
#include "reports/MonthlyFigures.h"
#include "scores/ProgressionChart.h"
#include "stock/StockRule.h"
#include "widgets/ChartView.h"
#include "widgets/Seam.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Every text the window shows.
namespace Text {
// Window caption and the label of the chart choice.
const QString Caption = QStringLiteral("Graphiques");
const QString ChartLabel = QStringLiteral("Graphique");
// In the order of ChartsWindow::Chart.
const QStringList Charts{QStringLiteral("Tirs par mois"), QStringLiteral("Sessions par mois"),
                         QStringLiteral("Coût des munitions par mois"),
                         QStringLiteral("Tirs depuis chaque nettoyage"), QStringLiteral("Progression")};
const QString CurrentWeapon = QStringLiteral("Arme sélectionnée");
const QString AllWeapons = QStringLiteral("Toutes les armes");
const QString SaveImage = QStringLiteral("Enregistrer l'image…");
const QString Close = QStringLiteral("Fermer");
// Chart title: chart, weapon or "Toutes les armes", period.
const QString Title = QStringLiteral("%1 - %2 (%3)");

// ---- Empty states ---------------------------------------------------------------------------
const QString NoLogbook = QStringLiteral("Aucune base de données n'est ouverte.");
const QString NoWeapon = QStringLiteral("Aucune arme n'est sélectionnée.");
// Said when the logbook holds no weapon at all, checked before any chart is read.
const QString NoWeaponInLogbook = QStringLiteral("Ce carnet ne contient encore aucune arme.");
// These two come from showNoSession when there are no sessions ever, for all weapons or for the
// one shown; NoSession is kept for a period that alone is empty.
const QString NoSessionInLogbook = QStringLiteral("Ce carnet ne contient encore aucune session de tir.");
const QString NoSessionOfWeapon = QStringLiteral("Cette arme n'a encore aucune session de tir.");
const QString NoSession = QStringLiteral("Aucune session de tir sur cette période.");
const QString NoPrice =
    QStringLiteral("Aucune munition à prix connu dans les sessions de cette période : le coût est nul.");
// %1 takes the DbError message caught in draw.
const QString ReadFailed = QStringLiteral("Les chiffres n'ont pas pu être lus : %1");

// ---- Series and tooltips --------------------------------------------------------------------
const QString DeletedWeapon = QStringLiteral("Arme supprimée");
const QString Sessions = QStringLiteral("Sessions");
const QString Cost = QStringLiteral("Coût des munitions");
// The legend says what each line is: a count, or a threshold with its value (drawn dashed, its
// legend name being its tooltip).
const QString SinceCopper = QStringLiteral("Tirs depuis décuivrant");
const QString SinceCarbon = QStringLiteral("Tirs depuis décarbonant");
const QString SinceModerator = QStringLiteral("Tirs depuis nettoyage MDS");
const QString CopperThreshold = QStringLiteral("Seuil décuivrant");
const QString CarbonThreshold = QStringLiteral("Seuil décarbonant");
const QString ModeratorThreshold = QStringLiteral("Seuil nettoyage MDS");
const QString ShotsTip = QStringLiteral("%1\n%2 : %3 tirs");
const QString OneShotTip = QStringLiteral("%1\n%2 : 1 tir");
// Starts with a line break: appended to a stacked bar's tooltip as its last line.
const QString MonthTotalTip = QStringLiteral("\nTotal du mois : %1 tirs");
const QString MonthTotalOneTip = QStringLiteral("\nTotal du mois : 1 tir");
// A first month the period enters after its first day.
const QString PartialMonth = QStringLiteral("%1 (partiel)");
// %1 is the long month name, %2 the short date where the period starts inside that month.
const QString PartialMonthTip = QStringLiteral("%1 (partiel : depuis le %2)");
const QString SessionsTip = QStringLiteral("%1 : %2 sessions");
const QString OneSessionTip = QStringLiteral("%1 : 1 session");
const QString CostTip = QStringLiteral("%1 : %2");
// Starts with a space: appended after CostTip when a paid price is known for the month.
const QString PaidCostTip = QStringLiteral(" (au prix moyen payé : %1)");
const QString SinceTip = QStringLiteral("%1\n%2 : %3");
const QString ThresholdTip = QStringLiteral("%1 : %2 tirs");

// ---- Saving the picture ---------------------------------------------------------------------
const QString SaveTitle = QStringLiteral("Enregistrer l'image du graphique");
const QString SaveFilter = QStringLiteral("Image PNG (*.png);;Document PDF (*.pdf)");
const QString SaveSuffix = QStringLiteral("png");
const QString ReplaceFile = QStringLiteral("Le fichier %1 existe déjà. Voulez-vous le remplacer ?");
const QString SaveFailed = QStringLiteral("L'image n'a pas pu être enregistrée dans le fichier %1 : %2");
} // namespace Text

// Sessions and costs of all weapons together, and the three cleanings, in colours of their own.
const QColor kAllWeapons(0x4A, 0x6F, 0x96);
// Each cleaning count and its threshold line share one of these colours, so a line and its limit
// match.
const QColor kCopper(0xB8, 0x73, 0x33);
const QColor kCarbon(0x3C, 0x3C, 0x3C);
const QColor kModerator(0x2E, 0x7D, 0x32);

QString number(double value, int decimals) {
    // Fixed-point text in the Formats locale; counts and thresholds use 0 decimals.
    return Formats::locale().toString(value, 'f', decimals);
}

// The month's name in a tooltip; the first month says where the period starts when it is partial.
QString longMonth(const MonthlyFigures::Months& months, size_t m) {
    // The full month name with its year, in the default locale.
    const QString name = QLocale().toString(months.months[m], QStringLiteral("MMMM yyyy"));
    // Only the first month can be partial; every other month gives its name alone.
    return m == 0 && months.partialStart.isValid()
               ? Text::PartialMonthTip.arg(name, Formats::shortDate(months.partialStart))
               : name;
}

// Short axis labels, one per month in order; an empty month list gives an empty list.
QStringList categories(const MonthlyFigures::Months& months) {
    QStringList names;
    for (const QDate& month : months.months)
        names << QLocale().toString(month, QStringLiteral("MMM yyyy"));
    // Only the first label gets the partial mark, and only when partialStart is set.
    if (months.partialStart.isValid() && !names.isEmpty())
        names.first() = Text::PartialMonth.arg(names.first());
    return names;
}

// Linear search; null when the id is absent, as for id 0 or a weapon no longer in the list.
const MonthlyFigures::Weapon* findWeapon(const std::vector<MonthlyFigures::Weapon>& weapons, int id) {
    const auto it = std::find_if(weapons.begin(), weapons.end(), [id](const auto& w) { return w.id == id; });
    return it == weapons.end() ? nullptr : &*it;
}

} // namespace

ChartsWindow::ChartsWindow(Logbook& logbook, const AppSettings& settings, QWidget* parent)
    // A dialog-type window is kept above the main window by the window manager, yet can be
    // resized, maximised and left open beside it.
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      logbook_(logbook), settings_(settings), periodIndex_(Periods::InitialIndex) {
    // The window is destroyed when closed, not only hidden.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FormGraphiques"));
    setWindowTitle(Text::Caption);
    // Starting size only; the window can be resized and maximised.
    resize(960, 600);

    auto* chartLabel = new QLabel(Text::ChartLabel, this);
    chartCombo_ = new QComboBox(this);
    chartCombo_->setObjectName(QStringLiteral("ComboBoxGraphique"));
    // The items follow the Chart enum, so the combo's current index is the Chart value used in
    // draw.
    chartCombo_->addItems(Text::Charts);
    chartLabel->setBuddy(chartCombo_);
    // Shown only for the Progression chart and filled by loadEvents on each progression draw.
    eventCombo_ = new QComboBox(this);
    eventCombo_->setObjectName(QStringLiteral("ComboBoxEpreuve"));
    eventCombo_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    eventCombo_->hide();
    currentWeaponRadio_ = new QRadioButton(Text::CurrentWeapon, this);
    currentWeaponRadio_->setObjectName(QStringLiteral("RadioArmeSelectionnee"));
    // Both radios have this window as parent, so Qt makes them exclusive; the current weapon is
    // the default.
    currentWeaponRadio_->setChecked(true);
    allWeaponsRadio_ = new QRadioButton(Text::AllWeapons, this);
    allWeaponsRadio_->setObjectName(QStringLiteral("RadioToutesArmes"));
    chart_ = new ChartView(this);
    chart_->setObjectName(QStringLiteral("ChartGraphique"));
    saveButton_ = new QPushButton(Text::SaveImage, this);
    saveButton_->setObjectName(QStringLiteral("ButtonEnregistrerImage"));
    closeButton_ = new QPushButton(Text::Close, this);
    closeButton_->setObjectName(QStringLiteral("ButtonFermer"));

    auto* top = new QHBoxLayout;
    top->addWidget(chartLabel);
    top->addWidget(chartCombo_);
    top->addWidget(eventCombo_);
    top->addSpacing(24);
    top->addWidget(currentWeaponRadio_);
    top->addWidget(allWeaponsRadio_);
    top->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(saveButton_);
    bottom->addStretch();
    bottom->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(chart_, 1);
    layout->addLayout(bottom);

    // Any change of chart, weapon choice or event redraws. One toggled signal covers both radios,
    // since it fires on each state change of allWeaponsRadio_. activated fires only on a user's
    // choice, so loadEvents refilling the combo during a draw does not start another draw.
    connect(chartCombo_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { draw(); });
    connect(allWeaponsRadio_, &QRadioButton::toggled, this, [this] { draw(); });
    connect(eventCombo_, qOverload<int>(&QComboBox::activated), this, [this] { draw(); });
    connect(saveButton_, &QPushButton::clicked, this, &ChartsWindow::saveImage);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
}

// Both values are kept even while hidden, so the next show draws with them.
void ChartsWindow::followSessionsView(int weaponId, int periodIndex) {
    weaponId_ = weaponId;
    periodIndex_ = periodIndex;
    // A hidden window draws when it shows.
    if (isVisible())
        draw();
}

void ChartsWindow::showChart(int chart) {
    // currentIndexChanged, and so draw, fires only when the index really changes; choosing the
    // shown chart again does not redraw.
    chartCombo_->setCurrentIndex(chart);
}

void ChartsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Drawing on every show means a reopened window reads the logbook afresh.
    draw();
}

// A message takes the chart's place, and the save button is disabled so no empty picture can be
// saved.
void ChartsWindow::showEmpty(const QString& text) {
    chart_->showMessage(text);
    saveButton_->setEnabled(false);
}

void ChartsWindow::draw() {
    const int chart = chartCombo_->currentIndex();
    // The event combo and the weapon choice are updated before any early return, so they match the
    // chart even when only a message is shown.
    eventCombo_->setVisible(chart == Progression);
    // The cleanings are those of one weapon: the choice of weapons does not apply to them.
    currentWeaponRadio_->setEnabled(chart != SinceCleaning);
    allWeaponsRadio_->setEnabled(chart != SinceCleaning);
    // Both the settings' open flag and the logbook itself must say a logbook is open.
    if (!settings_.logbookOpen || !logbook_.isOpen())
        return showEmpty(Text::NoLogbook);
    // For SinceCleaning a checked all-weapons radio is ignored and the selected weapon is shown.
    const bool allWeapons = allWeaponsRadio_->isChecked() && chart != SinceCleaning;
    const QString period = Periods::items().value(periodIndex_);
    try {
        QString weaponName = Text::AllWeapons;
        // The weapons are read when one weapon is shown, or when all are shown and no weapon is
        // selected (weaponId_ 0 or less): in both cases an empty list gives NoWeaponInLogbook.
        // With all weapons and weaponId_ 5, the list is not read and the title says all weapons.
        if (!allWeapons || weaponId_ <= 0) {
            const std::vector<MonthlyFigures::Weapon> weapons = MonthlyFigures::loadWeapons(logbook_.query());
            if (weapons.empty())
                return showEmpty(Text::NoWeaponInLogbook);
            const MonthlyFigures::Weapon* weapon = findWeapon(weapons, weaponId_);
            // A missing weapon matters only for a single-weapon chart; with all weapons the name
            // stays AllWeapons.
            if (!weapon && !allWeapons)
                return showEmpty(Text::NoWeapon);
            if (!allWeapons)
                weaponName = weapon->name;
        }
        // Each draw function shows its own chart or its own message, and sets the save button.
        if (chart == Progression)
            drawProgression(weaponName, period);
        else if (chart == SinceCleaning)
            drawCleaning(weaponName, period);
        else
            drawMonths(chart, weaponName, period);
    } catch (const DbError& e) {
        // Any DbError thrown while reading any chart ends in this one message, with the save
        // button disabled.
        showEmpty(Text::ReadFailed.arg(e.message()));
    }
}

void ChartsWindow::showNoSession(int weaponId) {
    // Nothing in the period: said apart from a weapon, or a logbook, that has no session at all.
    if (!MonthlyFigures::hasSessions(logbook_.query(), weaponId))
        return showEmpty(weaponId > 0 ? Text::NoSessionOfWeapon : Text::NoSessionInLogbook);
    showEmpty(Text::NoSession);
}

void ChartsWindow::drawMonths(int chart, const QString& weaponName, const QString& period) {
    // Read again from the radio rather than passed in, since draw never sends SinceCleaning here.
    const bool allWeapons = allWeaponsRadio_->isChecked();
    const std::vector<MonthlyFigures::Weapon> weapons = MonthlyFigures::loadWeapons(logbook_.query());
    // The query filter is the weapon id, 0 for all weapons, the period index and today.
    const MonthlyFigures::Months months = MonthlyFigures::loadMonths(
        logbook_.query(), {allWeapons ? 0 : weaponId_, periodIndex_, Clock::today()});
    if (months.isEmpty())
        return showNoSession(allWeapons ? 0 : weaponId_);
    // The chart's name from the Charts list, the weapon or AllWeapons, and the period text.
    const QString title = Text::Title.arg(Text::Charts.value(chart), weaponName, period);
    const QStringList names = categories(months);
    std::vector<QString> monthList;
    // monthList runs parallel to names: index m is the same month in axis label and tooltip.
    for (size_t m = 0; m < months.months.size(); ++m)
        monthList.push_back(longMonth(months, m));
    const MonthlyFigures::Weapon* shown = findWeapon(weapons, weaponId_);
    // The shown weapon's own colour for one found weapon; otherwise the all-weapons colour.
    const QColor ownColor = !allWeapons && shown ? intToColor(shown->color) : kAllWeapons;

    std::vector<ChartView::Series> series;
    if (chart == ShotsPerMonth) {
        // Stacked in the order of the weapons list, each weapon in its own colour.
        std::vector<MonthlyFigures::Months::WeaponShots> ordered = months.shotsByWeapon;
        // A weapon's rank is its place in the weapons list; an id not in the list ranks after all,
        // so with weapons [7, 3], shots for 3, 9 and 7 stack as 7, 3, 9. The stable sort keeps
        // unknown ids in their first order.
        const auto rank = [&](int id) {
            const MonthlyFigures::Weapon* w = findWeapon(weapons, id);
            return w ? int(w - weapons.data()) : int(weapons.size());
        };
        std::stable_sort(ordered.begin(), ordered.end(),
                         [&](const auto& a, const auto& b) { return rank(a.weaponId) < rank(b.weaponId); });
        for (const auto& w : ordered) {
            const MonthlyFigures::Weapon* weapon = findWeapon(weapons, w.weaponId);
            // A weapon no longer in the list still shows its shots, named DeletedWeapon and drawn
            // grey.
            series.push_back({weapon ? weapon->name : Text::DeletedWeapon,
                              weapon ? intToColor(weapon->color) : QColor(Qt::gray),
                              w.shots,
                              {},
                              false,
                              false});
        }
        // Names copied apart so the tooltip lambda can capture them by value.
        std::vector<QString> seriesNames;
        for (const auto& s : series)
            seriesNames.push_back(s.name);
        // Stacked bars: each part's tooltip also gives the whole bar, the month's total.
        const std::vector<double> totals = series.size() > 1 ? months.totalShots() : std::vector<double>();
        // Everything the tooltip needs is captured by value and outlives this call; an index past
        // the months gives no tooltip.
        chart_->showBars(title, names, series, QStringLiteral("%.0f"),
                         [series, seriesNames, monthList, totals](int s, int m) {
                             if (size_t(m) >= monthList.size())
                                 return QString();
                             const double shots = series[size_t(s)].values[size_t(m)];
                             const QString& month = monthList[size_t(m)];
                             // The singular text for exactly one shot, the plural with the
                             // formatted count otherwise.
                             QString tip = shots == 1 ? Text::OneShotTip.arg(seriesNames[size_t(s)], month)
                                                      : Text::ShotsTip.arg(seriesNames[size_t(s)], month,
                                                                           number(shots, 0));
                             if (size_t(m) < totals.size())
                                 tip += totals[size_t(m)] == 1
                                            ? Text::MonthTotalOneTip
                                            : Text::MonthTotalTip.arg(number(totals[size_t(m)], 0));
                             return tip;
                         });
    } else if (chart == SessionsPerMonth) {
        const std::vector<int> sessions = months.sessions;
        // The session counts become the series' double values; the int copy is kept for the
        // tooltip.
        series.push_back({Text::Sessions, ownColor, {sessions.begin(), sessions.end()}, {}, false, false});
        chart_->showBars(title, names, series, QStringLiteral("%.0f"), [sessions, monthList](int, int m) {
            if (size_t(m) >= monthList.size())
                return QString();
            const QString& month = monthList[size_t(m)];
            return sessions[size_t(m)] == 1
                       ? Text::OneSessionTip.arg(month)
                       : Text::SessionsTip.arg(month, QLocale().toString(sessions[size_t(m)]));
        });
    } else {
        const std::vector<double> cost = months.cost;
        // A cost of zero in every month shows NoPrice instead of flat empty bars.
        if (std::all_of(cost.begin(), cost.end(), [](double c) { return c == 0; }))
            return showEmpty(Text::NoPrice);
        series.push_back({Text::Cost, ownColor, cost, {}, false, false});
        // Beside the catalog price, what the same shots cost at the price paid for them.
        const QHash<QString, double> paid = StockRule::paidCostByMonth(
            logbook_.query(), allWeapons ? 0 : weaponId_, periodIndex_, Clock::today());
        const std::vector<QDate> firstDays = months.months;
        chart_->showBars(
            title, names, series, QStringLiteral("%.2f"), [cost, monthList, firstDays, paid](int, int m) {
                if (size_t(m) >= monthList.size())
                    return QString();
                const QDate month = firstDays[size_t(m)];
                QString tip = Text::CostTip.arg(monthList[size_t(m)], Formats::fixed(cost[size_t(m)], 2));
                // The month's first day formatted "yyyy-MM" finds its paid cost; a month missing
                // from the map gets only the catalog cost.
                const auto found = paid.constFind(month.toString(QStringLiteral("yyyy-MM")));
                if (found != paid.constEnd())
                    tip += Text::PaidCostTip.arg(Formats::fixed(*found, 2));
                return tip;
            });
    }
    // Reached only after bars were drawn, so the picture can now be saved.
    saveButton_->setEnabled(true);
}

void ChartsWindow::drawCleaning(const QString& weaponName, const QString& period) {
    // The cleanings always use the selected weapon, whatever the radios say.
    const MonthlyFigures::Cleaning cleaning =
        MonthlyFigures::loadCleaning(logbook_.query(), {weaponId_, periodIndex_, Clock::today()});
    if (cleaning.isEmpty())
        return showNoSession(weaponId_);

    std::vector<ChartView::Series> series;
    std::vector<QString> tips; // the name each series shows in its tooltip
    // The time axis runs from the first count to today, or to the last count when it comes later.
    const double left = cleaning.points.front().date.dayOnly().days();
    const double right =
        std::max(cleaning.points.back().date.dayOnly().days(), DateValue::fromDate(Clock::today()).days());
    // A count holds from one day of shooting to the next: stairs.
    const auto counts = [&](const QString& name, const QColor& color,
                            qint64 MonthlyFigures::CleaningPoint::*count) {
        // The fifth member (false) is the dashed flag read by the tooltip; the last (true) makes
        // the line stepped.
        ChartView::Series s{name, color, {}, {}, false, true};
        for (const MonthlyFigures::CleaningPoint& p : cleaning.points)
            s.points.emplace_back(p.date.dayOnly().days(), double(p.*count));
        // The last count still stands today: without this step it would be only the top of a riser.
        if (right > s.points.back().x())
            s.points.emplace_back(right, s.points.back().y());
        // Every series pushed gets its tooltip name too, so tips[s] always matches series[s].
        series.push_back(std::move(s));
        tips.push_back(name);
    };
    counts(Text::SinceCopper, kCopper, &MonthlyFigures::CleaningPoint::copper);
    counts(Text::SinceCarbon, kCarbon, &MonthlyFigures::CleaningPoint::carbon);
    // A weapon without a moderator (no threshold) has no moderator count: it would only climb
    // with every shot and squash the other lines.
    if (cleaning.moderatorThreshold > 0)
        counts(Text::SinceModerator, kModerator, &MonthlyFigures::CleaningPoint::moderator);

    // The thresholds across the whole span; a threshold of zero is no threshold worth a line.
    const auto threshold = [&](const QString& name, const QColor& color, int value) {
        // Nothing is added for a threshold of zero or below, keeping series and tips aligned.
        if (value <= 0)
            return;
        // The legend name carries the value, e.g. name and 500 shots, while tips keeps the bare
        // name for the tooltip.
        series.push_back({Text::ThresholdTip.arg(name, number(value, 0)),
                          color,
                          {},
                          {QPointF(left, value), QPointF(right, value)},
                          true,
                          false});
        tips.push_back(name);
    };
    // Thresholds come after the counts, each a two-point dashed line from left to right.
    threshold(Text::CopperThreshold, kCopper, cleaning.copperThreshold);
    threshold(Text::CarbonThreshold, kCarbon, cleaning.carbonThreshold);
    threshold(Text::ModeratorThreshold, kModerator, cleaning.moderatorThreshold);

    const QString title = Text::Title.arg(Text::Charts.value(SinceCleaning), weaponName, period);
    // A dashed line's tooltip gives its threshold; a count's gives the point's date, taken back
    // from its x in days, with its count.
    chart_->showLines(title, series, QStringLiteral("%.0f"), [series, tips](int s, int p) {
        const ChartView::Series& line = series[size_t(s)];
        if (size_t(p) >= line.points.size())
            return QString();
        const QPointF& point = line.points[size_t(p)];
        if (line.dashed)
            return Text::ThresholdTip.arg(tips[size_t(s)], number(point.y(), 0));
        return Text::SinceTip.arg(Formats::shortDate(DateValue(point.x())), tips[size_t(s)],
                                  number(point.y(), 0));
    });
    saveButton_->setEnabled(true);
}

void ChartsWindow::saveImage() {
    // Nothing is saved while a message stands in place of a chart.
    if (chart_->isShowingMessage())
        return;
    // The proposed file is named after the chosen chart, in the export folder of the open logbook.
    const QString proposed = Text::Charts.value(chartCombo_->currentIndex()) + QStringLiteral(".png");
    QString path = seam().saveFileName(this, {Text::SaveTitle, Config::exportFolder(logbook_.path()),
                                              Text::SaveFilter, Text::SaveSuffix, proposed});
    if (path.isEmpty())
        return;
    // Only the two formats offered are written: any other name gets the picture's own suffix.
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The check ignores case: "a.PDF" is kept, "a.jpg" becomes "a.jpg.png", "a" becomes "a.png".
    if (suffix != QLatin1String("png") && suffix != QLatin1String("pdf"))
        path += QStringLiteral(".png");
    // The file dialog does not ask before replacing a file: asked here.
    if (QFileInfo::exists(path) && !prompt().confirm(Text::ReplaceFile.arg(QFileInfo(path).fileName())))
        return;
    // An empty error text means the picture was written.
    const QString error = chart_->saveImage(path);
    if (!error.isEmpty())
        prompt().error(Text::SaveFailed.arg(path, error));
}

void ChartsWindow::loadEvents() {
    // The chosen event's key is kept so the same event stays chosen after the list is read again;
    // before any list, the key is 0.
    const int chosen = eventCombo_->currentData().toInt();
    eventCombo_->clear();
    for (const CatalogLists::Item& item : CatalogLists::read(logbook_.query(), CatalogLists::Events))
        eventCombo_->addItem(item.text, item.key);
    const int index = eventCombo_->findData(chosen);
    // An event no longer listed falls back to the first, or to no choice when the list is empty.
    eventCombo_->setCurrentIndex(index >= 0 ? index : (eventCombo_->count() > 0 ? 0 : -1));
}

void ChartsWindow::drawProgression(const QString& weaponName, const QString& period) {
    // Events are read on each progression draw, so one added meanwhile appears.
    loadEvents();
    const bool allWeapons = allWeaponsRadio_->isChecked();
    Progression::Filter filter;
    filter.event = eventCombo_->currentData().toInt();
    filter.weapon = allWeapons ? 0 : weaponId_;
    // With no range for the period, the filter's from and to keep their defaults.
    if (const auto range = SessionStatements::periodRange(periodIndex_, Clock::today())) {
        filter.from = range->start;
        filter.to = range->end;
    }
    // The all-weapons colour unless one weapon is shown and still in the list.
    QColor color = kAllWeapons;
    if (!allWeapons) {
        const std::vector<MonthlyFigures::Weapon> weapons = MonthlyFigures::loadWeapons(logbook_.query());
        if (const MonthlyFigures::Weapon* weapon = findWeapon(weapons, weaponId_))
            color = intToColor(weapon->color);
    }
    const QString title = Text::Title.arg(eventCombo_->currentText(), weaponName, period);
    ProgressionChart::draw(*chart_, logbook_.query(), filter, title, color, Clock::today());
    // ProgressionChart may itself show a message; save is enabled only when a chart was drawn.
    saveButton_->setEnabled(!chart_->isShowingMessage());
}
