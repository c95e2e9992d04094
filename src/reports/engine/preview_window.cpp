/*
 * Shows a report one page at a time as an image in a scroll area, with paging buttons, a page spin
 * box, zoom choices, printing and Save As. Each preview adds itself to a process-wide list on
 * construction and leaves it on destruction, so `of` can find the preview behind an outer window.
 * Buttons become numbered controls, and TakeAccepted dispatches on the accepted control's number.
 * The Save As menu and the print dialog do not act from their own signals: they post an Accepted
 * event with the negative SaveAsChoice or PrintChoice number, so the save or print runs later in
 * TakeAccepted. Print ranges wait in a queue until then.
 */
#include "reports/engine/preview_window.h"

#include "common/busy_cursor.h"
#include "common/requests.h"
#include "platform/file_dialog.h"
#include "platform/report_printer.h"
#include "reports/engine/page_painter.h"
#include "reports/engine/page_range_window.h"
#include "reports/engine/printer_output.h"
#include "reports/engine/window_geometry.h"
#include "runtime/logical_thread.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace karvento::reports {

namespace {

// A long save or print leaves the other windows live when it runs on a logical thread.
void yieldBetweenPages() {
    // Yields only when called from inside a fiber. Otherwise the per-page callback does nothing.
    if (Scheduler::instance().inFiber()) yieldSlice();
}

// A function-local static, built on first use, listing every preview that is alive.
std::vector<PreviewWindow*>& shownPreviews() {
    static std::vector<PreviewWindow*> previews;
    return previews;
}

// Opens maximized and keeps its place under its own section; Enter moves on as Tab does.
WindowSettings previewSettings() {
    WindowSettings settings =
        WindowSettings::named(kPreviewSection.toStdString(), QStringLiteral("Report Preview"));
    settings.kind = WindowKind::Separate;
    settings.enter = EnterMode::Plain;
    settings.background = QColor();
    settings.designedMaximised = true;
    return settings;
}

} // namespace

PreviewWindow::PreviewWindow(ReportDocument& document)
    : WindowManager(previewSettings())
    , document_(document) {
    // The default handler opens the print dialog first; setPrintHandler replaces it.
    print_ = [this](int from, int to) { printWithDialog(from, to); };
    shownPreviews().push_back(this);
}

PreviewWindow::~PreviewWindow() {
    // Removes every entry equal to this one, so `of` never returns a destroyed preview.
    std::erase(shownPreviews(), this);
}

PreviewWindow* PreviewWindow::of(const QWidget* window) {
    for (PreviewWindow* preview : shownPreviews())
        if (preview->outer() == window) return preview;
    return nullptr;
}

void PreviewWindow::buildControls() {
    // Returns both the widget and its control number; Save As keeps both, because its menu pops up
    // under the widget.
    const auto button = [this](const QString& text) {
        auto* b = new QPushButton(text);
        b->setFocusPolicy(Qt::TabFocus);
        return std::pair{b, addControl(b, ControlKind::Button)};
    };
    first_ = button(QStringLiteral("First")).second;
    prior_ = button(QStringLiteral("Prior")).second;
    pageBox_ = new QSpinBox;
    pageBox_->setAccessibleName(QStringLiteral("Page"));
    // At least 1..1, so a document with no pages still gets a valid range.
    pageBox_->setRange(1, std::max(pageCount(), 1));
    addControl(pageBox_, ControlKind::Spin);
    pageCountLabel_ = new QLabel(QStringLiteral("of %1").arg(pageCount()));
    addControl(pageCountLabel_, ControlKind::String);
    next_ = button(QStringLiteral("Next")).second;
    last_ = button(QStringLiteral("Last")).second;
    zoomBox_ = new QComboBox;
    zoomBox_->setAccessibleName(QStringLiteral("Zoom"));
    zoomBox_->setEditable(true);
    zoomBox_->addItems({QStringLiteral("Page Width"), QStringLiteral("Whole Page"), QStringLiteral("50%"),
                        QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%"),
                        QStringLiteral("200%"), QStringLiteral("300%")});
    zoomBox_->setCurrentText(QStringLiteral("100%"));
    zoomChoice_ = addControl(zoomBox_, ControlKind::Combo);
    printButton_ = button(QStringLiteral("Print...")).second;
    // saveButton_ takes the widget pointer and saveAsButton_ takes the control number.
    std::tie(saveButton_, saveAsButton_) = button(QStringLiteral("Save As..."));
    auto [exit, exitNumber] = button(QStringLiteral("Exit"));
    addStandardButton(exitNumber, RequestCompleted);

    auto* bar = new QHBoxLayout;
    // The loop assumes that controls added from First to Exit got consecutive numbers, so the spin
    // box, count label and zoom box also land in the bar between the buttons.
    for (int number = first_; number <= exitNumber; ++number)
        bar->addWidget(widget(number));
    bar->addStretch();
    scroll_ = new QScrollArea;
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    pageView_ = new QLabel;
    scroll_->setWidget(pageView_);
    addControl(scroll_, ControlKind::Region);
    auto* layout = new QVBoxLayout(content());
    layout->addLayout(bar);
    layout->addWidget(scroll_, 1);

    // Paging and zooming only redraw the page on show: taken at once, as the list keys of a browse are.
    QObject::connect(pageBox_, &QSpinBox::valueChanged, content(), [this](int page) { showPage(page); });
    QObject::connect(zoomBox_, &QComboBox::textActivated, content(),
                     [this](const QString& text) { takeZoom(text); });
    // Draws page_ as it stands, 1 by default; Init then shows page 1 again.
    render();
}

namespace {
// Ctrl+Home and Ctrl+End as combined key numbers, constexpr so they can serve as case labels.
constexpr int ctrlHome = QKeyCombination(Qt::ControlModifier, Qt::Key_Home).toCombined();
constexpr int ctrlEnd = QKeyCombination(Qt::ControlModifier, Qt::Key_End).toCombined();
} // namespace

int PreviewWindow::Init() {
    const int level = WindowManager::Init();
    if (level != Level::Benign) return level;
    // These keys then arrive as AlertKey events, which TakeWindowEvent pages on.
    for (int key : {int(Qt::Key_PageDown), int(Qt::Key_PageUp), ctrlHome, ctrlEnd})
        registerAlert(key);
    // Setting 0 ensures showPage(1) is never the same page, so it always draws and scrolls to the
    // top.
    page_ = 0;
    showPage(1);
    setZoom(100);
    return Level::Benign;
}

int PreviewWindow::TakeWindowEvent() {
    if (event().kind != EventKind::AlertKey) return WindowManager::TakeWindowEvent();
    switch (event().value) {
    case Qt::Key_PageDown:
        showPage(page_ + 1);
        break;
    case Qt::Key_PageUp:
        // showPage clamps, so PageUp on page 1 stays on page 1.
        showPage(page_ - 1);
        break;
    case ctrlHome:
        showPage(1);
        break;
    case ctrlEnd:
        showPage(pageCount());
        break;
    default:
        return WindowManager::TakeWindowEvent();
    }
    return Level::Benign;
}

int PreviewWindow::TakeAccepted() {
    const int control = event().control;
    if (control == first_)
        showPage(1);
    else if (control == prior_)
        showPage(page_ - 1);
    else if (control == next_)
        showPage(page_ + 1);
    else if (control == last_)
        showPage(pageCount());
    else if (control == saveAsButton_)
        showSaveMenu();
    else if (control == SaveAsChoice)
        saveAs(ReportOutput(event().value));
    else if (control == printButton_) {
        // The page-selection window runs on this thread, one window at a time.
        if (const std::optional<std::pair<int, int>> pages = askPagesToPrint(pageCount()))
            print_(pages->first, pages->second);
    } else if (control == PrintChoice && !toPrint_.empty()) {
        // Takes the oldest range; each accepted print dialog queued one range and posted one
        // event. The empty check ignores a PrintChoice that has no range.
        const auto [from, to] = toPrint_.front();
        toPrint_.pop_front();
        print(from, to);
    }
    // Every accepted control also reaches the base handler after the preview's own action.
    return WindowManager::TakeAccepted();
}

int PreviewWindow::pageCount() const {
    return document_.pages.count();
}

void PreviewWindow::showPage(int page) {
    // Out-of-range pages are pulled back: 12 of 10 shows page 10, and an empty document shows page
    // 1.
    page = std::clamp(page, 1, std::max(pageCount(), 1));
    // The null-pixmap test lets the very first call draw even when page_ already matches.
    if (page == page_ && !pageView_->pixmap().isNull()) return;
    page_ = page;
    // Setting the value would otherwise fire valueChanged and re-enter showPage.
    const QSignalBlocker block(pageBox_);
    pageBox_->setValue(page);
    render();
    // Another page is read from its top, wherever the last one was scrolled to.
    scroll_->verticalScrollBar()->setValue(0);
}

void PreviewWindow::setZoom(int percent) {
    // A typed "5%" becomes 10, and "2000" becomes 800.
    zoom_ = std::clamp(percent, 10, 800);
    // Writes the settled value back, so after "Page Width" the box shows a number such as "104%".
    zoomBox_->setCurrentText(QString::number(zoom_) + u'%');
    render();
}

void PreviewWindow::takeZoom(const QString& text) {
    const int viewWidth = scroll_->viewport()->width() - 20;
    const int viewHeight = scroll_->viewport()->height() - 20;
    const double dpi = content()->logicalDpiX();
    // The page size is in thousandths of an inch. With a viewport 870 wide (850 after the 20), a
    // page 8500 wide and 96 dpi, this gives 850·100000/(8500·96) = 104%.
    if (text == QStringLiteral("Page Width"))
        setZoom(int(viewWidth * 100000.0 / (document_.pageSize.width * dpi)));
    else if (text == QStringLiteral("Whole Page"))
        setZoom(int(std::min(viewWidth * 100000.0 / (document_.pageSize.width * dpi),
                             viewHeight * 100000.0 / (document_.pageSize.height * dpi))));
    else if (const int percent = QString(text).remove(u'%').trimmed().toInt(); percent > 0)
        setZoom(percent); // a zoom of the user's own
}

QImage PreviewWindow::pageImage() const {
    return pageView_->pixmap().toImage();
}

void PreviewWindow::render() {
    // Screen dpi scaled by the zoom: 96 at 150% gives 144.
    const double dpi = content()->logicalDpiX() * zoom_ / 100.0;
    // From thousandths of an inch to pixels: a page 8500 wide at 144 dpi is 1224 pixels.
    const QSize size(int(document_.pageSize.width * dpi / 1000), int(document_.pageSize.height * dpi / 1000));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // Scoped so the painter finishes before the image is turned into a pixmap.
        QPainter painter(&image);
        // pages.page counts from 0, and page_ is at least 1 here.
        paintPage(painter, document_, document_.pages.page(std::max(page_, 1) - 1), dpi);
    }
    pageView_->setPixmap(QPixmap::fromImage(image));
    // The label takes the image's size, so the scroll area scrolls over the whole page.
    pageView_->resize(size);
}

void PreviewWindow::showSaveMenu() {
    // The output chooser: the three file outputs in the order HTML, PDF, text.
    auto* menu = new QMenu(content());
    // Each press of Save As builds a new menu, which is freed when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // An action only posts SaveAsChoice with the output as its value; saveAs then runs in
    // TakeAccepted.
    const auto choice = [this, menu](const QString& text, ReportOutput output) {
        menu->addAction(text, content(),
                        [this, output] { post(EventKind::Accepted, SaveAsChoice, int(output)); });
    };
    choice(QStringLiteral("HTML"), ReportOutput::Html);
    choice(QStringLiteral("PDF"), ReportOutput::Pdf);
    choice(QStringLiteral("Text"), ReportOutput::Text);
    menu->popup(saveButton_->mapToGlobal(QPoint(0, saveButton_->height())));
}

void PreviewWindow::saveAs(ReportOutput output) {
    const SaveFileRequest request = saveFileRequest(output);
    const std::optional<ChosenFile> chosen =
        fileDialogs().saveFile({request.title, dialogFilter(request.filter)});
    if (!chosen) return; // cancelled: nothing is written
    const QString fileName = withExtension(chosen->path, request, chosen->type);
    // Stops, writing nothing, when mayWriteCompleted answers false.
    if (!mayWriteCompleted(request.title, chosen->path, fileName)) return;
    Written written;
    {
        const BusyCursor busy;
        QElapsedTimer clock;
        clock.start();
        int pages = 0;
        bool shown = false;
        // Called once per page written. The progress shows only after the delay and, once shown,
        // on every later page. With a delay of 500 ms, pages done at 300 ms show nothing, and the
        // page at 600 ms and every page after it update the progress.
        written = writeOutput(output, document_, fileName, [&] {
            ++pages;
            if (progress_ && (shown || clock.elapsed() >= progressDelayMs_)) {
                shown = true;
                progress_->showSaving(fileName, pages, pageCount());
            }
            yieldBetweenPages();
        });
        // endSaving pairs only with a save that actually showed its progress.
        if (shown) progress_->endSaving();
    }
    if (!written)
        tellNotWritten(request.title.toStdString(), QStringLiteral("report"), fileName, written.reason);
    // The handler hears of failures too, with written false.
    if (saved_) saved_(fileName, bool(written));
}

void PreviewWindow::print(int from, int to) {
    // printPages is called first so it runs even when printed_ is already true; once any print
    // succeeds, printed_ stays true.
    printed_ = printPages(reportPrinter(), document_, from, to, yieldBetweenPages) || printed_;
}

void PreviewWindow::printWithDialog(int from, int to) {
    // The printer chosen in printer setup, shared by every report.
    auto* dialog = new QPrintDialog(&reportPrinter(), content());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // On acceptance the range is queued and an event posted; the printing itself happens in
    // TakeAccepted.
    QObject::connect(dialog, &QDialog::accepted, content(), [this, from, to] {
        toPrint_.emplace_back(from, to);
        post(EventKind::Accepted, PrintChoice);
    });
    // open() returns at once, showing the dialog window-modal.
    dialog->open();
}

} // namespace karvento::reports
