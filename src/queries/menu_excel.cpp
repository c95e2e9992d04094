/*
 * Shows the "Export to Excel" menu: buildControls makes one button per exportButtons entry, in
 * that order and 20 units apart, and keeps each button's control number in buttons_ at the same
 * index. TakeAccepted maps the accepted control back through that index to the export's procedure,
 * starts it on a new scheduler thread and resets the menu so it stays usable. The Cancel button is
 * added after the list and is not in buttons_, so pressing it starts no export.
 */
#include "queries/menu_excel.h"

#include "common/window_manager.h"
#include "queries/exports.h"

#include <QPushButton>

namespace karvento::queries {

namespace {

struct ExportButton {
    const char* text;
    void (*procedure)();
};

// The order here is both the buttons' order on screen and the index TakeAccepted uses to find the
// procedure, so an entry moves its button and its procedure together.
constexpr ExportButton exportButtons[] = {
    {"&MPG", ExcelRendimiento},
    {"&Pending services", ExcelServiciosPendientes},
    {"&Repairs by vehicle", ExcelReparaciones},
    {"&Fuel fill by vehicle", ExcelCargasUnidad},
    {"&Orders by vehicle", ExcelPedidosUnidades},
    {"&Travels by vehicle", ExcelViajesUnidad},
};

// The stack size each export's thread is started with.
constexpr std::size_t exportStack = 25000;

WindowSettings menuWindow() {
    WindowSettings s = WindowSettings::named("MenuExcel", QStringLiteral("Export to Excel"));
    s.enter = EnterMode::Plain; // no OK button: Enter moves on as Tab does
    s.resizable = false;
    s.designSize = QSize(187, 154);
    return s;
}

class ExportMenu final : public WindowManager {
public:
    ExportMenu()
        : WindowManager(menuWindow()) {}

    // The base handling runs first and its level is returned unchanged; a press that matches no
    // export button only gets that handling.
    int TakeAccepted() override {
        const int level = WindowManager::TakeAccepted();
        for (std::size_t i = 0; i < buttons_.size(); ++i)
            if (event().control == buttons_[i]) {
                Scheduler::instance().start(exportButtons[i].procedure, exportStack);
                // Resetting after the start leaves the menu waiting for the next press while the
                // export runs on its own thread.
                Reset();
            }
        return level;
    }

protected:
    // Buttons alone: the one with the focus shows it from the start, not only after the first key.
    void afterOpen() override { content()->window()->setAttribute(Qt::WA_KeyboardFocusChange); }

    void buildControls() override {
        int top = 8;
        for (const ExportButton& b : exportButtons) {
            auto* button = new QPushButton(QString::fromUtf8(b.text));
            // The number is taken before the push_back, so the six buttons are named "?Button1" to
            // "?Button6" in the array's order.
            button->setObjectName(QStringLiteral("?Button%1").arg(buttons_.size() + 1));
            buttons_.push_back(addControl(button, ControlKind::Button, QRect(40, top, 107, 16)));
            top += 20;
        }
        // The exports array is never empty, so front() exists; the focus starts on the first
        // export's button.
        FirstField = buttons_.front();
        // Placed at the window's bottom right below the last export button, which ends at y 124.
        addControl(new QPushButton, ControlKind::Button, QRect(130, 134, 50, 14), 0, ControlRole::Cancel);
    }

private:
    std::vector<int> buttons_;
};

} // namespace

void MenuExcel() {
    ExportMenu ThisWindow;
    ThisWindow.Run();
}

} // namespace karvento::queries
