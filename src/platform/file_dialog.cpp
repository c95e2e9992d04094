/*
 * Provides the program's file dialogs behind a replaceable service. ProgramDialogs shows a
 * QFileDialog over the frame window through runDialog, keeps the file it reports through
 * fileSelected, and restores the current directory afterwards. fileDialogs() answers whichever
 * service setFileDialogService last installed, and falls back to ProgramDialogs. Two helpers serve
 * save paths: withTypeExtension completes a name with the chosen type's extension, and
 * mayWriteCompleted asks before such a completed name replaces an existing file.
 */
#include "platform/file_dialog.h"

#include "platform/fiber_dialog.h"
#include "platform/message_box.h"
#include "platform/thread_windows.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <utility>

namespace karvento {

namespace {

// The dialog's lists are named by their prompts, as its file name entry is: the toolkit gives their labels
// no buddy, and a screen reader would name each list after the item it shows.
void nameListsByPrompts(QFileDialog& dialog) {
    for (const auto& [label, list] :
         {std::pair{"lookInLabel", "lookInCombo"}, std::pair{"fileTypeLabel", "fileTypeCombo"}}) {
        auto* prompt = dialog.findChild<QLabel*>(QLatin1String(label));
        auto* combo = dialog.findChild<QComboBox*>(QLatin1String(list));
        if (prompt && combo && !prompt->buddy()) prompt->setBuddy(combo);
    }
}

class ProgramDialogs final : public FileDialogService {
public:
    std::optional<QString> openFile(const FileDialogRequest& request) override {
        const std::optional<ChosenFile> chosen =
            ask(request, QFileDialog::ExistingFile, QFileDialog::AcceptOpen);
        if (!chosen) return std::nullopt;
        return chosen->path;
    }
    std::optional<ChosenFile> saveFile(const FileDialogRequest& request) override {
        return ask(request, QFileDialog::AnyFile, QFileDialog::AcceptSave);
    }

private:
    static std::optional<ChosenFile> ask(const FileDialogRequest& request, QFileDialog::FileMode mode,
                                         QFileDialog::AcceptMode accept) {
        // Saved and restored after the dialog, whatever its result, so the program's current
        // directory stays as it was.
        const QString kept = QDir::currentPath();
        QFileDialog dialog(frameWindow(), request.title, request.directory, request.filter);
        dialog.setFileMode(mode);
        dialog.setAcceptMode(accept);
        nameListsByPrompts(dialog);
        QString chosen;
        QObject::connect(&dialog, &QFileDialog::fileSelected,
                         [&chosen](const QString& file) { chosen = file; });
        const int result = runDialog(dialog);
        QDir::setCurrent(kept);
        // A cancelled dialog, or one accepted without a name from fileSelected, answers nothing.
        if (result != QDialog::Accepted || chosen.isEmpty()) return std::nullopt;
        // The type is the selected filter's place in the filter list. indexOf answers -1 when the
        // filter is not found, and max turns that into 0, the first type.
        const int type = int(dialog.nameFilters().indexOf(dialog.selectedNameFilter()));
        return ChosenFile{QDir::toNativeSeparators(QFileInfo(chosen).absoluteFilePath()), std::max(type, 0)};
    }
};

ProgramDialogs programDialogs;
FileDialogService* current = &programDialogs;

} // namespace

FileDialogService& fileDialogs() {
    return *current;
}

FileDialogService* setFileDialogService(FileDialogService* service) {
    FileDialogService* previous = current;
    // Null puts the program's own service back, so current is never null.
    current = service ? service : &programDialogs;
    return previous;
}

bool mayWriteCompleted(const QString& title, const QString& chosen, const QString& completed) {
    // A folder is never replaced: writing it fails and says so.
    if (completed == chosen || !QFileInfo::exists(completed) || QFileInfo(completed).isDir()) return true;
    // The question defaults to No, so only an explicit Yes allows the replacement.
    return messageBoxes().show({title.toStdString(),
                                completed.toStdString() + " already exists.\nDo you want to replace it?",
                                BoxIcon::Question, ButtonYes | ButtonNo, ButtonNo}) == ButtonYes;
}

QString withTypeExtension(const QString& name, const QStringList& extensions) {
    if (extensions.isEmpty()) return name;
    const QString suffix = QFileInfo(name).suffix();
    for (const QString& extension : extensions)
        if (suffix.compare(extension, Qt::CaseInsensitive) == 0) return name;
    // With extensions {"csv", "txt"}, "report.tmp" becomes "report.tmp.csv", while "Data.CSV"
    // stays as it is.
    return name + u'.' + extensions.front();
}

} // namespace karvento
