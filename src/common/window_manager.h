#pragma once

#include "common/window_settings.h"
#include "runtime/decimal.h"
#include "runtime/field_picture.h"
#include "runtime/logical_thread.h"

#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace karvento {

class WindowManager;
class FocusMarker;
class WindowResizer;
class WindowEvents;

// A part of a window that takes the window's events after the window itself: lists, drop lists.
class WindowComponent {
public:
    virtual ~WindowComponent() = default;
    // The window is on screen with its geometry: the component takes its first values (lists load a page).
    virtual void Open(WindowManager&) {}
    // Non-zero ends the handling of the event.
    virtual int TakeEvent(WindowManager&, const ThreadEvent&) { return Level::Benign; }
    // Asked after every event: whether the window should refresh once.
    virtual bool needsRefresh() const { return false; }
    virtual void Reset(bool /*force*/) {}
    virtual void SetAlerts(WindowManager&) {}
    virtual void Kill() {}
};

struct Control {
    int number = 0;
    QWidget* widget = nullptr;
    ControlKind kind = ControlKind::Entry;
    ControlRole role = ControlRole::None;
    int container = 0; // the tab, group or option group it lies in; 0: the window
    QRect design;      // window units; empty for controls placed by a layout
};

// How a control shows a variable: Reset displays it, Update stores what the control shows.
struct ControlBinding {
    std::function<QString()> read;
    std::function<void(const QString&)> write;
    int maxChars = 0; // an entry takes no more typed characters; a longer value read is shown whole
    // Whether the variable holds what a control without a validator (a spin box) shows; one it can't
    // hold is refused as input when the control is accepted.
    std::function<bool(const QString&)> fits;
};

// What an entry of a field lets the user type: how many characters, and whether a value read through the
// picture fits what stores it.
struct EntryLimits {
    int maxChars = 0;
    std::function<bool(std::string_view)> fits;
};

// `ThisWindow`: the behaviour every window shares. A window derives from it, builds its controls in
// buildControls() and overrides the Take* handlers it needs; everything else comes from its settings.
class WindowManager {
public:
    explicit WindowManager(WindowSettings settings);
    virtual ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Init, then Ask when Init answered 0, then Kill; leaves the answer in GlobalResponse and answers it.
    std::uint8_t Run();
    // Calls the window's procedure with that number on the same thread with a request; answers its
    // GlobalResponse (2 without calling when this window views a record).
    std::uint8_t Run(int number, std::uint8_t request);
    // Adds a procedure this window calls to its numbered ones; answers its number (the next free one).
    int addCall(std::function<void()> procedure);

    virtual int Init();
    virtual void Ask();
    virtual int Kill();
    virtual int TakeEvent();
    virtual int TakeWindowEvent();
    virtual int TakeAccepted();
    virtual int TakeSelected();
    virtual int TakeFieldEvent();
    virtual int TakeNewSelection();
    virtual int TakeCloseEvent();
    virtual int TakeCompleted();
    virtual int TakeRejected(); // beeps, says why in the status bar, shows the value again, keeps the focus
    virtual void SetAlerts();
    virtual void Reset(bool force = false);
    virtual void Update();

    // Controls, numbered from 1 in the order they are added.
    int addControl(QWidget* widget, ControlKind kind, QRect design = {}, int container = 0,
                   ControlRole role = ControlRole::None);
    // A tab page of a sheet control, in the sheet's colour or a colour of its own (invalid: the window's).
    int addTab(int sheet, const QString& text, const QColor& colour = {});
    const Control* control(int number) const;
    QWidget* widget(int number) const;
    // The control with that object name ("CHO:CLAVE", "?OK"), as the kind of widget it is; null for none.
    template <class W> W* named(const QString& name) const {
        for (const Control& c : controls_)
            if (c.widget->objectName() == name) return dynamic_cast<W*>(c.widget);
        return nullptr;
    }
    int numberNamed(const QString& name) const;
    int numberOf(const QObject* widget) const;
    const std::vector<Control>& controls() const { return controls_; }
    void bind(int number, ControlBinding binding);
    // An entry showing a value through a picture ("@d6", "@n9.2"; empty: as text): the picture formats
    // what get answers and keeps the entry to what it reads; set takes what it reads back (text, a Decimal
    // for numbers, a whole number for dates and times) and is not called when the text does not read.
    void bindPicture(int number, std::function<PictureValue()> get,
                     std::function<void(const PictureValue&)> set, const std::string& picture);
    // An entry showing what show answers, kept to what the picture reads; store takes the typed text.
    void bindEntry(int number, const std::optional<Picture>& picture, std::function<std::string()> show,
                   std::function<void(std::string_view)> store, EntryLimits limits = {});
    // A button that Enter presses when it has the focus, as it does OK and Cancel.
    int addEnterButton(QWidget* button, QRect design = {}, int container = 0,
                       ControlRole role = ControlRole::None);
    void display(int number); // shows the bound variable again
    // Stores what that one control shows in its bound variable and shows it again through its picture.
    void takeValue(int number);
    // Whether the control's variable holds what the control shows (false: a spin box's value too large).
    bool holdsShown(int number) const;
    void addStandardButton(int number, std::uint8_t response);
    void addComponent(WindowComponent* component);
    // Keys the window handles itself (key | modifiers; Qt::Key_Return is Enter): they reach the window as
    // alerted-key events instead of the control.
    void registerAlert(int key);
    bool alerted(int key) const;
    void select(int number); // gives a control the focus
    // Disables the control and says why in its tip, to a screen reader and in the status bar when it is
    // pointed at; an empty reason enables it again with its own tips. Every control the program turns
    // off goes through here.
    void disableFor(int number, const QString& reason);
    // Input refused: beeps, says why in the status bar, shows the control's variable again and keeps the
    // focus there. Refusing the control being accepted (a result computed from it too large) puts its
    // variable back as it was before the value was taken.
    void refuse(int number, const QString& why);
    // Esc: presses the window's Cancel, or its Close, or closes a window that has neither (never the
    // frame); false when it does nothing.
    bool escape();
    // A control lost the focus: the focus marker leaves it.
    void focusLost(QObject* widget);
    // The window's timer: a timer event every so many hundredths of a second, 0 to stop. A window busy
    // with one timer event gets no second one queued behind it.
    void setTimer(int hundredths);
    // While held, no window's timer posts an event: a test looks at a window before its first tick
    // however slowly the machine runs.
    static void holdTimers(bool held);

    // Pushes an event for this window into its thread's queue.
    void post(EventKind kind, int control = 0, int value = 0);
    const ThreadEvent& event() const { return event_; }

    QWidget* content() const { return content_; } // where the controls live
    QWidget* outer() const { return outer_; }     // the child window or separate window itself
    std::uint64_t id() const { return id_; }
    ThreadKey thread() const { return thread_; }
    const WindowSettings& settings() const { return settings_; }
    FocusMarker& focusMarker() { return *marker_; }

    std::uint8_t Request = 0;
    std::uint8_t OriginalRequest = 0;
    std::uint8_t Response = 0;
    int FirstField = 0;
    int OkControl = 0;
    bool FilesOpened = false;
    bool Opened = false;
    long ThisThreadActive = 0; // the one-instance registry's answer

protected:
    // Builds the window's controls (design order) before it is shown.
    virtual void buildControls() {}
    // Opens the window's tables; files opened is set when it answers 0.
    virtual int openFiles() { return Level::Benign; }
    virtual void closeFiles() {}
    // Forms prime their record; non-zero: the window never opens.
    virtual int prime() { return Level::Benign; }
    // After the window's geometry is set: the window's own set-up (file chooser, list buttons).
    virtual void afterOpen() {}
    // Handles an event as if the user had made it (a form's pass over its controls at OK).
    int takeAs(const ThreadEvent& event);
    // From buildControls: the stated size grows to what the controls need (window units).
    void growDesign(QSize needed) { settings_.designSize = settings_.designSize.expandedTo(needed); }

private:
    friend class WindowEvents;
    void buildWindow();
    void buildFrame();
    void applyOpenTexts();
    void closeWindow(); // takes the window off its thread's stack and off the screen
    int takeEnter();
    bool accepts(const ThreadEvent& event) const;

    WindowSettings settings_;
    std::uint64_t id_;
    ThreadKey thread_ = 0;
    QPointer<QWidget> outer_;
    QPointer<QWidget> stackEntry_; // what stands for this window on its thread's window stack
    QWidget* content_ = nullptr;
    QPointer<QWidget> caller_; // the thread's window this one disabled
    std::vector<Control> controls_;
    std::vector<std::pair<int, ControlBinding>> bindings_;
    std::vector<std::pair<int, std::uint8_t>> standardButtons_;
    std::vector<WindowComponent*> components_;
    std::vector<int> alerts_;
    std::vector<int> enterButtons_;
    ThreadEvent event_;
    std::optional<std::pair<int, QString>> beforeTake_; // the accepted control, what its variable showed
    bool closeDownTaken_ = false;
    bool nameKept_ = false;
    bool killed_ = false;
    QPointer<QTimer> timer_;
    bool timerQueued_ = false;
    std::unique_ptr<FocusMarker> marker_;
    std::unique_ptr<WindowResizer> resizer_;
    std::unique_ptr<WindowEvents> events_;
};

// A line in the frame's status bar, as the frame shows what a menu item does; it goes after a while.
void showStatus(const QString& text);

} // namespace karvento
