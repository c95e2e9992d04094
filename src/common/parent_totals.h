#pragma once

#include "common/browse_settings.h"
#include "dictionary/write_transaction.h"

#include <QString>
#include <functional>
#include <vector>

namespace karvento {

// The rows of a child table whose sums a parent record keeps: the child's field holding the parent's
// value, and what it sums into which field of the parent (as a child list's totals).
struct ChildTotals {
    const Field* link = nullptr;
    std::vector<BrowseTotal> totals;
};

// Fields of a parent record that hold sums over its children (a trip's totals over its expense and sale
// lines). `parentLink` is the parent's field its children hold; `title` and `tooLarge` are what the user
// is told when a sum does not fit its field (%1: the parent's value, %2: the sum). The parent's value is
// held by the children's links in the same type.
struct ParentTotals {
    const Field* parentLink = nullptr;
    std::vector<ChildTotals> children;
    QString title;
    QString tooLarge;
    // Told the message instead of the user, so that the form refuses the entry that produced the sum.
    std::function<void(const QString& why)> whenTooLarge;
};

// What a form that writes one child's rows carries along in the write's transaction: every stored parent
// the written row links to (as written and, for a change, as it was read) gets its sums added up again
// from its stored children, as the lists add them, and stored. A sum its field can't hold stops the write
// after the message.
AlsoWrites storesParentTotals(ParentTotals totals);

} // namespace karvento
