#pragma once
// Runner::HangGuard: a match frame that never ends, reported from a signal handler.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "engine/World.h"

namespace Runner {

// The game's own target frame rate; physics keeps its fixed step whatever the frame.
constexpr int kFramesPerSecond = 30;
// A frame that has not ended after this much wall time never will: the match is hung.
constexpr unsigned kHungFrameWallSeconds = 30;

// A frame that never ends (a tree looping inside one tick) gets past every check made between
// frames, so an alarm, re-armed as frames pass, reports it: the message is written ahead, since
// only write and _exit may run in the handler. The alarm and the message are the process's (the
// handler reads them); the frames counted towards the next arming are the match world's.
struct HangGuard {
    static inline int Fd = STDERR_FILENO;
    static inline char Message[256] = {};
    static inline size_t Length = 0;
    static inline Engine::WorldLocal<int> FramesToRearm;

    static void Arm(const int fd, const std::string& message) {
        Fd = fd;
        Length = std::min(message.size(), sizeof(Message));
        std::memcpy(Message, message.data(), Length);
        signal(SIGALRM, &HangGuard::OnAlarm);
        *FramesToRearm = 0;
    }
    // Re-armed once a simulated second, not every frame (each arming is a system call): a
    // second's frames take milliseconds, so only a hung frame lets the alarm go off.
    static void Frame() {
        int& framesToRearm = *FramesToRearm;
        if (framesToRearm-- > 0) return;
        framesToRearm = kFramesPerSecond - 1;
        alarm(kHungFrameWallSeconds);
    }
    static void Disarm() { alarm(0); }
    static void OnAlarm(int) {
        const ssize_t written = write(Fd, Message, Length);
        (void)written;
        _exit(3);
    }
};

inline std::string HungMessage() {
    return "the match hung: one frame ran for more than " + std::to_string(kHungFrameWallSeconds) +
           " s of wall time";
}

}  // namespace Runner
