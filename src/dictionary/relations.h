#pragma once

#include "runtime/schema.h"

#include <vector>

namespace karvento {

enum class RefAction { None = 0, Clear = 1, Restrict = 2, Cascade = 3 };

// A one-to-many relation, resolved against the table definitions.
struct RelationDef {
    const TableDef* parent = nullptr;
    const TableDef* child = nullptr;
    int parentField = 0; // linking field pair (field indexes)
    int childField = 0;
    int childKey = 0; // key index in the child
    RefAction onUpdate = RefAction::None;
    RefAction onDelete = RefAction::None;
};

// The 37 relations, grouped by parent in declaration order.
const std::vector<RelationDef>& relations();

// The relations a table takes part in, as parent (with actions) and as child (lookups), in declaration
// order: first those it declares as parent, then those whose child it is.
std::vector<const RelationDef*> relationsOf(const TableDef& table);

// The relations whose parent is this table and whose action on delete (or update) is cascade.
std::vector<const RelationDef*> cascadesOnDelete(const TableDef& parent);
std::vector<const RelationDef*> cascadesOnUpdate(const TableDef& parent);

} // namespace karvento
