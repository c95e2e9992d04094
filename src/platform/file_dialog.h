#pragma once

#include <QString>
#include <optional>

namespace karvento {

// A file dialog as the program asks for it: the platform shows it, tests answer it.
struct FileDialogRequest {
    QString title;
    QString filter;    // "All Files (*.*)"
    QString directory; // where the dialog starts; empty: where it last was
};

// Answers the chosen full path, or nothing when the user cancelled. The program's implementation blocks
// only the calling logical thread and keeps the program's current directory as it was.
class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    virtual std::optional<QString> openFile(const FileDialogRequest& request) = 0;
    // The same for a file to write: the name may be new, an existing one is confirmed before it is chosen.
    virtual std::optional<QString> saveFile(const FileDialogRequest& request) = 0;
};

// The service in use; never null.
FileDialogService& fileDialogs();
// Installs a service and answers the previous one (tests restore it). The caller keeps ownership; null
// puts the program's own back.
FileDialogService* setFileDialogService(FileDialogService* service);

} // namespace karvento
