#pragma once
// Replacing a file's content so that a failed write, a kill or a power cut
// never leaves half a file: the new content goes to a temporary file beside
// it, reaches the disk, and is renamed over the old one.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Writes `content` to `target` that way, giving the new file `permissions`.
// Answers an empty text on success, else the reason it failed (the disk
// full, the system's message); the temporary file is then removed. The
// caller keeps any other writer of the same file away meanwhile.
std::string ReplaceFile(const std::filesystem::path& target, std::string_view content,
                        std::filesystem::perms permissions);

// The file's first `limit` bytes (all of it when it is shorter), read with
// the system's own calls rather than a stream, whose library would bring
// its locales into every build of the core (the browser's among them).
// None when it cannot be opened (`opened` false) or read, with errno set.
std::optional<std::string> ReadUpTo(const std::filesystem::path& file, std::size_t limit,
                                    bool& opened);

// Reads a whole regular file of at most `maxSize` bytes. Answers false with
// the reason in `error` (not a file, larger than maxSize, a read error);
// `tooLarge` tells the size apart from other failures.
bool ReadBoundedFile(const std::filesystem::path& file, std::size_t maxSize, std::string& content,
                     std::string& error, bool& tooLarge);
