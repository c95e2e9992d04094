#include "reports/engine/preview_window.h"

#include "platform/file_dialog.h"
#include "platform/report_printer.h"
#include "reports/engine/page_painter.h"
#include "reports/engine/printer_output.h"
#include "reports/engine/window_geometry.h"
#include "runtime/logical_thread.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace karvento::reports {

namespace {

// A long save or print leaves the other windows live when it runs on a logical thread.
void yieldBetweenPages() {
    if (Scheduler::instance().inFiber()) yieldSlice();
}

} // namespace

PreviewWindow::PreviewWindow(ReportDocument& document, WindowGeometryStore* geometry, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , document_(document)
    , geometry_(geometry) {
    setWindowTitle(QStringLiteral("Report Preview"));
    setAttribute(Qt::WA_DeleteOnClose);

    const auto button = [this](const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setFocusPolicy(Qt::TabFocus);
        return b;
    };
    QPushButton* first = button(QStringLiteral("First"));
    QPushButton* prior = button(QStringLiteral("Prior"));
    QPushButton* next = button(QStringLiteral("Next"));
    QPushButton* last = button(QStringLiteral("Last"));
    pageBox_ = new QSpinBox(this);
    pageBox_->setRange(1, std::max(pageCount(), 1));
    pageCountLabel_ = new QLabel(QStringLiteral("of %1").arg(pageCount()), this);
    zoomBox_ = new QComboBox(this);
    zoomBox_->setEditable(true);
    zoomBox_->addItems({QStringLiteral("Page Width"), QStringLiteral("Whole Page"), QStringLiteral("50%"),
                        QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%"),
                        QStringLiteral("200%"), QStringLiteral("300%")});
    zoomBox_->setCurrentText(QStringLiteral("100%"));
    QPushButton* print = button(QStringLiteral("Print..."));
    saveButton_ = button(QStringLiteral("Save As..."));
    QPushButton* exit = button(QStringLiteral("Exit"));

    auto* bar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{first, prior, pageBox_, pageCountLabel_, next, last,
                                                      zoomBox_, print, saveButton_, exit})
        bar->addWidget(w);
    bar->addStretch();
    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    pageView_ = new QLabel;
    scroll_->setWidget(pageView_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll_, 1);

    connect(first, &QPushButton::clicked, this, [this] { showPage(1); });
    connect(prior, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(next, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(last, &QPushButton::clicked, this, [this] { showPage(pageCount()); });
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int page) { showPage(page); });
    connect(zoomBox_, &QComboBox::textActivated, this, [this](const QString& text) {
        const int viewWidth = scroll_->viewport()->width() - 20;
        const int viewHeight = scroll_->viewport()->height() - 20;
        const double dpi = logicalDpiX();
        if (text == QStringLiteral("Page Width"))
            setZoom(int(viewWidth * 100000.0 / (document_.pageSize.width * dpi)));
        else if (text == QStringLiteral("Whole Page"))
            setZoom(int(std::min(viewWidth * 100000.0 / (document_.pageSize.width * dpi),
                                 viewHeight * 100000.0 / (document_.pageSize.height * dpi))));
        else if (const int percent = QString(text).remove(u'%').trimmed().toInt(); percent > 0)
            setZoom(percent); // a zoom of the user's own
    });
    connect(print, &QPushButton::clicked, this, &PreviewWindow::printAsked);
    connect(saveButton_, &QPushButton::clicked, this, &PreviewWindow::showSaveMenu);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);

    print_ = [this](int from, int to) { printWithDialog(from, to); };
    render();
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::open() {
    restoreWindowGeometry(*this, geometry_, kPreviewSection);
    showPage(1);
    setZoom(100);
    showMaximized();
}

int PreviewWindow::pageCount() const {
    return document_.pages.count();
}

void PreviewWindow::showPage(int page) {
    page = std::clamp(page, 1, std::max(pageCount(), 1));
    if (page == page_ && !pageView_->pixmap().isNull()) return;
    page_ = page;
    const QSignalBlocker block(pageBox_);
    pageBox_->setValue(page);
    render();
}

void PreviewWindow::setZoom(int percent) {
    zoom_ = std::clamp(percent, 10, 800);
    zoomBox_->setCurrentText(QString::number(zoom_) + u'%');
    render();
}

QImage PreviewWindow::pageImage() const {
    return pageView_->pixmap().toImage();
}

void PreviewWindow::render() {
    const double dpi = logicalDpiX() * zoom_ / 100.0;
    const QSize size(int(document_.pageSize.width * dpi / 1000), int(document_.pageSize.height * dpi / 1000));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paintPage(painter, document_, document_.pages.page(page_ - 1), dpi);
    }
    pageView_->setPixmap(QPixmap::fromImage(image));
    pageView_->resize(size);
}

void PreviewWindow::showSaveMenu() {
    // The output chooser: the three file outputs in the order HTML, PDF, text.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QStringLiteral("HTML"), this, [this] { emit saveChosen(ReportOutput::Html); });
    menu->addAction(QStringLiteral("PDF"), this, [this] { emit saveChosen(ReportOutput::Pdf); });
    menu->addAction(QStringLiteral("Text"), this, [this] { emit saveChosen(ReportOutput::Text); });
    menu->popup(saveButton_->mapToGlobal(QPoint(0, saveButton_->height())));
}

void PreviewWindow::saveAs(ReportOutput output) {
    const SaveFileRequest request = saveFileRequest(output);
    const std::optional<QString> chosen =
        fileDialogs().saveFile({request.title, dialogFilter(request.filter)});
    if (!chosen) return; // cancelled: nothing is written
    const QString fileName = withExtension(*chosen, request.extension);
    const QPointer<PreviewWindow> self(this); // the preview may close while the pages are written
    const bool written = writeOutput(output, document_, fileName, yieldBetweenPages);
    if (self) emit saved(fileName, written);
}

void PreviewWindow::print(int from, int to) {
    const QPointer<PreviewWindow> self(this);
    const bool done = printPages(reportPrinter(), document_, from, to, yieldBetweenPages);
    if (self) printed_ = done || printed_;
}

void PreviewWindow::printWithDialog(int from, int to) {
    // The printer chosen in printer setup, shared by every report.
    QPrinter* printer = &reportPrinter();
    auto* dialog = new QPrintDialog(printer, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, from, to] { emit printChosen(from, to); });
    dialog->open();
}

void PreviewWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_PageDown:
        return showPage(page_ + 1);
    case Qt::Key_PageUp:
        return showPage(page_ - 1);
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier) return showPage(1);
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) return showPage(pageCount());
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void PreviewWindow::closeEvent(QCloseEvent* event) {
    storeWindowGeometry(*this, geometry_, kPreviewSection);
    emit closed(printed_);
    QWidget::closeEvent(event);
}

} // namespace karvento::reports
