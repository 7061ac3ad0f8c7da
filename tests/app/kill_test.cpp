// The game killed (SIGKILL) at seeded random moments while the hunter plays: after each
// kill the store opens, holds every value the game had committed before it (each won
// level's coins and unlocked levels, printed only once stored), holds nothing the run
// never wrote, and the next game starts on the folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

extern char** environ;

namespace orrin::test {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kHunt{"--headless", "--seed", "11", "--play", "forest:easy:0-2", "--autoplay"};

struct Child {
    pid_t pid = -1;
    int out = -1, err = -1;
};

Child spawn(const std::vector<std::string>& args) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return {};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, out[1], 1);
    posix_spawn_file_actions_adddup2(&files, err[1], 2);
    posix_spawn_file_actions_addclose(&files, out[0]);
    posix_spawn_file_actions_addclose(&files, err[0]);
    std::vector<std::string> all{ORRIN_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    Child c;
    if (posix_spawn(&c.pid, ORRIN_BINARY, &files, nullptr, argv.data(), environ) != 0) c.pid = -1;
    posix_spawn_file_actions_destroy(&files);
    close(out[1]);
    close(err[1]);
    c.out = out[0];
    c.err = err[0];
    return c;
}

struct GameRun {
    std::vector<nlohmann::json> levels;  // the outcome lines read before the end (or the kill)
    int logLines = 0;                    // log lines read before the end (or the kill)
    bool killed = false;
};

// Reads the game's lines as they come; with `killAfter` it sends SIGKILL once that many
// log lines have been read, so the moment follows the game's progress, not a clock.
GameRun play(const fs::path& dir, std::optional<int> killAfter) {
    std::vector<std::string> args = kHunt;
    args.insert(args.end(), {"--data-dir", dir.string()});
    Child c = spawn(args);
    GameRun run;
    if (c.pid < 0) return run;
    std::string outBuf, errBuf;
    bool outOpen = true, errOpen = true;
    while ((outOpen || errOpen) && !run.killed) {
        pollfd fds[2] = {{c.out, POLLIN, 0}, {c.err, POLLIN, 0}};
        if (::poll(fds, 2, 60000) <= 0) break;
        char buf[4096];
        for (int i = 0; i < 2 && !run.killed; ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
            const ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n <= 0) {
                (i == 0 ? outOpen : errOpen) = false;
                continue;
            }
            std::string& text = i == 0 ? outBuf : errBuf;
            text.append(buf, static_cast<std::size_t>(n));
            for (std::size_t nl; (nl = text.find('\n')) != std::string::npos;) {
                const std::string line = text.substr(0, nl);
                text.erase(0, nl + 1);
                if (i == 0) {
                    run.levels.push_back(nlohmann::json::parse(line));
                } else if (++run.logLines == killAfter) {
                    kill(c.pid, SIGKILL);
                    run.killed = true;
                    break;
                }
            }
        }
    }
    int status = 0;
    waitpid(c.pid, &status, 0);
    close(c.out);
    close(c.err);
    return run;
}

std::map<std::string, std::string> storedKeys(const fs::path& dir, int* code) {
    const std::string command = std::string("'") + ORRIN_BINARY + "' prefs --data-dir '" + dir.string() + "' list 2>&1";
    std::map<std::string, std::string> keys;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return keys;
    char line[512];
    std::string all;
    while (fgets(line, sizeof line, pipe)) all += line;
    *code = WEXITSTATUS(pclose(pipe));
    std::istringstream in(all);
    for (std::string l; std::getline(in, l);)
        if (const auto eq = l.find(" = "); eq != std::string::npos) keys[l.substr(0, eq)] = l.substr(eq + 3);
    return keys;
}

int intOf(const std::map<std::string, std::string>& keys, const std::string& key) {
    const auto it = keys.find(key);
    return it == keys.end() ? 0 : std::stoi(it->second);
}

TEST(KilledDuringPlay, TheStoreKeepsEverythingCommittedBeforeTheKill) {
    TempDir reference;
    const GameRun whole = play(reference.path(), std::nullopt);
    ASSERT_EQ(whole.levels.size(), 3u) << "the uninterrupted hunt plays three levels";
    ASSERT_GT(whole.logLines, 20);
    const int finalCoins = whole.levels.back()["coins_after"].get<int>();

    std::mt19937 random(20270102);
    std::uniform_int_distribution<int> moment(1, whole.logLines - 1);
    for (int k = 0; k < 20; ++k) {
        const int after = moment(random);
        SCOPED_TRACE("killed after log line " + std::to_string(after));
        TempDir dir;
        const GameRun cut = play(dir.path(), after);
        ASSERT_TRUE(cut.killed);
        int code = -1;
        const auto keys = storedKeys(dir.path(), &code);
        ASSERT_EQ(code, 0) << "the store opens after the kill";
        for (const auto& entry : fs::directory_iterator(dir.path()))
            EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
        // What the lines read before the kill report was stored before they were printed.
        int won = 0, committedCoins = 0;
        for (const auto& level : cut.levels) {
            won += level["result"] == "success";
            committedCoins = level["coins_after"].get<int>();
        }
        EXPECT_GE(intOf(keys, "Coins"), committedCoins);
        EXPECT_LE(intOf(keys, "Coins"), finalCoins) << "nothing the run never wrote";
        EXPECT_GE(intOf(keys, "Unlocked"), won);
        // The lock went with the killed process: the next game starts and reads the same.
        const std::string again = std::string("'") + ORRIN_BINARY + "' --headless --frames 2 --data-dir '" +
                                  dir.path().string() + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(again.c_str()), 0);
        int code2 = -1;
        EXPECT_EQ(intOf(storedKeys(dir.path(), &code2), "Coins"), intOf(keys, "Coins"));
    }
}

}  // namespace
}  // namespace orrin::test
