#pragma once

#include "dictionary/storage_fixture.h"
#include "golden.h"
#include "reports/engine/memory_record_source.h"
#include "reports/engine/table_record_source.h"
#include "runtime/date.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace karvento::reports::testing {

inline Decimal amount(const char* text) {
    return *Decimal::parse(text);
}

// The program-wide values a report over the filter windows' ranges takes as it starts.
// A record put into its file as it stands, as files written before keep it: a trip or a repair stored
// through its manager takes the totals of its stored lines instead.
inline void storeAsItStands(FileManager& table) {
    ASSERT_EQ(table.UseFile(), 0);
    std::int64_t rowid = 0;
    int duplicate = -1;
    ASSERT_EQ(table.file().insert(table.buffer(), rowid, duplicate), storage::WriteResult::Ok);
}

// A day of March 2026, the month the report fixtures store their records in.
inline std::int32_t march(int day) {
    return dayNumber(2026, 3, day);
}

inline MemoryValues rangeValues(std::int32_t from, std::int32_t to, const char* first = "",
                                const char* last = "") {
    MemoryValues globals;
    globals.set("GLO:EMPRESA", FieldValue::text("Transportes del Norte"));
    globals.set("GLO:FECHA1", FieldValue::date(from));
    globals.set("GLO:FECHA2", FieldValue::date(to));
    globals.set("GLO:CLAVE1", FieldValue::text(first));
    globals.set("GLO:CLAVE2", FieldValue::text(last));
    return globals;
}

// The numbers each band of that kind prints, band by band in page order ("1,234.50" is 1234.5).
inline std::vector<std::vector<Decimal>> bandNumbers(ReportDocument& document, BandKind kind) {
    std::vector<std::vector<Decimal>> bands;
    bool inside = false;
    for (int i = 0; i < document.pages.count(); ++i) {
        for (const PageItem& item : document.pages.page(i).items) {
            if (item.kind == ItemKind::BandBegin || item.kind == ItemKind::BandEnd) {
                inside = item.kind == ItemKind::BandBegin && item.band == kind;
                if (inside) bands.emplace_back();
                continue;
            }
            std::string digits;
            for (const char c : item.text)
                if (c != ',' && c != ' ') digits += c;
            if (inside && item.kind == ItemKind::Text)
                if (const std::optional<Decimal> number = Decimal::parse(digits))
                    bands.back().push_back(*number);
        }
    }
    return bands;
}

// Reports over the tables of a folder of their own, filled by the test through the dictionary.
class RangeReportTest : public karvento::testing::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        session = std::make_unique<Session>(dir.string());
    }
    void TearDown() override {
        session.reset();
        StorageTest::TearDown();
    }
    Session& t() { return *session; }

    // Adds records of a catalogue by their code and name, the rest blank.
    static void addNamed(FileManager& file, Field& code, Field& name,
                         std::initializer_list<std::pair<const char*, const char*>> rows) {
        file.Open();
        for (const auto& [c, n] : rows) {
            file.buffer().clear();
            code = c;
            name = n;
            ASSERT_EQ(file.Insert(), 0);
        }
    }
    struct Vehicle {
        const char *code, *description, *year;
    };
    void addVehicles(std::initializer_list<Vehicle> vehicles) {
        t().Access.UNIDADES.Open();
        for (const Vehicle& v : vehicles) {
            t().UNI.clear();
            t().UNI.CLAVE = v.code;
            t().UNI.DESCRIPCION = v.description;
            t().UNI.MODELO = v.year;
            ASSERT_EQ(t().Access.UNIDADES.Insert(), 0);
        }
    }

    // Runs the report over the tables to its end, as the loop runs it (with its own per-record step when it
    // has one), and hands over its pages; answers how many records the range took in.
    long long run(const ReportDeclaration& report, const MemoryValues& globals,
                  const std::function<void(ReportDocument&)>& look = {},
                  const ReportRun::TakeRecord& takeRecord = {}) {
        TableRecordSource records(t(), report.view, globals);
        EXPECT_EQ(records.error(), "");
        ReportRun run(report.layout, records, globals, report.view.progressField);
        if (takeRecord) run.setTakeRecord(takeRecord);
        if (!run.open()) return 0;
        while (run.takeEvent([] { return 0LL; }) == ReportRun::State::Looping) {
        }
        EXPECT_TRUE(run.finish());
        if (look) look(run.document());
        return run.recordsRead();
    }

    // The pages the report prints to its end; none when it read no record.
    std::vector<Page> pagesOf(const ReportDeclaration& report, const MemoryValues& globals,
                              const ReportRun::TakeRecord& takeRecord = {}) {
        std::vector<Page> pages;
        run(
            report, globals,
            [&pages](ReportDocument& document) {
                for (int i = 0; i < document.pages.count(); ++i)
                    pages.push_back(document.pages.page(i));
            },
            takeRecord);
        return pages;
    }

    std::unique_ptr<Session> session;
};

// One band as a page shows it: its kind and the texts drawn in it, in page order, with the blanks that
// pad them to their pictures taken off.
struct PrintedBand {
    BandKind kind;
    std::vector<std::string> texts;
    std::vector<PageItem> items; // the texts as drawn, in the same order
};

inline std::vector<PrintedBand> bandsOf(const Page& page) {
    std::vector<PrintedBand> bands;
    bool open = false;
    for (const PageItem& item : page.items) {
        if (item.kind == ItemKind::BandBegin) {
            bands.push_back({item.band, {}, {}});
            open = true;
        } else if (item.kind == ItemKind::BandEnd) {
            open = false;
        } else if (open && item.kind == ItemKind::Text) {
            const auto first = item.text.find_first_not_of(' ');
            bands.back().texts.push_back(
                first == std::string::npos
                    ? std::string()
                    : item.text.substr(first, item.text.find_last_not_of(' ') - first + 1));
            bands.back().items.push_back(item);
        }
    }
    return bands;
}

// The texts of every band of one kind on the page, in page order.
inline std::vector<std::string> textsOf(const Page& page, BandKind kind) {
    std::vector<std::string> texts;
    for (const PrintedBand& band : bandsOf(page))
        if (band.kind == kind) texts.insert(texts.end(), band.texts.begin(), band.texts.end());
    return texts;
}

// How many bands of the kind the page has.
inline int countOf(const Page& page, BandKind kind) {
    int count = 0;
    for (const PrintedBand& band : bandsOf(page))
        count += band.kind == kind;
    return count;
}

} // namespace karvento::reports::testing
