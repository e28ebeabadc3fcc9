// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the demo logbook: carnetir-make-demo <template.db> <target.db>
#include "SampleLogbooks.h"

#include <QCoreApplication>
#include <QDate>

#include <cstdio>
#include <stdexcept>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Exit status 2 means wrong arguments, 1 means writeDemo threw (its message goes to stderr),
    // and 0 means success.
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <DataBaseScript.db> <demo.db>\n", argv[0]);
        return 2;
    }
    try {
        // Today's date anchors the demo, so its two years of sessions end on the day it is built.
        SampleLogbooks::writeDemo(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                                  QDate::currentDate());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
