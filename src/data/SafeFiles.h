// SPDX-License-Identifier: GPL-3.0-or-later
// Files written whole or not at all, and whether two paths name one file.
#pragma once

#include <QString>

#include <memory>

class QFileDevice;
class QIODevice;
class QSaveFile;

// Copies a whole file. The copy goes to a temporary file beside the destination, which replaces
// the destination only once every byte has been written and flushed; on any failure the
// temporary file is removed and an existing destination is left as it was. A missing source
// creates nothing. True when the whole file was copied.
bool copyLogbookFile(const QString& source, const QString& destination);

// Completes a file written through QSaveFile: replaces the target only when every byte, those
// still in the write buffer included, reached the disk; otherwise drops the temporary file and
// leaves the target as it was. (QSaveFile::commit() alone renames the temporary file even when
// the last buffered bytes could not be written, for example on a full disk.)
bool commitSaveFile(QSaveFile& file);

// Puts the file `from` in the place of `to` in one step: whatever happens, `to` is either the
// old file or the new one, never missing. True on success.
bool replaceFile(const QString& from, const QString& to);

// True when both paths name one existing file, whatever their spelling: links, "..", case of a
// case-insensitive file system, or another hard link.
bool isSameFile(const QString& a, const QString& b);

// Every file the program and the tool write goes through here. A regular file (or a new one) is
// written whole or not at all, through QSaveFile. What exists and is not a regular file (a device
// such as /dev/null, a FIFO, a terminal) is written into, never replaced by a file; "-" is the
// standard output.
class OutputFile {
public:
    explicit OutputFile(const QString& path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // True when `path` is written into rather than replaced.
    static bool isWrittenInto(const QString& path);
    // Writes `bytes` as the whole output. On failure, `error` (when given) holds the reason and a
    // regular file is left as it was.
    static bool writeAll(const QString& path, const QByteArray& bytes, QString* error = nullptr);

    bool open();
    QIODevice& device();
    // Completes the output: every byte written, or a regular file left as it was. True on success.
    bool commit();
    void cancel();
    QString errorString() const;

private:
    std::unique_ptr<QFileDevice> file_;
    bool direct_ = false;
    QString path_;
};
