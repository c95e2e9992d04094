#pragma once

#include "platform/message_box.h"

namespace karvento {

// The program's message boxes: shown non-modal over the frame; the calling thread's window is disabled
// and only the calling logical thread waits for the answer, the others stay usable.
// With KARVENTO_UNATTENDED set in the environment (batch runs, tests of the executable) a box is written
// to the error output as "title: text" and answers its default button at once.
class FiberMessageBoxes final : public MessageBoxService {
public:
    BoxButton show(const MessageBoxRequest& request) override;
    bool answersByDefault() const override;
};

// Installs the program's boxes as the message box service.
void installFiberMessageBoxes();

} // namespace karvento
