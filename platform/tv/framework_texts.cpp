/*
 * Keeps one process-wide table, built on first use and replaced whole by the setter.
 */
#include "platform/tv/framework_texts.h"

#include <utility>

namespace {
TFrameworkTexts& Table() {
  static TFrameworkTexts table;
  return table;
}
}  // namespace

const TFrameworkTexts& FrameworkTexts() { return Table(); }

void SetFrameworkTexts(TFrameworkTexts texts) { Table() = std::move(texts); }
