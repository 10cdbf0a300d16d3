// The deployment examples as an operator would use them: the systemd unit is one systemd accepts
// and keeps confined, and the nginx site serves the game over TLS in front of a real server while
// keeping the operations addresses and oversized bodies out.

#include "ChildProcess.h"
#include "GameServerProcess.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <httplib.h>
#include <regex>
#include <unistd.h>

namespace scaletest {
namespace {

// The trailing slash lets the tests append a file name directly.
const std::string DEPLOY = std::string(PAWBURY_SOURCE_DIR) + "/deploy/";

// Looks in four fixed folders rather than in PATH, so a program installed elsewhere counts as
// missing and the test that needs it is skipped.
bool onPath(const std::string& program) {
    for (const char* dir : {"/usr/bin/", "/usr/sbin/", "/bin/", "/sbin/"}) {
        if (::access((dir + program).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

// Runs a shell command; answers its exit code, and its output in `output`.
int run(const std::string& command, const TempDir& dir, std::string& output) {
    // Each run overwrites the same file, so `output` holds only what the latest command printed,
    // both streams together.
    const std::filesystem::path out = dir.path() / "command.out";
    const int status = std::system((command + " > '" + out.string() + "' 2>&1").c_str());
    output = TempDir::read(out);
    // WEXITSTATUS means something only after a normal exit. A shell ended by a signal, or one that
    // could not be started, gives -1, which equals no real exit code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Replaces every occurrence of `from`, which must not be empty: an empty string is found at each
// position and the loop would not end. The search goes on behind the inserted text, so a `to` that
// contains `from`, such as a longer path ending in the same program name, is not replaced again.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

TEST(DeployExamplesTest, TheServiceUnitVerifiesAndKeepsTheServiceConfined) {
    if (!onPath("systemd-analyze")) {
        GTEST_SKIP() << "systemd-analyze is not installed";
    }
    ASSERT_TRUE(GameServerProcess::built());
    const TempDir dir;
    // The unit names the installed program; this build's stands in for it.
    const std::filesystem::path unit = dir.path() / "pawbury-server.service";
    // Verifying also checks that the program in ExecStart exists, so the unit could not pass with
    // the installed path on a machine that has only the build.
    TempDir::write(unit, replaced(TempDir::read(DEPLOY + "pawbury-server.service"), "/usr/bin/pawbury-server",
                                  GameServerProcess::binary()));
    std::string output;
    EXPECT_EQ(run("systemd-analyze verify '" + unit.string() + "'", dir, output), 0) << output;
    // Verifying can exit with 0 and still print warnings, hence the separate check for empty
    // output.
    EXPECT_EQ(output, "") << "systemd warns about the unit";

    // The settings the unit starts the server with are ones the server knows and accepts.
    std::smatch exec;
    // Joins lines continued with a backslash, so that the second group below captures all the
    // arguments and not just those on the first line. The match points into `text`, which
    // therefore has to be a named string that outlives it.
    const std::string text = replaced(TempDir::read(unit), "\\\n", " ");
    ASSERT_TRUE(std::regex_search(text, exec, std::regex(R"(\nExecStart=(\S+)([^\n]*))")));
    EXPECT_EQ(run(exec[1].str() + exec[2].str() + " --help", dir, output), 0) << output;

    // Offline mode rates the unit file itself instead of asking the running service manager about
    // a loaded unit.
    ASSERT_EQ(run("systemd-analyze security --offline=yes '" + unit.string() + "'", dir, output), 0) << output;
    std::smatch level;
    ASSERT_TRUE(std::regex_search(output, level, std::regex(R"(Overall exposure level for \S+: ([0-9.]+))"))) << output;
    // 0 is a fully confined service, 10 an unprotected one; the unit's hardening keeps it low.
    EXPECT_LE(std::stod(level[1].str()), 2.0) << output;
}

TEST(DeployExamplesTest, TheNginxSiteServesTheGameOverTlsAndKeepsTheRestInside) {
    if (!onPath("nginx") || !onPath("openssl")) {
        GTEST_SKIP() << "nginx or openssl is not installed";
    }
    ASSERT_TRUE(GameServerProcess::built());
    const TempDir dir;
    const std::string d = dir.str();
    std::string output;
    // The key is left without a passphrase, since nginx starts here with nobody to type one. The
    // certificate is self-signed, which is why the client below turns verification off.
    ASSERT_EQ(run("openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=localhost -days 1 -keyout '" + d +
                      "/key.pem' -out '" + d + "/cert.pem'",
                  dir, output),
              0)
        << output;

    GameServerProcess game("sqlite:" + d + "/pawbury.db", ChildProcess::freePort(), d + "/server.log");
    const int plainPort = ChildProcess::freePort();
    const int tlsPort = ChildProcess::freePort();
    // The site as shipped, on this test's ports, certificate and one instance.
    std::string site = TempDir::read(DEPLOY + "nginx-pawbury.conf");
    site = replaced(site, "/etc/ssl/pawbury/fullchain.pem", d + "/cert.pem");
    site = replaced(site, "/etc/ssl/pawbury/privkey.pem", d + "/key.pem");
    // IPv6 listen lines are removed whole, because the replacements below rewrite only the plain
    // forms for ports 80 and 443.
    site = std::regex_replace(site, std::regex(R"(\n\s*listen \[::\]:[^\n]*)"), "");
    site = replaced(site, "listen 80;", "listen 127.0.0.1:" + std::to_string(plainPort) + ";");
    site = replaced(site, "listen 443 ", "listen 127.0.0.1:" + std::to_string(tlsPort) + " ");
    // Drops the backends on 8082 and 8083 so that only 8081 is left to point at the game. Doing
    // this before the game's port goes in keeps a game port of 8082 or 8083 from being deleted
    // with them.
    site = std::regex_replace(site, std::regex(R"(\n\s*server 127\.0\.0\.1:808[23][^\n]*)"), "");
    site = replaced(site, "127.0.0.1:8081", "127.0.0.1:" + std::to_string(game.port()));
    TempDir::write(dir.path() / "site.conf", site);
    // Without a daemon or a master process, nginx stays the very process that ChildProcess
    // started, so ending that one ends all of it.
    std::string conf = "daemon off;\nmaster_process off;\npid " + d + "/nginx.pid;\nerror_log " + d +
                       "/error.log;\nevents {}\nhttp {\n";
    // The built-in places for these folders may not be writable for the user running the test, so
    // each is moved into the temporary folder.
    for (const char* temp : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"}) {
        conf += std::string("  ") + temp + "_temp_path " + d + "/" + temp + ";\n";
    }
    conf += "  include " + d + "/site.conf;\n}\n";
    TempDir::write(dir.path() / "nginx.conf", conf);
    // Option -e names the error log for messages written before the configuration is read.
    // Declared after `game` and `dir`, nginx is ended before either of them is destroyed.
    ChildProcess nginx("/usr/sbin/nginx", {"-p", d, "-c", d + "/nginx.conf", "-e", d + "/error.log"}, d + "/nginx.log");
    // An open port shows only that something listens there; running() adds that this nginx has not
    // exited, for instance because it failed to bind.
    ASSERT_TRUE(ChildProcess::waitForPort(tlsPort, 10000) && nginx.running())
        << TempDir::read(dir.path() / "error.log");

    httplib::SSLClient tls("127.0.0.1", tlsPort);
    tls.enable_server_certificate_verification(false);
    tls.set_read_timeout(30, 0);
    auto version =
        tls.Post("/data/version.php", "version=1.0.0&lang=en&os=android", "application/x-www-form-urlencoded");
    ASSERT_TRUE(version) << httplib::to_string(version.error());
    EXPECT_EQ(version->status, 200);
    EXPECT_NE(version->body.find("success"), std::string::npos) << version->body;

    for (const char* inside : {"/health", "/metrics", "/"}) {
        auto res = tls.Get(inside);
        ASSERT_TRUE(res) << inside;
        EXPECT_EQ(res->status, 404) << inside;
    }
    // The body is 1536 * 1024 = 1,572,864 bytes, or 1.5 MiB. The refusal has to arrive as a
    // readable 413 answer, not as a dropped connection.
    auto oversized = tls.Post("/data/friends.php", std::string(1536 * 1024, 'a'), "application/x-www-form-urlencoded");
    ASSERT_TRUE(oversized);
    EXPECT_EQ(oversized->status, 413);

    httplib::Client plain("127.0.0.1", plainPort);
    auto redirect = plain.Get("/data/version.php");
    ASSERT_TRUE(redirect);
    EXPECT_EQ(redirect->status, 301);
    // Searching backwards from position 0 can match only at the start, so 0 means the address
    // begins with https. A missing header gives an empty string and fails.
    EXPECT_EQ(redirect->get_header_value("Location").rfind("https://", 0), 0u);
}

} // namespace
} // namespace scaletest
