#include "scene/SceneControls.hpp"

#include <algorithm>

namespace tessivane {

bool SceneControls::Has(std::string_view name, Kind kind) const {
    // Iterator form: the web toolchain's library has no range algorithms.
    return std::any_of(m_controls.begin(), m_controls.end(), [name, kind](const Control& control) {
        return control.name == name && control.kind == kind;
    });
}

} // namespace tessivane
