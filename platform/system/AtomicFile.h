#pragma once
// AtomicFile: writes a whole file so that a crash or a power cut at any moment leaves either the old
// file or the new one, never a mix. The text goes to a temporary file beside it whose name is
// unique to this process and write ("prefs.json.tmp-4242-3"), is synced, renamed over the file, and
// the folder is synced so that the rename itself lasts. Two processes writing beside each other
// never touch each other's temporary file.

#include <string>
#include <string_view>

namespace Engine {

class AtomicFile {
public:
    // Replaces file with text; false with the reason in error (the old file, if any, is left whole
    // and the temporary file removed). A failed folder sync is a failure too: the new file is in
    // place but may not survive a power cut.
    static bool Write(const std::string& file, std::string_view text, std::string* error);

    // The prefix of the temporary files of file ("prefs.json.tmp-"), for those who clear them.
    static std::string TempPrefix(const std::string& file);
    // Removes the temporary files that writes of file cut short left behind. Only a caller that knows
    // no other process is writing file (it holds the folder's lock) may call it.
    static void RemoveLeftovers(const std::string& file);
};

}  // namespace Engine
