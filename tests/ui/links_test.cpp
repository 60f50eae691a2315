// The link table, the address of the help page, and the web buttons of the
// main and the about window, with and without a browser.
#include "ui/links.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "ui/about.h"
#include "ui/ui_fixture.h"

namespace tessk {
namespace {

using testing::ZenitTest;
using ui::Link;

// Sets or clears an environment variable for one test.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvVar() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

// A temporary folder, removed afterwards.
struct TempDir {
  TempDir() {
    path = std::filesystem::temp_directory_path() /
           ("tessk links " + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

TEST(LinkTable, TopicButtonsOpenTheirPagesOthersTheHome) {
  struct Case {
    int index;
    Link link;
    const char* topic;  // part of the address
  };
  const Case cases[] = {
      {5, Link::GW150914, "gravitational_waves"},
      {2, Link::QuantumGravity, "Quantum_gravity"},
      {1, Link::GeneralRelativity, "General_relativity"},
      {0, Link::SpecialRelativity, "Special_relativity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(ui::CDwwwLink(c.index), c.link);
    const std::string url = ui::LinkUrl(c.link);
    EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    EXPECT_NE(url.find(c.topic), std::string::npos) << url;
  }
  for (int index : {3, 4, 6, -1, 32767})
    EXPECT_EQ(ui::CDwwwLink(index), Link::Home) << index;
}

TEST(LinkTable, EveryLinkHasOneEntryAndTopicAddressesDiffer) {
  std::size_t n = 0;
  const ui::LinkEntry* table = ui::LinkTable(&n);
  ASSERT_EQ(n, 6u);
  std::set<Link> kinds;
  std::set<std::string> topicUrls;
  std::set<int> indices;
  for (std::size_t i = 0; i < n; ++i) {
    kinds.insert(table[i].link);
    if (!table[i].url.empty()) topicUrls.insert(std::string(table[i].url));
    if (table[i].cdwwwIndex >= 0) indices.insert(table[i].cdwwwIndex);
  }
  EXPECT_EQ(kinds.size(), 6u);
  EXPECT_EQ(topicUrls.size(), 4u);
  EXPECT_EQ(indices, (std::set<int>{0, 1, 2, 5}));
  // Help and home are the local help page.
  EXPECT_EQ(ui::LinkUrl(Link::Help), ui::HelpPageUrl());
  EXPECT_EQ(ui::LinkUrl(Link::Home), ui::HelpPageUrl());
}

TEST(LinkTable, FileUrlsEncodeWhatCannotStandInAPath) {
  EXPECT_EQ(ui::FileUrl("/usr/share/doc/tessk/index.html"),
            "file:///usr/share/doc/tessk/index.html");
  EXPECT_EQ(ui::FileUrl("/a b/c#d?e%f/\xC3\xBC.html"),
            "file:///a%20b/c%23d%3Fe%25f/%C3%BC.html");
}

TEST(HelpPage, TheEnvironmentVariableChoosesTheFolder) {
  EnvVar env("TESSK_HELP_DIR", "/opt/tessk help");
  EXPECT_EQ(ui::HelpPageUrl(), "file:///opt/tessk%20help/index.html");
}

TEST(HelpPage, AnEmptyVariableIsIgnored) {
  EnvVar env("TESSK_HELP_DIR", "");
  const std::string url = ui::HelpPageUrl();
  EXPECT_EQ(url.rfind("file:///", 0), 0u) << url;
  EXPECT_NE(url.find("index.html"), std::string::npos) << url;
}

TEST(HelpPage, WithoutAnInstallationTheSourceTreeCopyIsUsed) {
  if (std::filesystem::exists(std::filesystem::path(TESSK_DOC_DIR) /
                              "index.html"))
    GTEST_SKIP() << "an installed help page takes precedence here";
  EnvVar env("TESSK_HELP_DIR", nullptr);
  TempDir dir;
  std::filesystem::create_directories(dir.path / "doc" / "help");
  std::ofstream(dir.path / "doc" / "help" / "index.html") << "<html></html>";
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.path);
  const std::string url = ui::HelpPageUrl();
  const std::string expected = ui::FileUrl(
      (std::filesystem::current_path() / "doc/help/index.html").string());
  std::filesystem::current_path(cwd);
  EXPECT_EQ(url, expected);

  // Nowhere to be found: the address of a complete installation.
  std::filesystem::remove_all(dir.path / "doc");
  std::filesystem::current_path(dir.path);
  const std::string fallback = ui::HelpPageUrl();
  std::filesystem::current_path(cwd);
  EXPECT_EQ(fallback, ui::FileUrl(std::string(TESSK_DOC_DIR) + "/index.html"));
}

TEST(HelpPage, ThePageBesideTheProgramIsFoundUnderAnyPrefix) {
  EnvVar env("TESSK_HELP_DIR", nullptr);
  TempDir dir;
  namespace fs = std::filesystem;
  fs::create_directories(dir.path / "bin");
  fs::create_directories(dir.path / "doc" / "help");
  std::ofstream(dir.path / "doc" / "help" / "index.html") << "<html></html>";
  ui::SetProgramDir((dir.path / "bin").string());
  // A build directory inside a source tree.
  const std::string inTree = ui::HelpPageUrl();
  // An installation under this prefix wins over the source tree.
  fs::create_directories(dir.path / "share" / "doc" / "tessk");
  std::ofstream(dir.path / "share" / "doc" / "tessk" / "index.html")
      << "<html></html>";
  const std::string installed = ui::HelpPageUrl();
  ui::SetProgramDir("");
  EXPECT_EQ(
      inTree,
      ui::FileUrl(
          fs::weakly_canonical(dir.path / "doc/help/index.html").string()));
  EXPECT_EQ(
      installed,
      ui::FileUrl(fs::weakly_canonical(dir.path / "share/doc/tessk/index.html")
                      .string()));
}

// The help page in the source tree is the page that gets installed.
TEST(HelpPage, TheShippedPageExplainsTheOptionsAndScenarios) {
  // This file is tests/ui/links_test.cpp in the source tree.
  const auto root =
      std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
  const auto page = root / "doc" / "help" / "index.html";
  std::ifstream in(page);
  ASSERT_TRUE(in) << page;
  const std::string html((std::istreambuf_iterator<char>(in)),
                         std::istreambuf_iterator<char>());
  for (const char* needle :
       {"Limit Velocity &lt; C", "Orrin Theory", "Gravity Velocity",
        "Dark Cloud", "Bounce", "Black Hole", "Border Math", "Horizon", "Reset",
        "Clear", "Fine Tuning", "Astrosling"})
    EXPECT_NE(html.find(needle), std::string::npos) << needle;
  // No external resources.
  EXPECT_EQ(html.find("src=\"http"), std::string::npos);
  EXPECT_EQ(html.find("href=\"http://"), std::string::npos);
  EXPECT_EQ(html.find("<link"), std::string::npos);
  EXPECT_EQ(html.find("<script"), std::string::npos);
}

using WebTest = ZenitTest;

TEST_F(WebTest, WebButtonsOpenTheirPages) {
  z.Command3.UserClick();
  z.ImMoon.UserClick();
  for (int k : {5, 2, 1, 0}) z.CDwww[k].UserClick();
  const std::vector<std::string> expected = {
      ui::HelpPageUrl(),
      ui::HelpPageUrl(),
      ui::LinkUrl(Link::GW150914),
      ui::LinkUrl(Link::QuantumGravity),
      ui::LinkUrl(Link::GeneralRelativity),
      ui::LinkUrl(Link::SpecialRelativity)};
  EXPECT_EQ(platform.urls, expected);
  EXPECT_TRUE(platform.boxes.empty());
  // An index without a page of its own opens the home page.
  z.CDwww_Click(3);
  EXPECT_EQ(platform.urls.back(), ui::LinkUrl(Link::Home));
}

TEST_F(WebTest, WithoutABrowserEveryLinkShowsTheMessageAndNothingElse) {
  platform.canOpen = false;
  z.Screen().PSet(6000, 6000, form::RGB(1, 2, 3));
  z.wave.GraphX = 700;
  const auto screenGen = z.Screen().Generation();
  const auto graphGen = z.Graph().Generation();

  form::CommandButton* buttons[] = {&z.Command3, &z.CDwww[5], &z.CDwww[2],
                                    &z.CDwww[1], &z.CDwww[0]};
  for (form::CommandButton* b : buttons) b->UserClick();
  z.ImMoon.UserClick();

  ASSERT_EQ(platform.boxes.size(), 6u);
  ASSERT_EQ(platform.urls.size(), 6u);  // each tried once
  for (std::size_t k = 0; k < 6; ++k) {
    const auto& box = platform.boxes[k];
    // The message names the address that could not be opened.
    EXPECT_EQ(box.text, "No web browser could be started to open " +
                            platform.urls[k] + ".");
    EXPECT_EQ(box.title, "Cannot find Browser:");
    EXPECT_EQ(box.icon, form::MsgIcon::Critical);
  }
  EXPECT_EQ(platform.quits, 0);
  EXPECT_FALSE(z.Unloaded());
  EXPECT_EQ(z.Screen().Generation(), screenGen);
  EXPECT_EQ(z.Graph().Generation(), graphGen);
  EXPECT_EQ(z.wave.GraphX, 700);
  EXPECT_TRUE(z.ImMoon.Visible());
  EXPECT_FALSE(rt.Busy());

  // The user may try again, with success this time.
  platform.canOpen = true;
  z.Command3.UserClick();
  EXPECT_EQ(platform.boxes.size(), 6u);
}

// The about window names the help page by its key, not by a file path,
// and its web button (or F1) opens it.
TEST(AboutWeb, VisitButtonOpensTheHelpPageAndReportsAMissingBrowser) {
  form::HeadlessPlatform platform;
  form::Runtime rt(platform);
  FormBrimo about(rt);
  EXPECT_EQ(about.Command1.Caption(), "visit the help page (F1)");
  about.Command1.UserClick();
  EXPECT_TRUE(about.PressKey("F1"));
  EXPECT_EQ(platform.urls,
            (std::vector<std::string>(2, ui::LinkUrl(Link::Help))));
  platform.canOpen = false;
  about.Command1.UserClick();
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].title, "Cannot find Browser:");
  EXPECT_EQ(platform.boxes[0].icon, form::MsgIcon::Critical);
  EXPECT_EQ(platform.quits, 0);  // the web button does not end the program
  EXPECT_FALSE(about.Unloaded());
}

}  // namespace
}  // namespace tessk
