// libFuzzer entry for the saved-game reader: any bytes as a file to open.
// Reading never crashes or hangs, and a game that reads is written and
// read again as the same game: what the program saves, it can open.
#include "session/SavedGame.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  const auto read = ReadSavedGame(text);
  const auto* game = std::get_if<TSavedGame>(&read);
  if (!game) return 0;
  const auto again = ReadSavedGame(WriteSavedGame(*game));
  const auto* same = std::get_if<TSavedGame>(&again);
  if (!same || !(*same == *game)) std::abort();
  return 0;
}
