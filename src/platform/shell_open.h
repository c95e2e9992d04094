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

// The program's own: hands the document to the desktop's opener (xdg-open) and waits, off the window's
// thread, for its answer. The opener's failure is the answer false; an opener still running after
// `patienceMs` has started a program that shows the document (some run it in the foreground) and is left
// to it.
class OpenerShell final : public ShellService {
public:
    explicit OpenerShell(QString opener = QStringLiteral("xdg-open"), int patienceMs = 3000);
    bool open(const QString& path, QWidget* owner) override;

private:
    QString opener_;
    int patienceMs_;
};

// The service in use; never null. Tests install a double and restore the answer.
ShellService& shell();
ShellService* setShellService(ShellService* service);

} // namespace karvento
