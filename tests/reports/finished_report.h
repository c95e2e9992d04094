#pragma once

#include "dictionary/storage_fixture.h"
#include "reports/engine/memory_record_source.h"
#include "reports/engine/report_declaration.h"
#include "reports/engine/report_run.h"
#include "reports/engine/table_record_source.h"

#include <memory>
#include <string>
#include <vector>

namespace karvento::reports::testing {

// A declared report run to its end over the session's tables, as the progress window's timer runs it,
// with `takeRecord` as its per-record step. It keeps what the run reads, so its pages can be looked at.
class FinishedReport {
public:
    FinishedReport(Session& t, ReportDeclaration report, MemoryValues globals,
                   ReportRun::TakeRecord takeRecord);
    FinishedReport(const FinishedReport&) = delete; // the run reads its own members
    FinishedReport& operator=(const FinishedReport&) = delete;

    bool opened() const { return opened_; }
    int pageCount() { return run_->document().pages.count(); }
    Page page(int index) { return run_->document().pages.page(index); }

private:
    ReportDeclaration report_;
    MemoryValues globals_;
    std::unique_ptr<TableRecordSource> records_;
    std::unique_ptr<ReportRun> run_;
    bool opened_ = false;
};

// The program-wide values a report takes when it starts: the company, the date range and the code range.
MemoryValues rangeValues(std::int32_t first, std::int32_t last, const char* firstCode = "",
                         const char* lastCode = "");

// Reports run over the tables of a test folder of their own.
class ReportTablesTest : public karvento::testing::StorageTest {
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
    FinishedReport run(ReportDeclaration report, MemoryValues globals, ReportRun::TakeRecord takeRecord) {
        return FinishedReport(t(), std::move(report), std::move(globals), std::move(takeRecord));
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

std::vector<PrintedBand> bandsOf(const Page& page);
// The texts of every band of one kind on the page, in page order.
std::vector<std::string> textsOf(const Page& page, BandKind kind);
// How many bands of the kind the page has.
int countOf(const Page& page, BandKind kind);

} // namespace karvento::reports::testing
