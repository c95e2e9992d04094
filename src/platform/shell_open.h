#pragma once

#include <QString>

class QWidget;

namespace karvento {

// Opens a document in the desktop's program for it, as the system shell would.
class ShellService {
public:
    virtual ~ShellService() = default;
    // `path` absolute or relative to the working directory; `owner` the window that asked. False when the
    // desktop could not hand the document to a program (none is set up to open it), so that the caller
    // can say where the document is; callers that show no message of their own ignore it.
    virtual bool open(const QString& path, QWidget* owner) = 0;
};

// The service in use; never null. Tests install a double and restore the answer.
ShellService& shell();
ShellService* setShellService(ShellService* service);

} // namespace karvento
