// SPDX-License-Identifier: GPL-3.0-or-later
// The About window: the program's picture, its credits and the links to Qt, SQLite and the program.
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

public Q_SLOTS:
    // The three pictures of the credits page.
    void openToolkitSite();
    void openSqliteSite();
    // The program's home page, or the manual when there is none.
    void openHomePage();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Each time the window shows: the picture page, drawn for the screen, and the focus on Close.
    void prepareShow();

    QString appDir_;
    QString homePage_;

    // Controls; the object names are those of the documentation.
    QTabWidget* pages_ = nullptr;
    QWidget* picturePage_ = nullptr;
    QWidget* creditsPage_ = nullptr;
    QLabel* picture_ = nullptr;
    QPlainTextEdit* credits_ = nullptr;
    QToolButton* toolkitLink_ = nullptr;
    QToolButton* sqliteLink_ = nullptr;
    QToolButton* homePageLink_ = nullptr;
    QFrame* bevel_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};
