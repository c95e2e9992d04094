#include "platform/message_box.h"

#include "runtime/storage/open_transactions.h"

#include <cassert>

namespace karvento {

namespace {

// Until the window layer installs the real boxes, a box answers its default button.
class DefaultAnswer final : public MessageBoxService {
public:
    BoxButton show(const MessageBoxRequest& request) override { return request.defaultButton; }
    bool answersByDefault() const override { return true; }
};

DefaultAnswer fallback;
MessageBoxService* current = &fallback;

} // namespace

MessageBoxService& messageBoxes() {
    // Every box is asked for here. It waits for the user: never while this thread's transaction keeps the
    // other workstations waiting for the files (roll back or commit first, then ask).
    assert(!storage::transactionOpenOnThisThread() && "no box while a transaction is open");
    return *current;
}

MessageBoxService* setMessageBoxService(MessageBoxService* service) {
    MessageBoxService* previous = current;
    current = service ? service : &fallback;
    return previous;
}

} // namespace karvento
