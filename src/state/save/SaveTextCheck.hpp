#pragma once

// SaveTextCheck: reads a save text a player pasted (the Base64 form the
// local store keeps) through the record intake, and says in a player's
// words why it cannot be loaded when it cannot. Nothing is installed or
// stored here.

#include "state/save/SaveRecordIntake.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace tessivane {

class SaveTextCheck {
public:
    SaveTextCheck() = delete;

    static constexpr std::string_view EmptyText = "Paste a save text first.";
    static constexpr std::string_view NotBase64 =
        "This is not a save text: it holds characters that no save text has.";
    static constexpr std::string_view Damaged =
        "This text is damaged or cut short: it is not a whole save. Copy all of it and try "
        "again.";
    static constexpr std::string_view TooLarge =
        "This save holds more than any game makes, so it was not loaded.";
    static constexpr std::string_view OtherGame = "This text is a save of some other program.";

    struct Result {
        std::optional<SaveRecordIntake::Admitted> admitted; // the record, when readable
        std::string problem;                                // else why not, for the player
        std::string detail;                                 // the reader's own words, for the log
    };

    [[nodiscard]] static Result Check(std::string_view text);
};

} // namespace tessivane
