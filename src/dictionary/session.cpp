/*
 * Maps a table definition to the session's FileManager, RelationManager or buffer by comparing it
 * with each table's definition in KARVENTO_TABLES order. It also holds the running session, which
 * setCurrentSession switches and session() hands out.
 */
#include "dictionary/session.h"

#include <stdexcept>

namespace karvento {

namespace {
Session* current = nullptr;
}

Session::Session(std::string dataDirectory)
    : directory(std::move(dataDirectory)) {}

// Closes each table repeatedly while it reports open, so nested Opens are undone too. current is
// cleared only when it points at this session.
Session::~Session() {
    // Every file closes once for every Open not undone.
#define KARVENTO_CLOSE(T, P)                                                                                 \
    while (Access.T.isOpen())                                                                                \
        Access.T.Close();
    KARVENTO_TABLES(KARVENTO_CLOSE)
#undef KARVENTO_CLOSE
    if (current == this) current = nullptr;
}

// A definition not in KARVENTO_TABLES throws logic_error, naming its label.
FileManager& Session::access(const TableDef& table) {
#define KARVENTO_FIND(T, P)                                                                                  \
    if (&table == &tableDef<T>()) return Access.T;
    KARVENTO_TABLES(KARVENTO_FIND)
#undef KARVENTO_FIND
    throw std::logic_error("unknown table " + table.label);
}

RelationManager& Session::relate(const TableDef& table) {
#define KARVENTO_FIND(T, P)                                                                                  \
    if (&table == &tableDef<T>()) return Relate.T;
    KARVENTO_TABLES(KARVENTO_FIND)
#undef KARVENTO_FIND
    throw std::logic_error("unknown table " + table.label);
}

Record& Session::buffer(const TableDef& table) {
    return access(table).buffer();
}

Session& session() {
    // Calling this before setCurrentSession, or after the current session is destroyed, throws.
    if (!current) throw std::logic_error("no session is running");
    return *current;
}

void setCurrentSession(Session* s) {
    current = s;
}

} // namespace karvento
