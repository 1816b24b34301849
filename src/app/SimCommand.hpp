#pragma once

// SimCommand: `tessivane sim`: plays the game headless with a bot for a
// stretch of simulated time and writes what happened (the rows as a CSV,
// the report, PNG plots, the bot's inputs as a play script, the final
// state and the game's own data folder) to the output folder, with the
// report on standard output and a progress bar on a terminal; with
// --compare, one run a policy and their reports side by side. The
// player's own data folder is not touched.

#include <iosfwd>
#include <string>
#include <vector>

namespace tessivane {

class RunReport;
struct SimOptions;

class SimCommand {
public:
    SimCommand(std::ostream& out, std::ostream& err) : m_out(out), m_err(err) {}

    int Run(const std::vector<std::string>& args);

private:
    int Fail(const std::string& message) const;
    // Puts the record of --from into the run's data folder.
    bool ImportStart(const SimOptions& options) const;
    // One run into its folder; its figures gathered into `report`.
    int Simulate(const SimOptions& options, RunReport& report);
    // The comparison of the runs of --compare, in the output folder.
    int Compare(const SimOptions& options, const std::vector<const RunReport*>& reports);

    std::ostream& m_out;
    std::ostream& m_err;
};

} // namespace tessivane
