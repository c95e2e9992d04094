#pragma once

namespace karvento::storage {

class Connection;

// The transactions each logical thread holds open. Other workstations wait for the files meanwhile, so
// nothing may wait for the user then: the message boxes and dialogs assert it in debug builds.
void transactionBegun(const Connection& connection); // on the running logical thread
void connectionClosed(const Connection& connection);
bool transactionOpenOnThisThread();

} // namespace karvento::storage
