#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

// Where the user guide's sections and its contents' entries landed when it was printed, in points from
// the top left of their pages; pages count from 0.
struct GuideSection {
    QString title;
    int level = 2; // 2: a section, 3: a part of the section before it
    int page = 0;
    qreal top = 0;
};

struct ContentsEntry {
    int section = 0; // the section it names
    int page = 0;
    QRectF place;
};

struct PrintedGuide {
    std::vector<GuideSection> sections;
    std::vector<ContentsEntry> contents;
    QSizeF pageSize; // points
    int pages = 0;
};

// Prints the guide written in Markdown to a PDF file: its title, a contents page naming each section
// (and part of a section) with its page, then the guide, each page numbered at its foot as a printed
// document is. False when the file could not be written.
bool printGuide(const QString& markdown, const QString& pdfPath, PrintedGuide& printed);
