#pragma once
// StorageSync: makes files just written to a folder outlast the program (AtomicFile calls it). Where files
// are files (the native builds) a synced write is already lasting and there is nothing to do; the web build
// keeps its data folder in memory, mirrored in the browser's IndexedDB, and copies it out here.

#include <string>

namespace Engine {

class StorageSync {
public:
    // Called after a file in `folder` was written and synced. Returns at once; a copy still running
    // when the next one is asked for is followed by that one.
    static void AfterWrite(const std::string& folder);
};

}  // namespace Engine
