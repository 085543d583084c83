#pragma once
// A small C# program built and run under Mono, for tests that check our saved records against
// the runtime's own formatter. Built once per test program in a directory of its own; the tests
// skip (with the reason) where Mono is not installed.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace Testing {

class MonoPeer {
public:
    // Compiles the SOURCES into one program with mcs, the warnings listed (comma-separated
    // numbers) left quiet; MAIN names the class whose Main runs when several sources have one.
    MonoPeer(const std::vector<std::filesystem::path>& sources, const std::string& name, const std::string& quietWarnings,
             const std::string& main = {});
    ~MonoPeer();
    MonoPeer(const MonoPeer&) = delete;
    MonoPeer& operator=(const MonoPeer&) = delete;

    // Empty when the peer can run; else why the tests that need it are skipped.
    const std::string& SkipReason() const { return skipReason_; }
    bool Built() const { return built_; }
    // What the compiler said (for a failed build).
    std::string CompilerOutput() const;
    const std::filesystem::path& Directory() const { return dir_; }

    // Runs the program with these arguments (each quoted for the shell); its exit status, and
    // what it wrote to stderr in ERRORS.
    int Run(std::initializer_list<std::string> arguments, std::string& errors) const;

private:
    std::string skipReason_;
    std::filesystem::path dir_;
    bool built_ = false;
};

std::string ReadText(const std::filesystem::path& path);

}  // namespace Testing
