#pragma once

#include "calculator/CalcEngine.h"

#include <QWidget>

#include <vector>

struct AppSettings;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The desk calculator window: the printed tape and a keypad. It is modeless and stays above the
// main window; at most one is open (settings.calculatorOpen). It deletes itself when closed.
class CalculatorWindow : public QWidget {
    Q_OBJECT
public:
    CalculatorWindow(AppSettings& settings, QWidget* parent = nullptr);

    const CalcEngine& engine() const { return engine_; }

    // The keyboard's code for a key event (the engine's key codes, plus 187 for the main "=",
    // 188 for the main comma and 67 for the letter C), or 0 for a key the calculator ignores.
    static quint16 virtualKey(const QKeyEvent& event);

    QPlainTextEdit* Memo = nullptr;
    QPushButton* SpeedB0 = nullptr;
    QPushButton* SpeedB1 = nullptr;
    QPushButton* SpeedB2 = nullptr;
    QPushButton* SpeedB3 = nullptr;
    QPushButton* SpeedB4 = nullptr;
    QPushButton* SpeedB5 = nullptr;
    QPushButton* SpeedB6 = nullptr;
    QPushButton* SpeedB7 = nullptr;
    QPushButton* SpeedB8 = nullptr;
    QPushButton* SpeedB9 = nullptr;
    QPushButton* SpeedBPlus = nullptr;
    QPushButton* SpeedBMoins = nullptr;
    QPushButton* SpeedBMulti = nullptr;
    QPushButton* SpeedBDiv = nullptr;
    QPushButton* SpeedBBack = nullptr;
    QPushButton* SpeedBEnter = nullptr;
    QPushButton* SpeedBVirg = nullptr;
    QPushButton* SpeedBAc = nullptr;
    QPushButton* SpeedBPercent = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* ButtonClose = nullptr;

    // Sends the key code of the button's tag to the engine.
    void buttonClicked(QPushButton* sender);
    // Shows the key's button pressed and sends the key to the engine.
    void handleKeyDown(quint16 key);
    // Shows every button released.
    void handleKeyUp();
    void closeWindow();
    void showCredits();

Q_SIGNALS:
    // The window has closed (calculatorOpen is clear again); it is deleted right after.
    void closed();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void initialize();
    void prepareShow();
    void confirmClose();
    QPushButton* makeButton(const QString& name, const QString& caption, int tag, int left, int top,
                            int width = 45);
    QPushButton* buttonForKey(quint16 key) const;
    void send(quint16 key);
    void showTape();
    // True when the event was a calculator key and has been handled.
    bool handleKey(QEvent* event);

    AppSettings& settings_;
    CalcEngine engine_;
    std::vector<QPushButton*> speedButtons_;
    bool centred_ = false;
};
