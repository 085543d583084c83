#pragma once
// Engine::Log: the engine log. Information, warnings and errors, written to stderr
// by default (warnings and errors prefixed with their level); the text itself passes
// through exactly, rich-text colour tags included.
//
// Tests install an Engine::LogCapture to read the exact lines and their levels:
//
//   Engine::LogCapture log;                  // records, and keeps stderr quiet
//   Engine::Log::Warning("Cannot swap a player for the same player.");
//   EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Cannot swap a player for the same player."));
//
// Captures nest: every live capture of a world sees every line of that world (and the lines of
// threads that never made a world current). The stream settings are the process's, the
// counts each world's. Logging is safe from any thread.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Format.h"

namespace Engine {

enum class LogLevel { Info, Warning, Error };

// "Info", "Warning", "Error".
std::string_view ToString(LogLevel level);

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Formatted with Engine::Format, into a line kept per thread: once it has grown to the
    // longest line, logging during play allocates nothing.
    template <class... Args>
    static void InfoFormat(const std::string_view format, const Args&... args) {
        WriteFormat(LogLevel::Info, format, args...);
    }
    template <class... Args>
    static void WarningFormat(const std::string_view format, const Args&... args) {
        WriteFormat(LogLevel::Warning, format, args...);
    }
    template <class... Args>
    static void ErrorFormat(const std::string_view format, const Args&... args) {
        WriteFormat(LogLevel::Error, format, args...);
    }

    // Silenced output writes nothing to the stream; captures still record.
    static void SetSilenced(bool silenced);
    static bool Silenced();
    // The lowest level written to the stream (Info by default: every line); lower lines are
    // still counted and captured. A game's terminal shows warnings and errors.
    static void SetStreamLevel(LogLevel lowest);
    // The stream lines go to (stderr by default); null restores stderr.
    static void SetStream(std::FILE* stream);

    // Lines logged since start-up, per level (captured or not).
    static std::size_t Count(LogLevel level);

private:
    template <class... Args>
    static void WriteFormat(const LogLevel level, const std::string_view format, const Args&... args) {
        // Moved out while in use, so a line logged while this one is formatted (an argument's
        // ToString that logs) gets a line of its own.
        std::string line = std::move(FormatLine());
        Engine::FormatInto(line, format, args...);
        Write(level, line);
        FormatLine() = std::move(line);
    }
    static std::string& FormatLine();
};

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
    bool operator==(const LogEntry&) const = default;
};

// Records every line logged while it lives. By default it also keeps the lines
// off the stream; pass PassThrough::Yes to let them through as well.
class LogCapture {
public:
    enum class PassThrough { No, Yes };
    explicit LogCapture(PassThrough passThrough = PassThrough::No);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // A copy of the lines so far, in order.
    std::vector<LogEntry> Entries() const;
    // The texts of one level, in order.
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(LogLevel level, std::string_view text) const;
    std::size_t Count(LogLevel level) const;
    std::size_t Size() const;
    void Clear();

private:
    friend class Log;
    void Record(LogLevel level, std::string_view text);
    bool passThrough_;
    std::vector<LogEntry> entries_;
};

}  // namespace Engine
