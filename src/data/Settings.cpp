// SPDX-License-Identifier: GPL-3.0-or-later
#include "Settings.h"

#include "SafeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

namespace Config {

QString defaultConfigFile() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return base + QStringLiteral("/Carnetir/Carnetir.cfg");
}

namespace {

// Only a regular file is read: opening a FIFO would wait for a writer forever, a device would
// give anything. A configuration file is a few hundred bytes; anything huge is not ours.
QString readText(const QString& path) {
    if (!QFileInfo(path).isFile())
        return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray raw = file.read(qMin<qint64>(file.size(), 1 << 20));
    QString text = QString::fromUtf8(raw);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// The name of the section a line opens, or a null string when it opens none.
QString sectionOf(const QString& trimmedLine) {
    if (trimmedLine.startsWith(QLatin1Char('[')) && trimmedLine.endsWith(QLatin1Char(']')))
        return trimmedLine.mid(1, trimmedLine.size() - 2).trimmed();
    return QString();
}

} // namespace

QHash<QString, QString> readSection(const QString& path, const QString& section) {
    QHash<QString, QString> values;
    bool inSection = false;
    const auto lines = readText(path).split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed(); // also drops the \r of CRLF line ends
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        const QString name = sectionOf(line);
        if (!name.isNull()) {
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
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

bool writeSection(const QString& path, const QString& section, const QStringList& lines) {
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return false;

    QString block = QLatin1Char('[') + section + QStringLiteral("]\n");
    for (const QString& line : lines)
        block += line + QLatin1Char('\n');

    // Every copy of the section goes (the reader takes each key from the first copy that has
    // it, and the new block has them all): the new block stands where the first copy stood.
    QString text;
    bool placed = false;
    bool skipping = false;
    QStringList existing = readText(path).split(QLatin1Char('\n'));
    if (!existing.isEmpty() && existing.last().isEmpty())
        existing.removeLast();
    for (const QString& line : existing) {
        const QString name = sectionOf(line.trimmed());
        if (!name.isNull()) {
            skipping = name.compare(section, Qt::CaseInsensitive) == 0;
            if (skipping && !placed) {
                text += block;
                placed = true;
            }
        }
        if (!skipping)
            text += line + QLatin1Char('\n');
    }
    if (!placed)
        text += block;

    return OutputFile::writeAll(path, text.toUtf8());
}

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
    const QHash<QString, QString> values = readSection(settings.configFile, QLatin1String(Section));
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
    const auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    return writeSection(settings.configFile, QLatin1String(Section),
                        {QStringLiteral("DBName=") + oneLine(settings.logbookPath),
                         QStringLiteral("DirDatas=") + oneLine(settings.dataFolder),
                         QStringLiteral("TriSesssionsAsc=") + flag(settings.sessionsAscending),
                         QStringLiteral("ExitAppli=") + flag(settings.askBeforeQuitting),
                         QStringLiteral("SizeNotes=") + QString::number(settings.notesFontSize)});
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

QString exportFolder(const QString& logbookPath) {
    if (!logbookPath.isEmpty()) {
        const QFileInfo logbook(logbookPath);
        if (logbook.absoluteDir().exists())
            return logbook.absolutePath();
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

} // namespace Config
