/*
 * Writes a ReportDocument as one HTML page, with its style sheet and copied pictures in folders
 * beside it. HtmlWriter creates the folders, then writes the style sheet and each picture as
 * UserFile parts that are complete but not yet committed, held in parts_. It streams the page,
 * then commits the parts and finally the page only if everything succeeded. failure_ carries a
 * picture-copy error out of writeItem and stops the page loop, and images_ maps a source path to
 * its copied name so that each picture is copied once. write() drops uncommitted parts and removes
 * the folders it created when the result fails.
 */
#include "reports/engine/html_output.h"

#include "reports/engine/page_painter.h"
#include "reports/engine/printable_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTextStream>
#include <QUrl>
#include <memory>
#include <vector>

namespace karvento::reports {

namespace {

const QString kImagesFolder = QStringLiteral("_Images");
const QString kFilesFolder = QStringLiteral("_Files");

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString inches(int thousandths) {
    // Converts thousandths of an inch to CSS inches with three decimals: 1500 becomes "1.500in".
    return QString::number(thousandths / 1000.0, 'f', 3) + QStringLiteral("in");
}

QString place(const Rect& r) {
    // Negative sizes are written as 0.
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4")
        .arg(inches(r.x), inches(r.y), inches(std::max(r.width, 0)), inches(std::max(r.height, 0)));
}

QString fontStyle(const FontSpec& font) {
    QString style =
        QStringLiteral("font-family:'Liberation Sans',Arial,sans-serif;font-size:%1pt").arg(font.points);
    if (font.bold) style += QStringLiteral(";font-weight:bold");
    if (font.italic) style += QStringLiteral(";font-style:italic");
    if (font.underline) style += QStringLiteral(";text-decoration:underline");
    return style;
}

QString alignStyle(Align align) {
    switch (align) {
    case Align::Center:
        return QStringLiteral(";text-align:center");
    case Align::Right:
        return QStringLiteral(";text-align:right");
    case Align::Left:
        break;
    }
    return {};
}

// Each item is absolutely positioned inside a relatively positioned page block. white-space:pre
// keeps the report's blanks, and overflow:hidden clips whatever lies outside the page.
const char* kStyleSheet = "body{background:#d0d0d0;margin:0}\n"
                          ".nav{font-family:sans-serif;font-size:10pt;margin:8px}\n"
                          ".page{position:relative;background:#fff;margin:8px;overflow:hidden}\n"
                          ".page div{position:absolute;white-space:pre}\n"
                          ".page img{position:absolute}\n";

// A file in one of the folders beside the page, as the page links to it: any name opens.
QString link(const QString& folder, const QString& name) {
    // The name is percent-encoded, slashes included, so spaces, '#' or '?' in it cannot change the
    // link; the folder part is used as it stands.
    return folder + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(name));
}

class HtmlWriter {
public:
    HtmlWriter(const ReportDocument& document, const QString& fileName)
        : document_(document)
        , info_(fileName) {}

    Written write(const BetweenPages& between) {
        const QDir dir = info_.absoluteDir();
        // Folder existence is noted before writing so that a failed write removes only folders
        // this call created; QDir::rmdir removes only empty ones.
        const bool hadImages = dir.exists(kImagesFolder);
        const bool hadFiles = dir.exists(kFilesFolder);
        const Written written = writeAll(dir, between);
        parts_.clear(); // what was not put in place goes
        if (!written) { // folders made for nothing go again
            if (!hadImages) dir.rmdir(kImagesFolder);
            if (!hadFiles) dir.rmdir(kFilesFolder);
        }
        return written;
    }

private:
    Written writeAll(const QDir& dir, const BetweenPages& between) {
        // mkpath also succeeds when the folder already exists.
        if (!dir.mkpath(kImagesFolder) || !dir.mkpath(kFilesFolder))
            return Written::failed(
                QStringLiteral("The folders %1 and %2 could not be made.").arg(kImagesFolder, kFilesFolder));
        const QString styleName = info_.completeBaseName() + QStringLiteral(".css");
        auto style = std::make_unique<UserFile>(dir.filePath(kFilesFolder + u'/' + styleName));
        if (style->open()) style->device().write(kStyleSheet);
        // If the style sheet cannot be completed, the page file is never opened.
        if (!style->complete()) return failedPart(*style);
        parts_.push_back(std::move(style));

        UserFile file(info_.absoluteFilePath());
        if (!file.open()) return file.outcome();
        QTextStream out(&file.device());
        out.setEncoding(QStringConverter::Utf8);
        const QString title = QString::fromLatin1(kHtmlDocumentName).toHtmlEscaped();
        out << "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" << title << "</title>\n"
            << "<link rel=\"stylesheet\" href=\"" << link(kFilesFolder, styleName).toHtmlEscaped()
            << "\">\n</head>\n<body>\n";
        writePageSelector(out);
        const int count = document_.pages.count();
        // The loop runs only while failure_ tests true. A picture that fails to copy ends it after
        // the current page, and `between` runs after each finished page.
        for (int number = 1; number <= count && failure_; ++number) {
            writeNavigation(out, number, count);
            writePage(out, number);
            if (between) between();
        }
        out << "</body>\n</html>\n";
        out.flush();
        // A picture failure returns here, before the page file is completed or committed.
        if (!failure_) return failure_;
        // A stream error is turned into a failure of the file, so complete() reports it.
        if (out.status() != QTextStream::Ok) file.fail(QStringLiteral("The page could not be written."));
        if (!file.complete()) return file.outcome();
        // The page takes its name last, once everything it links to is in place.
        for (const std::unique_ptr<UserFile>& part : parts_)
            if (!part->commit()) return failedPart(*part);
        file.commit();
        return file.outcome();
    }

    static Written failedPart(const UserFile& part) {
        return Written::failed(part.path() + QStringLiteral(": ") + part.reason());
    }

    void writePageSelector(QTextStream& out) {
        out << "<form class=\"nav\" onsubmit=\"location.hash='Page_'+this.page.value;return false;\">"
            << "Select Page <select name=\"page\">";
        for (int number = 1; number <= document_.pages.count(); ++number)
            out << "<option value=\"" << number << "\">Page_" << number << "</option>";
        out << "</select> <input type=\"submit\" value=\"Load Page\"></form>\n";
    }

    static void writeNavigation(QTextStream& out, int number, int count) {
        // The links are clamped: on the last page Next points to itself, and on page 1 Prior does
        // too.
        const auto link = [&](int target, const char* text) {
            out << "<a href=\"#Page_" << target << "\">" << text << "</a> ";
        };
        out << "<div class=\"nav\">";
        link(1, "First");
        link(count, "Last");
        link(std::min(number + 1, count), "Next");
        link(std::max(number - 1, 1), "Prior");
        out << "</div>\n";
    }

    void writePage(QTextStream& out, int number) {
        out << "<div class=\"page\" id=\"Page_" << number
            << "\" style=\"width:" << inches(document_.pageSize.width)
            << ";height:" << inches(document_.pageSize.height) << "\">\n";
        // Pages are zero-based in the store but one-based in the ids and the navigation.
        for (const PageItem& item : document_.pages.page(number - 1).items)
            writeItem(out, item);
        out << "</div>\n";
    }

    void writeItem(QTextStream& out, const PageItem& item) {
        switch (item.kind) {
        case ItemKind::Text:
        case ItemKind::CheckBox: {
            QString text = printableText(item.text);
            if (item.kind == ItemKind::CheckBox)
                text.prepend(item.checked ? QStringLiteral("\u2612 ") : QStringLiteral("\u2610 "));
            // A font index out of range falls back to font 0, so fonts must hold at least one
            // entry.
            const std::size_t font = item.font < document_.fonts.size() ? item.font : 0;
            out << "<div style=\"" << place(item.rect) << ';' << fontStyle(document_.fonts[font])
                << alignStyle(item.align) << "\">" << text.toHtmlEscaped() << "</div>\n";
            break;
        }
        case ItemKind::Line: {
            Rect r = item.rect;
            // A line counts as horizontal unless it is taller than wide. Its thin side is set to 0
            // and it is drawn as a top or left border, and pen widths under 7 thousandths are
            // drawn at 7.
            const bool vertical = r.height > r.width;
            (vertical ? r.width : r.height) = 0;
            out << "<div style=\"" << place(r) << ";border-" << (vertical ? "left" : "top") << ':'
                << inches(std::max<int>(item.penWidth, 7)) << " solid #000\"></div>\n";
            break;
        }
        case ItemKind::Box:
            out << "<div style=\"" << place(item.rect)
                << ";border:" << inches(std::max<int>(item.penWidth, 7))
                << " solid #000;box-sizing:border-box\"></div>\n";
            break;
        case ItemKind::Image: {
            // The item text holds the picture's path in UTF-8. An unreadable picture yields an
            // empty name and no img element.
            const QString name = copyImage(fromUtf8(item.text));
            if (!name.isEmpty())
                out << "<img src=\"" << link(kImagesFolder, name).toHtmlEscaped() << "\" style=\""
                    << place(item.rect) << "\" alt=\"\">\n";
            break;
        }
        case ItemKind::BandBegin:
            // Band markers appear only as HTML comments naming the band kind.
            out << "<!-- begin " << bandKindName(item.band) << " -->\n";
            break;
        case ItemKind::BandEnd:
            out << "<!-- end " << bandKindName(item.band) << " -->\n";
            break;
        }
    }

    // Each picture is copied once, under a name of our own, so that no path of the user's reaches the page.
    // A picture that cannot be read is left out; one that cannot be written fails the page.
    QString copyImage(const QString& path) {
        // Only successful copies are remembered, so a picture that could not be read is tried
        // again each time it appears.
        const auto known = images_.constFind(path);
        if (known != images_.constEnd()) return *known;
        QFile source(path);
        if (!QFileInfo(path).isFile() || !source.open(QIODevice::ReadOnly)) return {};
        // The name is the page's base name, then one past the number of pictures copied so far,
        // then the lower-case suffix: the third picture "photo.PNG" beside report.html becomes
        // "report_3.png".
        const QString name = info_.completeBaseName() + u'_' + QString::number(images_.size() + 1) + u'.' +
                             QFileInfo(path).suffix().toLower();
        auto copy = std::make_unique<UserFile>(info_.absoluteDir().filePath(kImagesFolder + u'/' + name));
        if (copy->open()) {
            char buffer[64 * 1024];
            for (qint64 read; (read = source.read(buffer, sizeof buffer)) > 0;)
                if (copy->device().write(buffer, read) != read) break;
            // A read error on the source becomes the copy's failure reason.
            if (source.error() != QFileDevice::NoError) copy->fail(source.errorString());
        }
        if (!copy->complete()) {
            // A write failure is kept in failure_, which ends the page loop in writeAll.
            failure_ = failedPart(*copy);
            return {};
        }
        parts_.push_back(std::move(copy));
        images_.insert(path, name);
        return name;
    }

    const ReportDocument& document_;
    QFileInfo info_;
    QHash<QString, QString> images_;
    std::vector<std::unique_ptr<UserFile>> parts_; // complete, waiting for the page
    // Holds the first picture-copy failure; the page loop continues only while it tests true.
    Written failure_;
};

} // namespace

Written writeHtml(const ReportDocument& document, const QString& fileName, const BetweenPages& between) {
    // A fresh writer, with its own picture names and parts, is used for each call.
    return HtmlWriter(document, fileName).write(between);
}

} // namespace karvento::reports
