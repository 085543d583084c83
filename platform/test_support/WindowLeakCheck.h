#pragma once
// Window tests and the leak check. The window system's libraries (the session bus SDL's video
// opens, Mesa and the LLVM it compiles shaders with, some of it from code it made itself) keep
// allocations for the life of the process, some from code with no library to name. The leak
// check is for our code: a window test leaves its own thread out of the check while its window
// is open; the libraries' own frames are suppressed by tools/lsan.supp, which ./test hands to
// LeakSanitizer. Both calls do nothing without AddressSanitizer.
namespace Testing {

void PauseLeakCheck();
void ResumeLeakCheck();

}  // namespace Testing
