#include "state/save/SaveTextCheck.hpp"

#include "base/FormatException.hpp"
#include "base/nrbf/FormatError.hpp"
#include "state/save/SaveRecordError.hpp"
#include "state/save/SaveRecordLimitError.hpp"
#include "state/save/SaveRecordText.hpp"

#include <algorithm>
#include <cctype>

namespace tessivane {

namespace {

// The characters of a Base64 text, and the white space a copy may add.
bool IsSaveTextCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '/' || c == '=' ||
           std::isspace(static_cast<unsigned char>(c)) != 0;
}

} // namespace

SaveTextCheck::Result SaveTextCheck::Check(std::string_view text) {
    Result result;
    if (SaveRecordText::IsBlank(text)) {
        result.problem = EmptyText;
        return result;
    }
    try {
        result.admitted = SaveRecordIntake::FromText(text);
        return result;
    } catch (const SaveRecordLimitError& error) {
        result.problem = TooLarge;
        result.detail = error.what();
    } catch (const SaveRecordError& error) {
        result.problem = OtherGame;
        result.detail = error.what();
    } catch (const nrbf::FormatError& error) {
        result.problem = Damaged;
        result.detail = error.what();
    } catch (const FormatException& error) {
        // Only the length can be wrong in a text of the right characters: a part is missing.
        result.problem =
            std::all_of(text.begin(), text.end(), IsSaveTextCharacter) ? Damaged : NotBase64;
        result.detail = error.what();
    } catch (const Exception& error) {
        result.problem = Damaged;
        result.detail = error.what();
    }
    return result;
}

} // namespace tessivane
