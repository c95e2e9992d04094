/*
 * Runs the sample report through ReportRun to a finished ReportDocument and checks its page model
 * and text against golden files, then writes it as PDF, HTML, text and printer output and inspects
 * the results with pdfinfo or by reading the files back. Other tests build ReportDocuments by hand
 * (pages of pictures, text with control characters, long numbered documents) to check picture
 * copying and caching, link resolution, character filtering, the PDF information dictionary, long
 * PDF writes and full-disk failures, and print job names. The SampleReport fixture does the run in
 * SetUp, so each of its tests starts from a whole document. The standalone tests repeat the same
 * open, takeEvent loop and finish sequence themselves.
 */
#include "golden.h"
#include "pdf_text.h"
#include "reports/engine/html_output.h"
#include "reports/engine/page_painter.h"
#include "reports/engine/pdf_output.h"
#include "reports/engine/printer_output.h"
#include "reports/engine/report_run.h"
#include "reports/engine/text_output.h"
#include "sample_report.h"
#include "support/file_size_limit.h"
#include "support/folder_entries.h"
#include "support/small_disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace karvento::reports {
namespace {

using namespace testing;
using karvento::testing::entries;

// Runs the sample report to its end, as the progress window's timer would.
class SampleReport : public ::testing::Test {
protected:
    // The order is fixed: open must succeed first, then takeEvent is called until the run leaves
    // the Looping state, then finish closes the document. An ASSERT failing here stops the test
    // before its body reads a half-built document.
    void SetUp() override {
        ASSERT_TRUE(run.open());
        // The loop body is empty because each takeEvent call advances the run itself. The callable
        // it is given returns 0 on every call.
        while (run.takeEvent([] { return 0LL; }) == ReportRun::State::Looping) {
        }
        ASSERT_TRUE(run.finish());
    }

    // Returns a reference into run, so it stays valid only while the fixture lives.
    ReportDocument& document() { return run.document(); }

    // layout, globals and records are declared before run. Members are initialised in declaration
    // order, so all three exist before run is constructed from them.
    ReportLayout layout = sampleLayout();
    MemoryValues globals = sampleGlobals();
    MemoryRecordSource records = sampleRecords();
    ReportRun run{layout, records, globals, "CAR:UNIDAD"};
};

// Each font gives a line with its index, face, points and an optional " bold". For example, a bold
// 10-point font at index 0 gives "font f0 <face> 10 bold". The font lines are followed by each
// page's description, numbered from 1. The whole dump must equal the golden file.
TEST_F(SampleReport, PageModelMatchesReference) {
    std::string dump;
    for (std::size_t i = 0; i < document().fonts.size(); ++i) {
        const FontSpec& font = document().fonts[i];
        dump += "font f" + std::to_string(i) + " " + font.face + " " + std::to_string(font.points) +
                (font.bold ? " bold" : "") + "\n";
    }
    for (int i = 0; i < document().pages.count(); ++i)
        dump += describePage(document().pages.page(i), i + 1);
    expectGolden("sample_report.model.txt", dump);
}

TEST_F(SampleReport, TextMatchesReference) {
    expectGolden("sample_report.txt", documentText(document()));
}

TEST_F(SampleReport, PdfHoldsTheSameTextAndDocumentInformation) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    ASSERT_TRUE(writePdf(document(), pdf));

    expectPdfHoldsPageTexts(document(), pdf);

    // simplified() collapses runs of whitespace, so pdfinfo's column padding does not matter.
    // Letter at 72 points an inch is 8.5 by 11 inches, which is 612 by 792 points.
    const QString info = output(QStringLiteral("pdfinfo"), {pdf}).simplified();
    EXPECT_TRUE(info.contains(QStringLiteral("Creator: Vorlanda"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Page size: 612 x 792 pts (letter)"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Pages: %1").arg(document().pages.count())));
    // With -meta, pdfinfo prints the XMP metadata, where the report's name sits between tags. The
    // raw bytes are also searched for the standard FlateDecode filter name, which shows that
    // streams are compressed.
    const QString meta = output(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), pdf});
    EXPECT_TRUE(meta.contains(QStringLiteral(">ReportePrueba<"))) << meta.toStdString();

    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("/FlateDecode"));
}

// The _Images and _Files folders must be created beside the page even though the sample report has
// no pictures. The navigation labels, and an anchor for the last page (Page_N, where N is the page
// count), must all be present.
TEST_F(SampleReport, HtmlHasNavigationFoldersAndEscapedText) {
    QTemporaryDir dir;
    const QString html = dir.filePath(QStringLiteral("REPORT.HTM"));
    ASSERT_TRUE(writeHtml(document(), html));
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("_Images"))).exists());
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("_Files"))).exists());

    QFile file(html);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    for (const char* navigation :
         {">First<", ">Last<", ">Next<", ">Prior<", "Select Page", ">Page_1<", "Load Page"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(navigation))) << navigation;
    EXPECT_TRUE(text.contains(QStringLiteral("id=\"Page_%1\"").arg(document().pages.count())));
    // The sample data carries '&', '<' and '>' in names. They must appear only as entities; the
    // raw "<Sons>" or "<Sur>" would be read as markup.
    EXPECT_TRUE(text.contains(QStringLiteral("Transportes Smith &amp; &lt;Sons&gt;")));
    EXPECT_TRUE(text.contains(QStringLiteral("Station &lt;Sur&gt; &amp; Co")));
    EXPECT_FALSE(text.contains(QStringLiteral("<Sons>")));
    EXPECT_FALSE(text.contains(QStringLiteral("<Sur>")));
}

// Pages are separated by form feeds, not ended by them, so a 3-page document holds 2.
TEST_F(SampleReport, TextFileHoldsEveryPage) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("REPORT.TXT"));
    ASSERT_TRUE(writeText(document(), name));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().count('\f'), document().pages.count() - 1);
}

} // namespace
} // namespace karvento::reports

namespace karvento::reports {
namespace {

// A page of pictures, one item a path; a small red picture is written at each path whose folder exists.
void addPictures(ReportDocument& document, const QStringList& paths) {
    // Every path gets an Image item whose text is the path, even when no file can be written
    // there. Writing to the same path twice just overwrites the same 20 by 10 red picture.
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    Page page;
    for (const QString& path : paths) {
        if (QFileInfo(path).absoluteDir().exists()) image.save(path);
        PageItem item;
        item.kind = ItemKind::Image;
        item.rect = {1000, 1000, 2000, 1000};
        item.text = path.toStdString();
        page.items.push_back(item);
    }
    document.pages.append(page);
}

// The same picture is listed twice, plus a path that does not exist. Only one copy is expected,
// named after the HTML file's base name plus a counter. Both items must point at that copy, the
// missing file is not copied, and the original name "car <1>" must not leak into the page.
TEST(HtmlOutput, CopiesPicturesIntoImagesUnderItsOwnNames) {
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("car <1>.png"));
    ReportDocument document;
    addPictures(document, {picture, picture, QStringLiteral("/no/such/picture.jpg")});

    const QString html = dir.filePath(QStringLiteral("out/REPORT.HTM"));
    // The output folder is made before writeHtml is called, so the page and _Images land in a
    // folder apart from the picture's own.
    QDir().mkpath(dir.filePath(QStringLiteral("out")));
    ASSERT_TRUE(writeHtml(document, html));
    const QStringList copied = QDir(dir.filePath(QStringLiteral("out/_Images"))).entryList(QDir::Files);
    EXPECT_EQ(copied, QStringList{QStringLiteral("REPORT_1.png")});
    QFile file(html);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_EQ(text.count(QStringLiteral("src=\"_Images/REPORT_1.png\"")), 2);
    EXPECT_FALSE(text.contains(QStringLiteral("car <1>")));
}

// Any name the dialog accepts opens with its layout: the page links its style sheet and pictures by
// percent-encoded relative paths, which a browser resolves to the files written.
TEST(HtmlOutput, LinksResolveWhateverTheName) {
    QTemporaryDir dir;
    ReportDocument document;
    addPictures(document, {dir.filePath(QStringLiteral("car.png"))});

    // The names hold '#', '%', '?', '&', spaces and a non-ASCII letter. Unencoded, a browser would
    // cut a link at '#' into a fragment or at '?' into a query, or misread "%" sequences.
    for (const char* name : {"a #1 50%.html", "Cargas #2 al 50% (copia).html", "año?&x=1.HTM"}) {
        const QString html = dir.filePath(QString::fromUtf8(name));
        ASSERT_TRUE(writeHtml(document, html)) << name;
        QFile file(html);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // The pattern skips values that start with '#', which are links within the page such as
        // the navigation. Only links to files are counted, and exactly two are expected: the style
        // sheet and the one picture.
        const QRegularExpression links(QStringLiteral("(?:href|src)=\"([^\"#][^\"]*)\""));
        int found = 0;
        for (const QRegularExpressionMatch& link : links.globalMatch(text)) {
            ++found;
            // Each link is resolved against the HTML file's own URL, as a browser would do. The
            // target must be an existing file and must carry no fragment or query, which would
            // mean a character in the name was misread.
            const QUrl target = QUrl::fromLocalFile(html).resolved(QUrl(link.captured(1)));
            EXPECT_TRUE(QFileInfo(target.toLocalFile()).isFile())
                << name << ": " << link.captured(1).toStdString();
            EXPECT_TRUE(target.fragment().isEmpty() && target.query().isEmpty()) << name;
        }
        EXPECT_EQ(found, 2) << name << ": the style sheet and the picture";
    }
}

// NUL and the other control characters of stored texts never reach the HTML or text file; tab and line
// ends stay.
TEST(FileOutputs, ControlCharactersAreDropped) {
    ReportDocument document;
    document.fonts = {FontSpec{}};
    Page page;
    PageItem item;
    item.kind = ItemKind::Text;
    item.rect = {0, 0, 6000, 167};
    // The explicit length of 29 keeps the embedded NUL, which a plain C string would end at. Byte
    // count: "Lla" 3, NUL 1, "nta" 3, 0x01 1, "s" 1, tab 1, "de" 2, ESC 1, "[31m" 4, space 1, DEL
    // 1, the two-byte UTF-8 form of U+0085 2, "repuesto" 8.
    item.text = std::string("Lla\0nta\x01s\tde\x1b[31m \x7f\xc2\x85repuesto", 29);
    page.items = {item};
    document.pages.append(page);
    QTemporaryDir dir;
    const QString html = dir.filePath(QStringLiteral("r.HTM"));
    const QString text = dir.filePath(QStringLiteral("r.TXT"));
    ASSERT_TRUE(writeHtml(document, html));
    ASSERT_TRUE(writeText(document, text));
    for (const QString& name : {html, text}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Only the control characters are dropped: NUL, 0x01, ESC, DEL and U+0085. The tab stays,
        // and "[31m" stays because it is printable once its ESC is gone.
        EXPECT_TRUE(bytes.contains("Llantas\tde[31m repuesto")) << name.toStdString();
        // Every decoded character must be a tab, a line end, or printable. That means at least a
        // space, not DEL, and outside the C1 range 0x80 to 0x9F.
        for (const QChar c : QString::fromUtf8(bytes))
            EXPECT_TRUE(c == u'\t' || c == u'\n' || c == u'\r' ||
                        (c >= u' ' && c != u'\x7f' && (c < u'\x80' || c > u'\x9f')))
                << name.toStdString() << ": " << int(c.unicode());
    }
}

} // namespace
} // namespace karvento::reports

namespace karvento::reports {
namespace {

TEST(PdfOutput, LandscapeLayoutsPrintOnLandscapeLetter) {
    ReportLayout layout = testing::sampleLayout();
    layout.orientation = Orientation::Landscape;
    const MemoryValues globals = testing::sampleGlobals();
    MemoryRecordSource records = testing::sampleRecords();
    ReportRun run(layout, records, globals, "CAR:UNIDAD");
    ASSERT_TRUE(run.open());
    while (run.takeEvent([] { return 0LL; }) == ReportRun::State::Looping) {
    }
    ASSERT_TRUE(run.finish());
    // The document's page size is letter turned on its side. The PDF must report the matching 792
    // by 612 points, with width and height swapped from portrait.
    EXPECT_EQ(run.document().pageSize, (PageSize{11000, 8500}));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("wide.pdf"));
    ASSERT_TRUE(writePdf(run.document(), pdf));
    EXPECT_TRUE(
        output(QStringLiteral("pdfinfo"), {pdf}).simplified().contains(QStringLiteral("792 x 612 pts")));
}

} // namespace
} // namespace karvento::reports

namespace karvento::reports {
namespace {

// Each picture file is read once per document: every later page and zoom paints the kept image.
TEST(PagePainter, ReadsEachPictureOnceForTheDocument) {
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("car.png"));
    QImage red(20, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(picture));

    ReportDocument document;
    Page page;
    PageItem item;
    item.kind = ItemKind::Image;
    item.rect = {0, 0, 1000, 1000};
    item.text = picture.toStdString();
    page.items = {item};

    const auto paint = [&] {
        QImage canvas(100, 100, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        paintPage(painter, document, page, 100);
        painter.end();
        return canvas.pixelColor(5, 5);
    };
    // The picture is painted once and then its file is deleted. The second paint can only come out
    // red if the image read the first time was kept with the document.
    EXPECT_EQ(paint(), QColor(Qt::red));
    ASSERT_TRUE(QFile::remove(picture));
    EXPECT_EQ(paint(), QColor(Qt::red));
}

} // namespace
} // namespace karvento::reports

namespace karvento::reports {
namespace {

// What pdfinfo says of a file, errors included.
QString pdfInfo(const QString& pdf) {
    // Merging the channels puts pdfinfo's error messages into the same text as its output.
    // Whatever has been read when the process ends or the 30-second wait runs out is returned.
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("pdfinfo"), {pdf});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAll());
}

// The Info dictionary carries the title, the application name, and the program name and subject: the
// procedure's name unless the layout names others. The file still reads whole, with no error.
TEST(PdfOutput, InfoHoldsTheSubjectAndProgramNameOfTheLayout) {
    struct Case {
        std::string procedure;
        PdfInformation pdf;
        QString program, subject, application;
    };
    // Expected values: program is compared with pdfinfo's Producer, subject with Subject, and
    // application with Creator. An empty PdfInformation falls back to the procedure name for both
    // the program and the subject. The last case leaves programName empty and gives a subject with
    // parentheses and a backslash, which PDF literal strings must escape.
    const Case cases[] = {
        {"ReporteCargasEstacion", {}, "ReporteCargasEstacion", "ReporteCargasEstacion", "Vorlanda"},
        {"ReporteRendimientos",
         {.programName = "RendimientosReporte", .subject = "RendimientosReporte"},
         "RendimientosReporte",
         "RendimientosReporte",
         "Vorlanda"},
        {"ReporteBitacoraUnidad",
         {.programName = "ReporteBitacoraFecha",
          .subject = "ReporteBitacoraFecha",
          .applicationName = kPdfIncidentsApplicationName},
         "ReporteBitacoraFecha",
         "ReporteBitacoraFecha",
         "Selvarondika"},
        {"ReporteSiniestros",
         {.programName = {}, .subject = "Daños (cubiertos) \\ totales"},
         "ReporteSiniestros",
         "Daños (cubiertos) \\ totales",
         "Vorlanda"},
    };
    // The other application name must be 12 characters long and must differ from the default.
    EXPECT_EQ(std::string(kPdfIncidentsApplicationName).size(), 12u);
    EXPECT_NE(std::string(kPdfIncidentsApplicationName), kPdfApplicationName);
    for (const Case& c : cases) {
        ReportLayout layout = testing::sampleLayout();
        layout.procedureName = c.procedure;
        layout.pdf = c.pdf;
        const MemoryValues globals = testing::sampleGlobals();
        MemoryRecordSource records = testing::sampleRecords();
        ReportRun run(layout, records, globals, "CAR:UNIDAD");
        ASSERT_TRUE(run.open());
        while (run.takeEvent([] { return 0LL; }) == ReportRun::State::Looping) {
        }
        ASSERT_TRUE(run.finish());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        ASSERT_TRUE(writePdf(run.document(), pdf));

        QMap<QString, QString> info;
        const QStringList lines = pdfInfo(pdf).split(u'\n');
        for (const QString& line : lines) {
            // Each line is split at its first colon. A colon at position 0, or no colon at all,
            // leaves the line out.
            const qsizetype colon = line.indexOf(u':');
            if (colon > 0) info.insert(line.left(colon), line.mid(colon + 1).trimmed());
        }
        EXPECT_EQ(info.value(QStringLiteral("Title")), QStringLiteral("Karvento Report Output"));
        EXPECT_EQ(info.value(QStringLiteral("Subject")), c.subject);
        EXPECT_EQ(info.value(QStringLiteral("Producer")), c.program);
        EXPECT_EQ(info.value(QStringLiteral("Creator")), c.application);
        EXPECT_EQ(info.value(QStringLiteral("Pages")), QString::number(run.document().pages.count()));
        // "rror" matches both "Error" and "error" in pdfinfo's merged output.
        EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("rror"))) << lines.join(u'\n').toStdString();
        const QString meta = output(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), pdf});
        // In the XMP metadata the subject appears HTML-escaped, so the expected value is escaped
        // the same way before it is searched for.
        EXPECT_TRUE(meta.contains(u'>' + c.subject.toHtmlEscaped() + u'<')) << meta.toStdString();
        testing::expectPdfHoldsPageTexts(run.document(), pdf);
    }
}

// Makes `document` a report of `pages` pages, each with its number in a text of each font and a rule.
void makeLong(ReportDocument& document, int pages) {
    // The procedure name is what pdfinfo later reports as the Subject. fontIndex gives the index
    // of the bold font in document.fonts.
    document.procedureName = "ReporteLargo";
    FontSpec bold;
    bold.bold = true;
    const std::uint16_t boldFont = document.fontIndex(bold);
    for (int n = 1; n <= pages; ++n) {
        Page page;
        PageItem title;
        title.rect = {500, 500, 4000, 200};
        title.text = "Page " + std::to_string(n) + " of the long report";
        page.items.push_back(title);
        // The total copies the title and then moves it down, aligns it right and makes it bold.
        // For page 3 its text is "Total 111.50", since 3 times 37 is 111. The rule is a line of
        // zero height.
        PageItem total = title;
        total.rect.y = 800;
        total.align = Align::Right;
        total.font = boldFont;
        total.text = "Total " + std::to_string(n * 37) + ".50";
        page.items.push_back(total);
        PageItem rule;
        rule.kind = ItemKind::Line;
        rule.rect = {500, 1100, 7000, 0};
        page.items.push_back(rule);
        document.pages.append(page);
    }
}

// A long report is written in parts side by side and joined: the file reads whole, with every page in
// its order holding its own texts in both fonts, its information, and one progress call per page.
TEST(PdfOutput, ALongReportWrittenInPartsReadsWholeAndInOrder) {
    const int pages = 457;
    ReportDocument document;
    makeLong(document, pages);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("long.pdf"));
    int calls = 0;
    // The callback passed to writePdf must be called exactly once for each page, so 457 times
    // here.
    ASSERT_TRUE(writePdf(document, pdf, [&calls] { ++calls; }));
    EXPECT_EQ(calls, pages);

    const QString info = pdfInfo(pdf).simplified();
    EXPECT_TRUE(info.contains(QStringLiteral("Pages: %1").arg(pages))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Subject: ReporteLargo"))) << info.toStdString();
    EXPECT_FALSE(info.contains(QStringLiteral("rror"))) << info.toStdString();
    testing::expectPdfHoldsPageTexts(document, pdf);
    const QStringList texts = testing::pdfPageTexts(pdf);
    // This check comes before the indexing, so texts[456] cannot run past the list.
    ASSERT_GE(texts.size(), pages);
    // The checked pages include the first and last, plus two neighbouring pages, so a page out of
    // place or lost would show.
    for (int n : {1, 114, 115, 229, 457})
        EXPECT_TRUE(texts[n - 1].contains(QStringLiteral("Page %1 of the long report").arg(n))) << n;
}

// A disk that fills up under a PDF is told in the system's words, whether the pages go straight to the file
// or are written in parts and joined; the file that had the name stays as it was.
TEST(PdfOutput, AFullDiskIsToldInTheSystemsWords) {
    // Runs once with a short document (3 pages) and once with a long one (457 pages). A file with
    // the user's content already holds the name before each write.
    for (const int pages : {3, 457}) {
        SCOPED_TRACE(pages);
        ReportDocument document;
        makeLong(document, pages);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("long.pdf"));
        {
            QFile old(pdf);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("the user's own");
        }
        Written written;
        {
            // The limit holds only inside this block, so it ends before the file is read back and
            // checked.
            const FileSizeLimit limit(8 * 1024);
            written = writePdf(document, pdf);
        }
        // The reason must be the system's own text for EFBIG. The old file must keep its bytes,
        // and no leftover file may stay in the folder.
        EXPECT_EQ(written.reason.toStdString(), std::strerror(EFBIG));
        QFile kept(pdf);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), "the user's own");
        EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("long.pdf")});
    }
}

// On a disk that really fills up, a long PDF is told in the system's words and the file that had the name
// stays as it was.
TEST(PdfOutput, ASmallDiskThatFillsUpIsToldInTheSystemsWords) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("disk")));
    const QString disk = dir.filePath(QStringLiteral("disk"));
    // The callback runs on a 128 KiB file system mounted at disk. Its result joins the failure
    // reason, the old file's content and the folder's entries with newlines. An empty optional
    // means no such file system could be mounted.
    const std::optional<std::string> said = karvento::testing::onSmallDisk(disk, 128 * 1024, [&] {
        const QString pdf = disk + QStringLiteral("/long.pdf");
        {
            QFile old(pdf);
            // If the old file cannot even be written, this text is returned instead, so the
            // comparison fails with a readable message.
            if (!old.open(QIODevice::WriteOnly)) return std::string("no room for the old file");
            old.write("the user's own");
        }
        ReportDocument document;
        makeLong(document, 457);
        const Written written = writePdf(document, pdf);
        QFile kept(pdf);
        kept.open(QIODevice::ReadOnly);
        return written.reason.toStdString() + "\n" + kept.readAll().toStdString() + "\n" +
               entries(disk).join(u',').toStdString();
    });
    if (!said) GTEST_SKIP() << "no file system of its own can be mounted here";
    // On a disk that really fills up, the reason must be the system's text for ENOSPC. The old
    // content and the single entry long.pdf must be unchanged.
    EXPECT_EQ(*said, std::string(std::strerror(ENOSPC)) + "\nthe user's own\nlong.pdf");
}

// A layout without a title prints under the default job name; one with a title under its own.
TEST(PrinterOutput, AJobWithoutANameTakesTheDefault) {
    ReportDocument untitled;
    // A document with an empty title gets the default job name; a titled one keeps its title.
    EXPECT_EQ(printJobName(untitled), QStringLiteral("Karvento report"));
    ReportDocument titled;
    titled.title = "Fuel fill report";
    EXPECT_EQ(printJobName(titled), QStringLiteral("Fuel fill report"));

    Page page;
    PageItem item;
    item.text = "one";
    page.items = {item};
    untitled.pages.append(page);
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("job.pdf")));
    // A name left over from an earlier job is set first. printPages must replace it with the
    // default, not leave it in place.
    printer.setDocName(QStringLiteral("left from another job"));
    ASSERT_TRUE(printPages(printer, untitled));
    EXPECT_EQ(printer.docName(), QStringLiteral("Karvento report"));
}

} // namespace
} // namespace karvento::reports
