/*
 * Records, under one mutex, which logical thread began a transaction on which connection, so code
 * can ask whether the running thread holds a transaction open.
 */
#include "runtime/storage/open_transactions.h"

#include "runtime/storage/sqlite.h"
#include "runtime/thread_key.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace karvento::storage {

namespace {

struct Begun {
    const Connection* connection;
    ThreadKey thread;
};

std::mutex lock;
std::vector<Begun> begun; // a transaction may end without a word (a failed COMMIT): asked when needed

} // namespace

void transactionBegun(const Connection& connection) {
    const std::lock_guard guard(lock);
    begun.push_back({&connection, currentThreadKey()});
}

void connectionClosed(const Connection& connection) {
    const std::lock_guard guard(lock);
    std::erase_if(begun, [&](const Begun& b) { return b.connection == &connection; });
}

bool transactionOpenOnThisThread() {
    const std::lock_guard guard(lock);
    // Entries whose connection no longer reports a transaction are pruned here. Because this
    // dereferences each stored connection, connectionClosed must run before a Connection is
    // destroyed.
    std::erase_if(begun, [](const Begun& b) { return !b.connection->inTransaction(); });
    const ThreadKey thread = currentThreadKey();
    return std::any_of(begun.begin(), begun.end(), [&](const Begun& b) { return b.thread == thread; });
}

} // namespace karvento::storage
