// SPDX-License-Identifier: GPL-3.0-or-later
// RegisterRules: the numbers the controlled-session checks use, and where they are kept in the
// configuration file.
#pragma once

#include <QString>

// The rules of the first-application and renewal checks. The defaults are the regulation's
// values; clubs that ask for more change them in the settings.
struct RegisterRules {
    int sessionsRequired = 3;  // controlled sessions needed for a first application
    int spacingMonths = 2;     // least spacing between two sessions of the chain
    int windowMonths = 12;     // the period before the application in which they count
    int longestGapMonths = 12; // a gap without practice of this length or more fails a renewal
    int noticeMonths = 3;      // a renewal is filed at least this long before the end

    // The regulation's values (the same as a default-constructed object, named for the reader).
    static RegisterRules regulation() { return RegisterRules(); }

    // Accepted range of every value; anything read outside it falls back to the default.
    static constexpr int MinValue = 1;
    static constexpr int MaxSessions = 24;
    static constexpr int MaxMonths = 120;

    friend bool operator==(const RegisterRules& a, const RegisterRules& b) {
        return a.sessionsRequired == b.sessionsRequired && a.spacingMonths == b.spacingMonths &&
               a.windowMonths == b.windowMonths && a.longestGapMonths == b.longestGapMonths &&
               a.noticeMonths == b.noticeMonths;
    }
    friend bool operator!=(const RegisterRules& a, const RegisterRules& b) { return !(a == b); }

    // The section "CarnetDeTir" of the configuration file, beside "Application", which it leaves
    // as it is. Missing, unreadable or out-of-range values give the regulation's.
    static constexpr char Section[] = "CarnetDeTir";
    static RegisterRules read(const QString& configFile);
    // Replaces the section atomically, keeping every other section of the file. False when the
    // file could not be written.
    bool write(const QString& configFile) const;
};
