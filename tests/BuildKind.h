#pragma once
// What the build running a test is: the web build runs its tests under node, in one thread, with no
// processes of its own to start, every process with the id 42, and on node's file layer (NODERAWFS),
// which reports a named pipe as a plain file and file times in whole seconds. A test of those skips
// there, saying why.

#include <string>

#ifdef __EMSCRIPTEN__
#include <random>
#else
#include <unistd.h>
#endif

namespace TestBuild {

#ifdef __EMSCRIPTEN__
inline constexpr bool kWebBuild = true;
#else
inline constexpr bool kWebBuild = false;
#endif

// A tag unique to this test process, for the names of its temporary files: the process id natively;
// on the web build, where every test process has the same id, a random number drawn once.
inline std::string ProcessTag() {
#ifdef __EMSCRIPTEN__
    static const std::string tag = "w" + std::to_string(std::random_device{}());
    return tag;
#else
    return std::to_string(::getpid());
#endif
}

}  // namespace TestBuild

// Skips the test on the web build, with the reason.
#define BR_SKIP_ON_WEB(reason) \
    if (::TestBuild::kWebBuild) GTEST_SKIP() << "not in the web build: " << (reason)
