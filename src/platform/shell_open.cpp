#include "platform/shell_open.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace karvento {

namespace {

class DesktopShell final : public ShellService {
public:
    bool open(const QString& path, QWidget*) override {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QDir::current().absoluteFilePath(path)));
    }
};

DesktopShell desktopShell;
ShellService* current = &desktopShell;

} // namespace

ShellService& shell() {
    return *current;
}

ShellService* setShellService(ShellService* service) {
    ShellService* previous = current;
    current = service ? service : &desktopShell;
    return previous;
}

} // namespace karvento
