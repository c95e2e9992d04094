#pragma once

#include "platform/message_box.h"

#include <QString>
#include <functional>

class QWidget;

namespace karvento {

// Opens a document in the desktop's program for it, as the system shell would.
class ShellService {
public:
    virtual ~ShellService() = default;
    // `path` absolute or relative to the working directory; `owner` the window that asked. `notOpened` is
    // called when the desktop could not hand the document to a program (none is set up to open it): within
    // this call when that is known at once, or later, on the GUI thread outside every logical thread, when
    // it is known only after the caller went on.
    virtual void open(const QString& path, QWidget* owner, std::function<void()> notOpened) = 0;
};

// The program's own: hands the document to the desktop's opener (xdg-open) and waits, off the window's
// thread, for its answer. An opener still running after `patienceMs` may have started a program that
// shows the document (some run it in the foreground) or may still be trying programs: the caller goes on
// and the opener is watched to its end. Any end but a clean exit is a document no program opened.
class OpenerShell final : public ShellService {
public:
    explicit OpenerShell(QString opener = QStringLiteral("xdg-open"), int patienceMs = 3000);
    void open(const QString& path, QWidget* owner, std::function<void()> notOpened) override;

private:
    QString opener_;
    int patienceMs_;
};

// The service in use; never null. Tests install a double and restore the answer.
ShellService& shell();
ShellService* setShellService(ShellService* service);

// Hands the document to the desktop. When no program opens it, `notOpened` (which says where the document
// is) is shown: on the calling logical thread when the desktop says so at once, or on a logical thread of
// its own when the opener fails after the caller went on.
void openOrTell(const QString& path, QWidget* owner, const MessageBoxRequest& notOpened);

} // namespace karvento
