#pragma once

#include "platform/file_dialog.h"
#include "runtime/logical_thread.h"

#include <optional>
#include <vector>

namespace karvento {

// Answers file dialogs from a script (nothing left: cancelled) and records what they asked and whether
// the asking logical thread waited for the answer. A save dialog answers the type chosen from `types`, in
// turn (none left: the first type).
class AnsweredDialogs final : public FileDialogService {
public:
    std::vector<std::optional<QString>> answers;
    std::vector<int> types;
    std::vector<FileDialogRequest> asked;
    std::vector<bool> askedInThread;

    std::optional<QString> openFile(const FileDialogRequest& request) override { return next(request); }
    std::optional<ChosenFile> saveFile(const FileDialogRequest& request) override {
        const std::optional<QString> path = next(request);
        int type = 0;
        if (!types.empty()) {
            type = types.front();
            types.erase(types.begin());
        }
        if (!path) return std::nullopt;
        return ChosenFile{*path, type};
    }

private:
    std::optional<QString> next(const FileDialogRequest& request) {
        asked.push_back(request);
        askedInThread.push_back(Scheduler::instance().inFiber());
        if (answers.empty()) return std::nullopt;
        const bool given = answers.front().has_value();
        const QString text = answers.front().value_or(QString());
        answers.erase(answers.begin());
        return given ? std::optional<QString>(text) : std::nullopt;
    }
};

} // namespace karvento
