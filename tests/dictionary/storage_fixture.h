#pragma once

#include "dictionary/session.h"
#include "platform/message_box.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sqlite3.h>
#include <string>
#include <utility>
#include <vector>

namespace karvento::testing {

// A file's bytes as they are on disk.
inline std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Answers message boxes from a script (default: the box's default button) and records every box. When
// `unattended`, it stands for a run in which nobody answers: every box takes its default button.
class ScriptedBoxes final : public MessageBoxService {
public:
    std::vector<MessageBoxRequest> shown;
    std::vector<BoxButton> answers;
    bool unattended = false;
    // Runs once, while the next box is up (what another workstation does meanwhile).
    std::function<void()> whileShown;
    bool answersByDefault() const override { return unattended; }
    BoxButton show(const MessageBoxRequest& request) override {
        shown.push_back(request);
        if (whileShown) std::exchange(whileShown, nullptr)();
        // A question asked over and over ends the test, not the run.
        if (shown.size() > 100) return ButtonNo;
        if (answers.empty()) return request.defaultButton;
        BoxButton b = answers.front();
        answers.erase(answers.begin());
        return b;
    }
    std::vector<std::string> titles() const {
        std::vector<std::string> t;
        for (const auto& r : shown)
            t.push_back(r.title);
        return t;
    }
};

// Runs SQL on a table file behind the program's back (a trigger that refuses a write, say).
inline void rawSql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// A fresh data directory, scripted boxes and a termination hook that records instead of ending.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("karvento-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        previous = setMessageBoxService(&boxes);
        previousHook = globalErrors().setTerminationHook([this](int n) { terminated.push_back(n); });
    }
    void TearDown() override {
        setMessageBoxService(previous);
        globalErrors().setTerminationHook(previousHook);
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    ScriptedBoxes boxes;
    std::vector<int> terminated;
    MessageBoxService* previous = nullptr;
    GlobalErrors::TerminationHook previousHook;
};

} // namespace karvento::testing
