/*
 * Runs the solver and keeps only the length of its way.
 */
#include "session/Par.h"

#include <utility>

std::optional<int> ParOf(const TPosition& start, std::stop_token stop) {
  const auto way = Solve(start, std::move(stop));
  if (!way) return std::nullopt;
  return static_cast<int>(way->size());
}
