/*
 * Builds the line in a fixed order: score, then help and par where they apply, the full stop, and
 * last the new record.
 */
#include "store/ReportLine.h"

#include "store/Catalogue.h"
#include "text/Strings.h"

std::string ReportLine(const TWin& win, bool helped, bool newRecord) {
  std::string line =
      FillIn(Gyre::SCORETXT, {std::to_string(win.Moves), FormatPlayingTime(win.TimeMs)});
  if (helped) line += ", " + Gyre::WITHHELPTXT;
  if (win.Par) line += " \u2014 " + FillIn(Gyre::PARTXT, {std::to_string(*win.Par)});
  line += '.';
  if (newRecord) line += ' ' + Gyre::NEWRECORDTXT;
  return line;
}
