/*
 * Builds the airplane card and links its parts in two steps. Nodes describes the card and binds
 * its components to this panel and to MilestoneHandler; OnBuilt, which needs those pointers
 * filled, then connects the animator's trigger to the flight.
 */
#include "scene/panels/AirplanePanel.hpp"

#include "engine/Animator.hpp"
#include "engine/Text.hpp"
#include "goals/AirplaneBool.hpp"
#include "goals/MilestoneHandler.hpp"
#include "scene/AirplaneFlight.hpp"
#include "scene/ScenePieces.hpp"

namespace tessivane {

using namespace pieces;
namespace colour = pieces::palette;

namespace {

constexpr float kWidth = 760.0f;
// 540 + 380 + 40 = 960 for the card's centre, which leaves its left edge at 580, 40 units past the
// screen edge at 540.
constexpr float kRestX = 540.0f + kWidth / 2 + 40.0f; // just beyond the right edge
constexpr float kFlightSeconds = 3.5f;

} // namespace

std::vector<SceneNode> AirplanePanel::Nodes(const PanelContext& /*context*/) {
    std::vector<SceneNode> nodes;
    nodes.push_back(Card("PaperAirplane", kRestX, 420.0f, kWidth, 200.0f, colour::kCream)
                        .With<AirplaneBool>(Into(m_flag), Into(&MilestoneHandler::airplaneCheck))
                        .With<Animator>(Into(m_animator), Into(&MilestoneHandler::cloudAnim))
                        .With<AirplaneFlight>([](AirplaneFlight& flight) {
                            flight.startX = kRestX;
                            // Mirrors the start, so the card ends 40 units beyond the left edge
                            // after travelling 1920 units.
                            flight.endX = -kRestX;
                            flight.duration = kFlightSeconds;
                        })
                        .Bind<AirplaneFlight>(Into(m_flight))
                        .Children({
                            Icon("PaperAirplaneIcon", -300.0f, 0.0f, 120.0f, "✈️"),
                            Label("AirplaneTitle", 70.0f, 40.0f, 580.0f, 70.0f, {}, Bold(40))
                                .Bind<Text>(Into(&MilestoneHandler::cloudTitle)),
                            Label("AirplaneBonus", 70.0f, -40.0f, 580.0f, 60.0f, {},
                                  Bold(34, colour::kDeepGreen))
                                .Bind<Text>(Into(&MilestoneHandler::cloudBonus)),
                        }));
    return nodes;
}

void AirplanePanel::OnBuilt(const PanelContext& /*context*/) {
    m_flight->flag = m_flag;
    // A local copy lets the callback capture the flight itself rather than this panel.
    AirplaneFlight* flight = m_flight;
    m_animator->OnTrigger(MilestoneHandler::kAirplaneTrigger,
                          [flight](Animator& /*animator*/) { flight->Fly(); });
}

} // namespace tessivane
