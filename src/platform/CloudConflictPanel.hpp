#pragma once

// CloudConflictPanel: the conflict window of the cloud back end. While a
// save of this device waits because the server holds a newer version, it
// shows both side by side -- company, office level, money, played time,
// when each was saved and on which device -- and the player keeps one with
// the two controls (the other stays as a backup slot). It also asks the
// server about newer versions whenever the game comes back from a pause.

#include "engine/Component.hpp"
#include "platform/CloudGameServices.hpp"

#include <functional>
#include <string>

namespace tessivane {

class Text;

class CloudConflictPanel : public Component {
public:
    CloudGameServices* services = nullptr; // not owned; none: the panel stays hidden
    GameObject* panel = nullptr;
    Text* deviceText = nullptr;
    Text* cloudText = nullptr;
    // The money as the game writes it (decimal digits in, the short notation out).
    std::function<std::string(const std::string&)> formatMoney;

    void Update() override;
    void OnApplicationPause(bool paused) override;

    // --- bound to the controls ---
    void KeepDevice();
    void KeepCloud();

    // The text of one side of the window.
    std::string Describe(const SavedGameSummary& summary, std::int64_t playedTimeTicks,
                         const std::string& savedAt, const std::string& device) const;
};

} // namespace tessivane
