// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration reader on any file content; and any text as a stored path, which must come
// back as it was written (or be dropped) without touching the other settings.
#include "FuzzSupport.h"

#include "data/Settings.h"

namespace {

bool sameSettings(const AppSettings& a, const AppSettings& b) {
    return a.dataFolder == b.dataFolder && a.logbookPath == b.logbookPath &&
           a.askBeforeQuitting == b.askBeforeQuitting && a.sessionsAscending == b.sessionsAscending &&
           a.notesFontSize == b.notesFontSize;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QString file = FuzzSupport::scratchFile(QStringLiteral("Carnetir.cfg"));
    static const QString copy = FuzzSupport::scratchFile(QStringLiteral("copie/Carnetir.cfg"));

    // Whatever the file holds, the settings read are within their ranges...
    FuzzSupport::writeBytes(file, data, size);
    AppSettings read;
    read.configFile = file;
    Config::read(read);
    FUZZ_CHECK(read.notesFontSize >= AppSettings::MinNotesFontSize &&
               read.notesFontSize <= AppSettings::MaxNotesFontSize);
    // ...and what was read is written and read back unchanged.
    AppSettings written = read;
    written.configFile = copy;
    FUZZ_CHECK(Config::write(written));
    AppSettings back;
    back.configFile = copy;
    Config::read(back);
    FUZZ_CHECK(sameSettings(back, read));

    // The input as the two paths, with every other setting away from its default.
    AppSettings paths;
    paths.configFile = copy;
    paths.logbookPath = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    // Half of it, cut between two characters (a path never holds half of a surrogate pair).
    qsizetype half = paths.logbookPath.size() / 2;
    if (half > 0 && paths.logbookPath.at(half).isLowSurrogate())
        --half;
    paths.dataFolder = paths.logbookPath.left(half);
    paths.askBeforeQuitting = false;
    paths.sessionsAscending = false;
    paths.notesFontSize = 12;
    FUZZ_CHECK(Config::write(paths));
    AppSettings again;
    again.configFile = copy;
    Config::read(again);
    FUZZ_CHECK(!again.askBeforeQuitting && !again.sessionsAscending && again.notesFontSize == 12);
    for (const auto& [stored, readBack] :
         {std::pair{paths.logbookPath, again.logbookPath}, std::pair{paths.dataFolder, again.dataFolder}}) {
        // A value is read without the blanks at its ends; one that cannot stay on its line is dropped.
        FUZZ_CHECK(readBack == stored.trimmed() || readBack.isEmpty());
        FUZZ_CHECK(!readBack.isEmpty() || stored.trimmed().isEmpty() || stored.contains(QLatin1Char('\n')));
    }
    return 0;
}
