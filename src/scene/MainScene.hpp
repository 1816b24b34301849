#pragma once

// MainScene: the authored main scene of the game, built in code.
//
// It composes the scene's areas (scene/panels/, one ScenePanel each) under
// the 1080 x 1920 canvas, then the behaviours without a place on it
// (SceneSystems), writes every binding and lets each panel give its
// objects their first look. It runs headless as it is; a front end only
// has to draw the UI model and feed the input.
//
// Every control (an object with a button or an input field) has a stable
// name, so that a script can press it by name (Press, Type); controls()
// lists them as built, and docs/controls.md describes them.

#include "scene/SceneBuild.hpp"
#include "scene/SceneData.hpp"
#include "scene/ScenePanel.hpp"
#include "scene/SceneSystems.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tessivane {

class Scene;

class MainScene {
public:
    // Builds into `scene`, which has not run a frame yet. The scene data and
    // the panels are kept here: components and handlers refer into them, so
    // the MainScene must outlive the scene's frames.
    MainScene(Scene& scene, SceneData data);
    MainScene(const MainScene&) = delete;
    MainScene& operator=(const MainScene&) = delete;
    MainScene(MainScene&&) = delete;
    MainScene& operator=(MainScene&&) = delete;
    ~MainScene();

    const SceneIndex& index() const { return m_build.index(); }
    const SceneControls& controls() const { return m_build.controls(); }
    // The components, for tests and tools.
    const SceneParts& parts() const { return m_parts; }
    Scene& scene() const { return m_scene; }

    // Presses the named button as a tap would; false when it refused.
    bool Press(std::string_view control) const;
    // Types `text` into the named input field and ends the edit.
    void Type(std::string_view control, std::string_view text) const;
    // Closes the bottom menu when it is open (Escape, a phone's back button).
    void CloseOpenMenu() const;
    // The built scene and its bindings as text (SceneDump), the templates first.
    std::string Dump() const;
    // The game state as the save tool's JSON.
    static std::string StateJson();

private:
    void BuildTemplates();
    void BuildScene();

    Scene& m_scene;
    SceneData m_data;
    SceneParts m_parts;
    SceneBuild m_build;
    std::vector<std::unique_ptr<ScenePanel>> m_panels;
    std::unique_ptr<Scene> m_templates; // objects that are only copied, never run
    SceneBuild m_templateBuild;
    SceneTemplates m_templateObjects;
};

} // namespace tessivane
