/*
 * Wakes the logical threads through Qt's event loop. The scheduler's wake hook asks one Dispatcher
 * to post a dispatch event, and delivering that event runs the ready fibers on the main stack. The
 * dispatcher belongs to the application object.
 */
#include "platform/fiber_dispatch.h"

#include "runtime/logical_thread.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <cassert>

namespace karvento {

namespace {

const QEvent::Type DispatchEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class Dispatcher final : public QObject {
public:
    bool posted = false;

    void request() {
        if (posted) return;
        posted = true;
        QCoreApplication::postEvent(this, new QEvent(DispatchEvent));
    }

    bool event(QEvent* event) override {
        if (event->type() != DispatchEvent) return QObject::event(event);
        // Cleared before running, so a thread made ready during runReady posts a new event instead
        // of being lost.
        posted = false;
        Scheduler::instance().runReady();
        return true;
    }
};

Dispatcher* dispatcher = nullptr;

} // namespace

void installFiberDispatch() {
    if (dispatcher) return;
    dispatcher = new Dispatcher;
    dispatcher->setParent(QCoreApplication::instance());
    // Clears the pointer along with the application, so a wake after shutdown posts nothing.
    QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] { dispatcher = nullptr; });
    Scheduler::instance().setWakeHook([] {
        if (dispatcher) dispatcher->request();
    });
#ifndef NDEBUG
    if (auto* events = QAbstractEventDispatcher::instance()) {
        QObject::connect(events, &QAbstractEventDispatcher::awake, [] {
            assert(!Scheduler::instance().inFiber() && "an event loop ran inside a logical thread");
        });
    }
#endif
}

} // namespace karvento
