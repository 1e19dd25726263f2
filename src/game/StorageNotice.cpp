#include "game/StorageNotice.h"

#include "dialogs/MessageDialog.h"
#include "store/Catalogue.h"
#include "text/Strings.h"

#include <filesystem>

std::string StorageNoticeText(const TStorageNotice& notice) {
  // The system's words and the file's name come from outside.
  const std::string reason = OutsideText(notice.Reason);
  switch (notice.Part) {
  case TKeptPart::Game: return FillIn(Gyre::KEEPFAILTXT, {reason});
  case TKeptPart::Records: return FillIn(Gyre::RECFAILTXT, {reason});
  case TKeptPart::Settings: return FillIn(Gyre::SETFAILTXT, {reason});
  case TKeptPart::PutAside:
    // Only the file's name: the folder is the player's own.
    return FillIn(Gyre::PUTASIDETXT,
                  {reason, OutsideText(std::filesystem::path(notice.File).filename().string())});
  }
  return {};
}
