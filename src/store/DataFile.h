#pragma once
// The enciphered key=value data file: read whole at construction, typed
// reads and writes by entry name in memory. Save writes the entries this
// store changed over the file's current content, so that two copies of the
// program sharing the file keep each other's changes.
#include <functional>
#include <string>
#include <utility>
#include <vector>

class TEncriptor {
public:
  // The text of the check entry (name and value) that marks a valid file.
  static const std::string CheckText;

  TEncriptor(std::string fileName, bool enciphered);
  virtual ~TEncriptor(); // saves what is still unsaved
  TEncriptor(const TEncriptor&) = delete;
  TEncriptor& operator=(const TEncriptor&) = delete;

  std::string ReadString(const std::string& name) const;
  int ReadInteger(const std::string& name) const;
  bool ReadBool(const std::string& name) const;
  void WriteString(const std::string& name, const std::string& value);
  void WriteInteger(const std::string& name, int value);
  void WriteBool(const std::string& name, bool value);
  // Changes an entry by a rule rather than to a value: `combine` gets the
  // present value and answers the new one (empty removes the entry). It is
  // applied now, and applied again at the next save to the value the file
  // holds then, so that what another copy saved meanwhile is combined,
  // not overwritten.
  void WriteMerged(const std::string& name,
                   std::function<std::string(const std::string& present)> combine);

  // Rewrites the file when forced or modified; answers whether it did.
  // Unforced, it writes this store's changes over what the file holds now;
  // forced, or after SetEntries, it writes this store's entries whole.
  bool Save(bool force);

  const std::string& FileName() const { return fileName_; }
  bool Modified() const { return modified_; }
  bool Loaded() const { return loaded_; }
  bool Enciphered() const { return enciphered_; }
  const std::vector<std::string>& Entries() const { return entries_; }
  // Replaces every entry line at once (for the data file tool): the next
  // save writes exactly these lines, whatever the file holds by then.
  void SetEntries(std::vector<std::string> lines);

  // The cipher, exposed for the tool and the tests.
  static std::string EncodeHex(const std::string& text);
  static std::string DecodeHex(const std::string& text);
  static char MaskByte(char byte);
  // Plain lines -> the stored file's bytes, and back.
  static std::string Encipher(const std::vector<std::string>& lines);
  static std::vector<std::string> Decipher(const std::string& stored);

private:
  std::vector<std::string> ReadFile() const;
  void WriteFile(bool wholeContent);
  // The file's current entries with this store's changes written over them.
  std::vector<std::string> MergeWithFile() const;

  std::string fileName_;
  bool modified_ = false;
  std::vector<std::string> entries_;
  bool loaded_ = false;
  bool enciphered_ = true;
  // Every write that changed an entry since the last load or save, in
  // order (name as written, value), replayed over the file by Save.
  std::vector<std::pair<std::string, std::string>> changes_;
  // Every WriteMerged since the last save, in order, applied by Save over
  // the file's values after `changes_`.
  std::vector<std::pair<std::string, std::function<std::string(const std::string&)>>> merges_;
  // SetEntries was called: the next save writes entries_ as they are.
  bool replaced_ = false;
};
