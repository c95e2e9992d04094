#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace karvento {

// A file dialog as the program asks for it: the platform shows it, tests answer it.
struct FileDialogRequest {
    QString title;
    QString filter;    // "All Files (*.*)"
    QString directory; // where the dialog starts; empty: where it last was
};

// What a save dialog answers: the file named, and the type chosen in its filter list (0: the first).
struct ChosenFile {
    QString path;
    int type = 0;
};

// Answers the chosen full path, or nothing when the user cancelled. The program's implementation blocks
// only the calling logical thread and keeps the program's current directory as it was.
class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    virtual std::optional<QString> openFile(const FileDialogRequest& request) = 0;
    // The same for a file to write: the name may be new, an existing one is confirmed before it is chosen.
    virtual std::optional<ChosenFile> saveFile(const FileDialogRequest& request) = 0;
};

// The service in use; never null.
FileDialogService& fileDialogs();

// The save dialog confirmed the name it answered; a name the program completed from it (an extension
// added) may be another file that exists. True when `completed` may be written: it is the chosen name, it
// does not exist, or the user said Yes to replacing it.
bool mayWriteCompleted(const QString& title, const QString& chosen, const QString& completed);
// The name as a file of the chosen type: kept when it ends in one of the type's `extensions` (without the
// dot, any letter case), otherwise given the first of them, whatever else the user typed.
QString withTypeExtension(const QString& name, const QStringList& extensions);
// Installs a service and answers the previous one (tests restore it). The caller keeps ownership; null
// puts the program's own back.
FileDialogService* setFileDialogService(FileDialogService* service);

// Answers every dialog with one file name while it lives, then puts the service before it back: for the
// programs that save a file with no user to ask (the picture tools, the benchmarks).
class FixedFileAnswer final : public FileDialogService {
public:
    explicit FixedFileAnswer(QString path)
        : path_(std::move(path))
        , previous_(setFileDialogService(this)) {}
    ~FixedFileAnswer() override { setFileDialogService(previous_); }
    FixedFileAnswer(const FixedFileAnswer&) = delete;
    FixedFileAnswer& operator=(const FixedFileAnswer&) = delete;

    std::optional<QString> openFile(const FileDialogRequest&) override { return path_; }
    std::optional<ChosenFile> saveFile(const FileDialogRequest&) override { return ChosenFile{path_}; }

private:
    QString path_;
    FileDialogService* previous_;
};

} // namespace karvento
