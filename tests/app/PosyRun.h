#pragma once
// Runs the real posy program in a directory of its own: its exit code, standard output and standard
// error. Needs POSY_EXE (the build's posy).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace posy::testing {

struct Outcome {
    int code = -1;  // the exit code; -1 when the program was ended by a signal
    std::string out, err;

    // The lines of standard error that begin with prefix.
    std::vector<std::string> errLines(const std::string& prefix) const {
        std::vector<std::string> lines;
        std::istringstream in(err);
        for (std::string l; std::getline(in, l);)
            if (l.rfind(prefix, 0) == 0) lines.push_back(l);
        return lines;
    }
};

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// As root, file permissions do not bind; a run that needs them to is made as the unprivileged user
// "nobody" through setpriv(1).
inline bool permissionsBind() { return ::geteuid() != 0; }
inline const char* kAsNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups ";

// Whether every folder above path lets others through, so that "nobody" can reach it.
inline bool othersCanReach(const std::filesystem::path& path) {
    std::filesystem::path q = std::filesystem::absolute(path).parent_path();
    for (;;) {
        struct stat st {};
        if (::stat(q.c_str(), &st) != 0 || (st.st_mode & S_IXOTH) == 0) return false;
        if (q == q.root_path() || !q.has_parent_path()) return true;
        q = q.parent_path();
    }
}

// Hard links where the file system allows them, else copies; folders recursively.
inline void linkOrCopy(const std::filesystem::path& from, const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto recursive = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    fs::copy(from, to, recursive | fs::copy_options::create_hard_links, ec);
    if (ec) fs::copy(from, to, recursive);
}

class PosyRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("posy-run-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // Open to the unprivileged user the runs as another user take.
        ::chmod(dir.c_str(), 0777);
    }
    void TearDown() override {
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            ::chmod(it->path().c_str(), 0777);
        std::filesystem::remove_all(dir, ec);
    }

    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
    // Runs a posy program in the test's directory with a store of its own there (a later --prefs in
    // args gives another), with these environment settings (for env(1)), and never a $POSY_ASSETS
    // of the caller's. With asOtherUser, as root, it runs as "nobody".
    Outcome run(const std::string& exe, const std::string& args,
                const std::string& env = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy", bool asOtherUser = false,
                int timeoutSeconds = 120) {
        const bool asNobody = asOtherUser && !permissionsBind();
        const std::string who = asNobody ? kAsNobody : "";
        const std::string program = asNobody ? reachableProgram(exe) : exe;
        const std::string sanitizers = asNobody ? reachableSuppressions() : "";
        const std::string cmd = "cd '" + dir.string() + "' && " + who + "env -u POSY_ASSETS " + sanitizers + env + " timeout " +
                                std::to_string(timeoutSeconds) + " '" + program + "' --prefs '" +
                                (dir / "prefs.sqlite3").string() + "' " + args + " >out.txt 2>err.txt";
        const int status = std::system(cmd.c_str());
        Outcome r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = slurp(dir / "out.txt");
        r.err = slurp(dir / "err.txt");
        std::filesystem::remove(dir / "out.txt");
        std::filesystem::remove(dir / "err.txt");
        return r;
    }
    // A program that "nobody" cannot reach (a checkout in a private folder, as a fresh clone in a
    // mktemp folder is) runs from a link or a copy in the test's folder, with the art of its build
    // beside it where it looks for it.
    std::string reachableProgram(const std::string& exe) {
        namespace fs = std::filesystem;
        if (othersCanReach(exe)) return exe;
        const fs::path stage = dir / "program";
        const fs::path program = stage / fs::path(exe).filename();
        if (fs::exists(program)) return program.string();
        fs::create_directories(stage);
        linkOrCopy(exe, program);
        fs::path up = fs::path(exe).parent_path();
        for (int level = 0; level < 4 && !up.empty(); ++level, up = up.parent_path()) {
            if (fs::is_directory(up / "assets")) {
                linkOrCopy(up / "assets", stage / "assets");
                break;
            }
        }
        return program.string();
    }
    // The sanitizers' settings with their suppression files copied where "nobody" can read them,
    // for env(1); empty when nothing needs to change.
    std::string reachableSuppressions() {
        namespace fs = std::filesystem;
        std::string out;
        for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
            const char* value = std::getenv(name);
            if (value == nullptr) continue;
            std::string v = value;
            const std::string key = "suppressions=";
            const size_t at = v.find(key);
            if (at == std::string::npos) continue;
            const size_t from = at + key.size();
            const size_t to = v.find(':', from);
            const fs::path file = v.substr(from, to == std::string::npos ? std::string::npos : to - from);
            if (othersCanReach(file)) continue;
            const fs::path copy = dir / ("sanitizer-" + file.filename().string());
            std::error_code ec;
            fs::copy_file(file, copy, fs::copy_options::overwrite_existing, ec);
            v.replace(from, file.string().size(), copy.string());
            out += std::string(name) + "='" + v + "' ";
        }
        return out;
    }
#ifdef POSY_EXE
    Outcome posy(const std::string& args) { return run(POSY_EXE, args); }
#endif

    std::filesystem::path dir;
};

}  // namespace posy::testing
