// Runs as links: reading every entry, writing them back, refusing what is
// not a link of a run, with the problem named.
#include "ui/run_link.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tessk::ui {
namespace {

TEST(RunLink, ReadsEveryEntryFromAnAddressOrItsFragment) {
  // The same entries as a whole address, as its fragment alone, and with no '#' at all; each of
  // the three must read to the same link.
  for (const char* text :
       {"http://127.0.0.1:8080/index.html#scenario=12&seed=7&"
        "set=TXGspeed:3,Cosmos(3):1&tick=4000&pause",
        "#scenario=12&seed=7&set=TXGspeed:3,Cosmos(3):1&tick=4000&pause",
        "scenario=12&seed=7&set=TXGspeed:3,Cosmos(3):1&tick=4000&pause"}) {
    SCOPED_TRACE(text);
    std::string error;
    const auto l = ParseRunLink(text, &error);
    ASSERT_TRUE(l) << error;
    EXPECT_EQ(l->scenario, 12);
    EXPECT_EQ(l->seed, "7");
    // "Cosmos(3):1" splits into name "Cosmos", index 3 and value "1", while "TXGspeed:3" carries
    // no index.
    ASSERT_EQ(l->set.size(), 2u);
    EXPECT_EQ(l->set[0].name, "TXGspeed");
    EXPECT_EQ(l->set[0].value, "3");
    EXPECT_EQ(l->set[1].name, "Cosmos");
    EXPECT_EQ(l->set[1].index, 3);
    EXPECT_EQ(l->set[1].value, "1");
    EXPECT_EQ(l->tick, 4000);
    EXPECT_TRUE(l->pause);
  }
  // Passing nullptr for the error is allowed; a link with only a scenario leaves seed, tick and
  // pause unset and the writes empty.
  const auto bare = ParseRunLink("#scenario=3", nullptr);
  ASSERT_TRUE(bare);
  EXPECT_FALSE(bare->seed);
  EXPECT_FALSE(bare->tick);
  EXPECT_FALSE(bare->pause);
  EXPECT_TRUE(bare->set.empty());
}

TEST(RunLink, WritesBackWhatItReadsWithOddTextsEncoded) {
  RunLink l;
  l.scenario = 20;
  l.seed = "1.5e3";
  l.before.push_back(*ParseWrite("TXdark=0,5"));
  // The value holds a comma, ':', '&', '=', '%', '#' and a blank, all of which the link's own
  // syntax uses and so must be encoded.
  l.set.push_back(*ParseWrite("TXfine=1,5:x&y=%#z q"));
  l.set.push_back(*ParseWrite("Och(3)=1"));
  l.tick = 0;
  l.pause = true;
  const std::string text = FormatRunLink(l);
  // The one comma left separates the writes; no blank stays.
  EXPECT_EQ(std::count(text.begin(), text.end(), ','), 1) << text;
  EXPECT_NE(text.find("&before=TXdark:0%2C5&set="), std::string::npos) << text;
  EXPECT_EQ(text.find(' '), std::string::npos) << text;
  // Reading the written text and writing it again must give the same text, so nothing is lost or
  // altered in the round trip.
  const auto back = ParseRunLink(text, nullptr);
  ASSERT_TRUE(back) << text;
  EXPECT_EQ(FormatRunLink(*back), text);
  EXPECT_EQ(back->set[0].value, "1,5:x&y=%#z q");
  ASSERT_EQ(back->before.size(), 1u);
  EXPECT_EQ(back->before[0].value, "0,5");
  EXPECT_EQ(back->seed, "1.5e3");
  // A tick of 0 set by hand stays set after the round trip, unlike the unset tick of a bare link.
  EXPECT_EQ(back->tick, 0);
}

TEST(RunLink, RefusesWhatIsNoRunAndSaysWhy) {
  struct Case {
    const char* text;
    const char* names;
  } cases[] = {
      {"#seed=3", "no scenario"},
      {"#scenario=0", "'0'"},
      {"#scenario=28", "'28'"},
      {"#scenario=2.5", "'2.5'"},
      {"#scenario=2&seed=abc", "'abc'"},
      {"#scenario=2&tick=-1", "'-1'"},
      {"#scenario=2&set=TXGspeed", "'TXGspeed'"},
      {"#scenario=2&set=Cos(mos:1", "'Cos(mos:1'"},
      {"#scenario=2&before=TXn", "'TXn'"},
      {"#scenario=2&seed=%4", "'%4'"},
      {"#scenario=2&zoom=3", "'zoom'"},
      {"#scenario", "'scenario' has no value"},
  };
  // Each refused text must also yield an error holding the quoted entry or phrase that names its
  // problem.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(ParseRunLink(c.text, &error));
    EXPECT_NE(error.find(c.names), std::string::npos) << error;
  }
}

// A program's argument is a link when it starts with '#' or holds a
// scenario after one; anything else is a file's path.
TEST(RunLink, TellsALinkFromAFilesPath) {
  for (const char* link :
       {"#scenario=3", "#", "http://h/index.html#scenario=3", "#seed=4"})
    EXPECT_TRUE(LooksLikeRunLink(link)) << link;
  // A '#' inside a path with no scenario after it, a scenario with no '#', and an empty string are
  // all read as paths.
  for (const char* path :
       {"run.tessk", "/tmp/a#b.tessk", "scenario=3", "notes#1.tessk", ""})
    EXPECT_FALSE(LooksLikeRunLink(path)) << path;
}

}  // namespace
}  // namespace tessk::ui
