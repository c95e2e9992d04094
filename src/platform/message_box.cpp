#include "platform/message_box.h"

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
    return *current;
}

MessageBoxService* setMessageBoxService(MessageBoxService* service) {
    MessageBoxService* previous = current;
    current = service ? service : &fallback;
    return previous;
}

} // namespace karvento
