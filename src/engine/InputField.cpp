/*
 * Every new text passes through Limit before it is stored, and the events hand out the stored,
 * already cut text.
 */
#include "engine/InputField.hpp"

namespace tessivane {

std::string InputField::Limit(std::string_view text) const {
    if (characterLimit == 0) {
        return std::string(text);
    }
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A byte that is not a UTF-8 continuation byte begins a character.
        if ((static_cast<unsigned char>(text[i]) & 0xC0U) != 0x80U) {
            // With a limit of 2, "héy" is cut at byte 3, where the third character begins, leaving
            // "hé" with both bytes of the é.
            if (characters == characterLimit) {
                return std::string(text.substr(0, i));
            }
            ++characters;
        }
    }
    return std::string(text);
}

void InputField::SetText(std::string_view text) {
    std::string limited = Limit(text);
    // Compares after cutting, so typing past a full field raises no event.
    if (limited == m_text) {
        return;
    }
    m_text = std::move(limited);
    onValueChanged.Invoke(m_text);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    m_text = Limit(text);
}

void InputField::EndEdit() {
    onEndEdit.Invoke(m_text);
}

} // namespace tessivane
