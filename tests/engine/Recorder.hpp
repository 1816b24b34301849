#pragma once

// Recorder: a component that writes each moment it receives into a shared
// journal ("A.Awake", "A.Update", ...), so tests can check the order.

#include "engine/Component.hpp"

#include <string>
#include <vector>

namespace tessivane::test {

using Journal = std::vector<std::string>;

class Recorder : public Component {
public:
    Recorder(Journal& journal, std::string label)
        : m_journal(&journal), m_label(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    const std::string& label() const { return m_label; }

private:
    void Note(const char* moment) { m_journal->push_back(m_label + "." + moment); }

    Journal* m_journal;
    std::string m_label;
};

// The entries of the journal that start with `prefix`.
inline Journal Only(const Journal& journal, const std::string& prefix) {
    Journal kept;
    for (const std::string& entry : journal) {
        if (entry.rfind(prefix, 0) == 0) {
            kept.push_back(entry);
        }
    }
    return kept;
}

} // namespace tessivane::test
