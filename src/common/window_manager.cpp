/*
 * Builds a program window with numbered controls, runs it on its thread and turns the events
 * posted to it into calls of its Take methods, its bound variables and its components. Run calls
 * Init, which builds the widgets, opens files, primes, shows the window above its caller and posts
 * OpenWindow; Ask then takes each event addressed to the window until a handler answers Fatal, and
 * Kill closes files, stores geometry and gives the caller back the keyboard. Controls are numbered
 * from 1 in the order they are added, and bindings, standard buttons and enter buttons refer to
 * those numbers. An accepted control's shown value is written into its variable before
 * TakeAccepted runs. The window id counter and the timer hold are shared by every window.
 */
#include "common/window_manager.h"

#include "common/accessibility.h"
#include "common/focus_marker.h"
#include "common/ini_geometry.h"
#include "common/option_group.h"
#include "common/picture_spin_box.h"
#include "common/picture_validator.h"
#include "common/requests.h"
#include "common/vs_thread_mgr.h"
#include "common/window_events.h"
#include "common/window_placement.h"
#include "common/window_resizer.h"
#include "dictionary/global_errors.h"
#include "dictionary/session.h"
#include "platform/images.h"
#include "platform/ini_file.h"
#include "platform/thread_windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace karvento {

namespace {

// Each window takes the next id in its constructor; post() stamps it as the event's target, so
// accepts() lets a window take only its own events and those with target 0.
std::uint64_t nextWindowId = 1;
// Shared by every window: while set, timer ticks post no Timer event.
bool timersHeld = false;

// The text a binding's write receives; a check box gives "1" or "0", and a widget of any kind not
// listed gives an empty string.
QString shownValue(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* g = qobject_cast<OptionGroup*>(w)) return g->value();
    if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return t->toPlainText();
    if (auto* t = qobject_cast<QTextEdit*>(w)) return t->toPlainText();
    if (auto* c = qobject_cast<QCheckBox*>(w))
        return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    if (auto* s = qobject_cast<QSpinBox*>(w)) return QString::number(s->value());
    if (auto* s = qobject_cast<PictureSpinBox*>(w)) return s->text();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    return QString();
}

// A drop list of fixed choices shows none for a blank value, so that it stores nothing the user did not
// choose; a stored text that is none of them is shown as a choice of its own, so that it is kept.
void showChoice(QComboBox* list, const QString& value) {
    const QString text = value.trimmed();
    // MatchFixedString compares whole texts with case ignored: a stored " abc " is trimmed and
    // shows the item "ABC"; a blank value gives index -1, so no item is current.
    int index = text.isEmpty() ? -1 : list->findText(text, Qt::MatchFixedString);
    if (index < 0 && !text.isEmpty()) {
        list->addItem(text);
        index = list->count() - 1;
    }
    list->setCurrentIndex(index);
}

// The reverse of shownValue: puts a variable's text into the control without it counting as the
// user's change.
void showValue(QWidget* w, const QString& value) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(value);
        // Clearing the flag keeps the entry's editingFinished handler in WindowEvents from posting
        // Accepted for a value the window showed itself.
        e->setModified(false);
    } else if (auto* g = qobject_cast<OptionGroup*>(w)) {
        g->setValue(value);
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
        t->setPlainText(value);
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
        t->setPlainText(value);
    } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
        // Only "1", after trimming, checks the box; any other text unchecks it.
        c->setChecked(value.trimmed() == QStringLiteral("1"));
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->isEditable())
            c->setCurrentText(value);
        else
            showChoice(c, value);
    } else if (auto* s = qobject_cast<QSpinBox*>(w)) {
        // valueChanged would set the change flag WindowEvents keeps for the box, and leaving it
        // would then post Accepted.
        const QSignalBlocker shownOnly(s); // no change of the user's
        // A stored value outside the range widens it: shown whole, it is kept as it is when saved.
        const int shown = value.toInt();
        // For example, a range 0 to 99 shown the value 150 becomes 0 to 150; text that is no
        // number shows 0.
        s->setRange(std::min(s->minimum(), shown), std::max(s->maximum(), shown));
        s->setValue(shown);
    } else if (auto* s = qobject_cast<PictureSpinBox*>(w)) {
        s->setText(value); // shown, not modified: no change of the user's
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setTextFormat(Qt::PlainText); // a record's value is never markup
        const QString before = l->text();
        l->setText(value);
        textChanged(l, before);
    }
}

// One role's standard texts; a null pointer leaves that text alone.
struct StandardText {
    ControlRole role;
    const char* name; // the control's object name, unless the window gave it one
    const char* text;
    const char* tip;
    const char* status;
    const char* icon;
};

// Each role has one row. addControl takes the name from here, and applyOpenTexts sets the button
// text, icon and tips; the browse list gets no button text or icon, only its tip and status.
constexpr StandardText standardTexts[] = {
    {ControlRole::Ok, "?OK", "&OK", "Accept data entry", "", "Sok.ico"},
    {ControlRole::Cancel, "?Cancel", "&Cancel", "Cancel data entry", "", "WACancel.ico"},
    {ControlRole::BrowseList, "?Browse", nullptr, "Browsing records", "Browsing records", nullptr},
    {ControlRole::Insert, "?Insert", "&Insert", "Insert record", "", "INSERT.ICO"},
    {ControlRole::Change, "?Change", "&Change", "Change record", "", "EDIT.ICO"},
    {ControlRole::Delete, "?Delete", "&Delete", "Delete record", "", "DELETE.ICO"},
    {ControlRole::Select, "?Select", "&Select", "Select record", "", "WASelect.ico"},
    {ControlRole::Close, "?Close", "&Close", "Close window", "", "WAClose.ico"},
};

// Names of the properties under which disableFor keeps a control's own tip, status and description
// while it is off for a reason.
const char* const OwnTip = "karventoOwnTip";
const char* const OwnStatus = "karventoOwnStatus";
const char* const OwnDescription = "karventoOwnDescription";

} // namespace

// The message stays 8000 ms; an empty text, or a frame that is not a main window, shows nothing.
void showStatus(const QString& text) {
    if (auto* frame = qobject_cast<QMainWindow*>(frameWindow()); frame && !text.isEmpty())
        frame->statusBar()->showMessage(text, 8000);
}

WindowManager::WindowManager(WindowSettings settings)
    : settings_(std::move(settings))
    , id_(nextWindowId++)
    , marker_(std::make_unique<FocusMarker>(*this))
    , resizer_(std::make_unique<WindowResizer>(*this))
    , events_(std::make_unique<WindowEvents>(*this)) {
    installAccessibility();
}

// If Kill did not run, the one-instance registration is still held and is released here.
WindowManager::~WindowManager() {
    // Also reached when a suspended thread is unwound at shut-down: the window must go with it.
    marker_.reset();
    if (settings_.oneInstance && !killed_) VSThreadMgr.Kill(settings_.procedure, ThisThreadActive);
    if (caller_) caller_->setEnabled(true);
    closeWindow();
    if (nameKept_) globalErrors().SetProcedureName();
}

// Returns at once when there is no outer widget. The closing flag is set before the delete so that
// the event filter lets the resulting Close through instead of posting CloseWindow.
void WindowManager::closeWindow() {
    if (!outer_) return;
    removeThreadWindow(thread_, stackEntry_);
    if (settings_.kind == WindowKind::Frame) setFrameWindow(nullptr);
    events_->closing = true;
    delete outer_.data();
}

// An Init that answers Notify or Fatal skips the event loop, but Kill still runs so that what Init
// did is undone. A Response left at 0 answers RequestCancelled.
std::uint8_t WindowManager::Run() {
    if (Init() == Level::Benign) Ask();
    Kill();
    const std::uint8_t answer = Response ? Response : std::uint8_t{RequestCancelled};
    session().GlobalResponse = answer;
    // The window below this one on the thread closes next.
    if (closeDownTaken_) Scheduler::instance().post(thread_, ThreadEvent{EventKind::CloseDown});
    return answer;
}

// Runs the procedure registered under `number` with `request` as the global request and answers
// the response it left; a window opened only to view a record calls nothing.
std::uint8_t WindowManager::Run(int number, std::uint8_t request) {
    if (OriginalRequest == ViewRecord) return RequestCancelled;
    session().GlobalRequest = request;
    // The called window disables this one, which loses its focus; it comes back where it was.
    QPointer<QWidget> focused = content_ ? content_->focusWidget() : nullptr;
    for (const CalledProcedure& call : settings_.calls)
        if (call.number == number) {
            // A push_back can move the vector's elements, so the call is copied before it runs.
            const std::function<void()> procedure = call.procedure; // the list may grow while it runs
            procedure();
            break;
        }
    // Focus is given back only if the control is still there and enabled.
    if (focused && focused->isEnabled()) focused->setFocus(Qt::OtherFocusReason);
    return session().GlobalResponse;
}

// The frame's commands (menu bar and toolbar) stand for the frame on its thread's window stack: a window
// of that thread disables them, never the child windows of other threads inside the frame.
void WindowManager::buildFrame() {
    // The frame is registered with setFrameWindow before its controls are built, so child windows
    // built later find its MDI area.
    auto* frame = new QMainWindow;
    frame->setCentralWidget(new QMdiArea);
    auto* commands = new QWidget;
    auto* rows = new QVBoxLayout(commands);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addWidget(new QMenuBar);
    rows->addWidget(new QToolBar);
    frame->setMenuWidget(commands);
    frame->setStatusBar(new QStatusBar);
    outer_ = frame;
    content_ = frame;
    stackEntry_ = commands;
    setFrameWindow(frame);
    outer_->setWindowTitle(settings_.title);
    events_->watchWindow(outer_);
    buildControls();
    // Without a stated design size the frame keeps the size Qt gives it.
    if (!settings_.designSize.isEmpty())
        frame->resize(DialogUnits(settings_.font).size(settings_.designSize));
}

void WindowManager::buildWindow() {
    if (settings_.kind == WindowKind::Frame) return buildFrame();
    content_ = new QWidget;
    content_->setFont(settings_.font);
    // An invalid colour leaves the content with the style's own background.
    if (settings_.background.isValid()) {
        QPalette look = content_->palette();
        look.setColor(QPalette::Window, settings_.background);
        content_->setPalette(look);
        content_->setAutoFillBackground(true);
    }
    QMdiArea* area = frameWindow() ? frameWindow()->findChild<QMdiArea*>() : nullptr;
    // A child window becomes an MDI sub-window; closing it must not delete it, as closeWindow
    // deletes the outer widget itself.
    if (settings_.kind == WindowKind::Child && area) {
        auto* sub = new QMdiSubWindow;
        sub->setWidget(content_);
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        area->addSubWindow(sub);
        outer_ = sub;
    } else {
        // With a frame, the content becomes a top-level window owned by the frame; a child window
        // with no frame also takes this path.
        if (frameWindow()) content_->setParent(frameWindow(), Qt::Window);
        outer_ = content_;
        markAsWindow(content_);
    }
    stackEntry_ = outer_;
    outer_->setWindowTitle(settings_.title);
    events_->watchWindow(outer_);
    buildControls();
    const DialogUnits units(settings_.font);
    // Each control with a design rectangle is placed in pixels through the window font's dialog
    // units.
    for (const Control& c : controls_)
        if (!c.design.isEmpty()) c.widget->setGeometry(units.rect(c.design));
    // A QWidget without a layout has an invalid sizeHint, which leads to the fallback below.
    QSize design = settings_.designSize.isEmpty() ? content_->sizeHint() : units.size(settings_.designSize);
    if (!design.isValid()) {
        // Placed controls and no stated size: the design is what they cover, with a margin.
        const QRect covered = content_->childrenRect();
        // For example, controls reaching 300 pixels right and 200 down, with a 6-pixel character
        // width and 13-pixel height, give 306 by 207.
        design = QSize(covered.right() + units.x(4), covered.bottom() + units.y(4));
    }
    // A resizable window may grow from its design size but not shrink below it; any other window
    // keeps it exactly.
    if (settings_.resizable)
        content_->setMinimumSize(design);
    else
        content_->setFixedSize(design);
    content_->resize(design);
    if (outer_ != content_) outer_->adjustSize();
}

// Answers Fatal when a one-instance registration is refused or files fail to open, and Notify when
// priming fails; in both cases the window is built but never shown or pushed, and Run goes
// straight to Kill.
int WindowManager::Init() {
    thread_ = currentThreadKey();
    buildWindow();
    globalErrors().SetProcedureName(settings_.procedure);
    nameKept_ = true;
    // The request is read, then cleared below, so a window this one calls starts from NoRequest
    // unless Run(number, request) sets one.
    Request = session().GlobalRequest;
    OriginalRequest = Request;
    if (settings_.oneInstance) {
        ThisThreadActive = VSThreadMgr.Init(settings_.procedure, Request, true);
        if (ThisThreadActive == -1) return Level::Fatal;
    }
    session().GlobalRequest = NoRequest;
    session().GlobalResponse = NoResponse;
    // Cancel and Close buttons answer RequestCancelled through TakeAccepted.
    for (const Control& c : controls_)
        if (c.role == ControlRole::Cancel || c.role == ControlRole::Close)
            addStandardButton(c.number, RequestCancelled);
    if (openFiles() != Level::Benign) {
        // What opened before the failure is counted open: it closes again.
        closeFiles();
        return Level::Fatal;
    }
    // Set only once every file opened, so Kill closes them.
    FilesOpened = true;
    if (prime() != Level::Benign) return Level::Notify;

    // The window on top of this thread's stack is disabled while this one is open; Kill enables it
    // again.
    caller_ = topThreadWindow(thread_);
    if (caller_) caller_->setEnabled(false);
    pushThreadWindow(thread_, stackEntry_);
    outer_->show();
    Opened = true;
    // OpenWindow is taken only once Ask starts, after placement below, so the first field gets the
    // focus in the placed window.
    post(EventKind::OpenWindow);
    applyOpenTexts();
    // The resizer takes the places at the designed size, before a window designed maximised grows.
    const bool resizer = settings_.resizable && settings_.kind != WindowKind::Frame;
    if (resizer) resizer_->Init();
    if (settings_.designedMaximised) outer_->showMaximized();
    const bool remembered =
        settings_.rememberGeometry &&
        fetchWindowGeometry(INIMgr(), QString::fromStdString(settings_.procedure), outer_,
                            DialogUnits(settings_.font), settings_.resizable, settings_.designedMaximised);
    // Places the window as remembered or fresh; the resizer then moves the controls to the size it
    // ends up with.
    placeWindow(outer_, remembered, settings_.resizable);
    if (resizer) resizer_->Resize();
    // Components open after the window is shown and placed, and alerts are set after them so that
    // components can register their own keys.
    afterOpen();
    for (WindowComponent* c : components_)
        c->Open(*this);
    SetAlerts();
    return Level::Benign;
}

// Clears the design's tips on plain controls, then gives controls with a standard role that role's
// text, icon and tips.
void WindowManager::applyOpenTexts() {
    for (const Control& c : controls_) {
        switch (c.kind) {
        case ControlKind::Entry:
        case ControlKind::Check:
        case ControlKind::Radio:
        case ControlKind::Text:
        case ControlKind::Button:
            c.widget->setStatusTip(QString());
            c.widget->setToolTip(QString());
            break;
        default:
            break;
        }
        for (const StandardText& s : standardTexts) {
            if (s.role != c.role) continue;
            // Text and icon go only to buttons and only where the row has a text; tips and status
            // go to a control of any kind with the role.
            if (auto* button = qobject_cast<QAbstractButton*>(c.widget); button && s.text) {
                button->setText(QString::fromUtf8(s.text));
                if (s.icon) button->setIcon(programIcon(QString::fromUtf8(s.icon)));
            }
            c.widget->setToolTip(QString::fromUtf8(s.tip));
            c.widget->setStatusTip(QString::fromUtf8(s.status));
        }
    }
}

bool WindowManager::accepts(const ThreadEvent& e) const {
    return e.target == id_ || e.target == 0;
}

// Handlers answering Benign or Notify keep the loop going; only Fatal ends it.
void WindowManager::Ask() {
    for (;;) {
        event_ = Scheduler::instance().wait([this](const ThreadEvent& e) { return accepts(e); });
        if (TakeEvent() == Level::Fatal) return;
    }
}

// Undoes what Init and the open window set up; killed_ keeps the destructor from releasing the
// one-instance registration again.
int WindowManager::Kill() {
    killed_ = true;
    for (WindowComponent* c : components_)
        c->Kill();
    if (FilesOpened) closeFiles();
    FilesOpened = false;
    // Geometry is stored only for a window that was shown, and before closeWindow deletes its
    // widget.
    if (Opened && settings_.rememberGeometry && outer_)
        storeWindowGeometry(INIMgr(), QString::fromStdString(settings_.procedure), outer_,
                            DialogUnits(settings_.font), settings_.resizable);
    if (settings_.oneInstance) VSThreadMgr.Kill(settings_.procedure, ThisThreadActive);
    if (nameKept_) globalErrors().SetProcedureName();
    nameKept_ = false;
    // Events still queued for this window are removed from its thread's queue.
    Scheduler::instance().discard(thread_, [id = id_](const ThreadEvent& e) { return e.target == id; });
    marker_->SCField = 0;
    if (caller_) {
        // The window below takes the keyboard back.
        caller_->setEnabled(true);
        // An MDI sub-window is activated through its area; a top-level window is activated
        // directly.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(caller_.data()); sub && sub->mdiArea())
            sub->mdiArea()->setActiveSubWindow(sub);
        else
            caller_->activateWindow();
    }
    caller_ = nullptr;
    closeWindow();
    // focusLost checks content_, so focus events arriving after this are ignored.
    content_ = nullptr;
    Opened = false;
    return Level::Benign;
}

// Window events go to TakeWindowEvent first, then control events to their handlers, then
// TakeFieldEvent for events naming a control, then each component; the first answer other than
// Benign ends the chain and is returned. Components that need a refresh share one Reset.
int WindowManager::TakeEvent() {
    int level = Level::Benign;
    // At most one Timer event is queued; taking it lets the next tick post again.
    if (event_.kind == EventKind::Timer) timerQueued_ = false;
    switch (event_.kind) {
    case EventKind::CloseWindow:
    case EventKind::CloseDown:
    case EventKind::OpenWindow:
    case EventKind::GainFocus:
    case EventKind::Completed:
    case EventKind::AlertKey:
    case EventKind::Timer:
        level = TakeWindowEvent();
        if (level != Level::Benign) return level;
        break;
    default:
        break;
    }
    switch (event_.kind) {
    case EventKind::Accepted:
        // A value the variable cannot hold is handled as a rejection and never written.
        if (!holdsShown(event_.control)) {
            level = TakeRejected();
            break;
        }
        {
            // What its variable held, for a refusal of the value taken (a computed result too large).
            const std::optional<std::pair<int, QString>> outer = beforeTake_;
            beforeTake_.reset();
            for (const auto& [bound, binding] : bindings_)
                if (bound == event_.control && binding.read) beforeTake_.emplace(bound, binding.read());
            takeValue(event_.control); // what the control shows goes into its variable first
            level = TakeAccepted();
            beforeTake_ = outer;
            break;
        }
    case EventKind::NewSelection:
        level = TakeNewSelection();
        break;
    case EventKind::Rejected:
        level = TakeRejected();
        break;
    case EventKind::Selected:
        level = TakeSelected();
        break;
    default:
        break;
    }
    if (level != Level::Benign) return level;
    if (event_.control) {
        level = TakeFieldEvent();
        if (level != Level::Benign) return level;
    }
    bool refresh = false;
    for (WindowComponent* c : components_) {
        level = c->TakeEvent(*this, event_);
        if (level != Level::Benign) return level;
        refresh = refresh || c->needsRefresh();
    }
    // One Reset for all components that asked, after every component has taken the event.
    if (refresh) Reset();
    return Level::Benign;
}

int WindowManager::TakeWindowEvent() {
    switch (event_.kind) {
    case EventKind::AlertKey:
        // A Return alert goes to takeEnter only when the window has an enter mode; other alert
        // keys are left to the components.
        if (event_.value == Qt::Key_Return && settings_.enter != EnterMode::None) return takeEnter();
        return Level::Benign;
    case EventKind::CloseDown:
    case EventKind::CloseWindow: {
        const int level = TakeCloseEvent();
        // A refused close answers Notify, so Ask keeps waiting; for a shut-down, KeptOpen goes to
        // thread 0 with this thread's key as its value.
        if (level != Level::Benign) {
            // The user kept this window at shut-down: the frame stays too.
            if (event_.kind == EventKind::CloseDown)
                Scheduler::instance().post(0,
                                           ThreadEvent{EventKind::KeptOpen, 0, 0, static_cast<int>(thread_)});
            return Level::Notify;
        }
        // Remembered so that Run passes the shut-down to the window below on the thread.
        closeDownTaken_ = closeDownTaken_ || event_.kind == EventKind::CloseDown;
        return Level::Fatal;
    }
    case EventKind::OpenWindow:
        select(FirstField);
        return Level::Benign;
    case EventKind::GainFocus:
        if (settings_.oneInstance) VSThreadMgr.OnGainFocus(Opened);
        // Forced, so components show their data again when the window comes back to the front.
        Reset(true); // lists read their rows again
        return Level::Benign;
    case EventKind::Completed:
        return TakeCompleted();
    default:
        return Level::Benign;
    }
}

// Always answers Notify, so TakeEvent returns before the control handlers see the key.
int WindowManager::takeEnter() {
    const Control* focused = control(event_.control);
    if (settings_.enter == EnterMode::Form && focused) {
        const auto& extra = enterButtons_;
        const bool enterButton = focused->role == ControlRole::Ok || focused->role == ControlRole::Cancel ||
                                 std::find(extra.begin(), extra.end(), focused->number) != extra.end();
        if (enterButton) {
            // For example, Enter on an enter button posts Accepted for it; Enter on a control with
            // the Ok or Cancel role that is not a button accepts the OK control instead.
            post(EventKind::Accepted, focused->kind == ControlKind::Button ? focused->number : OkControl);
            return Level::Notify;
        }
    }
    // With no control in the event, the key goes to whichever widget has the focus.
    QWidget* target = focused ? focused->widget : QApplication::focusWidget();
    if (!target) return Level::Notify;
    if (auto* text = qobject_cast<QPlainTextEdit*>(target))
        text->insertPlainText(QStringLiteral("\n"));
    else if (auto* rich = qobject_cast<QTextEdit*>(target))
        rich->insertPlainText(QStringLiteral("\n"));
    else
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    return Level::Notify;
}

// A standard button sets the response and posts CloseWindow; the OK control posts Completed, which
// TakeCompleted turns into RequestCompleted and ends the loop.
int WindowManager::TakeAccepted() {
    for (const auto& [number, response] : standardButtons_) {
        if (number != event_.control) continue;
        Response = response;
        post(EventKind::CloseWindow);
        return Level::Benign;
    }
    if (OkControl && event_.control == OkControl) post(EventKind::Completed);
    return Level::Benign;
}

int WindowManager::TakeSelected() {
    marker_->select(event_.control);
    return Level::Benign;
}

int WindowManager::TakeFieldEvent() {
    return Level::Benign;
}

int WindowManager::TakeNewSelection() {
    const Control* c = control(event_.control);
    // A sheet's new tab shows its controls, so every bound control is displayed again.
    if (c && c->kind == ControlKind::Sheet) Reset();
    return Level::Benign;
}

int WindowManager::TakeCloseEvent() {
    return Level::Benign;
}

int WindowManager::TakeCompleted() {
    Response = RequestCompleted;
    return Level::Fatal;
}

// The reason comes from the picture validator of an entry or spin box; another control whose shown
// value its binding refuses gets a "too large" reason.
int WindowManager::TakeRejected() {
    QString why;
    if (auto* entry = qobject_cast<QLineEdit*>(widget(event_.control))) {
        if (const auto* check = dynamic_cast<const PictureValidator*>(entry->validator()))
            why = check->why(entry->text());
    } else if (auto* spin = qobject_cast<PictureSpinBox*>(widget(event_.control))) {
        if (const PictureValidator* check = spin->validator()) why = check->why(spin->text());
    } else if (!holdsShown(event_.control)) {
        why = QStringLiteral("\"%1\" is too large for this field.").arg(shownValue(widget(event_.control)));
    }
    refuse(event_.control, why);
    return Level::Notify;
}

// The variable is put back only when beforeTake_ belongs to this control; then the control shows
// the variable again and takes the focus.
void WindowManager::refuse(int number, const QString& why) {
    // A value taken from the control being accepted goes back to what its variable held.
    if (beforeTake_ && beforeTake_->first == number)
        for (const auto& [bound, binding] : bindings_)
            if (bound == number && binding.write) binding.write(beforeTake_->second);
    QApplication::beep();
    if (!why.isEmpty()) showStatus(why);
    display(number);
    select(number);
}

void WindowManager::SetAlerts() {
    if (settings_.enter != EnterMode::None) registerAlert(Qt::Key_Return);
    for (WindowComponent* c : components_)
        c->SetAlerts(*this);
}

// Components reset first, then every bound control shows its variable.
void WindowManager::Reset(bool force) {
    for (WindowComponent* c : components_)
        c->Reset(force);
    for (const auto& binding : bindings_)
        display(binding.first);
}

// Writes every bound control's shown text into its variable at once.
void WindowManager::Update() {
    for (const auto& [number, binding] : bindings_)
        if (QWidget* w = widget(number); w && binding.write) binding.write(shownValue(w));
}

// Numbers are consecutive from 1, matching the index control() uses. Unparented widgets go into
// their container or the content, so this needs buildWindow to have made the content. The last
// control added with the Ok role becomes OkControl.
int WindowManager::addControl(QWidget* w, ControlKind kind, QRect design, int container, ControlRole role) {
    const int number = static_cast<int>(controls_.size()) + 1;
    if (w->objectName().isEmpty())
        for (const StandardText& s : standardTexts)
            if (s.role == role && s.name) w->setObjectName(QString::fromUtf8(s.name));
    // A widget that already has a parent keeps it.
    if (!w->parentWidget()) w->setParent(container ? widget(container) : content_);
    // A drop combo's entry part must exist before its events are watched.
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && kind == ControlKind::DropCombo)
        combo->setEditable(true);
    controls_.push_back(Control{number, w, kind, role, container, design});
    events_->watchControl(number, w);
    if (role == ControlRole::Ok) OkControl = number;
    return number;
}

// The page is registered as a Tab control with the sheet as its container; if the sheet is no tab
// widget, addControl parents the page to it.
int WindowManager::addTab(int sheet, const QString& text, const QColor& colour) {
    auto* tabs = qobject_cast<QTabWidget*>(widget(sheet));
    auto* page = new QWidget;
    if (colour.isValid()) {
        QPalette look = page->palette();
        look.setColor(QPalette::Window, colour);
        page->setPalette(look);
        page->setAutoFillBackground(true);
    }
    if (tabs) tabs->addTab(page, text);
    return addControl(page, ControlKind::Tab, {}, sheet);
}

// Answers null for 0 and for any number beyond the controls added.
const Control* WindowManager::control(int number) const {
    return number >= 1 && number <= static_cast<int>(controls_.size()) ? &controls_[number - 1] : nullptr;
}

QWidget* WindowManager::widget(int number) const {
    const Control* c = control(number);
    return c ? c->widget : nullptr;
}

// Walks up the parents, so a widget inside a control, such as a combo's entry, gives the control's
// number; reaching the content, or running out of parents, gives 0.
int WindowManager::numberOf(const QObject* object) const {
    for (; object; object = object->parent()) {
        for (const Control& c : controls_)
            if (c.widget == object) return c.number;
        if (object == content_) return 0;
    }
    return 0;
}

// One more than the highest number in use: an empty list gives 1, calls 1 and 3 give 4.
int WindowManager::addCall(std::function<void()> procedure) {
    int number = 1;
    for (const CalledProcedure& call : settings_.calls)
        number = std::max(number, call.number + 1);
    settings_.calls.push_back({number, std::move(procedure)});
    return number;
}

// The first control with that object name; 0 when none has it.
int WindowManager::numberNamed(const QString& name) const {
    for (const Control& c : controls_)
        if (c.widget->objectName() == name) return c.number;
    return 0;
}

// The control shows the variable's value as soon as it is bound.
void WindowManager::bind(int number, ControlBinding binding) {
    bindings_.emplace_back(number, std::move(binding));
    display(number);
}

void WindowManager::bindPicture(int number, std::function<PictureValue()> get,
                                std::function<void(const PictureValue&)> set, const std::string& picture) {
    // An empty picture means none; text the picture cannot read leaves the variable as it was.
    const std::optional<Picture> shown = picture.empty() ? std::nullopt : Picture::parse(picture);
    bindEntry(
        number, shown, [get = std::move(get), shown] { return showValue(get(), shown); },
        [set = std::move(set), shown](std::string_view typed) {
            if (auto value = readTyped(typed, shown)) set(*value);
        });
}

void WindowManager::bindEntry(int number, const std::optional<Picture>& picture,
                              std::function<std::string()> show, std::function<void(std::string_view)> store,
                              EntryLimits limits) {
    // Only pictures that are not plain text get a validator.
    if (picture && !picture->isText()) {
        if (auto* entry = qobject_cast<QLineEdit*>(widget(number)))
            entry->setValidator(new PictureValidator(*picture, entry, std::move(limits.fits)));
        else if (auto* spin = qobject_cast<PictureSpinBox*>(widget(number)))
            spin->setValidator(new PictureValidator(*picture, spin, limits.fits));
    }
    // A control without a validator (a whole spin box) is checked when it is accepted.
    std::function<bool(const QString&)> fits;
    // Entries and picture spin boxes are checked by their validators as they are typed; other
    // controls keep the fits check for holdsShown when they are accepted.
    if (limits.fits && !qobject_cast<QLineEdit*>(widget(number)) &&
        !qobject_cast<PictureSpinBox*>(widget(number)))
        fits = [check = limits.fits](const QString& shown) { return check(shown.toStdString()); };
    bind(number, {[show = std::move(show)] { return QString::fromStdString(show()); },
                  [store = std::move(store)](const QString& text) { store(text.toStdString()); },
                  limits.maxChars, std::move(fits)});
}

int WindowManager::addEnterButton(QWidget* button, QRect design, int container, ControlRole role) {
    const int number = addControl(button, ControlKind::Button, design, container, role);
    enterButtons_.push_back(number);
    return number;
}

// The length limit is at least the stored value's length: a limit of 10 with a 12-character value
// becomes 12, so showing it cuts nothing off.
void WindowManager::display(int number) {
    for (const auto& [bound, binding] : bindings_) {
        if (bound != number || !binding.read) continue;
        const QString value = binding.read();
        if (auto* entry = qobject_cast<QLineEdit*>(widget(number)); entry && binding.maxChars > 0)
            entry->setMaxLength(std::max<int>(binding.maxChars, int(value.size())));
        showValue(widget(number), value);
    }
}

// A missing control or a line edit always holds; another control fails when a binding's fits check
// refuses its shown text.
bool WindowManager::holdsShown(int number) const {
    QWidget* w = widget(number);
    if (!w || qobject_cast<QLineEdit*>(w)) return true; // an entry's validator refuses as it is typed
    for (const auto& [bound, binding] : bindings_)
        if (bound == number && binding.fits && !binding.fits(shownValue(w))) return false;
    return true;
}

void WindowManager::takeValue(int number) {
    for (const auto& [bound, binding] : bindings_)
        if (bound == number && binding.write)
            if (QWidget* w = widget(number)) {
                binding.write(shownValue(w));
                // Shown again so that the control displays the variable as the variable now holds
                // it.
                display(number);
            }
}

// Lets a handler take another event as if posted; the current event is put back afterwards.
int WindowManager::takeAs(const ThreadEvent& event) {
    const ThreadEvent kept = event_;
    event_ = event;
    const int level = TakeEvent();
    event_ = kept;
    return level;
}

void WindowManager::addStandardButton(int number, std::uint8_t response) {
    standardButtons_.emplace_back(number, response);
}

void WindowManager::addComponent(WindowComponent* component) {
    components_.push_back(component);
}

// A key is registered once, however often it is asked for.
void WindowManager::registerAlert(int key) {
    if (!alerted(key)) alerts_.push_back(key);
}

bool WindowManager::alerted(int key) const {
    return std::find(alerts_.begin(), alerts_.end(), key) != alerts_.end();
}

// Cancel buttons come before Close buttons, and only a visible, enabled one counts; with none, a
// frame lets Escape through while any other window closes.
bool WindowManager::escape() {
    for (ControlRole role : {ControlRole::Cancel, ControlRole::Close})
        for (const Control& c : controls_)
            if (c.role == role && c.widget->isVisible() && c.widget->isEnabled()) {
                post(EventKind::Accepted, c.number);
                return true;
            }
    if (settings_.kind == WindowKind::Frame) return false;
    post(EventKind::CloseWindow);
    return true;
}

// The marker is cleared only when the control losing the focus is the marked one.
void WindowManager::focusLost(QObject* w) {
    if (!marker_ || events_->closing || !content_) return; // the window is going
    const int number = numberOf(w);
    if (number && number == marker_->SCField) marker_->select(0);
}

// An empty reason enables the control and gives back its own texts; any other reason disables it
// and shows the reason as tip, status and description. Its own texts are saved only the first time
// it goes off for a reason.
void WindowManager::disableFor(int number, const QString& reason) {
    QWidget* w = widget(number);
    if (!w) return;
    const bool waits = !reason.isEmpty();
    if (!w->property(OwnTip).isValid()) {
        if (!waits) { // never off for a reason: its tips are its own
            w->setEnabled(true);
            return;
        }
        w->setProperty(OwnTip, w->toolTip());
        w->setProperty(OwnStatus, w->statusTip());
        w->setProperty(OwnDescription, w->accessibleDescription());
    }
    w->setEnabled(!waits);
    const QString tip = waits ? reason : w->property(OwnTip).toString();
    const QString status = waits ? reason : w->property(OwnStatus).toString();
    const QString description = waits ? reason : w->property(OwnDescription).toString();
    // Lists call this at every refresh: a text set again would tell a screen reader of a change.
    if (w->toolTip() != tip) w->setToolTip(tip);
    if (w->statusTip() != status) w->setStatusTip(status);
    if (w->accessibleDescription() != description) w->setAccessibleDescription(description);
}

void WindowManager::select(int number) {
    QWidget* w = widget(number);
    // A hidden or disabled control is left without the focus.
    if (w && w->isVisible() && w->isEnabled()) w->setFocus(Qt::OtherFocusReason);
}

// Counts in hundredths of a second: 25 starts a 250 ms timer; zero or less stops it. The timer is
// made once, as a child of the content.
void WindowManager::setTimer(int hundredths) {
    if (hundredths <= 0) {
        if (timer_) timer_->stop();
        return;
    }
    if (!timer_) {
        timer_ = new QTimer(content_);
        QObject::connect(timer_, &QTimer::timeout, [this] {
            // A tick posts nothing while a Timer event is already queued or timers are held.
            if (timerQueued_ || timersHeld) return;
            timerQueued_ = true;
            post(EventKind::Timer);
        });
    }
    timer_->start(hundredths * 10);
}

void WindowManager::holdTimers(bool held) {
    // Holds or releases the timers of every window, not only this one.
    timersHeld = held;
}

// Queued on this window's thread and addressed to this window only.
void WindowManager::post(EventKind kind, int control, int value) {
    Scheduler::instance().post(thread_, ThreadEvent{kind, id_, control, value});
}

} // namespace karvento
