/*
 * Serves app-wide settings from one static state that is built on first use, so the accessors work
 * in any order and before anything is set. The getters return references into that state and so
 * show later changes. A link request is recorded and logged first, then passed to the hook if
 * there is one.
 */
#include "engine/Application.hpp"

#include "engine/Debug.hpp"

namespace tessivane {

namespace {

struct AppState {
    std::string version = "0.0.0";
    int targetFrameRate = -1;
    std::filesystem::path dataPath;
    Application::UrlHook openUrl;
    std::vector<std::string> opened;
};

AppState& State() {
    static AppState state;
    return state;
}

} // namespace

const std::string& Application::version() {
    return State().version;
}
void Application::SetVersion(std::string version) {
    State().version = std::move(version);
}

int Application::targetFrameRate() {
    return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond;
}

const std::filesystem::path& Application::persistentDataPath() {
    return State().dataPath;
}
void Application::SetPersistentDataPath(std::filesystem::path folder) {
    State().dataPath = std::move(folder);
}

void Application::OpenURL(std::string_view url) {
    AppState& state = State();
    state.opened.emplace_back(url);
    Debug::Log("open link: " + std::string(url));
    if (state.openUrl) {
        state.openUrl(state.opened.back());
    }
}

void Application::SetOpenUrlHook(UrlHook hook) {
    State().openUrl = std::move(hook);
}

const std::vector<std::string>& Application::openedUrls() {
    return State().opened;
}

void Application::Reset() {
    // Assigning a fresh state restores version "0.0.0" and frame rate -1, empties the data path
    // and the link record, and drops the hook.
    State() = AppState{};
}

} // namespace tessivane
