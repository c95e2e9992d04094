#include "golden.h"
#include "pdf_text.h"
#include "reports/engine/html_output.h"
#include "reports/engine/memory_record_source.h"
#include "reports/engine/pdf_output.h"
#include "reports/engine/report_declaration.h"
#include "reports/engine/report_run.h"
#include "reports/engine/text_metrics.h"
#include "reports/engine/text_output.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace karvento::reports {
namespace {

const char* kNote =
    "The left front tyre lost pressure on the highway near Monterrey; the driver changed it at "
    "the next gas station and asked for the spare to be repaired before the next trip.";

// A log report in miniature: each entry's date, its note in a text box, and a line under the box.
ReportLayout noteLayout(BoxHeight height, int boxHeight = 260) {
    ReportLayout layout;
    layout.procedureName = "ReporteNotas";
    layout.detailArea = {500, 500, 7000, 3000};
    layout.pageHeader = {"", 200, {label("Vehicle log", {.x = 0, .y = 0})}};
    layout.pageFooter = Band{"", 200, {pageNumber({.x = 5000, .y = 20, .width = 700, .height = 167})}};
    layout.detail = {"DETAIL",
                     500,
                     {field("BIT:FECHA", "@d6", {.x = 0, .y = 0, .width = 700, .height = 167}, Align::Right),
                      textBox("BIT:NOTA", {.x = 1000, .y = 200, .width = 2500, .height = boxHeight}, height),
                      line({.x = 0, .y = 480, .width = 3500})}};
    return layout;
}

MemoryValues noGlobals() {
    return {};
}

MemoryRecordSource notes(const std::vector<std::string>& texts) {
    MemoryRecordSource records({"BIT:FECHA", "BIT:NOTA"});
    int day = 75000;
    for (const std::string& text : texts)
        records.addRow({FieldValue::date(day++), FieldValue::text(text)});
    return records;
}

void runToEnd(ReportRun& run) {
    ASSERT_TRUE(run.open());
    while (run.takeEvent([] { return 0LL; }) == ReportRun::State::Looping) {
    }
    ASSERT_TRUE(run.finish());
}

struct Placed {
    int page;
    PageItem item;
};

std::vector<Placed> itemsOf(ReportDocument& document, ItemKind kind) {
    std::vector<Placed> found;
    for (int i = 0; i < document.pages.count(); ++i)
        for (const PageItem& item : document.pages.page(i).items)
            if (item.kind == kind) found.push_back({i + 1, item});
    return found;
}

// The note's lines: the texts placed inside the box's columns.
std::vector<PageItem> noteLines(ReportDocument& document) {
    std::vector<PageItem> lines;
    for (const Placed& placed : itemsOf(document, ItemKind::Text))
        if (placed.item.rect.x == 1500) lines.push_back(placed.item);
    return lines;
}

std::string joined(const std::vector<PageItem>& lines) {
    std::string text;
    for (const PageItem& line : lines)
        text += (text.empty() ? "" : " ") + line.text;
    return text;
}

TEST(TextBox, WrapsWordByWordWithinItsWidth) {
    const ReportLayout layout = noteLayout(BoxHeight::Grows);
    const MemoryValues globals = noGlobals();
    MemoryRecordSource records = notes({kNote});
    ReportRun run(layout, records, globals, "BIT:FECHA");
    runToEnd(run);
    const std::vector<PageItem> lines = noteLines(run.document());
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(joined(lines), kNote) << "every word, in order, none cut";
    TextMetrics metrics;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(metrics.width(FontSpec{}, lines[i].text), 2500) << lines[i].text;
        if (i + 1 < lines.size()) {
            const std::string next = lines[i + 1].text.substr(0, lines[i + 1].text.find(' '));
            EXPECT_GT(metrics.width(FontSpec{}, lines[i].text + " " + next), 2500) << "the next word fits";
        }
    }
}

// A fixed box shows the whole lines that fit its height and keeps its band's height, also where the box
// reaches below the band; the text's own line breaks start new lines, and a word wider than the box is cut
// where a line ends.
TEST(TextBox, AFixedBoxShowsTheWholeLinesThatFit) {
    TextMetrics metrics;
    const int lineHeight = metrics.lineHeight(FontSpec{});
    struct Case {
        std::string note;
        int boxHeight;
        std::vector<std::string> lines;
    };
    const std::string longWord(80, 'W');
    const Case cases[] = {
        {"one\ntwo\r\nthree\rfour", 2 * lineHeight + lineHeight / 2, {"one", "two"}},
        {"one\ntwo\r\nthree\rfour", 4 * lineHeight, {"one", "two", "three", "four"}},
        {"short", lineHeight - 1, {}},
        {"", 3 * lineHeight, {}},
    };
    for (const Case& c : cases) {
        const ReportLayout layout = noteLayout(BoxHeight::Fixed, c.boxHeight);
        const MemoryValues globals = noGlobals();
        MemoryRecordSource records = notes({c.note});
        ReportRun run(layout, records, globals, "BIT:FECHA");
        runToEnd(run);
        std::vector<std::string> lines;
        for (const PageItem& line : noteLines(run.document()))
            lines.push_back(line.text);
        EXPECT_EQ(lines, c.lines) << c.note << " in " << c.boxHeight;
        const std::vector<Placed> details = itemsOf(run.document(), ItemKind::BandBegin);
        EXPECT_EQ(details[1].item.rect.height, 500) << "the declared height, even under a box reaching below";
    }

    const ReportLayout layout = noteLayout(BoxHeight::Fixed, 10 * lineHeight);
    const MemoryValues globals = noGlobals();
    MemoryRecordSource records = notes({"a " + longWord + " b"});
    ReportRun run(layout, records, globals, "BIT:FECHA");
    runToEnd(run);
    const std::vector<PageItem> lines = noteLines(run.document());
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.front().text, "a");
    std::string rejoined;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_LE(metrics.width(FontSpec{}, lines[i].text), 2500);
        rejoined += lines[i].text;
    }
    EXPECT_TRUE(rejoined == longWord + "b" || rejoined == longWord + " b") << rejoined;
}

// A growing box makes its band as high as the text needs; what lies below the box moves down with it and
// the next band starts under the grown one.
TEST(TextBox, AGrowingBoxGrowsItsBandAndMovesWhatLiesBelow) {
    const ReportLayout layout = noteLayout(BoxHeight::Grows);
    const MemoryValues globals = noGlobals();
    MemoryRecordSource records = notes({kNote, "short"});
    ReportRun run(layout, records, globals, "BIT:FECHA");
    runToEnd(run);
    const int lineHeight = TextMetrics().lineHeight(FontSpec{});
    const std::vector<PageItem> lines = noteLines(run.document());
    const int first = int(lines.size()) - 1; // the second note takes one line
    const int growth = first * lineHeight - 260;
    ASSERT_GT(growth, 0);

    std::vector<PageItem> details;
    for (const Placed& placed : itemsOf(run.document(), ItemKind::BandBegin))
        if (placed.item.band == BandKind::Detail) details.push_back(placed.item);
    ASSERT_EQ(details.size(), 2u);
    EXPECT_EQ(details[0].rect.height, 500 + growth);
    EXPECT_EQ(details[1].rect.y, details[0].rect.y + 500 + growth);
    EXPECT_EQ(details[1].rect.height, 500) << "a short note needs no more than its box";

    const std::vector<Placed> rules = itemsOf(run.document(), ItemKind::Line);
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[0].item.rect.y, details[0].rect.y + 480 + growth);
    EXPECT_EQ(rules[1].item.rect.y, details[1].rect.y + 480);
    for (int i = 0; i < first; ++i)
        EXPECT_EQ(lines[std::size_t(i)].rect.y, details[0].rect.y + 200 + i * lineHeight);
}

// Growth moves the page break: a grown band that no longer fits under the last one goes to the next page,
// where it starts at the top of the body. A text longer than a whole page's body is cut to it.
TEST(TextBox, AGrownBandThatNoLongerFitsGoesToTheNextPage) {
    // The body is 3000 - 200 (header) - 200 (footer) = 2600 high: five plain bands fit, four and a grown
    // one do not.
    const ReportLayout layout = noteLayout(BoxHeight::Grows);
    const MemoryValues globals = noGlobals();
    MemoryRecordSource records = notes({"a", "b", "c", "d", kNote});
    ReportRun run(layout, records, globals, "BIT:FECHA");
    runToEnd(run);
    std::vector<Placed> details;
    for (const Placed& placed : itemsOf(run.document(), ItemKind::BandBegin))
        if (placed.item.band == BandKind::Detail) details.push_back(placed);
    ASSERT_EQ(details.size(), 5u);
    EXPECT_EQ(details[3].page, 1);
    EXPECT_EQ(details[4].page, 2);
    EXPECT_EQ(details[4].item.rect.y, 700);

    std::string endless;
    for (int i = 0; i < 400; ++i)
        endless += "word ";
    MemoryRecordSource huge = notes({endless});
    ReportRun cut(layout, huge, globals, "BIT:FECHA");
    runToEnd(cut);
    EXPECT_EQ(cut.document().pages.count(), 1);
    for (const PageItem& line : noteLines(cut.document()))
        EXPECT_LE(line.rect.y + line.rect.height, 500 + 3000 - 200) << "no line runs into the footer";
}

// The note's lines reach every output: the page model and the text output match their references, the
// PDF reads back with the same texts, and the HTML holds each line.
TEST(TextBox, EveryOutputShowsTheLines) {
    const ReportLayout layout = noteLayout(BoxHeight::Grows);
    const MemoryValues globals = noGlobals();
    MemoryRecordSource records = notes({kNote, "Oil changed.\nFilters too."});
    ReportRun run(layout, records, globals, "BIT:FECHA");
    runToEnd(run);
    std::string dump;
    for (int i = 0; i < run.document().pages.count(); ++i)
        dump += describePage(run.document().pages.page(i), i + 1);
    testing::expectGolden("text_box.model.txt", dump);
    testing::expectGolden("text_box.txt", documentText(run.document()));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("notes.pdf"));
    ASSERT_TRUE(writePdf(run.document(), pdf));
    testing::expectPdfHoldsPageTexts(run.document(), pdf);

    const QString html = dir.filePath(QStringLiteral("notes.htm"));
    ASSERT_TRUE(writeHtml(run.document(), html));
    QFile file(html);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    for (const PageItem& line : noteLines(run.document()))
        EXPECT_TRUE(page.contains(QString::fromStdString(line.text).toHtmlEscaped())) << line.text;
}

TEST(TextBox, ItsFieldIsALabelTheReportResolves) {
    ReportDeclaration report;
    report.layout = noteLayout(BoxHeight::Fixed);
    report.view.progressField = "BIT:FECHA";
    EXPECT_EQ(labelsOf(report), (std::vector<std::string>{"BIT:FECHA", "BIT:NOTA"}));
    const MemoryValues globals = noGlobals();
    MemoryRecordSource known = notes({});
    EXPECT_EQ(checkLabels(report, known, globals), "");
    MemoryRecordSource withoutNote({"BIT:FECHA"});
    EXPECT_EQ(checkLabels(report, withoutNote, globals), "unknown label BIT:NOTA in ReporteNotas");
}

} // namespace
} // namespace karvento::reports

namespace karvento::reports {
namespace {

TEST(Totals, ANumberThatOutgrowsItsPictureWidensItToTheLeft) {
    const struct {
        const char* picture;
        const char* value;
        const char* shown;
    } cases[] = {
        {"@n10.2", "12345678.9", "12,345,678.90"},    {"@n10.2", "1234.5", "  1,234.50"},
        {"@n-11.2", "-12345678.9", "-12,345,678.90"}, {"@n-11.2", "12345678.9", " 12,345,678.90"},
        {"@n7.2", "123456.78", "123,456.78"},         {"@n_10", "12345678901", "12345678901"},
        {"@n010", "12345678901", "12345678901"},      {"@n12", "-1234567890123", "1,234,567,890,123"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatWidened(FieldValue::number(*Decimal::parse(c.value)), c.picture), c.shown)
            << c.picture << " " << c.value;
    EXPECT_EQ(formatWidened(FieldValue::date(75000), "@d6"), formatValue(FieldValue::date(75000), "@d6"));
}

// A total past 9,999,999.99 in "@n10.2" prints whole, right edge kept, in every place a sum can stand.
TEST(Totals, ASumPastItsPictureKeepsItsRightEdge) {
    ReportLayout layout;
    layout.procedureName = "ReporteTotales";
    layout.detailArea = {500, 500, 7000, 9000};
    layout.detail = {
        "DETAIL",
        180,
        {field("CAR:IMPORTE", "@n10.2", {.x = 4000, .y = 0, .width = 750, .height = 167}, Align::Right)}};
    layout.grandTotal =
        Band{"",
             400,
             {sum("CAR:IMPORTE", "@n10.2", {.x = 4000, .y = 0, .width = 750, .height = 167}),
              sum("CAR:IMPORTE", "@n10.2", {.x = 4000, .y = 200, .width = 750, .height = 167}, Align::Left)}};
    MemoryValues globals;
    MemoryRecordSource records({"CAR:IMPORTE"});
    for (const char* amount : {"9999999.99", "2345678.91", "0.00"})
        records.addRow({FieldValue::number(*Decimal::parse(amount))});
    ReportRun run(layout, records, globals, "CAR:IMPORTE");
    runToEnd(run);

    const std::vector<Placed> texts = itemsOf(run.document(), ItemKind::Text);
    ASSERT_EQ(texts.size(), 5u);
    const PageItem& right = texts[3].item;
    const PageItem& left = texts[4].item;
    EXPECT_EQ(right.text, "12,345,678.90");
    EXPECT_EQ(left.text, "12,345,678.90");
    const int extra = int(std::ceil(TextMetrics().width(FontSpec{}, "12,")));
    EXPECT_EQ(right.rect, (Rect{4500 - extra, 500 + 540, 750 + extra, 167}));
    EXPECT_EQ(left.rect.x, right.rect.x);
    EXPECT_EQ(right.rect.x + right.rect.width, 4500 + 750);

    // In the text output the total ends where the amounts above it end.
    const std::string text = pageText(run.document().pages.page(0));
    const std::size_t amount = text.find("2345678.91");
    const std::size_t total = text.find("12,345,678.90");
    ASSERT_NE(amount, std::string::npos);
    ASSERT_NE(total, std::string::npos);
    const auto column = [&text](std::size_t at) { return at - (text.rfind('\n', at) + 1); };
    EXPECT_EQ(column(total) + 13, column(amount) + 10);
}

} // namespace
} // namespace karvento::reports

namespace karvento::reports {
namespace {

// Groups in miniature: a page body 900 high holds six bands of 150 (header, line or footer).
ReportLayout groupLayout() {
    ReportLayout layout;
    layout.procedureName = "ReporteGrupos";
    layout.detailArea = {500, 500, 7000, 1000};
    layout.pageHeader = {"", 100, {label("Groups", {.x = 0, .y = 0})}};
    const Rect at{.x = 0, .y = 0, .width = 2000, .height = 150};
    layout.groups = {
        {"GRP:NOMBRE",
         {"", 150, {field("GRP:NOMBRE", "@s20", at)}},
         {"", 150, {label("Total", at), sum("GRP:CANTIDAD", "@n5", {.x = 2000, .width = 500})}}}};
    layout.detail = {"DETAIL", 150, {field("GRP:LINEA", "@s20", at)}};
    return layout;
}

// Group A's lines and footer leave room for B's header alone: the header goes to the next page with B's
// first line. C's seventh line is the last that fits its page: it goes to the next page with C's footer.
TEST(KeepTogether, AHeaderNeverEndsAPageAndAFooterNeverOpensOne) {
    MemoryRecordSource records({"GRP:NOMBRE", "GRP:LINEA", "GRP:CANTIDAD"});
    for (const auto& [group, lines] : {std::pair{"Group A", 3}, {"Group B", 2}, {"Group C", 7}})
        for (int i = 1; i <= lines; ++i)
            records.addRow({FieldValue::text(group),
                            FieldValue::text(group + std::string(" line ") + std::to_string(i)),
                            FieldValue::number(Decimal(1))});
    const ReportLayout layout = groupLayout();
    const MemoryValues globals = noGlobals();
    ReportRun run(layout, records, globals, "GRP:NOMBRE");
    runToEnd(run);

    std::vector<std::vector<BandKind>> pages;
    for (int i = 0; i < run.document().pages.count(); ++i) {
        pages.emplace_back();
        for (const PageItem& item : run.document().pages.page(i).items)
            if (item.kind == ItemKind::BandBegin && item.band != BandKind::PageHeader)
                pages.back().push_back(item.band);
    }
    using enum BandKind;
    EXPECT_EQ(pages, (std::vector<std::vector<BandKind>>{
                         {GroupHeader, Detail, Detail, Detail, GroupFooter},
                         {GroupHeader, Detail, Detail, GroupFooter, GroupHeader, Detail},
                         {Detail, Detail, Detail, Detail, Detail},
                         {Detail, GroupFooter},
                     }));
    testing::expectGolden("keep_together.txt", documentText(run.document()));
}

} // namespace
} // namespace karvento::reports
