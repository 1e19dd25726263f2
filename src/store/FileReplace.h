#pragma once
// Replacing a file's content so that a failed write, a kill or a power cut
// never leaves half a file: the new content goes to a temporary file beside
// it, reaches the disk, and is renamed over the old one.
#include <filesystem>
#include <string>
#include <string_view>

// Writes `content` to `target` that way, giving the new file `permissions`.
// Answers an empty text on success, else the reason it failed (the disk
// full, the system's message); the temporary file is then removed. The
// caller keeps any other writer of the same file away meanwhile.
std::string ReplaceFile(const std::filesystem::path& target, std::string_view content,
                        std::filesystem::perms permissions);

// Reads a whole regular file of at most `maxSize` bytes. Answers false with
// the reason in `error` (not a file, larger than maxSize, a read error);
// `tooLarge` tells the size apart from other failures.
bool ReadBoundedFile(const std::filesystem::path& file, std::size_t maxSize, std::string& content,
                     std::string& error, bool& tooLarge);
