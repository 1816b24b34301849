#pragma once

// SceneSingleton: the "one of a kind in the scene" pattern. The first
// component of type T to wake up becomes T::instance; any later one
// destroys its own object. The instance is cleared when that component is
// destroyed, so a new scene can claim it again.
//
//     class AudioManager : public SceneSingleton<AudioManager> {
//         void Awake() override {
//             if (!ClaimInstance()) return; // a copy: being destroyed
//             ...
//         }
//     };

#include "engine/Component.hpp"

namespace tessivane {

template <typename T>
class SceneSingleton : public Component {
public:
    static inline T* instance = nullptr;

    SceneSingleton() = default;
    SceneSingleton& operator=(const SceneSingleton&) = delete;
    SceneSingleton(SceneSingleton&&) = delete;
    SceneSingleton& operator=(SceneSingleton&&) = delete;
    ~SceneSingleton() override { ReleaseInstance(); }

    // The default Awake only claims; overriding ones call ClaimInstance.
    void Awake() override { ClaimInstance(); }

protected:
    SceneSingleton(const SceneSingleton& other) : Component(other) {}

    // True when this component is (now) the instance; otherwise destroys
    // its object and returns false.
    bool ClaimInstance() {
        T* self = static_cast<T*>(this);
        if (instance != nullptr && instance != self) {
            Destroy(gameObject());
            return false;
        }
        instance = self;
        s_claimedBy = this;
        return true;
    }

    // Compares addresses of this base, which stays valid while T is being
    // destroyed (a cast to T would not).
    void ReleaseInstance() {
        if (s_claimedBy == this) {
            instance = nullptr;
            s_claimedBy = nullptr;
        }
    }

private:
    static inline const SceneSingleton* s_claimedBy = nullptr;
};

} // namespace tessivane
