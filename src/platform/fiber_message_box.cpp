/*
 * Shows message boxes for the program's logical threads, or answers them at once. When nobody can
 * wait (the environment variable is set, or the caller is outside a fiber), show prints the title
 * and text and returns the default button. Otherwise it builds a QMessageBox over the frame
 * window, maps the requested BoxButton flags to Qt standard buttons through one table, waits in
 * runDialog and maps the clicked button back. installFiberMessageBoxes registers one static
 * instance as the service.
 */
#include "platform/fiber_message_box.h"

#include "platform/fiber_dialog.h"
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

// Answers NoButton for any value not in the table; fromQt likewise answers ButtonNone for a Qt
// button the table lacks.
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

// The box goes once control is back in the event loop (it may still be delivering its click).
struct LaterDelete {
    void operator()(QObject* object) const { object->deleteLater(); }
};

} // namespace

bool FiberMessageBoxes::answersByDefault() const {
    return !qEnvironmentVariableIsEmpty("KARVENTO_UNATTENDED") || !Scheduler::instance().inFiber();
}

BoxButton FiberMessageBoxes::show(const MessageBoxRequest& request) {
    if (answersByDefault()) {
        // Nobody to wait for the answer (no logical thread, or an unattended run): answer the default.
        std::cerr << request.title << ": " << request.text << std::endl;
        return request.defaultButton;
    }
    std::unique_ptr<QMessageBox, LaterDelete> box(new QMessageBox(frameWindow()));
    box->setIcon(iconOf(request.icon));
    box->setWindowTitle(QString::fromStdString(request.title));
    box->setTextFormat(Qt::PlainText); // messages carry record values, never markup
    box->setText(QString::fromStdString(request.text));
    QMessageBox::StandardButtons buttons;
    for (auto [ours, qt] : buttonPairs)
        if (request.buttons & ours) buttons |= qt;
    box->setStandardButtons(buttons);
    box->setDefaultButton(toQt(request.defaultButton));

    runDialog(*box);
    // A box closed without clicking one of its buttons yields ButtonNone. That becomes Cancel when
    // Cancel was offered, and the default button otherwise.
    BoxButton answer = fromQt(box->standardButton(box->clickedButton()));
    if (answer == ButtonNone)
        answer = (request.buttons & ButtonCancel) ? ButtonCancel : request.defaultButton;
    return answer;
}

void installFiberMessageBoxes() {
    static FiberMessageBoxes boxes;
    setMessageBoxService(&boxes);
}

} // namespace karvento
