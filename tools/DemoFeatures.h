// SPDX-License-Identifier: GPL-3.0-or-later
// The demo logbook's files, documents, scores and renewal, added to its sessions.
#pragma once

#include <QDate>
#include <QString>

namespace SampleLogbooks {

// Adds to the demo logbook `target`, whose weapons and sessions are written, what the features
// beyond the sessions show. Throws std::runtime_error on failure.
void writeDemoFeatures(const QString& target, const QDate& today);

} // namespace SampleLogbooks
