/*
 * Runs the line in a headless 80 by 25 application and checks its placement, the text shown after
 * a broadcast, the emptying by a null one and the width after a resize.
 */
#include "companies/company_line.h"

#include <gtest/gtest.h>

#include "common/program_commands.h"
#include "platform/term/headless_terminal.h"
#include "platform/tv/desk_top.h"
#include "platform/tv/program.h"

namespace {

TEST(CompanyLineTest, FollowsTheCompanyChangedBroadcast) {
  term::HeadlessTerminal t(80, 25, true);
  TApplication app(t);
  app.Init();
  TCompanyLine* line = InsertCompanyLine(*TProgram::deskTop);
  EXPECT_EQ(line->GetBounds(), TRect(0, 22, 80, 23));
  EXPECT_FALSE(line->options & ofSelectable);

  // A non-null result means that a view took the broadcast and cleared it.
  EXPECT_NE(Message(TProgram::deskTop, evBroadcast, cmCompanyChanged,
                    new std::string("ACME \xB3 Acme GmbH Hauptstr. 1")),
            nullptr);
  app.Flush();
  // Desktop row 22 is screen row 23, since the desktop starts one row down.
  EXPECT_EQ(t.RowText(23).substr(0, 32), " ACME \xB3 Acme GmbH Hauptstr. 1   ");

  // nullptr: the company was closed or deleted.
  Message(TProgram::deskTop, evBroadcast, cmCompanyChanged, nullptr);
  app.Flush();
  EXPECT_EQ(line->text, "");
  EXPECT_EQ(t.RowText(23), std::string(80, ' '));

  // The line stays on the desktop's bottom row and follows its width.
  t.FeedResize(100, 30);
  TEvent e;
  app.GetEvent(e);
  EXPECT_EQ(line->GetBounds(), TRect(0, 22, 100, 23));
}

}  // namespace
