// SPDX-License-Identifier: GPL-3.0-or-later
// RegisterLoaders: the checks run on a logbook, each fetching its dates with one statement.
#pragma once

#include "RegisterChecks.h"

class Query;

namespace RegisterLoaders {

// The first-application check on `date` over the logbook's controlled sessions.
RegisterChecks::FirstApplication firstApplication(Query& query, const QDate& date,
                                                  const RegisterRules& rules);

// The renewal check of the period start..end over the logbook's sessions of every weapon.
RegisterChecks::Renewal renewal(Query& query, const QDate& start, const QDate& end, const QDate& today,
                                const RegisterRules& rules);

} // namespace RegisterLoaders
