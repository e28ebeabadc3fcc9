// ResultGuard: closes a read's result whatever happens to the read.
#pragma once

#include "data/Database.h"

struct ResultGuard {
    Query& query;
    ResultGuard(const ResultGuard&) = delete;
    ResultGuard& operator=(const ResultGuard&) = delete;
    ~ResultGuard() { query.close(); }
};
