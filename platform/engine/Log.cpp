// The engine log: one stream and a silence switch for the process, the live captures, and
// per-level counters for each world (a match counts its own errors). A line logged where a
// world is made current reaches the captures made in that world; one from a thread that never
// made a world current (native callbacks log from their own threads before they are queued
// to the main thread) reaches every capture. A mutex guards it all.
#include "engine/Log.h"

#include <algorithm>
#include <array>
#include <mutex>

#include "engine/World.h"

namespace Engine {
namespace {

struct CaptureEntry {
    LogCapture* capture;
    const World* world;  // where it was made
};

// The output of the process, and its captures.
struct LogState {
    std::mutex mutex;
    std::FILE* stream = nullptr;  // null: stderr
    bool silenced = false;
    LogLevel streamLevel = LogLevel::Info;
    std::vector<CaptureEntry> captures;
};

LogState& LogStateOf() {
    static LogState state;
    return state;
}

// The lines of each level a world logged.
using Counts = std::array<std::size_t, 3>;

Counts& CountsOfWorld() {
    static WorldLocal<Counts> counts;
    return *counts;
}

std::string_view Prefix(const LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "Warning: ";
        case LogLevel::Error: return "Error: ";
        case LogLevel::Info: break;
    }
    return {};
}

}  // namespace

std::string_view ToString(const LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "Info";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
    }
    return "Unknown";
}

std::string& Log::FormatLine() {
    thread_local std::string line;
    return line;
}

void Log::Info(const std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(const std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(const std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(const LogLevel level, const std::string_view text) {
    LogState& state = LogStateOf();
    Counts& counts = CountsOfWorld();
    const World* const world = World::InScope() ? &World::Current() : nullptr;  // null: every capture
    const std::lock_guard lock(state.mutex);
    ++counts[static_cast<std::size_t>(level)];
    bool captured = false;
    bool passThrough = false;
    for (const CaptureEntry& entry : state.captures) {
        if (world != nullptr && entry.world != world) continue;
        entry.capture->Record(level, text);
        captured = true;
        passThrough = passThrough || entry.capture->passThrough_;
    }
    passThrough = passThrough || !captured;
    if (!passThrough || state.silenced || level < state.streamLevel) return;
    std::FILE* const stream = state.stream ? state.stream : stderr;
    const std::string_view prefix = Prefix(level);
    if (!prefix.empty()) std::fwrite(prefix.data(), 1, prefix.size(), stream);
    if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stream);
    std::fputc('\n', stream);
}

void Log::SetSilenced(const bool silenced) {
    const std::lock_guard lock(LogStateOf().mutex);
    LogStateOf().silenced = silenced;
}

bool Log::Silenced() {
    const std::lock_guard lock(LogStateOf().mutex);
    return LogStateOf().silenced;
}

void Log::SetStreamLevel(const LogLevel lowest) {
    const std::lock_guard lock(LogStateOf().mutex);
    LogStateOf().streamLevel = lowest;
}

void Log::SetStream(std::FILE* const stream) {
    const std::lock_guard lock(LogStateOf().mutex);
    LogStateOf().stream = stream;
}

std::size_t Log::Count(const LogLevel level) {
    const Counts& counts = CountsOfWorld();
    const std::lock_guard lock(LogStateOf().mutex);
    return counts[static_cast<std::size_t>(level)];
}

LogCapture::LogCapture(const PassThrough passThrough) : passThrough_(passThrough == PassThrough::Yes) {
    const World* const world = &World::Current();
    const std::lock_guard lock(LogStateOf().mutex);
    LogStateOf().captures.push_back({this, world});
}

LogCapture::~LogCapture() {
    const std::lock_guard lock(LogStateOf().mutex);
    std::erase_if(LogStateOf().captures, [this](const CaptureEntry& entry) { return entry.capture == this; });
}

void LogCapture::Record(const LogLevel level, const std::string_view text) {
    entries_.push_back({level, std::string(text)});
}

std::vector<LogEntry> LogCapture::Entries() const {
    const std::lock_guard lock(LogStateOf().mutex);
    return entries_;
}

std::vector<std::string> LogCapture::Texts(const LogLevel level) const {
    const std::lock_guard lock(LogStateOf().mutex);
    std::vector<std::string> texts;
    for (const LogEntry& entry : entries_) {
        if (entry.level == level) texts.push_back(entry.text);
    }
    return texts;
}

bool LogCapture::Contains(const LogLevel level, const std::string_view text) const {
    const std::lock_guard lock(LogStateOf().mutex);
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.level == level && e.text == text; });
}

std::size_t LogCapture::Count(const LogLevel level) const {
    const std::lock_guard lock(LogStateOf().mutex);
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

std::size_t LogCapture::Size() const {
    const std::lock_guard lock(LogStateOf().mutex);
    return entries_.size();
}

void LogCapture::Clear() {
    const std::lock_guard lock(LogStateOf().mutex);
    entries_.clear();
}

}  // namespace Engine
