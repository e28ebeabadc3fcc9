// SPDX-License-Identifier: GPL-3.0-or-later
// Text from a logbook is data, never markup: every window opened on a logbook whose every text
// holds tags and an image reference shows the tags as typed, in its labels, views' tooltips,
// boxes and charts, and no file named by the text is ever opened.
#include "register/RegisterWindow.h"
#include "shell/MainWindow.h"
#include "support/Find.h"
#include "support/FrenchLocale.h"
#include "support/Harness.h"
#include "widgets/QtSeam.h"

#include <QAbstractBarSeries>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGraphicsTextItem>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>

#include <sys/inotify.h>
#include <unistd.h>

#include <functional>

namespace {

// Shows every box and dialog for real, hands it to `inspect` once on screen, then closes it
// with its cancelling answer: nothing is changed, every answer is "no".
class RenderingSeam final : public Seam {
public:
    RenderingSeam() { Prompt::install(this); }
    ~RenderingSeam() override { Prompt::install(nullptr); }

    // Called on every box and dialog while it is on screen; the test points it at inspectDialog.
    std::function<void(QWidget&)> inspect;

    void error(const QString& text) override {
        box([&] { real_.error(text); });
    }
    void warning(const QString& text) override {
        box([&] { real_.warning(text); });
    }
    void information(const QString& text) override {
        box([&] { real_.information(text); });
    }
    // The real box is shown and inspected, but the answer is always false, so the delete commands
    // later in the test decline and the final row counts stay unchanged.
    bool confirm(const QString& text) override {
        box([&] { real_.confirm(text); });
        return false;
    }
    void plain(const QString& text) override {
        box([&] { real_.plain(text); });
    }
    // The dialog is shown without its own event loop and rejected once inspected. A dialog opened
    // from inside inspect, such as the scores window, comes back through here nested, while this
    // one is still shown.
    int exec(QDialog& dialog) override {
        dialog.show();
        (void)QTest::qWaitForWindowExposed(&dialog);
        if (inspect)
            inspect(dialog);
        dialog.reject();
        return QDialog::Rejected;
    }
    // No file chooser, colour picker or URL is ever honoured, so no stored text can lead to a file
    // being opened this way.
    QString openFileName(QWidget*, const FileRequest&) override { return QString(); }
    QString saveFileName(QWidget*, const FileRequest&) override { return QString(); }
    QString existingDirectory(QWidget*, const QString&, const QString&) override { return QString(); }
    QColor chooseColor(QWidget*, const QColor&) override { return QColor(); }
    bool openUrl(const QUrl&) override { return false; }

    // Number of message boxes requested so far; the test compares it before and after commands
    // that must ask.
    int boxes = 0;

private:
    // The timer is queued before the modal box is shown. It fires inside the box's own event loop,
    // finds that box as the active modal widget, inspects it and rejects it, which lets show()
    // return. Scheduled after show(), it would never run.
    void box(const std::function<void()>& show) {
        ++boxes;
        QTimer::singleShot(0, [this] {
            auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!shown)
                return;
            if (inspect)
                inspect(*shown);
            shown->reject();
        });
        show();
    }
    // The real implementation that actually puts the boxes on screen.
    QtSeam real_;
};

// What a text shows once read the way its widget reads it.
QString shown(const QString& text, Qt::TextFormat format) {
    // AutoText is treated as rich only when Qt::mightBeRichText says so. For the hostile text it
    // does, so a label in AutoText shows "Mk & x" while a PlainText one shows "<b>Mk</b>".
    const bool rich = format == Qt::RichText || format == Qt::MarkdownText ||
                      (format == Qt::AutoText && Qt::mightBeRichText(text));
    return rich ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

} // namespace

class TestStoredMarkup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void everyWindowShowsStoredTextAsTyped();

private:
    void fillEveryTextColumn();
    // Records a fault when `text`, as its widget reads it, shows the marker without its tags.
    void check(const QString& where, const QString& text, Qt::TextFormat format);
    void checkWidget(QWidget& top);
    void hoverViews(QWidget& top);
    void hoverCharts(QWidget& top);
    void checkToolTip(const QString& where);
    void checkEveryWindow();
    // A dialog shown: each of its tabs checked and hovered, then the scores of a session editor.
    void inspectDialog(QWidget& dialog);
    void trigger(const char* action);
    void closeOtherWindows();

    // The logbook, its folder and the rendering seam, recreated for each test.
    std::unique_ptr<LogbookFixture<RenderingSeam>> f_;
    MainWindow* form_ = nullptr;
    // A real image file the hostile text refers to. Any opening of it after init means stored text
    // was read as markup.
    QString probe_;
    // The hostile text, e.g. <b>Mk</b> & <i>x</i><img src="…/probe.png">. It carries the marker,
    // tags, an unescaped ampersand and the image reference.
    QString hostile_;
    // inotify descriptor watching the probe image, or -1 when none is open.
    int watch_ = -1;
    // One entry per place that showed the marker without its tags.
    QStringList faults_;
    QStringList inspected_; // the dialogs shown, by name
};

void TestStoredMarkup::initTestCase() {
    useFrenchLocale();
}

void TestStoredMarkup::init() {
    f_ = std::make_unique<LogbookFixture<RenderingSeam>>();
    f_->seam.inspect = [this](QWidget& w) { inspectDialog(w); };
    probe_ = f_->filePath(QStringLiteral("probe.png"));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(probe_));
    // The image path is built into the text here so the img tag names a file that exists and can
    // be watched.
    hostile_ = QStringLiteral("<b>Mk</b> & <i>x</i><img src=\"%1\">").arg(probe_);
    // The fill and the image save both happen before the watch starts, so their own file accesses
    // are not counted.
    fillEveryTextColumn();
    // Every opening of the picture from now on is a fault.
    watch_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch_ >= 0);
    QVERIFY(inotify_add_watch(watch_, probe_.toLocal8Bit().constData(), IN_OPEN | IN_ACCESS) >= 0);
    faults_.clear();
}

void TestStoredMarkup::cleanup() {
    closeMainWindow(form_);
    if (watch_ >= 0)
        ::close(watch_);
    watch_ = -1;
    f_.reset();
}

// A weapon with controlled sessions, an authorisation, the shooter's file, a note and a row of
// each catalog; then every text column of every table holds the hostile text.
void TestStoredMarkup::fillEveryTextColumn() {
    const QString& path = f_->path;
    const int arme = Fixtures::addArme(path, {});
    const int stand = Fixtures::insert(path, "T_STANDS", {{"F_name", "'x'"}});
    const int epreuve = Fixtures::insert(path, "T_EPREUVES", {{"F_epreuve", "'x'"}});
    const int munition = Fixtures::insert(path, "T_MUNITIONS", {{"F_prixunitaire", "0.5"}});
    const int optique = Fixtures::insert(path, "T_OPTIQUES", {{"F_marque", "'x'"}});
    // Two sessions three months and one month ago, each with a control, two series of 95 points
    // and a target document. This gives the charts, score windows and lists rows to show.
    for (const QDate& date : {QDate::currentDate().addMonths(-3), QDate::currentDate().addMonths(-1)}) {
        Fixtures::Session s{arme, date, 10, munition, stand, epreuve, optique};
        s.mds = true;
        const int session = Fixtures::addSession(path, s);
        Fixtures::insert(
            path, "T_CONTROLES",
            {{"F_idsession", QString::number(session)}, {"F_controleur", "'x'"}, {"F_club", "'x'"}});
        for (int serie = 1; serie <= 2; ++serie)
            Fixtures::insert(path, "T_SCORES",
                             {{"F_idsession", QString::number(session)},
                              {"F_serie", QString::number(serie)},
                              {"F_points", "95"}});
        Fixtures::insert(path, "T_DOCUMENTS",
                         {{"F_idsession", QString::number(session)},
                          {"F_genre", "'cible'"},
                          {"F_nom", "'x'"},
                          {"F_taille", "3"},
                          {"F_contenu", "X'010203'"}});
    }
    // The authorisation runs from four years ago to two months ahead, so it is current.
    Fixtures::insert(
        path, "T_AUTORISATIONS",
        {{"F_libelle", "'x'"},
         {"F_datedebut", QString::number(Fixtures::julianDay(QDate::currentDate().addYears(-4)))},
         {"F_datefin", QString::number(Fixtures::julianDay(QDate::currentDate().addMonths(2)))}});
    Fixtures::insert(path, "T_NOTES", {{"F_name", "'x'"}, {"F_note", "'x'"}});
    // The weapon's file and documents, the stock of the ammunition, the scores of the sessions.
    Fixtures::exec(path,
                   QStringLiteral("INSERT INTO T_FICHES (F_idarme, F_valeur) VALUES (%1, 1000)").arg(arme));
    Fixtures::insert(path, "T_DOCUMENTS",
                     {{"F_idarme", QString::number(arme)},
                      {"F_genre", "'photo'"},
                      {"F_nom", "'x'"},
                      {"F_taille", "3"},
                      {"F_contenu", "X'010203'"}});
    Fixtures::insert(path, "T_ACHATS",
                     {{"F_date", QString::number(Fixtures::julianDay(QDate::currentDate().addMonths(-4)))},
                      {"F_idmunition", QString::number(munition)},
                      {"F_quantite", "500"},
                      {"F_fournisseur", "'x'"}});
    Fixtures::insert(path, "T_INVENTAIRES",
                     {{"F_date", QString::number(Fixtures::julianDay(QDate::currentDate().addMonths(-2)))},
                      {"F_idmunition", QString::number(munition)},
                      {"F_quantite", "480"}});
    Fixtures::exec(
        path, QStringLiteral("INSERT INTO T_SEUILS (F_idmunition, F_seuil) VALUES (%1, 600)").arg(munition));
    Fixtures::exec(path,
                   QStringLiteral("INSERT INTO T_FORMATS (F_idepreuve, F_series, F_coups) VALUES (%1, 2, 10)")
                       .arg(epreuve));
    // The shooter's file is one row per key, so each of these four fields gets a text cell to
    // overwrite.
    for (const char* key : {"nom", "prenom", "licence", "club"})
        Fixtures::exec(path,
                       QStringLiteral("INSERT INTO T_TIREUR (F_cle) VALUES ('%1')").arg(QLatin1String(key)));

    // The UPDATE is built as text, so the hostile string becomes an SQL literal with every single
    // quote doubled.
    const QString literal = QLatin1Char('\'') +
                            QString(hostile_).replace(QLatin1Char('\''), QStringLiteral("''")) +
                            QLatin1Char('\'');
    const QStringList tables = {"T_ARMES",    "T_SESSIONS",  "T_MUNITIONS", "T_OPTIQUES", "T_STANDS",
                                "T_EPREUVES", "T_NOTES",     "T_CONTROLES", "T_TIREUR",   "T_AUTORISATIONS",
                                "T_FICHES",   "T_DOCUMENTS", "T_ACHATS"};
    for (const QString& table : tables) {
        // Walks the text-like, non-key columns of the table one at a time by OFFSET. It stops when
        // the scalar comes back invalid because no column is left at that offset.
        for (int c = 0;; ++c) {
            const QVariant name = Fixtures::scalar(
                path, QStringLiteral("SELECT name FROM pragma_table_info('%1') WHERE pk = 0 AND "
                                     "(type LIKE '%TEXT%' OR type LIKE '%CHAR%') LIMIT 1 OFFSET %2")
                          .arg(table)
                          .arg(c));
            if (!name.isValid())
                break;
            // No WHERE clause: every row of the table gets the hostile text in this column.
            Fixtures::exec(path,
                           QStringLiteral("UPDATE %1 SET %2 = %3").arg(table, name.toString(), literal));
        }
    }
    // The kind of a document says where it is listed: kept as it was.
    Fixtures::exec(path, QStringLiteral("UPDATE T_DOCUMENTS SET F_genre = CASE WHEN F_idsession > 0 "
                                        "THEN 'cible' ELSE 'photo' END"));
}

// Only texts holding the marker are judged. A fault is a text that shows "Mk" but not "<b>Mk</b>",
// meaning the tags were read instead of displayed.
void TestStoredMarkup::check(const QString& where, const QString& text, Qt::TextFormat format) {
    // A tooltip fades out slowly: the next hover may find the last one still there.
    const QString seen = shown(text, format);
    if (seen.contains(QLatin1String("Mk")) && !seen.contains(QLatin1String("<b>Mk</b>"))) {
        // The text is cut to 120 characters and also sent to qWarning so every place appears in
        // the log. The test fails once at the end with the count.
        faults_ << QStringLiteral("%1 shows markup: %2").arg(where, text.left(120));
        qWarning("%s", qPrintable(faults_.constLast()));
    }
}

namespace {
// Falls back to the class name so unnamed widgets still give a readable place in the fault list.
QString nameOf(const QObject& o) {
    return o.objectName().isEmpty() ? QString::fromLatin1(o.metaObject()->className()) : o.objectName();
}
} // namespace

void TestStoredMarkup::checkWidget(QWidget& top) {
    const QString window = nameOf(top);
    auto name = [&](QObject* o) { return QString(window + QLatin1Char('/') + nameOf(*o)); };
    QList<QLabel*> labels = top.findChildren<QLabel*>();
    // A top-level label, such as a message box's own label, is checked too, not only its children.
    if (auto* self = qobject_cast<QLabel*>(&top))
        labels << self;
    for (QLabel* label : labels)
        check(name(label), label->text(), label->textFormat());
    for (QTextEdit* edit : top.findChildren<QTextEdit*>())
        check(name(edit), edit->toPlainText(), Qt::PlainText);
    for (QGraphicsView* view : top.findChildren<QGraphicsView*>()) {
        if (!view->scene())
            continue;
        // Chart titles and other scene text are checked as the plain text their items display.
        for (QGraphicsItem* item : view->scene()->items())
            if (auto* text = dynamic_cast<QGraphicsTextItem*>(item))
                check(name(view) + QStringLiteral(" (chart text)"), text->toPlainText(), Qt::PlainText);
    }
}

void TestStoredMarkup::checkToolTip(const QString& where) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            if (auto* tip = qobject_cast<QLabel*>(w)) {
                check(where + QStringLiteral(" (tooltip)"), tip->text(), tip->textFormat());
                (void)tip->grab();
            }
    // Hidden after each check so the next hover starts from a fresh tooltip.
    QToolTip::hideText();
}

// Hovers the first rows of every view, cell by cell, as the pointer would.
void TestStoredMarkup::hoverViews(QWidget& top) {
    for (QAbstractItemView* view : top.findChildren<QAbstractItemView*>()) {
        QAbstractItemModel* model = view->model();
        if (!model || !view->isVisible())
            continue;
        // At most the first four rows, every column. scrollTo brings the cell into view so its
        // rectangle is valid, and hidden or zero-width cells are skipped.
        for (int r = 0; r < std::min(model->rowCount(), 4); ++r)
            for (int c = 0; c < model->columnCount(); ++c) {
                const QModelIndex index = model->index(r, c);
                view->scrollTo(index);
                const QRect rect = view->visualRect(index);
                if (rect.isEmpty())
                    continue;
                // A tooltip request at the cell's centre, with local and global positions, sent to
                // the viewport exactly as a pointer hover delivers it.
                QHelpEvent event(QEvent::ToolTip, rect.center(),
                                 view->viewport()->mapToGlobal(rect.center()));
                QApplication::sendEvent(view->viewport(), &event);
                checkToolTip(top.objectName() + QLatin1Char('/') + view->objectName() +
                             QStringLiteral(" row %1 column %2").arg(r).arg(c));
            }
    }
}

// Hovers each bar and each line of the charts shown.
void TestStoredMarkup::hoverCharts(QWidget& top) {
    for (QChartView* view : top.findChildren<QChartView*>()) {
        if (!view->chart())
            continue;
        for (QAbstractSeries* series : view->chart()->series()) {
            if (auto* bars = qobject_cast<QAbstractBarSeries*>(series))
                for (QBarSet* set : bars->barSets()) {
                    // The chart's hover handlers are fired directly, on the first bar of each set
                    // and the first point of each line, since a real pointer position over a bar
                    // is not computed here.
                    Q_EMIT set->hovered(true, 0);
                    checkToolTip(QStringLiteral("chart bar ") + set->label());
                }
            if (auto* line = qobject_cast<QLineSeries*>(series))
                if (line->count() > 0) {
                    Q_EMIT line->hovered(line->at(0), true);
                    checkToolTip(QStringLiteral("chart line ") + line->name());
                }
        }
    }
}

void TestStoredMarkup::inspectDialog(QWidget& dialog) {
    inspected_ << dialog.objectName();
    // Events are processed before each look so the current tab is laid out and painted before it
    // is checked.
    const auto look = [&] {
        QApplication::processEvents();
        checkWidget(dialog);
        hoverViews(dialog);
        hoverCharts(dialog);
        (void)dialog.grab();
    };
    look();
    for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>())
        for (int t = 0; t < tabs->count(); ++t) {
            tabs->setCurrentIndex(t);
            look();
        }
    // The session editor's scores: their window opens over it, and is inspected in turn.
    if (auto* scores = dialog.findChild<QPushButton*>(QStringLiteral("ButtonScores"));
        scores && scores->isVisible())
        scores->click();
}

void TestStoredMarkup::checkEveryWindow() {
    QApplication::processEvents();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // Tooltips are skipped here because checkToolTip reads them right after each hover.
        if (!top->isVisible() || top->inherits("QTipLabel"))
            continue;
        (void)top->grab();
        checkWidget(*top);
        hoverViews(*top);
        hoverCharts(*top);
    }
}

void TestStoredMarkup::trigger(const char* action) {
    auto* a = form_->findChild<QAction*>(QLatin1String(action));
    QVERIFY2(a, action);
    // The main window is made active first, as if the user had clicked it before choosing the
    // command.
    QApplication::setActiveWindow(form_);
    a->trigger();
    QApplication::processEvents();
}

void TestStoredMarkup::closeOtherWindows() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != form_ && top->isVisible())
            top->close();
    QApplication::processEvents();
}

void TestStoredMarkup::everyWindowShowsStoredTextAsTyped() {
    // A fixed 1400×900 size so every grid and chart has room to lay out its rows.
    openMainWindow(form_, f_->logbook, f_->dir.path(), f_->filePath(QStringLiteral("Carnetir.cfg")), f_->path,
                   QString(), QSize(1400, 900));
    checkEveryWindow();

    // The register, tab by tab, and its authorisation deleted (the box answered "no").
    trigger("ActionShowCarnet");
    auto* registerWindow = form_->findChild<RegisterWindow*>(QStringLiteral("FormCarnet"));
    QVERIFY(registerWindow);
    auto* tabs = Ui::find<QTabWidget>(registerWindow, "TabsCarnet");
    for (int t = 0; t < tabs->count(); ++t) {
        tabs->setCurrentIndex(t);
        checkEveryWindow();
    }
    auto* authorisations = Ui::find<QAbstractItemView>(registerWindow, "GridAutorisations");
    // Switches to the tab that holds the authorisation grid, so its row is visible and the delete
    // button acts on it.
    for (int t = 0; t < tabs->count(); ++t)
        if (tabs->widget(t)->isAncestorOf(authorisations))
            tabs->setCurrentIndex(t);
    authorisations->setCurrentIndex(authorisations->model()->index(0, 0));
    const int boxes = f_->seam.boxes;
    Ui::find<QPushButton>(registerWindow, "ButtonSupprimerAutorisation")->click();
    // Exactly one box: the confirmation, which the seam answers no.
    QCOMPARE(f_->seam.boxes, boxes + 1);
    closeOtherWindows();

    // Every chart of the charts window.
    trigger("ActionShowGraphiques");
    // Each entry of this combo shows a different chart, so all of them are drawn and hovered in
    // turn.
    auto* charts = Ui::find<QComboBox>(form_, "ComboBoxGraphique");
    for (int c = 0; c < charts->count(); ++c) {
        charts->setCurrentIndex(c);
        checkEveryWindow();
    }
    closeOtherWindows();

    // The other windows and the editors of the weapon and its session, then the deletions.
    // The session editor opens its scores in turn; the stock, the weapon's file and the rack
    // show their tabs.
    for (const char* action :
         {"ActionShowNotes", "ActionShowMunitions", "ActionShowOptic", "ActionShowStands",
          "ActionShowEpreuves", "ActionEditArme", "ActionEditSession", "ActionShowStock", "ActionFicheArme",
          "ActionShowRatelier", "ActionDellSession", "ActionDellArme"}) {
        trigger(action);
        checkEveryWindow();
        closeOtherWindows();
    }
    // At least three boxes since the count was taken: the authorisation's confirmation plus those
    // of the session and weapon deletions.
    QVERIFY(f_->seam.boxes >= boxes + 3);
    // These windows are reached only through other windows' tabs or buttons, so their names prove
    // the nested inspection really ran.
    for (const char* window : {"FormStock", "FormFicheArme", "FormRatelier", "FormScores"})
        QVERIFY2(inspected_.contains(QLatin1String(window)), window);

    char events[4096];
    // With nothing recorded the non-blocking read returns -1, so any positive count means the
    // probe image was opened or read.
    const ssize_t read = ::read(watch_, events, sizeof events);
    QVERIFY2(read <= 0, "a file named by a stored text was opened");
    QVERIFY2(faults_.isEmpty(), qPrintable(QStringLiteral("%1 places show markup").arg(faults_.size())));
    // Nothing was changed.
    QCOMPARE(f_->count(QStringLiteral("T_ARMES")), 1);
    QCOMPARE(f_->count(QStringLiteral("T_AUTORISATIONS")), 1);
}

QTEST_MAIN(TestStoredMarkup)
#include "tst_storedmarkup.moc"
