// Renders the user guide from its Markdown source to PDF, with its contents and outline:
//   manual <source.md> <output.pdf>
#include "guide.h"
#include "pdf_outline.h"

#include <QFile>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) return 2;
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) return 1;
    const QString output = QString::fromLocal8Bit(argv[2]);
    PrintedGuide printed;
    if (!printGuide(QString::fromUtf8(source.readAll()), output, printed)) return 1;
    if (!addOutline(output, printed)) {
        std::fprintf(stderr, "manual: the outline could not be added to %s\n", argv[2]);
        return 1;
    }
    return 0;
}
