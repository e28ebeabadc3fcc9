#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

// The About window: a picture page and a credits page whose three pictures open the home pages
// of Qt, of SQLite and of the program (the manual while the program has no home page).
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    // appDir: the folder of the executable, where the manual is.
    explicit AboutDialog(const QString& appDir, QWidget* parent = nullptr);

    // The program's home page; empty means there is none, and its picture opens the manual.
    void setHomePage(const QString& address);
    QString homePage() const { return homePage_; }

    static QString creditsText();

    QTabWidget* PageControl = nullptr;
    QWidget* Tab1 = nullptr;
    QWidget* Tab2 = nullptr;
    QLabel* Image1 = nullptr;
    QPlainTextEdit* MemoAbout = nullptr;
    QToolButton* ImageToolkit = nullptr;
    QToolButton* ImageSqlite = nullptr;
    QToolButton* ImageMirobelle = nullptr;
    QFrame* Bevel1 = nullptr;
    QPushButton* ButtonCancel = nullptr;

public Q_SLOTS:
    void openToolkitSite();
    void openSqliteSite();
    void openAuthorSite();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void prepareShow();

    QString appDir_;
    QString homePage_;
};
