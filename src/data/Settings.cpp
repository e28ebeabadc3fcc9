#include "Settings.h"

#include "FormHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

namespace Config {

QString defaultConfigFile() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return base + QStringLiteral("/Carnetir/Carnetir.cfg");
}

namespace {

// Values of the "Application" section, keys in lower case. The first occurrence of a key wins.
QHash<QString, QString> readSection(const QString& path) {
    QHash<QString, QString> values;
    // Only a regular file is read: opening a FIFO would wait for a writer forever, a device would
    // give anything.
    if (!QFileInfo(path).isFile())
        return values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return values;
    // A configuration file is a few hundred bytes; anything huge is not ours.
    const QByteArray raw = file.read(qMin<qint64>(file.size(), 1 << 20));
    QString text = QString::fromUtf8(raw);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    bool inSection = false;
    const auto lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed(); // also drops the \r of CRLF line ends
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            inSection =
                line.mid(1, line.size() - 2).trimmed().compare(QLatin1String(Section), Qt::CaseInsensitive) ==
                0;
            continue;
        }
        if (!inSection)
            continue;
        const int eq = int(line.indexOf(QLatin1Char('=')));
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed().toLower();
        if (!values.contains(key))
            values.insert(key, line.mid(eq + 1).trimmed());
    }
    return values;
}

} // namespace

bool parseBool(const QString& value, bool fallback) {
    if (value.isEmpty())
        return fallback;
    return value.at(0) != QLatin1Char('0');
}

int parseNotesFontSize(const QString& value) {
    bool ok = false;
    const int size = value.toInt(&ok);
    if (!ok || size < AppSettings::MinNotesFontSize || size > AppSettings::MaxNotesFontSize)
        return AppSettings::MinNotesFontSize;
    return size;
}

void read(AppSettings& settings) {
    const QHash<QString, QString> values = readSection(settings.configFile);
    settings.dataFolder = values.value(QStringLiteral("dirdatas"));
    settings.askBeforeQuitting = parseBool(values.value(QStringLiteral("exitappli")), true);
    settings.sessionsAscending = parseBool(values.value(QStringLiteral("trisesssionsasc")), true);
    settings.logbookPath = values.value(QStringLiteral("dbname"));
    settings.notesFontSize =
        parseNotesFontSize(values.value(QStringLiteral("sizenotes"), QStringLiteral("9")));
}

namespace {
// A value is one line of the file. A path holding a line break (a legal file name) cannot be
// written as one: written as it is, its second line would be read as further keys of the
// section, so it is dropped and the program starts the next time without it.
QString oneLine(const QString& value) {
    return value.contains(QLatin1Char('\n')) ? QString() : value;
}
} // namespace

bool write(const AppSettings& settings) {
    if (settings.configFile.isEmpty())
        return false;
    const QFileInfo info(settings.configFile);
    if (!QDir().mkpath(info.absolutePath()))
        return false;

    const auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    const QString text = QLatin1Char('[') + QLatin1String(Section) + QStringLiteral("]\n") +
                         QStringLiteral("DBName=") + oneLine(settings.logbookPath) + QLatin1Char('\n') +
                         QStringLiteral("DirDatas=") + oneLine(settings.dataFolder) + QLatin1Char('\n') +
                         QStringLiteral("TriSesssionsAsc=") + flag(settings.sessionsAscending) +
                         QLatin1Char('\n') + QStringLiteral("ExitAppli=") + flag(settings.askBeforeQuitting) +
                         QLatin1Char('\n') + QStringLiteral("SizeNotes=") +
                         QString::number(settings.notesFontSize) + QLatin1Char('\n');

    QSaveFile file(settings.configFile);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return commitSaveFile(file);
}

namespace {
// A folder the program can create files in. access() is what decides: it also says no on a
// read-only file system, where root's rights do not help.
bool isWritableFolder(const QString& path) {
    const QFileInfo info(path);
    return info.isDir() && info.isWritable();
}
} // namespace

QString resolveDataFolder(const QString& dirDatas, const QString& appDir) {
    if (!dirDatas.isEmpty() && QFileInfo(dirDatas).isDir())
        return dirDatas;
    // Run from where it was built or unpacked, the program keeps its logbooks beside itself.
    const QString datas = QDir(appDir).filePath(QStringLiteral("Datas"));
    if (isWritableFolder(datas) || (isWritableFolder(appDir) && QDir(appDir).mkdir(QStringLiteral("Datas"))))
        return datas;
    QString fallback = appDir;
    if (!fallback.endsWith(QLatin1Char('/')))
        fallback += QLatin1Char('/');
    if (isWritableFolder(appDir))
        return fallback;
    // Installed, its folder belongs to the system (and a "Datas" there holds only the demo
    // logbook): the user's logbooks go to their documents.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty()) {
        const QString own = QDir(documents).filePath(QStringLiteral("Carnetir"));
        if (QDir().mkpath(own))
            return own;
    }
    // No documents folder to be had: somewhere the user can still write, rather than a system folder.
    if (isWritableFolder(QDir::homePath()))
        return QDir::homePath();
    return fallback;
}

} // namespace Config
