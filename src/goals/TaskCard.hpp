#pragma once

// TaskCard: the card of one mission slot in the missions menu. Every frame
// it rewrites its texts from the slot's record: title, reward, progress
// ("12/300", money in short notation) and task points, and shows the picture
// of the reward kind. The three slot cards differ only in their slot.

#include "engine/Component.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessivane {

class GameObject;
class MissionHandler;
class Text;
class TextManager;
struct MissionInfo;

class TaskCard : public Component {
public:
    // --- references, set by the scene builder ---
    Text* missionTitle = nullptr;
    Text* missionReward = nullptr;
    Text* barText = nullptr;
    Text* pointsReward = nullptr;
    std::vector<GameObject*> missionRewardImage; // by reward kind: 0 money, 1 diamonds
    GameObject* bg = nullptr;
    GameObject* taskCard = nullptr;
    MissionHandler* missionHandler = nullptr;
    TextManager* textManager = nullptr;

    std::size_t slot() const noexcept { return m_slot; }

    void Update() override;

    void SetText();
    void SetBarText(std::int32_t missionType);
    void SetImage(std::int32_t rewardIndex);
    // The end of the card's entry animation: the card shown afresh.
    void ResetImage();

protected:
    explicit TaskCard(std::size_t slot) : m_slot(slot) {}

private:
    // The record of this card's slot, or nullptr when the list lacks it.
    MissionInfo* Mission() const;

    std::size_t m_slot;
};

} // namespace tessivane
