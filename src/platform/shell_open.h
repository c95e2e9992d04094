#pragma once

#include <QString>

class QWidget;

namespace karvento {

// Opens a document in the desktop's program for it, as the system shell would. Answers nothing the
// program examines: a missing document or viewer shows no message of ours.
class ShellService {
public:
    virtual ~ShellService() = default;
    // `path` relative to the working directory; `owner` the window that asked.
    virtual void open(const QString& path, QWidget* owner) = 0;
};

// The service in use; never null. Tests install a double and restore the answer.
ShellService& shell();
ShellService* setShellService(ShellService* service);

} // namespace karvento
