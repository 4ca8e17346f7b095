#include "taxcalc/report/tax_report_options.h"

#include <gtest/gtest.h>

#include "platform/tv/test_bytes.h"

namespace {

// Type 3025, then the 8 bytes of the block: method, destination, address
// position, iteration option, each a little-endian word.
TEST(TaxReportOptionsTest, StreamFormIsTheBareBlock) {
  RegisterTaxReportOptions();
  TTaxReportOptions options;
  EXPECT_EQ(options.Block.Method(), 0);
  options.Block.SetMethod(2);
  options.Block.SetDestination(1);
  options.Block.SetAddressPosition(2);
  options.Block.SetIterationOption(1);
  TMemoryStream s;
  s.Put(&options);
  EXPECT_EQ(s.Bytes(), Hex("D1 0B 02 00 01 00 02 00 01 00"));

  s.Seek(0);
  const std::unique_ptr<TTaxReportOptions> back = s.GetAs<TTaxReportOptions>();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Block, options.Block);
}

}  // namespace
