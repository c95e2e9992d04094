/*
 * Keeps one stack of procedure names per logical thread in a single map keyed by the thread's key;
 * push and pop act on the calling thread's stack.
 */
#include "common/procedure_names.h"

#include "runtime/thread_key.h"

#include <map>
#include <vector>

namespace karvento {

namespace {
std::map<ThreadKey, std::vector<std::string>> names;
} // namespace

void pushProcedureName(const std::string& name) {
    names[currentThreadKey()].push_back(name);
}

void popProcedureName() {
    auto found = names.find(currentThreadKey());
    // A pop with no matching push does nothing.
    if (found == names.end()) return;
    if (!found->second.empty()) found->second.pop_back();
    // A thread's entry is removed once its stack empties, so threads that are done leave nothing
    // in the map.
    if (found->second.empty()) names.erase(found);
}

std::string currentProcedureName() {
    auto found = names.find(currentThreadKey());
    return found == names.end() || found->second.empty() ? std::string() : found->second.back();
}

} // namespace karvento
