// SPDX-License-Identifier: GPL-3.0-or-later
// ReadGuard: a read that ends whatever happens to it.
#pragma once

#include "Database.h"

// Every reader holds one while it steps through a result: the statement is released when the
// guard goes out of scope, on return or on a thrown DbError alike, so no read keeps the logbook
// past the command that ran it and other programs can write between two commands.
//
//     ReadGuard read{query};
//     query.setSql(kSelect);
//     query.bindInt("idx", key);
//     query.open();
//     ...
class ReadGuard {
public:
    explicit ReadGuard(Query& query) : query_(query) {}
    ~ReadGuard() { query_.close(); }
    ReadGuard(const ReadGuard&) = delete;
    ReadGuard& operator=(const ReadGuard&) = delete;

private:
    Query& query_;
};
