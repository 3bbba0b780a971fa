// What the main window offers to the device side. The device controller and the
// pages reach the window only through this, so they can be built and tested
// without knowing the frame's internals.
#pragma once

class wxWindow;
class wxTimer;
class PollTimer;
class wxNotebookExtended;
struct PendingLog;

class FrameServices {
  public:
    virtual ~FrameServices() = default;

    virtual wxWindow* MainWindow() = 0;
    virtual wxNotebookExtended* DeviceNotebook() = 0;
    // The tick (20006) and discovery (20009) timers.
    virtual wxTimer& Timer(int id) = 0;
    // The modulation poll (20007, every 30 ms while the open board has modulation).
    virtual PollTimer& ModulationPoll() = 0;
    virtual void StartTimers() = 0;
    virtual void StopTimers() = 0;
    // True while the window is being built; page-change and tick handlers do nothing then.
    virtual bool IsCreating() const = 0;
    // True once the window is completely built.
    virtual bool IsReady() const = 0;
    virtual void EnableSetBoardTime(bool enable) = 0;
    // The window's record of a page's log (capture events, raw IRIG) that its
    // close sequence asks about; nullptr where the window keeps none.
    virtual PendingLog* PendingLogFor(int /*pageId*/) { return nullptr; }
};
