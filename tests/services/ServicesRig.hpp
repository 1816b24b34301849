#pragma once

// ServicesRig: PlayService on the real local game services, in a test
// scene with its own data and cloud folders. SignIn() waits out the
// sign-in moment; Settle() lets every answer, cover and queued write arrive.

#include "platform/LocalGameServices.hpp"
#include "platform/TempFolder.hpp"
#include "services/AchievementIds.hpp"
#include "services/PlayService.hpp"
#include "state/GameData.hpp"
#include "support/SceneHarness.hpp"

#include <gtest/gtest.h>
#include <memory>

namespace tessivane::test {

class ServicesRig : public ::testing::Test {
protected:
    ServicesRig() {
        GameData::ResetDataInstance();
        MakeClient();
        service = h.Create("PlayService")->AddComponent<PlayService>();
        service->client = client.get();
        service->leaderboardId = "board";
        h.RunFrame();
    }
    ~ServicesRig() override { GameData::ResetDataInstance(); }

    void MakeClient(bool signInFails = false) {
        LocalGameServicesConfig config;
        config.signInDelaySeconds = 0.2;
        config.signInFails = signInFails;
        config.savedGamesFolder = cloud;
        config.maxSavedGameBytes = 1 << 20;
        config.profileFile = data / "profile.json";
        config.achievementsFile = data / "achievements.json";
        for (const auto& [name, member] : AchievementIds::Named()) {
            config.achievements.push_back(AchievementDefinition{std::string("id_") + name, name});
        }
        client = std::make_unique<LocalGameServices>(config);
        client->Activate(true, false);
    }

    void SignIn() {
        service->Authenticate();
        h.RunFor(0.3);
        ASSERT_TRUE(service->Authenticated());
    }
    // Frames until every answer has come, writes included.
    void Settle() {
        for (int i = 0; i < 4; ++i) {
            service->FinishPendingSave();
            client->FinishWrites();
            h.RunFrame();
        }
    }

    static GameInformation& info() { return GameData::dataInstance().gameInfo; }

    TempFolder data;
    std::filesystem::path cloud = data / "cloud";
    SceneHarness h;
    std::unique_ptr<LocalGameServices> client;
    PlayService* service = nullptr;
};

} // namespace tessivane::test
