#include "FormHelpers.h"

#include "InputRules.h"

#include <QFile>
#include <QSaveFile>

#include <sys/stat.h>

int IntFromText(const QString& text, int defaultValue) {
    int value = 0;
    return TextToInt(text, value) ? value : defaultValue;
}

double FloatFromText(const QString& text, double defaultValue) {
    double value = 0.0;
    return TextToFloat(text, LocaleDecimalSeparator(), value) ? value : defaultValue;
}

bool CopyDataBaseFile(const QString& source, const QString& destination) {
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
    return CommitSaveFile(out);
}

bool CommitSaveFile(QSaveFile& file) {
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool IsSameFile(const QString& a, const QString& b) {
    struct stat sa {};
    struct stat sb {};
    if (a.isEmpty() || b.isEmpty() || ::stat(QFile::encodeName(a).constData(), &sa) != 0 ||
        ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

int ColorToInt(const QColor& color) {
    const QColor rgb = color.toRgb();
    return rgb.red() + 256 * rgb.green() + 65536 * rgb.blue();
}

QColor IntToColor(int value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}
