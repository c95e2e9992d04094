/*
 * Test helpers that run the pdftotext and pdfinfo command-line tools on a PDF and compare what
 * they print with expected values or with a ReportDocument. output runs a program and returns its
 * standard output, pdfPageTexts splits pdftotext's text into one string per page at form feeds,
 * and the two expect functions build gtest assertions on those results.
 */
#include "pdf_text.h"

#include <QProcess>
#include <algorithm>
#include <gtest/gtest.h>

namespace karvento::reports::testing {

namespace {

// Counts only non-whitespace characters, so the spacing pdftotext adds for layout does not change
// the count.
int visibleCharacters(const QString& text) {
    return int(std::count_if(text.begin(), text.end(), [](QChar c) { return !c.isSpace(); }));
}

} // namespace

QString output(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // Waits at most 30 seconds; a missing or hung tool leaves empty or partial output, which the
    // callers' expectations then fail on.
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList pdfPageTexts(const QString& pdf) {
    return output(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                QStringLiteral("UTF-8"), pdf, QStringLiteral("-")})
        .split(u'\f');
}

void expectPdfInformation(const QString& pdf, const QString& pageSize, const QString& name,
                          const QString& application) {
    // simplified collapses the runs of spaces pdfinfo pads its columns with, so the single-spaced
    // lines below can match.
    const QString info = output(QStringLiteral("pdfinfo"), {pdf}).simplified();
    for (const QString& line : {QStringLiteral("Page size: %1 pts").arg(pageSize), "Creator: " + application,
                                "Producer: " + name, "Subject: " + name})
        EXPECT_TRUE(info.contains(line)) << line.toStdString() << " in " << info.toStdString();
}

void expectPdfHoldsPageTexts(ReportDocument& document, const QString& pdf) {
    const QStringList pdfPages = pdfPageTexts(pdf);
    // GE rather than EQ, since splitting at form feeds can leave an extra entry after the last
    // page.
    ASSERT_GE(pdfPages.size(), document.pages.count());
    for (int i = 0; i < document.pages.count(); ++i) {
        const QString pdfText = pdfPages[i].simplified();
        int characters = 0;
        for (const PageItem& item : document.pages.page(i).items) {
            if (item.kind != ItemKind::Text) continue;
            // Only Text items count; simplified makes the item comparable with the simplified PDF
            // page text.
            const QString text = QString::fromStdString(item.text).simplified();
            characters += visibleCharacters(text);
            EXPECT_TRUE(pdfText.contains(text)) << "page " << i + 1 << ": " << item.text;
        }
        // Each item was found above, so matching counts mean the page shows no visible character
        // that a text item does not account for.
        EXPECT_EQ(visibleCharacters(pdfText), characters) << "page " << i + 1;
    }
}

} // namespace karvento::reports::testing
