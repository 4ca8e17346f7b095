/*
 * Looks up each key from first to last; a reversed range gives none.
 */
#include "taxcalc/report/text_items.h"

#include "common/store_hooks.h"

std::vector<std::string> TextItems(int first, int last) {
  std::vector<std::string> items;
  for (int key = first; key <= last; ++key) items.push_back(store_hooks::TextOf(key));
  return items;
}
