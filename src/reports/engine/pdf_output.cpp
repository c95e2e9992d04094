#include "reports/engine/pdf_output.h"

#include "reports/engine/page_painter.h"
#include "reports/engine/pdf_info_update.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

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
        QPdfWriter writer(&file.device());
        writer.setResolution(600);
        writer.setTitle(names.title);
        writer.setCreator(names.application);
        writer.setDocumentXmpMetadata(xmpMetadata(names));
        written = paintPages(writer, document, 1, 0, between);
    }
    // The writer has no setter for the subject and the program name: they go into the Info dictionary of
    // an update appended to the finished file.
    if (!written) file.fail(QStringLiteral("The pages could not be drawn."));
    if (file.flush() && file.reason().isEmpty() &&
        !appendPdfInfo(file.temporaryPath(), infoEntries(names)))
        file.fail(QStringLiteral("The document's information could not be added."));
    file.commit();
    return file.outcome();
}

} // namespace karvento::reports
