// The configuration reader on any file content; and any text as a stored path, which must come
// back as it was written (or be dropped) without touching the other settings.
#include "FuzzSupport.h"

#include "data/Settings.h"

namespace {

bool sameSettings(const AppSettings& a, const AppSettings& b) {
    return a.DirDatas == b.DirDatas && a.DBName == b.DBName && a.ExitAppli == b.ExitAppli &&
           a.TriSesssionsAsc == b.TriSesssionsAsc && a.SizeNotes == b.SizeNotes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QString file = FuzzSupport::scratchFile(QStringLiteral("Carnetir.cfg"));
    static const QString copy = FuzzSupport::scratchFile(QStringLiteral("copie/Carnetir.cfg"));

    // Whatever the file holds, the settings read are within their ranges...
    FuzzSupport::writeBytes(file, data, size);
    AppSettings read;
    read.ConfigFile = file;
    Config::read(read);
    FUZZ_CHECK(read.SizeNotes >= AppSettings::MinSizeNotes && read.SizeNotes <= AppSettings::MaxSizeNotes);
    // ...and what was read is written and read back unchanged.
    AppSettings written = read;
    written.ConfigFile = copy;
    FUZZ_CHECK(Config::write(written));
    AppSettings back;
    back.ConfigFile = copy;
    Config::read(back);
    FUZZ_CHECK(sameSettings(back, read));

    // The input as the two paths, with every other setting away from its default.
    AppSettings paths;
    paths.ConfigFile = copy;
    paths.DBName = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    // Half of it, cut between two characters (a path never holds half of a surrogate pair).
    qsizetype half = paths.DBName.size() / 2;
    if (half > 0 && paths.DBName.at(half).isLowSurrogate())
        --half;
    paths.DirDatas = paths.DBName.left(half);
    paths.ExitAppli = false;
    paths.TriSesssionsAsc = false;
    paths.SizeNotes = 12;
    FUZZ_CHECK(Config::write(paths));
    AppSettings again;
    again.ConfigFile = copy;
    Config::read(again);
    FUZZ_CHECK(!again.ExitAppli && !again.TriSesssionsAsc && again.SizeNotes == 12);
    for (const auto& [stored, readBack] :
         {std::pair{paths.DBName, again.DBName}, std::pair{paths.DirDatas, again.DirDatas}}) {
        // A value is read without the blanks at its ends; one that cannot stay on its line is dropped.
        FUZZ_CHECK(readBack == stored.trimmed() || readBack.isEmpty());
        FUZZ_CHECK(!readBack.isEmpty() || stored.trimmed().isEmpty() || stored.contains(QLatin1Char('\n')));
    }
    return 0;
}
