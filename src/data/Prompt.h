// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Every message box of the program goes through the installed Prompt. The application installs
// one that shows real boxes; tests install one that answers from a script.
class Prompt {
public:
    virtual ~Prompt();

    virtual void error(const QString& text) = 0;       // error icon, OK
    virtual void warning(const QString& text) = 0;     // warning icon, OK
    virtual void information(const QString& text) = 0; // information icon, OK
    // Question icon, Yes and Cancel. True for Yes; Cancel or closing the box is false.
    virtual bool confirm(const QString& text) = 0;
    virtual void plain(const QString& text) = 0; // text and OK

    static void install(Prompt* prompt);
    static Prompt& current();

private:
    static Prompt* installed_;
};

inline Prompt& prompt() {
    return Prompt::current();
}
