// SPDX-License-Identifier: GPL-3.0-or-later
// CalculatorWindow: the desk calculator's window, its printed tape and its keypad, driven by the
// mouse or the keyboard.
#pragma once

#include "calculator/CalcEngine.h"

#include <QWidget>

#include <vector>

struct AppSettings;
class QKeyEvent;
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
    // A key of the keypad and the engine key it sends.
    struct Key {
        QPushButton* button;
        quint16 code;
    };

    // The keyboard's code for a key event (the engine's key codes, plus 187 for the main "=",
    // 188 for the main comma and 67 for the letter C), or 0 for a key the calculator ignores.
    static quint16 keyCode(const QKeyEvent& event);

    QPushButton* addKey(const char* name, const QString& caption, quint16 code, int left, int top, int width);
    QPushButton* buttonOfKey(quint16 code) const;
    // Shows the key's button pressed and sends the key to the engine.
    void pressKey(quint16 code);
    // Shows every button released.
    void releaseKeys();
    void send(quint16 code);
    void showTape();
    // True when the event was a calculator key and has been handled.
    bool handleKeyEvent(QEvent* event);
    void showCredits();
    // Centres the window the first time it is shown and marks the calculator open.
    void prepareShow();
    // Marks the calculator closed and tells the main window.
    void markClosed();

    QPlainTextEdit* tape_ = nullptr;
    std::vector<Key> keys_;
    QLabel* picture_ = nullptr;
    QPushButton* closeButton_ = nullptr;

    AppSettings& settings_;
    CalcEngine engine_;
    bool centred_ = false;
};
