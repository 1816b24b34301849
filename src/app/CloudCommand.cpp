/*
 * Carries out one cloud subcommand per Run and returns its exit code: 0 when it worked, 1 when it
 * failed, 2 for wrong usage. Run settles that there is a usable server address, then hands over by
 * verb. Sign-up, sign-in and link share SignIn, which posts credentials or a code and saves the
 * session it gets back. The other commands load that saved session and send its token, so they
 * depend on an earlier SignIn on this data folder.
 */
#include "app/CloudCommand.hpp"

#include "platform/CloudSession.hpp"
#include "platform/HttpCloudTransport.hpp"

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <termios.h>
#include <unistd.h>

namespace tessivane {

namespace {

using nlohmann::json;

constexpr std::string_view kUsage =
    R"(usage: tessivane [--data-dir DIR] --cloud-url URL cloud COMMAND
  sign-up NAME [--device D] [--password-file FILE]   make an account and sign in
  sign-in NAME [--device D] [--password-file FILE]   sign this device in
  link-code                                          a code that signs in another device
  link CODE [--device D]                             sign in with a code from another device
  status                                             the account and the saves still to send
  sign-out                                           end this device's session
The password comes from FILE's first line or from standard input.
)";

// The default device name: at most the first 64 characters of the host name, or "desktop" when
// there is none to be had.
std::string HostName() {
    char name[256] = {};
    // The buffer starts zeroed and its last byte is never offered to gethostname, so the name
    // stays terminated even if it was cut short.
    if (gethostname(name, sizeof(name) - 1) != 0 || name[0] == '\0') {
        return "desktop";
    }
    return std::string(name).substr(0, 64);
}

// A line of standard input, not echoed when it is a terminal.
std::string ReadSecretLine(std::ostream& prompt) {
    // The prompt and the echo switch are for a terminal only; piped input is read as it comes,
    // which lets scripts supply the password.
    const bool terminal = isatty(STDIN_FILENO) != 0;
    termios saved{};
    if (terminal) {
        prompt << "password: " << std::flush;
        tcgetattr(STDIN_FILENO, &saved);
        // Only the echo flag changes in a copy; the saved settings are put back whole after the
        // line is read.
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        // The user's own Enter was not echoed, so the line break is written here.
        prompt << "\n";
    }
    return line;
}

// Picks the text for a failed request: no connection first, then the "message" of a JSON object
// answer, then the bare status, such as "status 502" for an HTML error page.
std::string Message(const CloudReply& reply) {
    if (!reply.reached) {
        return "the server cannot be reached";
    }
    // With exceptions off, a body that is not JSON gives a discarded value, for which is_object()
    // is false.
    const json body = json::parse(reply.body, nullptr, false);
    return body.is_object() ? body.value("message", "status " + std::to_string(reply.status))
                            : "status " + std::to_string(reply.status);
}

} // namespace

int CloudCommand::Fail(const std::string& message) const {
    m_err << "tessivane cloud: " << message << "\n";
    return 1;
}

std::filesystem::path CloudCommand::SessionFile() const {
    return m_dataFolder / CloudSession::kFileName;
}

std::string CloudCommand::Url() const {
    if (!m_url.empty()) {
        return m_url;
    }
    // Read from the file at each call, so an address is found without --cloud-url once a session
    // has been saved.
    const auto session = CloudSession::Load(SessionFile());
    return session ? session->url : std::string();
}

int CloudCommand::Run(const std::vector<std::string>& args) {
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        m_out << kUsage;
        // Asking for help is a success; giving no command prints the same text but counts as wrong
        // usage.
        return args.empty() ? 2 : 0;
    }
    const std::string& verb = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    // Checked before the verb is looked at, so the commands below can build a transport from
    // Url(). An unknown verb without a server is therefore told about the server first.
    if (Url().empty() || !HttpCloudTransport::IsUsableUrl(Url())) {
        m_err << "tessivane cloud: name the server with --cloud-url http://HOST:PORT\n";
        return 2;
    }
    if (verb == "sign-up") {
        return SignIn("/v1/accounts", rest, false);
    }
    if (verb == "sign-in") {
        return SignIn("/v1/sessions", rest, false);
    }
    if (verb == "link") {
        return SignIn("/v1/sessions/link", rest, true);
    }
    if (verb == "link-code") {
        return LinkCode();
    }
    if (verb == "status") {
        return Status();
    }
    if (verb == "sign-out") {
        return SignOut();
    }
    m_err << "tessivane cloud: unknown command '" << verb << "'\n" << kUsage;
    return 2;
}

int CloudCommand::SignIn(const std::string& path, const std::vector<std::string>& args,
                         bool withCode) {
    std::string subject; // the name, or the code
    std::string device = HostName();
    std::string passwordFile;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // An option given last, without a value, fails this test and the next one (it starts with
        // '-'), so it is refused as unexpected. A second plain word is refused too, since subject
        // is already filled.
        if ((args[i] == "--device" || args[i] == "--password-file") && i + 1 < args.size()) {
            (args[i] == "--device" ? device : passwordFile) = args[i + 1];
            ++i;
        } else if (subject.empty() && !args[i].empty() && args[i][0] != '-') {
            subject = args[i];
        } else {
            m_err << "tessivane cloud: unexpected '" << args[i] << "'\n" << kUsage;
            return 2;
        }
    }
    if (subject.empty()) {
        m_err << "tessivane cloud: name the " << (withCode ? "code" : "account") << "\n" << kUsage;
        return 2;
    }
    // A link code takes the place of both name and password; the device name goes along either
    // way.
    json body = {{"device", device}};
    if (withCode) {
        body["code"] = subject;
    } else {
        std::string password;
        if (!passwordFile.empty()) {
            std::ifstream in(passwordFile);
            if (!in) {
                return Fail("cannot read " + passwordFile);
            }
            std::getline(in, password);
        } else {
            password = ReadSecretLine(m_err);
        }
        body["name"] = subject;
        body["password"] = password;
    }
    HttpCloudTransport transport(Url());
    // The token argument is empty because there is no session yet; the answer to this request
    // brings one.
    const CloudReply reply = transport.Send("POST", path, "", body.dump());
    if (!reply.reached || (reply.status != 200 && reply.status != 201)) {
        return Fail(Message(reply));
    }
    const json answer = json::parse(reply.body, nullptr, false);
    if (!answer.is_object() || !answer.contains("token")) {
        return Fail("the server's answer is not a session");
    }
    // The account name comes from the answer, as with a link code the user never typed it. The
    // address is stored too, so later commands can leave out --cloud-url.
    const CloudSession session{Url(), answer.value("account", subject), device,
                               answer.value("token", "")};
    if (const auto error = session.Save(SessionFile())) {
        return Fail(*error);
    }
    m_out << "Signed in to " << session.url << " as \"" << session.account << "\" on \"" << device
          << "\".\n";
    return 0;
}

int CloudCommand::LinkCode() {
    const auto session = CloudSession::Load(SessionFile());
    if (!session) {
        return Fail("this device is not signed in");
    }
    HttpCloudTransport transport(Url());
    const CloudReply reply = transport.Send("POST", "/v1/link-codes", session->token, "{}");
    if (!reply.reached || reply.status != 201) {
        return Fail(Message(reply));
    }
    const json answer = json::parse(reply.body, nullptr, false);
    m_out << "On the other device: tessivane --cloud-url " << session->url << " cloud link "
          << answer.value("code", "") << "\n(the code works once, for 10 minutes)\n";
    return 0;
}

int CloudCommand::Status() {
    const auto session = CloudSession::Load(SessionFile());
    if (!session) {
        m_out << "Not signed in.\n";
        return 1;
    }
    std::size_t waiting = 0;
    std::error_code error;
    // With an error code passed in, a missing outbox folder gives an empty range instead of an
    // exception, and the count stays 0.
    for (const auto& entry :
         std::filesystem::directory_iterator(m_dataFolder / "cloud-outbox", error)) {
        // Adds 1 for each match: "main.json" counts, while "versions.json" and names with another
        // last extension, such as "main.json.tmp", do not.
        waiting += entry.path().extension() == ".json" && entry.path().stem() != "versions";
    }
    HttpCloudTransport transport(session->url);
    const CloudReply reply = transport.Send("GET", "/v1/session", session->token, "");
    m_out << "Server: " << session->url << "\nAccount: " << session->account
          << "\nDevice: " << session->device << "\nSession: "
          << (!reply.reached ? "not checked (the server cannot be reached)"
                             : (reply.status == 200 ? "valid" : "ended; sign in again"))
          << "\nSaves waiting to be sent: " << waiting << "\n";
    // An unreachable server is not held against the session: the result is 0 then, and 1 only when
    // the server answered with something other than 200.
    return reply.reached && reply.status != 200 ? 1 : 0;
}

int CloudCommand::SignOut() {
    const auto session = CloudSession::Load(SessionFile());
    if (!session) {
        m_out << "Not signed in.\n";
        return 0;
    }
    HttpCloudTransport transport(session->url);
    const CloudReply reply = transport.Send("DELETE", "/v1/session", session->token, "");
    // Done whatever the reply was, so that signing out here also works without a connection.
    CloudSession::Forget(SessionFile());
    m_out << "Signed out" << (reply.reached ? "." : " here (the server could not be told).")
          << "\n";
    return 0;
}

} // namespace tessivane
