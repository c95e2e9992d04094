#include "reports/engine/pdf_output.h"

#include "reports/engine/page_painter.h"
#include "reports/engine/pdf_info_update.h"
#include "reports/engine/pdf_parts.h"
#include "reports/engine/text_runs.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace karvento::reports {

namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QPageLayout letterLayout(const PageSize& size) {
    const auto orientation = size.width > size.height ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(QPageSize(QPageSize::Letter), orientation, QMarginsF(0, 0, 0, 0));
}

// The names a PDF of the document carries: empty program name and subject mean the procedure's name.
struct DocumentNames {
    QString title;
    QString application;
    QString program;
    QString subject;
};

DocumentNames namesOf(const ReportDocument& document) {
    const auto orProcedure = [&document](const std::string& name) {
        return fromUtf8(name.empty() ? document.procedureName : name);
    };
    return {QString::fromLatin1(kPdfDocumentTitle), fromUtf8(document.pdf.applicationName),
            orProcedure(document.pdf.programName), orProcedure(document.pdf.subject)};
}

// The same names in the XMP packet, for readers that look there first.
QByteArray xmpMetadata(const DocumentNames& names) {
    const QString xml =
        QStringLiteral("<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
                       "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
                       "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
                       "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'"
                       " xmlns:pdf='http://ns.adobe.com/pdf/1.3/' xmlns:xmp='http://ns.adobe.com/xap/1.0/'>\n"
                       "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:title>\n"
                       "<dc:description><rdf:Alt><rdf:li xml:lang='x-default'>%2</rdf:li></rdf:Alt>"
                       "</dc:description>\n"
                       "<xmp:CreatorTool>%3</xmp:CreatorTool>\n"
                       "<pdf:Producer>%4</pdf:Producer>\n"
                       "<pdf:Keywords></pdf:Keywords>\n"
                       "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end='w'?>")
            .arg(names.title.toHtmlEscaped(), names.subject.toHtmlEscaped(),
                 names.application.toHtmlEscaped(), names.program.toHtmlEscaped());
    return xml.toUtf8();
}

std::vector<PdfInfoEntry> infoEntries(const DocumentNames& names) {
    return {{"Title", names.title},  {"Author", QString()},          {"Subject", names.subject},
            {"Keywords", QString()}, {"Creator", names.application}, {"Producer", names.program}};
}

// The PDF engine takes two buffers of 10 MB for every page it compresses and frees them again. Left to
// itself the allocator maps them afresh and hands them back page after page, which costs more than
// writing the page; while a PDF is written they are kept for the next page, and given back at its end.
class KeptPageBuffers {
public:
    KeptPageBuffers() {
#if defined(__GLIBC__)
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
    }
    ~KeptPageBuffers() {
#if defined(__GLIBC__)
        mallopt(M_TRIM_THRESHOLD, 32 << 20);
        malloc_trim(0);
#endif
    }
    KeptPageBuffers(const KeptPageBuffers&) = delete;
    KeptPageBuffers& operator=(const KeptPageBuffers&) = delete;
};

// The engine shapes, lays out and compresses every page on the one thread that paints: a document of at
// least twice this many pages is written in parts side by side instead, each part a run of pages as a
// PDF of its own in a temporary file, painted on a thread of its own, and the parts joined into one file.
constexpr int kPagesPerPart = 40;
constexpr int kMostParts = 8;

void setUp(QPdfWriter& writer, const DocumentNames& names) {
    writer.setResolution(600);
    writer.setTitle(names.title);
    writer.setCreator(names.application);
    writer.setDocumentXmpMetadata(xmpMetadata(names));
}

// The pages [from, to) of a document as a PDF of their own, painted on the calling thread with texts
// shaped there. Stops early, answering false, once `stop` is set.
bool writePart(const ReportDocument& document, const DocumentNames& names, int from, int to, QFile& part,
               std::atomic<int>& written, const std::atomic<bool>& stop, const std::function<void()>& wrote) {
    QPdfWriter writer(&part);
    setUp(writer, names);
    writer.setPageLayout(letterLayout(document.pageSize));
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    TextRuns runs(document.fonts);
    const double dotsPerInch = writer.logicalDpiX();
    for (int index = from; index < to; ++index) {
        if (stop) break;
        if (index > from && !writer.newPage()) break;
        paintPage(painter, document, document.pages.page(index), dotsPerInch, runs);
        ++written;
        wrote();
    }
    return painter.end() && !stop && part.flush();
}

// Writes the document in parts on threads of their own, calling `between` on the calling thread for every
// page written, and joins the parts into `file`.
bool writeInParts(const ReportDocument& document, const DocumentNames& names, UserFile& file, int parts,
                  const BetweenPages& between) {
    const int pages = document.pages.count();
    // The parts wait on disk, not in memory, until they are joined: beside the file, on the disk that has
    // to take the whole of it anyway.
    const QString partNames =
        QFileInfo(file.temporaryPath()).dir().filePath(QStringLiteral(".pdf-part-XXXXXX"));
    std::vector<std::unique_ptr<QTemporaryFile>> files;
    for (int p = 0; p < parts; ++p) {
        files.push_back(std::make_unique<QTemporaryFile>(partNames));
        if (!files.back()->open()) {
            file.failWrite(files.back()->errorString());
            return false;
        }
    }
    std::atomic<int> written{0};
    std::atomic<bool> stop{false};
    std::atomic<int> running{parts};
    std::vector<char> ok(static_cast<std::size_t>(parts), 0);
    std::mutex lock;
    std::condition_variable progress;
    const auto wrote = [&] {
        const std::lock_guard<std::mutex> hold(lock);
        progress.notify_one();
    };
    std::vector<std::thread> threads;
    // The threads end before this function does, however it ends (a report's thread may be unwound while
    // it waits between pages).
    struct Joined {
        std::vector<std::thread>& threads;
        std::atomic<bool>& stop;
        ~Joined() {
            stop = true;
            for (std::thread& t : threads)
                if (t.joinable()) t.join();
        }
    } joined{threads, stop};
    for (int p = 0; p < parts; ++p) {
        const int from = int(std::int64_t(pages) * p / parts),
                  to = int(std::int64_t(pages) * (p + 1) / parts);
        threads.emplace_back([&, p, from, to] {
            ok[std::size_t(p)] =
                writePart(document, names, from, to, *files[std::size_t(p)], written, stop, wrote);
            --running;
            wrote();
        });
    }
    int reported = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> hold(lock);
            progress.wait_for(hold, std::chrono::milliseconds(50),
                              [&] { return written > reported || running == 0; });
        }
        const int now = written;
        for (; reported < now; ++reported)
            if (between) between();
        if (running == 0) break;
    }
    for (std::thread& t : threads)
        t.join();
    for (const auto& part : files)
        if (part->error() != QFileDevice::NoError) file.failWrite(part->errorString());
    if (std::find(ok.begin(), ok.end(), 0) != ok.end()) return false;
    std::vector<QByteArray> pdfs;
    for (const auto& part : files) {
        const uchar* bytes = part->map(0, part->size());
        if (!bytes) return false;
        pdfs.push_back(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), part->size()));
    }
    return joinPdfParts(pdfs, file.device());
}

} // namespace

bool paintPages(QPagedPaintDevice& device, const ReportDocument& document, int from, int to,
                const BetweenPages& between) {
    const int last = to <= 0 ? document.pages.count() : std::min(to, document.pages.count());
    from = std::max(from, 1);
    device.setPageLayout(letterLayout(document.pageSize));
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const double dotsPerInch = device.logicalDpiX();
    for (int number = from; number <= last; ++number) {
        if (number > from && !device.newPage()) return false;
        paintPage(painter, document, document.pages.page(number - 1), dotsPerInch);
        if (between) between();
    }
    return painter.end();
}

Written writePdf(const ReportDocument& document, const QString& fileName, const BetweenPages& between) {
    const DocumentNames names = namesOf(document);
    UserFile file(fileName);
    if (!file.open()) return file.outcome();
    bool written = false;
    {
        const KeptPageBuffers kept;
        const int parts = std::min(
            {kMostParts, std::max(1, QThread::idealThreadCount()), document.pages.count() / kPagesPerPart});
        if (parts > 1) {
            written = writeInParts(document, names, file, parts, between);
        } else {
            QPdfWriter writer(&file.device());
            setUp(writer, names);
            written = paintPages(writer, document, 1, 0, between);
        }
    }
    // The writer has no setter for the subject and the program name: they go into the Info dictionary of
    // an update appended to the finished file.
    if (!written) file.fail(QStringLiteral("The pages could not be drawn."));
    if (file.flush() && file.reason().isEmpty() && !appendPdfInfo(file, infoEntries(names)))
        file.fail(QStringLiteral("The document's information could not be added."));
    file.commit();
    return file.outcome();
}

} // namespace karvento::reports
