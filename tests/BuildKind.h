#pragma once
// What the build running a test is: the web build runs its tests under node, in one thread, with no
// processes of its own to start, and on node's file layer (NODERAWFS), which reports a named pipe as
// a plain file and file times in whole seconds. A test of those skips there, saying why.

namespace Testing {

#ifdef __EMSCRIPTEN__
inline constexpr bool kWebBuild = true;
#else
inline constexpr bool kWebBuild = false;
#endif

}  // namespace Testing

// Skips the test on the web build, with the reason.
#define BR_SKIP_ON_WEB(reason) \
    if (::Testing::kWebBuild) GTEST_SKIP() << "not in the web build: " << (reason)
