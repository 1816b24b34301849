#pragma once

// SceneControls: the controls of a built scene that a player or a script
// can work, by name, in building order. Every object with a button is a
// control that can be pressed, every object with an input field one that
// can be typed into; the scene builder records them as it makes them, so
// the list is always the scene's own.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tessivane {

class SceneControls {
public:
    enum class Kind { Button, Input };
    struct Control {
        std::string name;
        Kind kind;
    };

    void Add(std::string name, Kind kind) { m_controls.push_back({std::move(name), kind}); }

    const std::vector<Control>& all() const { return m_controls; }
    bool Has(std::string_view name, Kind kind) const;

private:
    std::vector<Control> m_controls;
};

} // namespace tessivane
