/*
 * Runs a declared report to its end over a session's tables and reads printed pages back as bands
 * and their texts. The constructor builds the record source and the run, opens the run and drives
 * it until it stops looping. bandsOf groups a page's text items by the band that encloses them,
 * and textsOf and countOf both work on its result.
 */
#include "finished_report.h"

namespace karvento::reports::testing {

FinishedReport::FinishedReport(Session& t, ReportDeclaration report, MemoryValues globals,
                               ReportRun::TakeRecord takeRecord)
    : report_(std::move(report))
    , globals_(std::move(globals)) {
    // Built from the stored copies report_ and globals_, not from the parameters, which have
    // already been moved from.
    records_ = std::make_unique<TableRecordSource>(t, report_.view, globals_);
    run_ = std::make_unique<ReportRun>(report_.layout, *records_, globals_, report_.view.progressField);
    run_->setTakeRecord(std::move(takeRecord));
    opened_ = run_->open();
    // The loop has no body: takeEvent is called until it answers a state other than Looping, even
    // when open failed, and finish follows either way.
    while (run_->takeEvent([] { return 0LL; }) == ReportRun::State::Looping) {
    }
    run_->finish();
}

MemoryValues rangeValues(std::int32_t first, std::int32_t last, const char* firstCode, const char* lastCode) {
    MemoryValues globals;
    globals.set("GLO:EMPRESA", FieldValue::text("Transportes del Norte"));
    globals.set("GLO:FECHA1", FieldValue::date(first));
    globals.set("GLO:FECHA2", FieldValue::date(last));
    globals.set("GLO:CLAVE1", FieldValue::text(firstCode));
    globals.set("GLO:CLAVE2", FieldValue::text(lastCode));
    return globals;
}

namespace {

// Strips spaces only, not tabs; empty or all-space text gives an empty string. For "  12.50 ":
// first is 2, the last non-space is 6, so 5 characters give "12.50".
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

// Text items count only between a BandBegin and its BandEnd; text outside any band is dropped.
// Each BandBegin starts a new entry, so a band printed twice on a page gives two entries.
std::vector<PrintedBand> bandsOf(const Page& page) {
    std::vector<PrintedBand> bands;
    bool open = false;
    for (const PageItem& item : page.items) {
        if (item.kind == ItemKind::BandBegin) {
            bands.push_back({item.band, {}, {}});
            open = true;
        } else if (item.kind == ItemKind::BandEnd) {
            open = false;
        } else if (open && item.kind == ItemKind::Text) {
            bands.back().texts.push_back(trimmed(item.text));
            bands.back().items.push_back(item);
        }
    }
    return bands;
}

std::vector<std::string> textsOf(const Page& page, BandKind kind) {
    std::vector<std::string> texts;
    for (const PrintedBand& band : bandsOf(page))
        if (band.kind == kind) texts.insert(texts.end(), band.texts.begin(), band.texts.end());
    return texts;
}

// Counts bands by their BandBegin, whether or not they hold any text.
int countOf(const Page& page, BandKind kind) {
    int count = 0;
    for (const PrintedBand& band : bandsOf(page))
        count += band.kind == kind;
    return count;
}

} // namespace karvento::reports::testing
