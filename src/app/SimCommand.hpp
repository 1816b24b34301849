#pragma once

// SimCommand: `tessivane sim`: plays the game headless with a bot for a
// stretch of simulated time and writes what happened (a CSV, PNG plots,
// the bot's inputs as a play script, the final state and the game's own
// data folder) to the output folder, with a summary on standard output and
// a progress bar on a terminal. The player's own data folder is not
// touched.

#include <iosfwd>
#include <string>
#include <vector>

namespace tessivane {

struct SimOptions;

class SimCommand {
public:
    SimCommand(std::ostream& out, std::ostream& err) : m_out(out), m_err(err) {}

    int Run(const std::vector<std::string>& args);

private:
    int Fail(const std::string& message) const;
    // Puts the record of --from into the run's data folder.
    bool ImportStart(const SimOptions& options) const;
    int Simulate(const SimOptions& options);

    std::ostream& m_out;
    std::ostream& m_err;
};

} // namespace tessivane
