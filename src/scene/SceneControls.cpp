#include "scene/SceneControls.hpp"

#include <algorithm>

namespace tessivane {

bool SceneControls::Has(std::string_view name, Kind kind) const {
    return std::ranges::any_of(m_controls, [name, kind](const Control& control) {
        return control.name == name && control.kind == kind;
    });
}

} // namespace tessivane
