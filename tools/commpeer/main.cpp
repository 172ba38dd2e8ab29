// commpeer, the far end of a line for tests: it opens a pseudo-terminal,
// prints the slave's path on its first line of output, plays a modem
// ("ATDT..." gets "CONNECT 9600", other "AT" commands "OK") and a login that
// checks the user ID and the password, then sends a byte file, or plays a
// data service from a scenario (--service dialdata|idc --scenario FILE), and
// waits for the client to close. It keeps what it sent (--capture), what it
// received (--received; the password line only as accepted or refused) and,
// for a service, what it served (--served, in the form of records.log, with
// the article files in --articles), every request that broke the
// service's forms (--violations; any makes the exit status 5) and every
// line the client sent the service (--transcript).
#include "tools/commpeer/peerline.h"
#include "tools/commpeer/service.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

const char kUsage[] =
    "usage: commpeer --user ID --password TEXT [--send FILE] [--capture FILE] [--received FILE]\n"
    "                [--service dialdata|idc --scenario FILE [--served FILE] [--articles DIR]\n"
    "                 [--violations FILE] [--transcript FILE]] [--hangup-after-connect] [--time-limit-ms N]\n";

struct PeerOptions {
    std::string user, password, sendFile, captureFile, receivedFile;
    std::string service, scenarioFile, servedFile, articleFolder, violationsFile, transcriptFile;
    bool hangUpAfterConnect = false;
    long timeLimitMs = 20000;
};

bool ParseOptions(int argc, char** argv, PeerOptions& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--hangup-after-connect") {
            o.hangUpAfterConnect = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        if (option == "--user")
            o.user = value;
        else if (option == "--password")
            o.password = value;
        else if (option == "--send")
            o.sendFile = value;
        else if (option == "--capture")
            o.captureFile = value;
        else if (option == "--received")
            o.receivedFile = value;
        else if (option == "--time-limit-ms")
            o.timeLimitMs = std::atol(value.c_str());
        else if (option == "--service")
            o.service = value;
        else if (option == "--scenario")
            o.scenarioFile = value;
        else if (option == "--served")
            o.servedFile = value;
        else if (option == "--articles")
            o.articleFolder = value;
        else if (option == "--violations")
            o.violationsFile = value;
        else if (option == "--transcript")
            o.transcriptFile = value;
        else
            return false;
    }
    const bool service =
        o.service.empty() || ((o.service == "dialdata" || o.service == "idc") && !o.scenarioFile.empty());
    return !o.user.empty() && !o.password.empty() && o.timeLimitMs > 0 && service;
}

std::string Escaped(const std::string& line) {
    std::string out;
    for (char c : line) out += c == '\r' ? std::string("\\r") : std::string(1, c);
    return out;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    if (path.empty()) return;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool ReadFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    bytes = s.str();
    return static_cast<bool>(in) || bytes.empty();
}

// The service after the login: 0 when it ran to its end or the client
// stopped as the scenario's fault makes it, 4 when the client went away
// otherwise, 5 when a request broke the forms.
int PlayService(PeerLine& line, const PeerOptions& o, Clock::time_point deadline) {
    Scenario scenario;
    std::string error;
    if (!LoadScenario(o.scenarioFile, scenario, error)) {
        std::fprintf(stderr, "commpeer: %s\n", error.c_str());
        return 2;
    }
    ServiceRun run{scenario, line, deadline, {}, {}, {}, {}, false};
    const bool ended =
        line.send("\r\nWELCOME\r\n", deadline) && (o.service == "idc" ? PlayIdc(run) : PlayDialData(run));
    line.waitClosed(deadline);
    WriteFile(o.servedFile, run.served);
    for (const auto& [name, bytes] : run.articles)
        if (!o.articleFolder.empty()) WriteFile(o.articleFolder + "/" + name, bytes);
    std::string violations;
    for (const std::string& v : run.violations) violations += v + "\n";
    WriteFile(o.violationsFile, violations);
    WriteFile(o.transcriptFile, run.transcript);
    if (!run.violations.empty()) return 5;
    return ended || !scenario.fault.empty() ? 0 : 4;
}

// The modem and the login; the exit status: 0 logged in, 3 refused, 4 the
// client went away first.
int Play(PeerLine& line, const PeerOptions& o, std::string& received) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(o.timeLimitMs);
    std::string text;
    for (;;) {
        if (!line.readLine(text, deadline)) return 4;
        received += Escaped(text) + "\n";
        if (text.rfind("ATDT", 0) == 0) break;
        if (text.rfind("AT", 0) == 0 && !line.send("\r\nOK\r\n", deadline)) return 4;
    }
    if (!line.send("\r\nCONNECT 9600\r\n", deadline)) return 4;
    if (o.hangUpAfterConnect) {
        line.hangUp();
        return 4;
    }
    std::string user, password;
    if (!line.send("\r\nLOGIN: ", deadline) || !line.readLine(user, deadline)) return 4;
    received += Escaped(user) + "\n";
    if (!line.send("\r\nPASSWORD: ", deadline) || !line.readLine(password, deadline)) return 4;
    const bool accepted = user == o.user + "\r" && password == o.password + "\r";
    received += accepted ? "<password accepted>\n" : "<password refused>\n";
    if (!accepted) {
        line.send("\r\nINVALID LOGIN\r\n", deadline);
        line.waitClosed(deadline);
        return 3;
    }
    if (!o.service.empty()) return PlayService(line, o, deadline);
    std::string bytes;
    if (!o.sendFile.empty() && !ReadFile(o.sendFile, bytes)) return 4;
    if (!line.send("\r\nWELCOME\r\n", deadline) || !line.send(bytes, deadline)) return 4;
    line.waitClosed(deadline);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    PeerOptions options;
    if (!ParseOptions(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    PeerLine line;
    if (!line.open()) {
        std::fputs("commpeer: no pseudo-terminal\n", stderr);
        return 1;
    }
    std::printf("%s\n", line.slavePath().c_str());
    std::fflush(stdout);
    std::string received;
    const int status = Play(line, options, received);
    WriteFile(options.captureFile, line.sent());
    WriteFile(options.receivedFile, received);
    return status;
}
