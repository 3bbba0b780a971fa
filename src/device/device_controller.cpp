#include "device/device_controller.h"

#include "app/frame_services.h"

struct DeviceController::Impl {
    explicit Impl(FrameServices& f) : frame(f) {}
    FrameServices& frame;
};

DeviceController::DeviceController(FrameServices& frame) : impl_(std::make_unique<Impl>(frame)) {}
DeviceController::~DeviceController() = default;

void DeviceController::CreatePages(wxNotebookExtended*) {}
void DeviceController::DiscoverDevices(bool) {}
int DeviceController::BoardCount() const {
    return 0;
}
void DeviceController::OpenFirstDevice() {}
bool DeviceController::NoDevice() const {
    return true;
}
bool DeviceController::ShowsModulation() const {
    return false;
}
void DeviceController::OnTick() {}
void DeviceController::OnModulationPoll() {}
void DeviceController::OnDiscoveryTimer() {}
bool DeviceController::AllowPageChange() {
    return true;
}
void DeviceController::OnPageChanged() {}
int DeviceController::AskUnsavedChanges() {
    return 0;
}
void DeviceController::ApplyLanguage() {}
void DeviceController::OnFocusChanged() {}
void DeviceController::Shutdown() {}
