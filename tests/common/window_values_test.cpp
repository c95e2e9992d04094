/*
 * Drives WindowManager through a window whose controls and file hooks each test supplies. Each
 * test runs the window inside a scheduler thread and pumps dispatch. The pointer is set before Run
 * and cleared after it, so it is still set only while the window stays open, and widgets can be
 * checked from outside. Posting CloseWindow and pumping lets Run return before teardown.
 */
#include "common/window_manager.h"
#include "runtime/picture.h"
#include "window_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <optional>

namespace karvento {
namespace {

// A window whose controls and files the test gives it.
class ValuesWindow : public WindowManager {
public:
    explicit ValuesWindow(std::function<void(ValuesWindow&)> build)
        : WindowManager(WindowSettings::separate("ValuesWindow", QStringLiteral("Values")))
        , build_(std::move(build)) {}

    // Opening succeeds by default; a test replaces these hooks to count file opens or make them
    // fail.
    std::function<int()> open = [] { return int{Level::Benign}; };
    std::function<void()> close = [] {};

protected:
    void buildControls() override { build_(*this); }
    int openFiles() override { return open(); }
    void closeFiles() override { close(); }

private:
    std::function<void(ValuesWindow&)> build_;
};

using ValuesTest = WindowTest;

TEST_F(ValuesTest, FilesOpenedBeforeAFailureCloseAgain) {
    int opens = 0;
    std::optional<std::uint8_t> answer;
    s.start([&] {
        ValuesWindow window([](ValuesWindow&) {});
        window.open = [&] {
            ++opens; // the first table opened, the second fails
            return int{Level::Fatal};
        };
        window.close = [&] { --opens; };
        // Run calls openFiles, which fails with Fatal; Run must then call closeFiles, which brings
        // opens back to 0, and answer RequestCancelled.
        answer = window.Run();
    });
    pump();
    EXPECT_EQ(answer, RequestCancelled);
    EXPECT_EQ(opens, 0);
}

TEST_F(ValuesTest, BoundLabelsShowMarkupAsItIs) {
    const std::string name = "<b>Ford</b> & <i>hijos</i>";
    ValuesWindow* shown = nullptr;
    int label = 0;
    s.start([&] {
        ValuesWindow window([&](ValuesWindow& w) {
            label = w.addControl(new QLabel, ControlKind::Text);
            w.bind(label, {[&] { return QString::fromStdString(name); }, {}});
        });
        shown = &window;
        window.Run();
        shown = nullptr;
    });
    pump();
    ASSERT_NE(shown, nullptr);
    auto* text = qobject_cast<QLabel*>(shown->widget(label));
    // Bound labels use plain text, so the tags and the ampersand in the name appear literally
    // rather than as formatting.
    EXPECT_EQ(text->textFormat(), Qt::PlainText);
    EXPECT_EQ(text->text(), QString::fromStdString(name));
    shown->post(EventKind::CloseWindow);
    pump();
}

TEST_F(ValuesTest, PictureEntriesShowAndReadBackTheirValues) {
    // Expected values are parsed with the same pictures as the entries, so the comparisons use the
    // same stored form.
    const std::int64_t day = *Picture::parse("@d6")->parseDate("05/03/2007");
    std::int64_t date = day;
    Decimal amount = *Picture::parse("@n9.2")->parseNumber("1234.5");
    std::string text = "Sur";
    int calls = 0;
    ValuesWindow* shown = nullptr;
    int entries[3] = {};
    s.start([&] {
        ValuesWindow window([&](ValuesWindow& w) {
            for (int& e : entries)
                e = w.addControl(new QLineEdit, ControlKind::Entry);
            w.bindPicture(
                entries[0], [&] { return PictureValue{date}; },
                [&](const PictureValue& v) {
                    ++calls;
                    date = std::get<std::int64_t>(v);
                },
                "@d6");
            w.bindPicture(
                entries[1], [&] { return PictureValue{amount}; },
                [&](const PictureValue& v) { amount = std::get<Decimal>(v); }, "@n9.2");
            w.bindPicture(
                entries[2], [&] { return PictureValue{text}; },
                [&](const PictureValue& v) { text = std::get<std::string>(v); }, "");
        });
        shown = &window;
        window.Run();
        shown = nullptr;
    });
    pump();
    ASSERT_NE(shown, nullptr);
    const auto entry = [&](int i) { return qobject_cast<QLineEdit*>(shown->widget(entries[i])); };
    // The @d6 picture shows the day without a leading zero but with a leading space, as this text
    // shows, and the dated entry gets a validator.
    EXPECT_EQ(entry(0)->text(), " 5/03/2007");
    EXPECT_NE(entry(0)->validator(), nullptr);
    // Trimmed so any padding the numeric picture adds does not matter; the picture groups
    // thousands and shows two decimals.
    EXPECT_EQ(entry(1)->text().trimmed(), "1,234.50");
    EXPECT_EQ(entry(2)->text(), "Sur");
    EXPECT_EQ(entry(2)->validator(), nullptr);

    entry(0)->setText("24/12/2024");
    entry(1)->setText("7.25");
    entry(2)->setText("Norte");
    // Update reads every bound entry back through its setter, so the date's setter has run once by
    // here.
    shown->Update();
    EXPECT_EQ(date, *Picture::parse("@d6")->parseDate("24/12/2024"));
    EXPECT_EQ(amount, *Picture::parse("@n9.2")->parseNumber("7.25"));
    EXPECT_EQ(text, "Norte");

    entry(0)->setText("99/99/"); // does not read as a date: the value stays
    // takeValue reads one entry; text that does not parse leaves the setter uncalled, so calls
    // stays at the one call from Update.
    shown->takeValue(entries[0]);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(date, *Picture::parse("@d6")->parseDate("24/12/2024"));
    shown->post(EventKind::CloseWindow);
    pump();
}

} // namespace
} // namespace karvento
