/*
 * Puts the engine's static facades back one after another, then seeds the random generator and
 * returns the wall clock to system time. A test that wants a frozen clock must therefore set it
 * after this call.
 */
#include "support/EngineStatics.hpp"

#include "base/SystemRandom.hpp"
#include "base/WallClock.hpp"
#include "engine/Application.hpp"
#include "engine/AudioEvents.hpp"
#include "engine/Clipboard.hpp"
#include "engine/Debug.hpp"
#include "engine/Input.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/Random.hpp"
#include "engine/Screen.hpp"
#include "engine/TextSharing.hpp"
#include "engine/Time.hpp"

namespace tessivane::test {

void ResetEngineStatics() {
    Time::Reset();
    Input::Reset();
    Screen::Reset();
    Application::Reset();
    AudioEvents::Reset();
    Clipboard::Reset();
    TextSharing::Reset();
    PlayerPrefs::Reset();
    Debug::Reset();
    // A fixed seed, so each test draws the same sequence.
    Random::InitState(0x5eed);
    SystemRandom::SeedDefaults(std::nullopt);
    WallClock::UseSystem();
}

} // namespace tessivane::test
