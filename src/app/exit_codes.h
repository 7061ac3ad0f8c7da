#pragma once
// Exit codes of the program.
namespace orrin::app {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // a script step or expectation, the frame limit, an I/O failure
inline constexpr int kExitUsage = 2;   // bad options or a bad script

}  // namespace orrin::app
