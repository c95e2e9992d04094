#pragma once

#include "platform/date_picker.h"
#include "runtime/logical_thread.h"

#include <optional>
#include <vector>

namespace karvento {

// Answers the date picker from a script (nothing left: cancelled) and records what it was asked and
// whether the asking logical thread waited for the answer.
class AnsweredDates final : public DatePickerService {
public:
    std::vector<std::optional<std::int32_t>> answers;
    std::vector<DatePickRequest> asked;
    std::vector<bool> askedInThread;

    std::optional<std::int32_t> pick(const DatePickRequest& request) override {
        asked.push_back(request);
        askedInThread.push_back(Scheduler::instance().inFiber());
        if (answers.empty()) return std::nullopt;
        const std::optional<std::int32_t> answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
};

// Answers the date picker for as long as it lives, the service before it put back after.
struct ScopedDates {
    AnsweredDates dates;
    DatePickerService* previous = setDatePickerService(&dates);
    ScopedDates() = default;
    ScopedDates(const ScopedDates&) = delete;
    ScopedDates& operator=(const ScopedDates&) = delete;
    ~ScopedDates() { setDatePickerService(previous); }
};

} // namespace karvento
