#include "FormHelpers.h"

#include "InputRules.h"

#include <QFile>
#include <QSaveFile>

#include <sys/stat.h>

int intFromText(const QString& text, int defaultValue) {
    int value = 0;
    return textToInt(text, value) ? value : defaultValue;
}

double floatFromText(const QString& text, double defaultValue) {
    double value = 0.0;
    return textToFloat(text, localeDecimalSeparator(), value) ? value : defaultValue;
}

bool copyLogbookFile(const QString& source, const QString& destination) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // QSaveFile writes beside the destination and renames over it on commit(); when it is
    // destroyed without a commit its temporary file goes away. Copying a file onto itself is
    // safe this way too: the source is read whole before it is replaced.
    QSaveFile out(destination);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    constexpr qint64 ChunkSize = 1 << 16;
    QByteArray buffer(ChunkSize, Qt::Uninitialized);
    for (;;) {
        const qint64 read = in.read(buffer.data(), ChunkSize);
        if (read < 0) {
            out.cancelWriting();
            return false;
        }
        if (read == 0)
            break;
        if (out.write(buffer.constData(), read) != read) {
            out.cancelWriting();
            return false;
        }
    }
    if (in.error() != QFileDevice::NoError) {
        out.cancelWriting();
        return false;
    }
    return commitSaveFile(out);
}

bool commitSaveFile(QSaveFile& file) {
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool isSameFile(const QString& a, const QString& b) {
    struct stat sa {};
    struct stat sb {};
    if (a.isEmpty() || b.isEmpty() || ::stat(QFile::encodeName(a).constData(), &sa) != 0 ||
        ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

int colorToInt(const QColor& color) {
    const QColor rgb = color.toRgb();
    return rgb.red() + 256 * rgb.green() + 65536 * rgb.blue();
}

QColor intToColor(int value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}
