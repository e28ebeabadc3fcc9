#pragma once

#include <QColor>
#include <QString>

class QSaveFile;

// Small routines shared by every editor and by the file commands.

// The text as a whole number (see textToInt: the text is not trimmed), or the default.
int intFromText(const QString& text, int defaultValue);
// The text as a decimal number with the default locale's separator (see textToFloat), or the
// default.
double floatFromText(const QString& text, double defaultValue);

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

// True when both paths name one existing file, whatever their spelling: links, "..", case of a
// case-insensitive file system, or another hard link.
bool isSameFile(const QString& a, const QString& b);

// A colour as stored in a logbook: red + 256 x green + 65536 x blue.
constexpr int DefaultColorValue = 8421504; // grey (128, 128, 128)
int colorToInt(const QColor& color);
// Only the low 24 bits count.
QColor intToColor(int value);
