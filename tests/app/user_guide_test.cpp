// The user guide as a PDF reader shows it: an outline with a bookmark per section, and a contents page
// whose entries lead to their sections; read back from the manual.pdf the build makes.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace karvento {
namespace {

// Runs the tool, waits up to 60 seconds and returns its standard output read as UTF-8. A tool that
// fails to start or does not finish gives whatever it wrote, possibly nothing.
QString output(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.start(program, arguments);
    tool.waitForFinished(60000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

struct Bookmark {
    QString title;
    int page = 0;
    int depth = 0;
};

// The headings of the guide's source, "## " sections and "### " parts, as its outline should list them.
std::vector<Bookmark> headingsOfSource() {
    QFile source(QDir::cleanPath(QStringLiteral(KARVENTO_TEST_DATA "/../../docs/manual.md")));
    EXPECT_TRUE(source.open(QIODevice::ReadOnly));
    // "Contents" heads the expected list at depth 0, standing for the contents page's own
    // bookmark, which has no heading in the source.
    std::vector<Bookmark> headings{{QStringLiteral("Contents"), 0, 0}};
    for (const QString& line : QString::fromUtf8(source.readAll()).split(QLatin1Char('\n'))) {
        // A "### " line does not start with "## ", so each line adds at most one heading: sections
        // at depth 0, parts at depth 1.
        if (line.startsWith(QStringLiteral("## "))) headings.push_back({line.mid(3).trimmed(), 0, 0});
        if (line.startsWith(QStringLiteral("### "))) headings.push_back({line.mid(4).trimmed(), 0, 1});
    }
    return headings;
}

TEST(UserGuide, HasAnOutlineAndAContentsPageLeadingToEverySection) {
    const QString pdf = QStringLiteral(KARVENTO_BINARY_DIR "/manual.pdf");
    ASSERT_TRUE(QFile::exists(pdf)) << "the build makes the user guide";
    const QString xml = output(QStringLiteral("pdftohtml"), {"-xml", "-i", "-stdout", "-q", pdf});

    // The outline, in order, with the depth of each bookmark.
    std::vector<Bookmark> outline;
    QXmlStreamReader reader(xml);
    // depth starts at -1, so items of the outermost outline element get depth 0 and those one
    // outline deeper get 1.
    int depth = -1;
    std::map<QString, int> contentsLinks; // an entry of the contents page: the page it leads to
    static const QRegularExpression link(QStringLiteral("#(\\d+)$"));
    // page follows the current page element; links are gathered only while it is 1, the contents
    // page.
    int page = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("page"))
            page = reader.attributes().value("number").toInt();
        if (reader.isStartElement() && reader.name() == QLatin1String("outline")) ++depth;
        if (reader.isEndElement() && reader.name() == QLatin1String("outline")) --depth;
        if (reader.isStartElement() && reader.name() == QLatin1String("item")) {
            const int at = reader.attributes().value("page").toInt();
            outline.push_back({reader.readElementText().trimmed(), at, depth});
        }
        if (page == 1 && reader.isStartElement() && reader.name() == QLatin1String("a")) {
            const QRegularExpressionMatch to = link.match(reader.attributes().value("href").toString());
            const QString text = reader.readElementText().trimmed();
            // Links with empty text or text starting with a digit are dropped. Each title maps to
            // the number after the href's final "#", and a repeated title keeps the last.
            if (to.hasMatch() && !text.isEmpty() && !text.front().isDigit())
                contentsLinks[text] = to.captured(1).toInt();
        }
    }
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();

    const std::vector<Bookmark> expected = headingsOfSource();
    ASSERT_EQ(outline.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].title.toStdString());
        EXPECT_EQ(outline[i].title, expected[i].title);
        EXPECT_EQ(outline[i].depth, expected[i].depth) << "a part under its section";
        // Only the bookmark's own page is extracted; simplified folds line breaks, so a title
        // wrapped over lines still matches.
        const QString pageText =
            output(QStringLiteral("pdftotext"), {"-f", QString::number(outline[i].page), "-l",
                                                 QString::number(outline[i].page), pdf, "-"});
        EXPECT_TRUE(pageText.simplified().contains(expected[i].title))
            << "the bookmark leads to its page " << outline[i].page;
        // Contents, at index 0, has no entry of its own on the contents page.
        if (i == 0) continue;
        ASSERT_EQ(contentsLinks.count(expected[i].title), 1u) << "the contents page links to it";
        EXPECT_EQ(contentsLinks[expected[i].title], outline[i].page);
    }
    EXPECT_EQ(outline.front().page, 1) << "the contents open the guide";
}

} // namespace
} // namespace karvento
