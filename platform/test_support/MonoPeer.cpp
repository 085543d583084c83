/*
 * Builds a C# program with mcs in a temporary directory of its own and runs it under mono, both
 * through shell commands. The constructor does the whole build and leaves the outcome in
 * skipReason_ and built_; Run then starts that executable and collects its stderr through a file
 * in the same directory. The destructor deletes the directory, so the compiler output has to be
 * read before the peer goes away.
 */
#include "MonoPeer.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace Testing {

namespace {

// Single-quoted for the shell, so a path or name with spaces or quotes stays one argument.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    // A single quote cannot be escaped inside single quotes, so it closes the string, adds an
    // escaped quote and opens the string again: it's becomes 'it'\''s'.
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

MonoPeer::MonoPeer(const std::vector<std::filesystem::path>& sources, const std::string& name, const std::string& quietWarnings,
                   const std::string& main) {
    if (std::system("command -v mono >/dev/null 2>&1 && command -v mcs >/dev/null 2>&1") != 0) {
        skipReason_ = "mono and mcs are not installed (Debian packages mono-runtime and mono-mcs): the peer tests do not run";
        // Leaves dir_ empty, which tells the destructor that there is nothing to remove.
        return;
    }
    // The process id keeps test programs running at the same time out of each other's directory.
    dir_ = std::filesystem::temp_directory_path() / ("rugby-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    std::string compile = "mcs -nowarn:" + quietWarnings + " -out:" + Quoted((dir_ / "Rugby.exe").string());
    if (!main.empty()) compile += " -main:" + Quoted(main);
    for (const std::filesystem::path& source : sources) compile += " " + Quoted(source.string());
    compile += " > " + Quoted((dir_ / "mcs.txt").string()) + " 2>&1";
    built_ = std::system(compile.c_str()) == 0;
}

MonoPeer::~MonoPeer() {
    // The error_code overload reports a failed removal here instead of throwing out of a
    // destructor.
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
}

std::string MonoPeer::CompilerOutput() const { return ReadText(dir_ / "mcs.txt"); }

int MonoPeer::Run(const std::initializer_list<std::string> arguments, std::string& errors) const {
    const std::filesystem::path errorFile = dir_ / "peer.txt";
    std::string command = "mono " + Quoted((dir_ / "Rugby.exe").string());
    for (const std::string& argument : arguments) command += " " + Quoted(argument);
    command += " 2> " + Quoted(errorFile.string());
    const int status = std::system(command.c_str());
    errors = ReadText(errorFile);
    return status;
}

}  // namespace Testing
