#pragma once

// InputField: an editable line of text. The front end (typing) or a test
// calls SetText while the player edits and EndEdit when editing ends; the
// text never exceeds characterLimit characters (0: no limit; counted in
// Unicode code points, so a limit never splits a character).

#include "engine/Component.hpp"
#include "engine/Event.hpp"

#include <cstddef>
#include <string>

namespace tessivane {

class InputField final : public Component {
public:
    std::size_t characterLimit = 0;
    bool interactable = true;
    // A read-only field takes the focus (its whole text is then selected, to
    // be copied) but no typing.
    bool readOnly = false;
    std::string placeholder;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const noexcept { return m_text; }
    // Sets the text (cut to the limit); tells onValueChanged when it changed.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    // Editing is over: tells onEndEdit.
    void EndEdit();

private:
    std::string Limit(std::string_view text) const;

    std::string m_text;
};

} // namespace tessivane
