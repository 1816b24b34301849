/*
 * Keeps named parameters and runs code when a trigger fires. SetTrigger records the name, marks it
 * set, then calls the handlers OnTrigger registered under it, synchronously and in registration
 * order; ResetTrigger clears only the mark, not the record.
 */
#include "engine/Animator.hpp"

namespace tessivane {

void Animator::SetTrigger(std::string_view name) {
    // Dropped a block at a time, so recording stays amortised constant.
    if (m_fired.size() >= 2 * kFiredKept) {
        // At 2048 entries the oldest 1024 go, so the erase runs once per 1024 further calls.
        m_fired.erase(m_fired.begin(), m_fired.end() - static_cast<std::ptrdiff_t>(kFiredKept));
    }
    m_fired.emplace_back(name);
    // Marked before the handlers run, so a handler sees its trigger set and can reset it.
    m_setTriggers.insert_or_assign(std::string(name), true);
    const auto found = m_handlers.find(name);
    if (found == m_handlers.end()) {
        return;
    }
    // A handler added during the loop first runs at the next firing.
    const std::vector<TriggerHandler> handlers = found->second; // a handler may add handlers
    for (const TriggerHandler& handler : handlers) {
        handler(*this);
    }
}

void Animator::ResetTrigger(std::string_view name) {
    m_setTriggers.insert_or_assign(std::string(name), false);
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const auto found = m_setTriggers.find(name);
    return found != m_setTriggers.end() && found->second;
}

void Animator::SetInteger(std::string_view name, int value) {
    m_integers.insert_or_assign(std::string(name), value);
}

int Animator::GetInteger(std::string_view name) const {
    const auto found = m_integers.find(name);
    return found == m_integers.end() ? 0 : found->second;
}

void Animator::SetBool(std::string_view name, bool value) {
    m_bools.insert_or_assign(std::string(name), value);
}

bool Animator::GetBool(std::string_view name) const {
    const auto found = m_bools.find(name);
    return found != m_bools.end() && found->second;
}

void Animator::OnTrigger(std::string_view name, TriggerHandler handler) {
    m_handlers[std::string(name)].push_back(std::move(handler));
}

} // namespace tessivane
