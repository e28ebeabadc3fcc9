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
class TFormAbout : public QDialog {
    Q_OBJECT
public:
    // appDir: the folder of the executable, where the manual is.
    explicit TFormAbout(const QString& appDir, QWidget* parent = nullptr);

    // The program's home page; empty means there is none, and its picture opens the manual.
    void SetHomePage(const QString& address);
    QString HomePage() const { return homePage_; }

    static QString CreditsText();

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
    void ImageToolkitClick();
    void ImageSqliteClick();
    void ImageMirobelleClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();

    QString appDir_;
    QString homePage_;
};
