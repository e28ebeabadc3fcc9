// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the pictures of the user manual from the real windows, offscreen, on a copy of the demo
// logbook: carnetir-screenshots <Demo.db> <output folder>
//
// To add a picture: write a function that builds the window (shown, filled as it should appear)
// and add a line to the table in main(); then refer to "<name>.png" in docs/manuel.md.
#include "../tests/support/Csv.h"
#include "ImportScreenshots.h"
#include "ScoreScreenshots.h"
#include "WeaponFileShots.h"
#include "calculator/CalculatorWindow.h"
#include "catalogs/AmmunitionCatalog.h"
#include "catalogs/AmmunitionEditor.h"
#include "catalogs/CatalogModel.h"
#include "catalogs/EventsCatalog.h"
#include "catalogs/OpticEditor.h"
#include "catalogs/OpticsCatalog.h"
#include "catalogs/RangesCatalog.h"
#include "data/Logbook.h"
#include "data/Periods.h"
#include "data/SessionsModel.h"
#include "data/Settings.h"
#include "data/WeaponsModel.h"
#include "notepad/NoteEditor.h"
#include "notepad/NoteRecord.h"
#include "notepad/NotepadWindow.h"
#include "records/ReplaceValueDialog.h"
#include "records/SessionEditor.h"
#include "records/WeaponEditor.h"
#include "register/RegisterWindow.h"
#include "reports/ChartsWindow.h"
#include "reports/SessionsExport.h"
#include "shell/AboutDialog.h"
#include "shell/Application.h"
#include "shell/MainWindow.h"
#include "shell/OptionsDialog.h"
#include "stock/CountDialog.h"
#include "stock/StockRecords.h"
#include "stock/StockSettings.h"
#include "stock/StockWindow.h"
#include "widgets/LabeledEdit.h"
#include "widgets/Seam.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

// No one is there to answer: a window that asks anything while it is drawn is a fault of the
// picture, so the tool stops and says what was asked.
class ToolSeam final : public Seam {
public:
    void error(const QString& text) override { fail("error", text); }
    void warning(const QString& text) override { fail("warning", text); }
    void information(const QString& text) override { fail("information", text); }
    bool confirm(const QString& text) override { fail("confirmation", text); }
    void plain(const QString& text) override { fail("message", text); }
    int exec(QDialog& dialog) override { fail("dialog", dialog.windowTitle()); }
    QString openFileName(QWidget*, const FileRequest& r) override { fail("file dialog", r.title); }
    QString saveFileName(QWidget*, const FileRequest& r) override { fail("file dialog", r.title); }
    QString existingDirectory(QWidget*, const QString& title, const QString&) override {
        fail("folder dialog", title);
    }
    QColor chooseColor(QWidget*, const QColor&) override { fail("colour dialog", QString()); }
    bool openUrl(const QUrl& url) override { fail("desktop", url.toString()); }

private:
    [[noreturn]] static void fail(const char* what, const QString& text) {
        std::fprintf(stderr, "carnetir-screenshots: unexpected %s: %s\n", what, qPrintable(text));
        std::exit(1);
    }
};

// What the pictures are drawn from: the main window on a copy of the demo logbook.
struct Scene {
    QTemporaryDir dir;
    Logbook logbook;
    std::unique_ptr<MainWindow> main;
};

void settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// A plain window frame around a grab, so that each picture reads as a window with its title.
QImage framed(const QPixmap& content, const QString& title) {
    const qreal ratio = content.devicePixelRatio();
    const QSize inner = content.deviceIndependentSize().toSize();
    const int bar = 26;
    const QSize outer(inner.width() + 2, inner.height() + bar + 1);
    QImage image(outer * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(0x8a, 0x8a, 0x8a));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(1, 1, outer.width() - 2, bar - 1), QColor(0xe4, 0xe6, 0xea));
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPixelSize(13);
    p.setFont(font);
    p.setPen(QColor(0x2b, 0x3a, 0x4a));
    p.drawText(QRect(0, 0, outer.width(), bar), Qt::AlignCenter, title);
    // The close box, drawn as a cross at the right end of the bar.
    const QPointF c(outer.width() - 16, bar / 2.0);
    p.setPen(QPen(QColor(0x2b, 0x3a, 0x4a), 1.6));
    p.drawLine(c + QPointF(-4, -4), c + QPointF(4, 4));
    p.drawLine(c + QPointF(-4, 4), c + QPointF(4, -4));
    p.drawPixmap(QPoint(1, bar), content);
    return image;
}

bool save(const QImage& image, const QString& folder, const QString& name) {
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!image.save(path)) {
        std::fprintf(stderr, "carnetir-screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// ---- The pictures ----------------------------------------------------------------------------

// The register of the demo logbook: its controlled sessions, shooter's file and authorisation.
QWidget* registerWindow(Scene& scene, int tab) {
    MainWindow& w = *scene.main;
    Logbook& logbook = w.logbook();
    auto* window = new RegisterWindow(logbook, w.views().weapons(), w.settings().configFile);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->findChild<QTabWidget*>(QStringLiteral("TabsCarnet"))->setCurrentIndex(tab);
    window->resize(900, 560);
    window->show();
    return window;
}

// The main window at a common laptop size, on the first weapon of the demo logbook. Its copper
// alert is made to show, on our copy of the logbook, so the picture shows what an alert looks like.
QWidget* mainWindow(Scene& scene) {
    MainWindow& w = *scene.main;
    w.setWindowState(Qt::WindowNoState);
    w.resize(1280, 700);
    w.findChild<QComboBox*>(QStringLiteral("ComboBoxAffiche"))
        ->setCurrentIndex(3); // "Les 12 derniers mois": a full grid
    w.setCurrentWeaponRow(1);
    w.showSessionsOfCurrentWeapon();
    const WeaponRef* arm = w.views().weapons().carrier(WeaponsModel::modelRow(1));
    const int count = w.views().maintenance().cell(0, 1).toInt();
    if (arm && count > 1 && w.findChild<QLabel*>(QStringLiteral("LabelMaxDecuivrant"))->isHidden()) {
        const int key = arm->id;
        w.logbook().write(Logbook::WriteKind::Update, QString(), [&](Query& q) {
            q.setSql(QStringLiteral("UPDATE T_ARMES SET F_maxtirdecuivrant = :max WHERE F_idx = :idx"));
            q.bindInt("max", count - 1);
            q.bindInt("idx", key);
            q.exec();
        });
        w.views().loadWeapons();
        w.setCurrentWeaponRow(1);
        w.showSessionsOfCurrentWeapon();
    }
    // A session in the middle of the grid, with its details below.
    w.setCurrentSessionRow(qMin(4, w.views().sessions().rowCount()));
    w.showCurrentSessionDetails();
    return &w;
}

QWidget* options(Scene& scene) {
    AppSettings settings = scene.main->settings();
    settings.dataFolder = QStringLiteral("/home/tireur/Documents/Carnetir");
    settings.askBeforeQuitting = true;
    auto* dialog = new OptionsDialog(settings);
    dialog->show();
    // The logbook's place as a user would see it, not the build folder's.
    dialog->findChild<QLineEdit*>(QStringLiteral("EditDataBaseName"))
        ->setText(QStringLiteral("/home/tireur/Documents/Carnetir/Mon carnet de tir.db"));
    dialog->findChild<QLineEdit*>(QStringLiteral("EditDataBaseName"))->setCursorPosition(0);
    return dialog;
}

QWidget* aboutPage(Scene& scene, int page) {
    auto* dialog = new AboutDialog(scene.main->appDir());
    dialog->show();
    dialog->findChild<QTabWidget*>(QStringLiteral("PageControl"))->setCurrentIndex(page);
    return dialog;
}

QWidget* notepad(Scene& scene) {
    auto* dialog = new NotepadWindow(scene.logbook, scene.main->settings());
    dialog->show();
    return dialog;
}

QWidget* noteEditor(Scene& scene) {
    // The note selected in the notepad's picture, as "Modifier la note sélectionnée" opens it.
    auto* dialog = new NoteEditor(scene.main->settings());
    dialog->setWindowTitle(QStringLiteral("Modifier la note sélectionnée"));
    if (const std::optional<NoteRecord> note = NoteRecord::read(scene.logbook.query(), 1))
        dialog->setNote(*note);
    dialog->show();
    return dialog;
}

// The second weapon of the list in its editor, as the edit command opens it: the first one's
// copper threshold was lowered for the main window's alert.
QWidget* weaponEditor(Scene& scene) {
    MainWindow& w = *scene.main;
    const WeaponRef* arm = w.views().weapons().carrier(WeaponsModel::modelRow(2));
    const std::optional<WeaponRecord> stored =
        arm ? WeaponRecord::read(w.logbook().query(), arm->id) : std::nullopt;
    if (!stored) {
        std::fprintf(stderr, "carnetir-screenshots: no weapon to edit\n");
        std::exit(1);
    }
    auto* dialog = new WeaponEditor(WeaponEditor::Mode::Edit);
    dialog->setWindowTitle(WeaponEditor::editCaption());
    dialog->setWeapon(*stored);
    dialog->show();
    return dialog;
}

// A session of the selected weapon in its editor: the latest on view with a result written and
// a cleaning ticked, so that the picture shows every part of the form in use.
QWidget* sessionEditor(Scene& scene) {
    MainWindow& w = *scene.main;
    const int armRow = WeaponsModel::modelRow(w.currentWeaponRow());
    const WeaponRef* arm = w.views().weapons().carrier(armRow);
    std::optional<SessionRecord> chosen;
    const SessionsModel& sessions = w.views().sessions();
    for (int row = sessions.rowCount() - 1; row >= 0 && !chosen; --row) {
        const SessionsModel::Row* r = sessions.row(row);
        if (!r)
            continue;
        std::optional<SessionRecord> s = SessionRecord::read(w.logbook().query(), r->carrier.id);
        if (s && !s->resultat.isEmpty() && (s->decuivrant || s->decarbonnant) && s->idoptique > 0)
            chosen = s;
    }
    if (!arm || !chosen) {
        std::fprintf(stderr, "carnetir-screenshots: no session to edit\n");
        std::exit(1);
    }
    auto* dialog = new SessionEditor(w.logbook());
    dialog->setWindowTitle(SessionEditor::editCaption());
    dialog->setWeaponTitle(w.views().weapons().rows()[size_t(armRow)].name, arm->color);
    dialog->setSession(*chosen);
    dialog->show();
    return dialog;
}

// The replace dialog on its ammunition tab, a new ammunition chosen.
QWidget* replaceValue(Scene& scene) {
    auto* dialog = new ReplaceValueDialog(scene.main->logbook());
    dialog->show();
    dialog->findChild<QTabWidget*>(QStringLiteral("PageControl"))
        ->setCurrentWidget(dialog->findChild<QWidget*>(QStringLiteral("TabSheetMunitions")));
    auto* ammunition = dialog->findChild<QComboBox*>(QStringLiteral("ComboBoxMunitions"));
    ammunition->setCurrentIndex(qMin(3, ammunition->count() - 1));
    return dialog;
}

// A catalog window as it opens: its list read, the first row current.
template <class Window> QWidget* catalog(Scene& scene) {
    auto* dialog = new Window(scene.main->logbook());
    dialog->show();
    return dialog;
}

// The key of a catalog's row whose text holds `text` (the first row when none does).
template <class Window> int catalogKey(Scene& scene, const QString& text) {
    Window window(scene.main->logbook());
    window.load();
    const CatalogModel& model = *window.model();
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column) {
            if (model.index(row, column).data().toString().contains(text))
                return model.keyAt(row + 1);
        }
    }
    return model.keyAt(1);
}

[[noreturn]] void noEntry(const char* what) {
    std::fprintf(stderr, "carnetir-screenshots: no %s to edit in the demo logbook\n", what);
    std::exit(1);
}

// An ammunition in its editor, its reloading details (not in the demo logbook) filled in as a
// careful shooter would.
QWidget* munitionEditor(Scene& scene) {
    const int key = catalogKey<AmmunitionCatalog>(scene, QStringLiteral("SCENAR-L"));
    std::optional<AmmunitionRecord> entry = AmmunitionRecord::read(scene.main->logbook().query(), key);
    if (!entry)
        noEntry("ammunition");
    entry->poidspoudre = 41.5;
    entry->longueurtotale = 71.8;
    entry->longueuretui = 48.8;
    auto* dialog = new AmmunitionEditor;
    dialog->setWindowTitle(Catalogs::ammunition().editCaption);
    dialog->setEntry(*entry);
    dialog->show();
    return dialog;
}

QWidget* opticEditor(Scene& scene) {
    const int key = catalogKey<OpticsCatalog>(scene, QStringLiteral("SCHMIDT"));
    auto* dialog = new OpticEditor;
    dialog->setWindowTitle(Catalogs::optics().editCaption);
    if (!dialog->loadEntry(scene.main->logbook().query(), key))
        noEntry("optic");
    dialog->show();
    return dialog;
}

// The calculator after a short worked tape: 12 + 3 = then × 2 =, keyed on its buttons.
QWidget* calculator(Scene& scene) {
    auto* calc = new CalculatorWindow(scene.main->settings(), scene.main.get());
    calc->show();
    settle();
    for (const char* key : {"SpeedB1", "SpeedB2", "SpeedBPlus", "SpeedB3", "SpeedBEnter", "SpeedBMulti",
                            "SpeedB2", "SpeedBEnter"})
        calc->findChild<QPushButton*>(QLatin1String(key))->click();
    return calc;
}

// The charts of the first weapon of the list (or of all weapons) over the last twelve months.
QWidget* charts(Scene& scene, int chart, bool allWeapons) {
    MainWindow& w = *scene.main;
    const WeaponRef* arm = w.views().weapons().carrier(WeaponsModel::modelRow(1));
    auto* window = new ChartsWindow(scene.logbook, w.settings());
    window->resize(900, 520);
    window->followSessionsView(arm ? arm->id : 0, Periods::TwelveMonths);
    window
        ->findChild<QRadioButton*>(allWeapons ? QStringLiteral("RadioToutesArmes")
                                              : QStringLiteral("RadioArmeSelectionnee"))
        ->setChecked(true);
    window->showChart(chart);
    window->show();
    return window;
}

// The stock window on one of its tabs. The first ammunition's threshold is raised above its stock
// first, so that the picture shows a line under its threshold.
QWidget* stockWindow(Scene& scene, int tab) {
    MainWindow& w = *scene.main;
    // A yearly limit typed in the settings, which one calibre went over.
    if (tab == 1)
        StockSettings{2500}.write(w.settings().configFile);
    auto* window = new StockWindow(scene.logbook, w.settings());
    if (tab == 0 && !window->stocks().empty()) {
        const AmmunitionStock& first = window->stocks().front();
        scene.logbook.write(Logbook::WriteKind::Update, QString(),
                            [&](Query& q) { Thresholds::write(q, first.id, int(first.stock + 150)); });
        window->load();
    }
    if (!window->stocks().empty())
        window->selectAmmunition(window->stocks().front().id);
    window->findChild<QTabWidget*>(QStringLiteral("PageControlStock"))->setCurrentIndex(tab);
    window->show();
    return window;
}

// "Compter le stock…" on the first ammunition, a count typed.
QWidget* countDialog(Scene& scene) {
    StockWindow window(scene.logbook, scene.main->settings());
    const AmmunitionStock first = window.stocks().front();
    auto* dialog = new CountDialog(
        first.name(), [stock = first.stock](const QDate&) { return stock; }, nullptr);
    dialog->findChild<LabeledEdit*>(QStringLiteral("EditComptees"))
        ->setText(QString::number(first.stock - 12));
    dialog->show();
    return dialog;
}

// The first page of the PDF export of the view, as printed: a white sheet with a thin frame.
QImage pdfFirstPage(MainWindow& w) {
    const QImage page = SessionsExport::pdfPageImage(w.printedView(), 0, 200);
    if (page.isNull()) {
        std::fprintf(stderr, "carnetir-screenshots: the PDF export has no page\n");
        std::exit(1);
    }
    QImage image = page.convertToFormat(QImage::Format_RGB32);
    QPainter p(&image);
    p.setPen(QPen(QColor(0x8a, 0x8a, 0x8a), 3));
    p.drawRect(QRectF(image.rect()).adjusted(1.5, 1.5, -1.5, -1.5));
    return image;
}

// CSV text read back as a spreadsheet reads it, with the tests' reader. An empty list when the
// byte-order mark is missing: a spreadsheet would then mangle the accents.
QList<QStringList> readCsv(const QByteArray& bytes) {
    return bytes.startsWith("\xEF\xBB\xBF") ? Csv::parse(bytes) : QList<QStringList>();
}

// The first lines of the CSV export of the view, read back into a grid lettered as a
// spreadsheet's.
QWidget* csvExport(Scene& scene) {
    MainWindow& w = *scene.main;
    const QString weapon = w.views().weaponTitle().caption;
    const QList<QStringList> records = readCsv(SessionsExport::csv({{weapon, &w.views().sessions()}}, false));
    if (records.size() < 2) {
        std::fprintf(stderr, "carnetir-screenshots: the CSV export does not read back\n");
        std::exit(1);
    }
    const int rows = int(qMin<qsizetype>(8, records.size()));
    const int columns = int(records.first().size());
    auto* table = new QTableWidget(rows, columns);
    table->setWindowTitle(weapon + QStringLiteral(".csv"));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QStringList letters;
    for (int c = 0; c < columns; ++c)
        letters << QString(QChar(u'A' + c));
    table->setHorizontalHeaderLabels(letters);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns && c < records[r].size(); ++c) {
            // A cell shows the first line of a text on several lines, as a spreadsheet's grid does.
            const QString text = records[r][c];
            auto* item = new QTableWidgetItem(text.section(QLatin1Char('\n'), 0, 0));
            // Numbers to the right, as a spreadsheet that reads "88,80" as a number shows it.
            bool number = false;
            QLocale().toDouble(text, &number);
            item->setTextAlignment(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
            table->setItem(r, c, item);
        }
    }
    table->resizeColumnsToContents();
    for (int c = 0; c < columns; ++c)
        table->setColumnWidth(c, qMin(table->columnWidth(c), 170));
    table->resizeRowsToContents();
    int width = table->verticalHeader()->sizeHint().width() + 2 * table->frameWidth();
    for (int c = 0; c < columns; ++c)
        width += table->columnWidth(c);
    int height = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
    for (int r = 0; r < rows; ++r)
        height += table->rowHeight(r);
    table->resize(width, height);
    table->show();
    return table;
}

} // namespace

int main(int argc, char** argv) {
    // Drawn without a screen, at twice the density so the printed manual stays sharp.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");
    CarnetirApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <Demo.db> <output folder>\n", argv[0]);
        return 2;
    }
    const QString demo = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);
    // The windows as a French user sees them, whatever the language of the machine that builds.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    CarnetirApplication::installQtTranslations(app);
    // The same text face wherever the manual is built.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(9);
    QApplication::setFont(font);

    ToolSeam seam;
    Prompt::install(&seam);

    Scene scene;
    // A copy of the demo logbook and a configuration file of our own: nothing of the build or of
    // the user's own settings is touched.
    const QString logbook = scene.dir.filePath(QStringLiteral("Demo.db"));
    const QString config = scene.dir.filePath(QStringLiteral("Carnetir.cfg"));
    if (!QFile::copy(demo, logbook)) {
        std::fprintf(stderr, "carnetir-screenshots: cannot copy %s\n", qPrintable(demo));
        return 1;
    }
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QStringLiteral("[Application]\nDBName=%1\nExitAppli=0\n").arg(logbook).toUtf8()) < 0) {
        std::fprintf(stderr, "carnetir-screenshots: cannot write %s\n", qPrintable(config));
        return 1;
    }
    file.close();
    scene.main =
        std::make_unique<MainWindow>(scene.logbook, MainWindow::Environment{scene.dir.path(), config});
    scene.main->show();
    settle();
    if (!scene.main->settings().logbookOpen) {
        std::fprintf(stderr, "carnetir-screenshots: the demo logbook did not open\n");
        return 1;
    }

    struct Shot {
        const char* name; // the file name without ".png"
        std::function<QWidget*(Scene&)> make;
        bool ownWindow = true; // destroyed once grabbed
    };
    const Shot shots[] = {
        {"fenetre-principale", mainWindow, false},
        {"export-csv", csvExport},
        {"options", options},
        {"a-propos", [](Scene& s) { return aboutPage(s, 0); }},
        {"credits", [](Scene& s) { return aboutPage(s, 1); }},
        {"bloc-notes", notepad},
        {"note", noteEditor},
        {"arme", weaponEditor},
        {"seance", sessionEditor},
        {"remplacer", replaceValue},
        {"catalogue-munitions", catalog<AmmunitionCatalog>},
        {"catalogue-optiques", catalog<OpticsCatalog>},
        {"catalogue-stands", catalog<RangesCatalog>},
        {"catalogue-epreuves", catalog<EventsCatalog>},
        {"fiche-munition", munitionEditor},
        {"fiche-optique", opticEditor},
        {"calculatrice", calculator},
        {"carnet-de-tir", [](Scene& s) { return registerWindow(s, 0); }},
        {"carnet-premiere-demande", [](Scene& s) { return registerWindow(s, 1); }},
        {"graphiques-tirs", [](Scene& s) { return charts(s, ChartsWindow::ShotsPerMonth, true); }},
        {"graphiques-seances", [](Scene& s) { return charts(s, ChartsWindow::SessionsPerMonth, false); }},
        {"graphiques-cout", [](Scene& s) { return charts(s, ChartsWindow::CostPerMonth, true); }},
        {"graphiques-entretien", [](Scene& s) { return charts(s, ChartsWindow::SinceCleaning, false); }},
        {"stock-munitions", [](Scene& s) { return stockWindow(s, 0); }},
        {"stock-calibres", [](Scene& s) { return stockWindow(s, 1); }},
        {"stock-historique", [](Scene& s) { return stockWindow(s, 2); }},
        {"stock-comptage", countDialog},
        {"fiche-arme", [](Scene& s) { return WeaponFileShots::weaponFile(*s.main); }},
        {"rga", [](Scene& s) { return WeaponFileShots::rgaSearch(s.dir.path()); }},
        {"ratelier", [](Scene& s) { return WeaponFileShots::rack(*s.main); }},
        {"import-colonnes", [](Scene& s) { return ImportScreenshots::importWizard(*s.main, s.logbook, 0); }},
        {"import-apercu", [](Scene& s) { return ImportScreenshots::importWizard(*s.main, s.logbook, 1); }},
        {"import-a-creer", [](Scene& s) { return ImportScreenshots::importWizard(*s.main, s.logbook, 2); }},
        {"import-simulation",
         [](Scene& s) { return ImportScreenshots::importWizard(*s.main, s.logbook, 3); }},
        {"fusion", [](Scene& s) { return ImportScreenshots::mergeDialog(*s.main, s.logbook, s.dir.path()); }},
        // These write scores into the copy of the demo logbook: they come after every other picture.
        {"scores", [](Scene& s) { return ScoreScreenshots::scoresDialog(*s.main, s.logbook); }},
        {"format-epreuve", [](Scene& s) { return ScoreScreenshots::formatDialog(*s.main, s.logbook); }},
        {"graphiques-progression",
         [](Scene& s) { return ScoreScreenshots::progression(*s.main, s.logbook); }},
    };

    bool ok = true;
    for (const Shot& shot : shots) {
        QWidget* window = shot.make(scene);
        settle();
        ok = save(framed(window->grab(), window->windowTitle()), out, QLatin1String(shot.name)) && ok;
        // Close-ups of parts of a window follow the window they belong to.
        if (window == scene.main.get()) {
            if (auto* panel = window->findChild<QWidget*>(QStringLiteral("PanelEntretien")))
                ok = save(panel->grab().toImage(), out, QStringLiteral("entretien")) && ok;
            ok = save(pdfFirstPage(*scene.main), out, QStringLiteral("export-pdf")) && ok;
        }
        if (shot.ownWindow)
            delete window;
    }

    // The session's details with its score and target: a part of the main window.
    settle();
    QWidget* details = ScoreScreenshots::details(*scene.main, scene.logbook);
    settle();
    ok = save(details->grab().toImage(), out, QStringLiteral("seance-cibles")) && ok;

    scene.main->close();
    scene.main.reset();
    return ok ? 0 : 1;
}
