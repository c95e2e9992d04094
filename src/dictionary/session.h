#pragma once

#include "dictionary/file_manager.h"
#include "dictionary/relation_manager.h"
#include "dictionary/tables.h"

#include <cstdint>
#include <map>
#include <string>

namespace karvento {

// The state of one logical thread: a record buffer per table (t.UNI.CLAVE), the table and relation
// managers with their own connections (t.Access.UNIDADES, t.Relate.UNIDADES), the request and response
// of procedure calls and the thread's error status.
struct Session {
    explicit Session(std::string dataDirectory = "");
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    std::string directory; // where the table files are; "" the working directory

#define KARVENTO_BUFFER(T, P) T P;
    KARVENTO_TABLES(KARVENTO_BUFFER)
#undef KARVENTO_BUFFER

    struct AccessSet {
        Session& s;
#define KARVENTO_ACCESS(T, P) FileManager T{s, s.P};
        KARVENTO_TABLES(KARVENTO_ACCESS)
#undef KARVENTO_ACCESS
    } Access{*this};

    struct RelateSet {
        Session& s;
#define KARVENTO_RELATE(T, P) RelationManager T{s, s.Access.T};
        KARVENTO_TABLES(KARVENTO_RELATE)
#undef KARVENTO_RELATE
    } Relate{*this};

    std::uint8_t GlobalRequest = 0;
    std::uint8_t GlobalResponse = 0;
    int GlobalErrorStatus = 0;
    // Each form procedure's record as OK last completed it on this thread (the field history).
    std::map<std::string, RecordImage> FormHistory;

    FileManager& access(const TableDef& table);
    RelationManager& relate(const TableDef& table);
    Record& buffer(const TableDef& table);
};

// The running logical thread's session; the fiber scheduler switches it.
Session& session();
void setCurrentSession(Session* session);

} // namespace karvento
