// Writes the empty template database "bldc.kzd" that a new calendar database is copied from.
// It holds no tables (the program creates them) but a written header, so that it is a real
// database file and not an empty one.
#include <cstdio>
#include <filesystem>

#include <sqlite3.h>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    const std::filesystem::path output = argv[1];
    std::filesystem::path partial = output;
    partial += ".part";
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);

    sqlite3 *db = nullptr;
    int rc =
        sqlite3_open_v2(partial.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        // 'TVLC': marks the file as the calendar's; page size and rollback journal as the
        // program uses them.
        rc = sqlite3_exec(db,
                          "PRAGMA page_size = 4096;"
                          "PRAGMA journal_mode = DELETE;"
                          "PRAGMA application_id = 1414941763;",
                          nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK)
        std::fprintf(stderr, "%s: %s\n", partial.c_str(), db ? sqlite3_errmsg(db) : "no memory");
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        return 1;

    std::error_code error;
    std::filesystem::rename(partial, output, error);
    if (error) {
        std::fprintf(stderr, "%s: %s\n", output.c_str(), error.message().c_str());
        return 1;
    }
    return 0;
}
