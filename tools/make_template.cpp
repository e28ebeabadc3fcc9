// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the template logbook from its SQL script:
//   carnetir-make-template <template.sql> <DataBaseScript.db>
// The database is written beside the target under a temporary name and renamed over it once
// complete, so a failed build never leaves a half-made template behind.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " <script.sql> <output.db>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    std::stringstream script;
    script << in.rdbuf();

    const std::string target = argv[2];
    const std::string temp = target + ".tmp";
    std::error_code ec;
    const auto folder = std::filesystem::path(target).parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder, ec);
    std::remove(temp.c_str());

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        std::cerr << "cannot create " << temp << ": " << sqlite3_errmsg(db) << "\n";
        sqlite3_close(db);
        return 1;
    }
    char* err = nullptr;
    const std::string all = "BEGIN;\n" + script.str() + "\nCOMMIT;\nVACUUM;";
    if (sqlite3_exec(db, all.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::cerr << "template script failed: " << (err ? err : "?") << "\n";
        sqlite3_free(err);
        sqlite3_close(db);
        std::remove(temp.c_str());
        return 1;
    }
    sqlite3_close(db);
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        std::perror("rename");
        std::remove(temp.c_str());
        return 1;
    }
    return 0;
}
