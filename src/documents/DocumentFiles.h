// SPDX-License-Identifier: GPL-3.0-or-later
// DocumentFiles: a document between the logbook and the disk: read from a file with its size
// checked first, a thumbnail for pictures, and a private copy for the desktop to open.
#pragma once

#include "Documents.h"

#include <QImage>
#include <QSize>

namespace DocumentFiles {

enum class Failure { None, TooLarge, Unreadable };

struct Loaded {
    Document document; // name, mime and size filled; kind, weapon and session left to the caller
    QByteArray content;
    Failure failure = Failure::None;
    QString reason; // the system's words when the file could not be read
};

// Reads a file to keep in the logbook. A file over Documents::MaxSize is refused before any of
// it is read.
Loaded load(const QString& path);

// The type of a content, from its bytes first and its name second.
QString mimeType(const QString& name, const QByteArray& content);
bool isPicture(const QString& mime);

// A picture scaled to fit `box`, keeping its proportions; null when the content is no picture. A
// drawing (SVG) is drawn without anything it names outside itself (files, addresses).
QImage thumbnail(const QByteArray& content, const QSize& box);

// Writes a copy of the document, readable by its owner only, into a folder of this run that is
// removed when the program ends, and gives its path (empty on failure, with reason set). The name
// keeps only the stored name's last part, so a stored name cannot point elsewhere. A copy made
// before is never rewritten: the same bytes give the same copy, other bytes a new one.
QString privateCopy(const Document& document, const QByteArray& content, QString* reason = nullptr);

// Where the runs keep their copies: the user's runtime folder ($XDG_RUNTIME_DIR), else the
// temporary folder; one folder per run inside it.
QString copiesBase();
// This run's folder; empty before its first copy.
QString copiesFolderOfThisRun();
// Removes this run's copies now.
void removePrivateCopies();
// Removes the folders of runs that ended without removing theirs (a crash, a kill); a run still
// going keeps its own. Gives how many were removed.
int sweepCopiesOfEndedRuns();
// Makes SIGTERM and SIGHUP (the end of the session) remove this run's copies before they end the
// program; needs the application's event loop. False when it could not be set up.
bool removeCopiesAtTermination();

} // namespace DocumentFiles
