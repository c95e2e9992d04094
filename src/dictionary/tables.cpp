/*
 * Lists every table definition once, in KARVENTO_TABLES order, and finds one by label or prefix
 * with a linear scan in that order, so the first match wins.
 */
#include "dictionary/tables.h"

namespace karvento {

const std::vector<const TableDef*>& allTables() {
#define KARVENTO_TABLE_DEF(T, P) &tableDef<T>(),
    static const std::vector<const TableDef*> tables{KARVENTO_TABLES(KARVENTO_TABLE_DEF)};
#undef KARVENTO_TABLE_DEF
    return tables;
}

const TableDef* findTable(const std::string& labelOrPrefix) {
    for (const TableDef* t : allTables())
        if (sameLabel(t->label, labelOrPrefix) || sameLabel(t->prefix, labelOrPrefix)) return t;
    return nullptr;
}

} // namespace karvento
