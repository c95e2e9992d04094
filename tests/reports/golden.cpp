/*
 * Checks test output against reference files in the reports/golden folder beside the test data.
 * expectGolden compares a string with its file, or rewrites the file when the update variable is
 * set. expectReportGolden runs a report to its end and compares its page count, text output and
 * page model. When asked, it also writes a PDF and checks that it reads back with each page's
 * texts.
 */
#include "golden.h"

#include "pdf_text.h"
#include "reports/engine/pdf_output.h"
#include "reports/engine/table_record_source.h"
#include "reports/engine/text_output.h"

#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace karvento::reports::testing {

void expectGolden(const std::string& name, const std::string& actual) {
    // From the test data's absolute folder: a compiler cache may make __FILE__ relative to the build.
    const std::filesystem::path path =
        std::filesystem::path(KARVENTO_TEST_DATA).parent_path() / "reports" / "golden" / name;
    // Only the variable's presence counts, whatever its value; the file is rewritten and nothing
    // is compared, so the check passes.
    if (std::getenv("KARVENTO_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.good()) << "missing reference " << path;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(expected.str(), actual) << "differs from " << path;
}

void expectReportGolden(Session& t, const ReportDeclaration& report, const ValueSource& globals,
                        const GoldenReport& expected, const ReportRun::TakeRecord& takeRecord) {
    TableRecordSource records(t, report.view, globals);
    ASSERT_EQ(records.error(), "");
    // Every label the report uses must resolve before the run starts.
    ASSERT_EQ(checkLabels(report, records, globals), "");
    ReportRun run(report.layout, records, globals, report.view.progressField);
    if (takeRecord) run.setTakeRecord(takeRecord);
    if (expected.lookUps) run.setLookUps(expected.lookUps);
    ASSERT_TRUE(run.open());
    while (run.takeEvent([] { return 0LL; }) == ReportRun::State::Looping) {
    }
    ASSERT_TRUE(run.finish());
    // A wrong page count stops here, before any reference file is compared.
    ASSERT_EQ(run.document().pages.count(), expected.pages);
    expectGolden(expected.name + ".txt", documentText(run.document()));
    std::string dump;
    for (int i = 0; i < run.document().pages.count(); ++i)
        dump += describePage(run.document().pages.page(i), i + 1);
    expectGolden(expected.name + ".model.txt", dump);
    if (!expected.pdf) return;

    // The PDF goes to a temporary folder, removed when the function returns.
    QTemporaryDir pdfDir;
    const QString pdf = pdfDir.filePath(QStringLiteral("report.pdf"));
    ASSERT_TRUE(writePdf(run.document(), pdf));
    expectPdfHoldsPageTexts(run.document(), pdf);
}

} // namespace karvento::reports::testing
