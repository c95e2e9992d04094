#include "platform/fiber_message_box.h"

#include "platform/thread_windows.h"
#include "runtime/logical_thread.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <iostream>
#include <memory>

namespace karvento {

namespace {

QMessageBox::Icon iconOf(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::Information:
        return QMessageBox::Information;
    case BoxIcon::Warning:
        return QMessageBox::Warning;
    case BoxIcon::Error:
        return QMessageBox::Critical;
    case BoxIcon::Question:
        return QMessageBox::Question;
    case BoxIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

constexpr std::pair<BoxButton, QMessageBox::StandardButton> buttonPairs[] = {
    {ButtonOk, QMessageBox::Ok},
    {ButtonYes, QMessageBox::Yes},
    {ButtonNo, QMessageBox::No},
    {ButtonCancel, QMessageBox::Cancel},
};

QMessageBox::StandardButton toQt(BoxButton button) {
    for (auto [ours, qt] : buttonPairs)
        if (ours == button) return qt;
    return QMessageBox::NoButton;
}

BoxButton fromQt(QMessageBox::StandardButton button) {
    for (auto [ours, qt] : buttonPairs)
        if (qt == button) return ours;
    return ButtonNone;
}

// Re-enables the thread's window however the wait ends (answer or unwinding at shut-down).
struct DisabledWhileShown {
    QPointer<QWidget> window;
    explicit DisabledWhileShown(QWidget* w)
        : window(w) {
        if (window) window->setEnabled(false);
    }
    ~DisabledWhileShown() {
        if (window) window->setEnabled(true);
    }
};

struct LaterDelete {
    void operator()(QObject* object) const { object->deleteLater(); }
};

int nextBoxId = 1;

} // namespace

BoxButton FiberMessageBoxes::show(const MessageBoxRequest& request) {
    Scheduler& scheduler = Scheduler::instance();
    if (!qEnvironmentVariableIsEmpty("KARVENTO_UNATTENDED") || !scheduler.inFiber()) {
        // Nobody to wait for the answer (no logical thread, or an unattended run): answer the default.
        std::cerr << request.title << ": " << request.text << std::endl;
        return request.defaultButton;
    }
    const ThreadKey key = scheduler.current().key();
    const int id = nextBoxId++;

    std::unique_ptr<QMessageBox, LaterDelete> box(new QMessageBox(frameWindow()));
    box->setIcon(iconOf(request.icon));
    box->setWindowTitle(QString::fromStdString(request.title));
    box->setText(QString::fromStdString(request.text));
    QMessageBox::StandardButtons buttons;
    for (auto [ours, qt] : buttonPairs)
        if (request.buttons & ours) buttons |= qt;
    box->setStandardButtons(buttons);
    box->setDefaultButton(toQt(request.defaultButton));
    box->setWindowModality(Qt::NonModal);
    box->setProperty("karventoBox", id);

    QMessageBox* shown = box.get();
    QObject::connect(shown, &QMessageBox::finished, shown, [shown, key, id, request] {
        BoxButton answer = fromQt(shown->standardButton(shown->clickedButton()));
        if (answer == ButtonNone)
            answer = (request.buttons & ButtonCancel) ? ButtonCancel : request.defaultButton;
        Scheduler::instance().post(key, ThreadEvent{EventKind::BoxAnswer, 0, id, static_cast<int>(answer)});
    });

    DisabledWhileShown disabled(topThreadWindow(key));
    box->show();
    const ThreadEvent answer = scheduler.wait(
        [id](const ThreadEvent& e) { return e.kind == EventKind::BoxAnswer && e.control == id; });
    return static_cast<BoxButton>(answer.value);
}

void installFiberMessageBoxes() {
    static FiberMessageBoxes boxes;
    setMessageBoxService(&boxes);
}

} // namespace karvento
