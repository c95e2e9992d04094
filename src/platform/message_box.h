#pragma once

#include <string>

namespace karvento {

// A message box as the program asks for it: the platform decides how it is shown, tests answer it.
enum class BoxIcon { None, Information, Warning, Error, Question };

enum BoxButton : unsigned {
    ButtonNone = 0,
    ButtonOk = 1,
    ButtonYes = 2,
    ButtonNo = 4,
    ButtonCancel = 8,
};

struct MessageBoxRequest {
    std::string title;
    std::string text; // lines separated by '\n'
    BoxIcon icon = BoxIcon::Information;
    unsigned buttons = ButtonOk; // a combination of BoxButton
    BoxButton defaultButton = ButtonOk;
};

// Shows a box and answers the button pressed. The implementation used by the program blocks only the
// calling logical thread; tests install a scripted double.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual BoxButton show(const MessageBoxRequest& request) = 0;
    // True when nobody is there to answer (an unattended run): every box takes its default button.
    virtual bool answersByDefault() const { return false; }
};

// The service in use; never null (a default that answers the default button is installed at start).
// Asserts in debug builds that the calling logical thread holds no transaction open.
MessageBoxService& messageBoxes();
// Installs a service and answers the previous one (tests restore it). The caller keeps ownership.
MessageBoxService* setMessageBoxService(MessageBoxService* service);

} // namespace karvento
