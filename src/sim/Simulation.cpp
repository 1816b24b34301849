#include "sim/Simulation.hpp"

#include "base/DateTime.hpp"
#include "base/SystemRandom.hpp"
#include "economy/UpgradeScript.hpp"
#include "engine/Random.hpp"
#include "engine/Scene.hpp"
#include "frontend/HeadlessRunner.hpp"
#include "scene/MainScene.hpp"
#include "scene/PlatformServices.hpp"
#include "state/GameData.hpp"
#include "state/save/GameDataJson.hpp"
#include "ui/MenuHandler.hpp"
#include "ui/TextManager.hpp"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>

namespace tessivane {

namespace {

// The moment every simulated run starts at.
DateTime StartMoment() {
    constexpr int kYear = 2026;
    constexpr int kHour = 9;
    return {kYear, 1, 5, kHour, 0, 0};
}

BigInt Growth(const BigInt& later, const BigInt& earlier) {
    return later.IsNull() || earlier.IsNull() ? BigInt(0) : later - earlier;
}

} // namespace

// The bot's inputs as script lines: a run of frames or of taps is one line.
class Simulation::Trace {
public:
    explicit Trace(std::ostream& out) : m_out(out) {}
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;
    Trace(Trace&&) = delete;
    Trace& operator=(Trace&&) = delete;
    ~Trace() { Flush(); }

    void Add(const PlayScript::Command& command) {
        const bool countable =
            command.kind == PlayScript::Kind::Frames || command.kind == PlayScript::Kind::Tap;
        const double most =
            command.kind == PlayScript::Kind::Tap ? PlayScript::MaxTaps : PlayScript::MaxFrames;
        if (countable && m_hasPending && m_pending.kind == command.kind &&
            m_pending.number + command.number <= most) {
            m_pending.number += command.number;
            return;
        }
        Flush();
        if (countable) {
            m_pending = command;
            m_hasPending = true;
        } else {
            m_out << command.Line() << '\n';
        }
    }
    void Flush() {
        if (m_hasPending) {
            m_out << m_pending.Line() << '\n';
            m_hasPending = false;
        }
    }

private:
    std::ostream& m_out;
    PlayScript::Command m_pending; // a run of frames or taps not written yet
    bool m_hasPending = false;
};

Simulation::Simulation(const SimOptions& options, const std::filesystem::path& gameData,
                       const std::filesystem::path& dataFolder)
    : m_options(options),
      m_record(RunRecord::SampleEvery(options.sessions.PlayedWithin(options.hours * 3600.0))) {
    Random::InitState(m_options.seed);
    SystemRandom::SeedDefaults(m_options.seed);
    SceneData data = SceneData::Load(gameData);
    data.platform =
        std::make_shared<PlatformServices>(data.services, dataFolder, dataFolder / "cloud");
    const std::shared_ptr<PlatformServices> platform = data.platform;
    m_scene = std::make_unique<Scene>();
    // A full-screen ad takes the app away, as on a phone.
    platform->ads.SetPauseHook([scene = m_scene.get()](bool paused) {
        if (paused) {
            scene->Pause();
        } else {
            scene->Resume();
        }
    });
    m_main = std::make_unique<MainScene>(*m_scene, std::move(data));
    FrontendHooks hooks;
    hooks.tapAreaName = "TapArea";
    hooks.stateJson = [this] { return StateJson(); };
    // Taps find their target on the screen as in a play run (what lies on
    // top takes them); the picture itself is never drawn.
    HeadlessRunner::Options runnerOptions;
    runnerOptions.draw = true;
    runnerOptions.start = StartMoment();
    m_runner = std::make_unique<HeadlessRunner>(*m_scene, hooks, runnerOptions);
    Bot::Settings settings;
    settings.policy = m_options.policy;
    settings.tapRate = m_options.tapRate;
    settings.watchAds = m_options.watchAds;
    settings.goesAway = m_options.sessions.HasBreaks();
    m_bot = std::make_unique<Bot>(*m_main, settings);
}

Simulation::~Simulation() {
    m_runner.reset();
    m_bot.reset();
    m_main.reset();
    m_scene.reset();
}

std::string Simulation::StateJson() const {
    return m_finalState.empty() ? GameDataJson::ToText(GameData::dataInstance()) : m_finalState;
}

std::string Simulation::ShortForm(const BigInt& amount) const {
    const TextManager* texts = m_main->parts().texts;
    return texts != nullptr ? texts->CashFormatting(amount) : amount.ToString();
}

std::string Simulation::TraceHeader() const {
    std::ostringstream header;
    header << "# The inputs of a simulated run (policy " << BotPolicyName(m_options.policy)
           << ", seed " << m_options.seed << "). Played again with\n"
           << "#   tessivane --data-dir FRESH play --headless --seed " << m_options.seed
           << " --script THIS\n"
           << "# on a fresh data folder (or one holding the record the run started from),\n"
           << "# the game ends in the same state.\n";
    return header.str();
}

RunRecord::Tally Simulation::Tally() const {
    RunRecord::Tally tally = m_tally;
    tally.missions = m_bot->missionsCollected();
    tally.cheapest = Cheapest();
    return tally;
}

double Simulation::Elapsed() const {
    const auto frames = static_cast<double>(m_runner->frames() - m_framesAtStep);
    return m_playedBeforeStep + frames * static_cast<double>(m_runner->step()) + m_away;
}

BigInt Simulation::Cheapest() const {
    const UpgradeScript* upgrades = m_main->parts().upgrades;
    if (upgrades == nullptr) {
        return BigInt::Null();
    }
    BigInt cheapest = BigInt::Null();
    for (const BigInt* price :
         {&upgrades->productLevelFormula(), &upgrades->autoProductionFormula(),
          &upgrades->marketingFormula(), &upgrades->offlineIncomeFormula(),
          &upgrades->floorLevelFormula()}) {
        if (!price->IsNull() && !price->IsNegative() && !price->IsZero() &&
            (cheapest.IsNull() || *price < cheapest)) {
            cheapest = *price;
        }
    }
    return cheapest;
}

// What came in while the command ran, by where it came from: each tap the
// game counted earns the tap income; the rest of what a press of a control
// or a return brings is collected (and noted by the control), unless it
// was one sale of the production bar in the same frame; what comes in
// while frames go by is production.
void Simulation::Attribute(const PlayScript::Command& command, const BigInt& earnedBefore,
                           const BigInt& tapValue, std::int32_t tapsBefore,
                           const BigInt& saleValue) {
    const GameData& data = GameData::dataInstance();
    const BigInt growth = Growth(data.gameInfo.allTimeCash, earnedBefore);
    // The tutorial's tap spaces are tapped as clicks; the game counts them alike.
    const std::int64_t landed =
        std::max<std::int64_t>(0, std::int64_t{data.gameInfo.ClickCounter} - tapsBefore);
    BigInt rest = growth;
    if (landed > 0) {
        const BigInt earned = tapValue * BigInt(landed);
        const BigInt fromTaps = earned < growth ? earned : growth;
        m_tally.fromTaps += fromTaps;
        rest = growth - fromTaps;
    }
    if (command.kind == PlayScript::Kind::Tap) {
        m_tally.taps += landed;
        return;
    }
    const bool collecting = command.kind == PlayScript::Kind::Click ||
                            command.kind == PlayScript::Kind::Type ||
                            command.kind == PlayScript::Kind::Away;
    // A sale of the production bar in the frame of a press, at its price
    // before or after the press (a purchase may change it), is production.
    const bool oneSale =
        !saleValue.IsNull() && (rest == saleValue || rest == data.CalculateAutoProduction());
    if (collecting && !rest.IsZero() && !oneSale) {
        m_tally.fromCollecting += rest;
        const std::string source =
            command.kind == PlayScript::Kind::Away ? std::string("(while away)") : command.name;
        const auto known = m_collectedBy.find(source);
        if (known == m_collectedBy.end()) {
            m_collectedBy.emplace(source, rest);
        } else {
            known->second += rest;
        }
    }
}

void Simulation::Execute(const PlayScript::Command& command, Trace& trace) {
    trace.Add(command);
    if (command.kind == PlayScript::Kind::Fps) {
        m_playedBeforeStep = Elapsed() - m_away;
        m_runner->Execute(command);
        m_framesAtStep = m_runner->frames();
        return;
    }
    const GameData& data = GameData::dataInstance();
    const BigInt earnedBefore = data.gameInfo.allTimeCash;
    const std::int32_t tapsBefore = data.gameInfo.ClickCounter;
    using Kind = PlayScript::Kind;
    const bool mayTap = command.kind == Kind::Tap || command.kind == Kind::Click;
    const bool mayCollect = command.kind != Kind::Tap && command.kind != Kind::Frames;
    const BigInt tapValue = mayTap ? data.CalculateManualProduction() : BigInt(0);
    const BigInt saleValue = mayCollect ? data.CalculateAutoProduction() : BigInt::Null();
    const std::int32_t diamondsBefore = data.gameInfo.resetCurrency;
    m_runner->Execute(command);
    Attribute(command, earnedBefore, tapValue, tapsBefore, saleValue);
    m_tally.diamondsEarned +=
        std::max<std::int64_t>(0, std::int64_t{data.gameInfo.resetCurrency} - diamondsBefore);
    if (command.kind == PlayScript::Kind::Away) {
        m_away += command.number;
    }
}

void Simulation::Run(std::ostream& trace, const std::function<void(double)>& progress) {
    Trace lines(trace);
    const double total = m_options.hours * 3600.0;
    // The app shows its first frame before any input can reach it.
    m_runner->Frame();
    PlayScript::Command fps;
    fps.kind = PlayScript::Kind::Fps;
    fps.number = m_options.fps;
    Execute(fps, lines);
    const double frame = 1.0 / m_options.fps;
    const GameData& data = GameData::dataInstance();
    m_record.Start(data, Tally());
    double nextProgress = 0;
    constexpr double kProgressSteps = 200;
    for (double now = Elapsed(); now < total; now = Elapsed()) {
        double left = 0;
        const SessionPlan::Stretch stretch = m_options.sessions.At(now, left);
        PlayScript::Command command;
        if (stretch.playing) {
            command = m_bot->Next(now, frame);
        } else {
            command.kind = PlayScript::Kind::Away;
            // Whole milliseconds: the script line stays short and exact.
            constexpr double kPerSecond = 1000;
            command.number = std::round(std::min(left, total - now) * kPerSecond) / kPerSecond;
            if (command.number <= 0) {
                command.kind = PlayScript::Kind::Frames;
                command.number = 1;
            } else {
                m_record.Leave(data, now, Tally());
            }
        }
        Execute(command, lines);
        m_bot->Observe(command);
        const double after = Elapsed();
        m_record.Observe(data, after, Tally(), command.kind != PlayScript::Kind::Away);
        if (progress && after >= nextProgress) {
            progress(std::min(1.0, after / total));
            nextProgress += total / kProgressSteps;
        }
    }
    m_record.Finish(data, Elapsed(), Tally(), m_record.last()->playing);
    lines.Flush();
    // The state as a script's last `state` line would see it; then leaving
    // the app saves the game, as at the end of a headless play.
    m_finalState = GameDataJson::ToText(GameData::dataInstance());
    m_scene->Pause();
    if (progress) {
        progress(1.0);
    }
}

} // namespace tessivane
