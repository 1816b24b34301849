#pragma once

// Animator: the parameters of an object's animation (triggers, integers,
// booleans). There is no state machine here: the scene gives each trigger
// what it does (a tween routine, a callback) with OnTrigger, and SetTrigger
// runs those handlers at once. The latest triggers fired are also recorded,
// so tests can see what the player would have seen animate; the record is
// bounded, so a session left open for days does not grow with it.

#include "engine/Component.hpp"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tessivane {

class Animator : public Component {
public:
    // How many of the latest triggers fired the record keeps at least.
    static constexpr std::size_t kFiredKept = 1024;

    using TriggerHandler = std::function<void(Animator&)>;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const; // 0 when never set
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const; // false when never set

    // Adds what the trigger does; several handlers run in order.
    void OnTrigger(std::string_view name, TriggerHandler handler);

    // The latest triggers fired, in order, and whether a trigger is set
    // (fired and not reset).
    const std::vector<std::string>& firedTriggers() const noexcept { return m_fired; }
    bool IsTriggerSet(std::string_view name) const;
    void ClearFiredTriggers() { m_fired.clear(); }

private:
    std::map<std::string, std::vector<TriggerHandler>, std::less<>> m_handlers;
    std::map<std::string, int, std::less<>> m_integers;
    std::map<std::string, bool, std::less<>> m_bools;
    std::map<std::string, bool, std::less<>> m_setTriggers;
    std::vector<std::string> m_fired;
};

} // namespace tessivane
