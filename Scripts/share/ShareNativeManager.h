#pragma once
// Sharing a fresh screenshot with the invitation text, and the store page for rating (the settings
// panel's policy button opens the same page). Lives for the whole run.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "services/share/ShareSheet.h"

class ShareNotice;

class ShareNativeManager : public tess::Component {
public:
    static constexpr const char* CAPTURE_FILE = "CaptureScreen.png";

    // The desktop sheet unless a test or a port puts another one here before the first share.
    std::unique_ptr<ShareSheet> sheet;

    void Awake() override;

    // Every form captures and attaches a fresh screenshot; empty texts take the invitation and the
    // product name.
    void ShareNative();
    void ShareNative(const std::string& idAppShare);
    void ShareNative(const std::string& filePath, const std::string& msg, const std::string& title,
                     const std::string& idAppShare);

    // End of frame, capture the whole screen to CaptureFile(), one more frame, then onCompleted with
    // the file's path (empty when the capture could not be written).
    tess::Routine IECaptureScreen(std::function<void(const std::string&)> onCompleted);

    void OpenRateGame();
    void PolicyGame();

    std::string CaptureFile() const;
    bool IsSharing() const { return _isProcessingShareNative; }
    ShareNotice* Notice() const { return notice_.get(); }

private:
    tess::Routine ShareRoutine(std::string filePath, std::string msg, std::string title, std::string idAppShare);
    std::string CaptureNow();
    void OpenStorePage();

    bool _isProcessingShareNative = false;
    tess::Ref<ShareNotice> notice_;
};
