/*
 * Turns the saved-game statuses into fixed names for the log. Each switch covers its whole enum
 * without a default, so a compiler can warn about a new enumerator; a value outside the enum ends
 * as "InternalError". The views point to string literals, which outlive any caller.
 */
#include "platform/SavedGameStatus.hpp"

namespace tessivane {

std::string_view ToString(SelectUIStatus status) {
    switch (status) {
    case SelectUIStatus::SavedGameSelected:
        return "SavedGameSelected";
    case SelectUIStatus::UserClosedUI:
        return "UserClosedUI";
    case SelectUIStatus::InternalError:
        return "InternalError";
    case SelectUIStatus::AuthenticationError:
        return "AuthenticationError";
    }
    return "InternalError";
}

std::string_view ToString(SavedGameRequestStatus status) {
    switch (status) {
    case SavedGameRequestStatus::Success:
        return "Success";
    case SavedGameRequestStatus::InternalError:
        return "InternalError";
    case SavedGameRequestStatus::AuthenticationError:
        return "AuthenticationError";
    case SavedGameRequestStatus::BadInputError:
        return "BadInputError";
    }
    return "InternalError";
}

} // namespace tessivane
