/*
 * Runs one export's filter window: filterWindow lays out the optional dates group and the vehicles
 * group, and ExportWindow opens every table the sheet reads before the window runs. Each Save goes
 * through save(), which takes the range from the program globals, starts a new export file, fills
 * it with writeExportSheet while the window is disabled and the busy cursor shows, and finishes
 * the file unless a read failed. The outcome is then told in a fixed order (failed read, file not
 * written, full sheet), and a finished workbook is handed to the desktop to open.
 */
#include "queries/export_window.h"

#include "common/busy_cursor.h"
#include "common/window_look.h"
#include "dictionary/session.h"
#include "platform/export_file.h"
#include "platform/message_box.h"
#include "platform/program_globals.h"
#include "platform/shell_open.h"
#include "reports/range_filter.h"

#include <QApplication>
#include <QPointer>

namespace karvento::queries {

namespace {

using reports::FilterWindowDeclaration;
using reports::RangeValue;

FilterWindowDeclaration filterWindow(const ExportFilter& filter) {
    FilterWindowDeclaration d;
    d.window = WindowSettings::separate(filter.procedure, QStringLiteral("Export filter"));
    d.window.enter = EnterMode::Form; // Enter moves on from the entries and presses "Save"
    d.promptFont = windowFont(QStringLiteral("Arial"), 8);
    d.entryFont = d.promptFont;
    d.captionFont = d.promptFont;
    d.captionFont.setBold(true);
    // Each entry lies two units above its prompt and the second row 14 below the first, so
    // vehicles(54, 44, 105) puts the entries at y 66 and 80 inside a group that spans y 54 to 100,
    // just above the Save button at 102.
    const auto vehicles = [&filter](int top, int left, int width) {
        return reports::RangeGroup{filter.vehiclesCaption,
                                   QRect(4, top, width, 46),
                                   {{filter.firstPrompt, RangeValue::Clave1, QRect(12, top + 14, 28, 10),
                                     QRect(left, top + 12, 52, 12)},
                                    {filter.lastPrompt, RangeValue::Clave2, QRect(12, top + 28, 28, 10),
                                     QRect(left, top + 26, 52, 12)}}};
    };
    if (filter.dates) {
        d.window.designSize = QSize(113, 120);
        d.groups = {
            {QStringLiteral("Dates:"),
             QRect(4, 4, 105, 46),
             {{QStringLiteral("Start:"), RangeValue::Fecha1, QRect(12, 18, 28, 10), QRect(44, 16, 52, 12)},
              {QStringLiteral("End:"), RangeValue::Fecha2, QRect(12, 32, 28, 10), QRect(44, 30, 52, 12)}}},
            vehicles(54, 44, 105)};
        d.save = QRect(31, 102, 50, 14);
    } else {
        d.window.designSize = QSize(117, 83);
        d.groups = {vehicles(4, 46, 109)};
        d.save = QRect(33, 60, 50, 14);
    }
    return d;
}

// Every message of the export carries the export's title and only an OK button.
void tell(const QString& title, const QString& text, BoxIcon icon) {
    messageBoxes().show({title.toStdString(), text.toStdString(), icon, ButtonOk, ButtonOk});
}

// The export window answers nothing while its workbook is written; the keyboard comes back where it was.
class QuietWhileWriting {
public:
    // The focus is remembered only when it lies inside the window; the QPointers turn null if
    // either widget is destroyed meanwhile, so the destructor never touches a deleted widget.
    explicit QuietWhileWriting(QWidget* window)
        : window_(window)
        , focus_(window && window->isAncestorOf(QApplication::focusWidget()) ? QApplication::focusWidget()
                                                                             : nullptr) {
        if (window_) window_->setEnabled(false);
    }
    // The window is enabled again before the focus is restored, since a widget of a disabled
    // window is not enabled and the focus would be skipped.
    ~QuietWhileWriting() {
        if (window_) window_->setEnabled(true);
        if (focus_ && focus_->isEnabled()) focus_->setFocus(Qt::OtherFocusReason);
    }
    QuietWhileWriting(const QuietWhileWriting&) = delete;
    QuietWhileWriting& operator=(const QuietWhileWriting&) = delete;

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;
};

class ExportWindow final : public reports::FilterWindow {
public:
    ExportWindow(const ExportFilter& filter, ExportSheet sheet)
        : FilterWindow(filterWindow(filter), [this](reports::FilterWindow&) { save(); })
        , sheet_(std::move(sheet)) {}

protected:
    int openFiles() override {
        // tables() lists each table once, so none is opened twice; opening stops at the first
        // table that fails, and only the tables that did open are recorded for closeFiles.
        for (const TableDef* table : sheet_.tables()) {
            if (session().relate(*table).Open() != Level::Benign) return Level::Fatal;
            opened_.push_back(table);
        }
        return Level::Benign;
    }
    // Closes exactly the tables openFiles recorded, so a failed open leaves nothing closed that
    // was never opened.
    void closeFiles() override {
        for (const TableDef* table : opened_)
            session().relate(*table).Close();
        opened_.clear();
    }

private:
    void save();

    ExportSheet sheet_;
    std::vector<const TableDef*> opened_;
};

// Each press reads the range afresh, so a later Save covers whatever the entries hold then.
void ExportWindow::save() {
    const ExportRange range{GLO.FECHA1, GLO.FECHA2, GLO.CLAVE1.text(), GLO.CLAVE2.text()};
    const QString& title = sheet_.title;
    // Declared outside the block so the file's path and reason stay available for the messages
    // after the window is enabled again.
    std::unique_ptr<ExportFile> file;
    ExportOutcome outcome;
    bool finished = false;
    {
        BusyCursor busy;
        // Both guards end with the block, so the cursor is back and the window answers again
        // before any message box appears.
        QuietWhileWriting quiet(outer());
        file = exportFiles().start(title);
        // A non-empty reason means the file could not be started: nothing is written, finished
        // stays false and the "could not be written" message shows that reason.
        if (file->reason().isEmpty()) {
            outcome = writeExportSheet(session(), sheet_, range, file->sheet());
            // Records left unread would make a workbook that looks whole and is not.
            if (outcome.end != ExportOutcome::End::ReadFailed) finished = file->finish();
        }
    }
    // Checked first because finished is also false after a failed read, which would otherwise be
    // told as a write failure.
    if (outcome.end == ExportOutcome::End::ReadFailed) {
        tell(title, QStringLiteral("The records could not all be read, so no workbook was made."),
             BoxIcon::Warning);
        return;
    }
    if (!finished) {
        tell(title,
             QStringLiteral("The workbook could not be written to %1.\n%2").arg(file->path(), file->reason()),
             BoxIcon::Warning);
        return;
    }
    // A full sheet is only told: the workbook holding the rows that fit is still opened below.
    if (outcome.end == ExportOutcome::End::SheetFull)
        tell(title,
             QStringLiteral(
                 "The sheet has no room for more rows: only the first %1 records were written to %2.")
                 .arg(outcome.records)
                 .arg(file->path()),
             BoxIcon::Information);
    // When no program opens the workbook, the user is told where it was saved instead.
    openOrTell(file->path(), outer(),
               {title.toStdString(),
                QStringLiteral("No program on this computer opened the workbook. It is saved as %1.")
                    .arg(file->path())
                    .toStdString(),
                BoxIcon::Information, ButtonOk, ButtonOk});
}

} // namespace

void runExport(const ExportFilter& filter, ExportSheet sheet) {
    ExportWindow ThisWindow(filter, std::move(sheet));
    ThisWindow.Run();
}

} // namespace karvento::queries
