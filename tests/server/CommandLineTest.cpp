#include <gtest/gtest.h>

#include "src/CommandLine.h"

namespace tess::scores {
namespace {

TEST(CommandLine, DefaultsToLoopbackAndALocalFile) {
  const auto parsed = ParseCommandLine({});
  ASSERT_TRUE(parsed.options);
  EXPECT_EQ(parsed.options->host, "127.0.0.1");
  EXPECT_EQ(parsed.options->port, 8787);
  EXPECT_EQ(parsed.options->dbPath, "./tessaroo-scores.db");
  EXPECT_FALSE(parsed.options->help);
}

TEST(CommandLine, ReadsListenDbAndHelp) {
  const auto parsed = ParseCommandLine({"--listen", "0.0.0.0:9000", "--db", "/tmp/x.db", "--help"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->host, "0.0.0.0");
  EXPECT_EQ(parsed.options->port, 9000);
  EXPECT_EQ(parsed.options->dbPath, "/tmp/x.db");
  EXPECT_TRUE(parsed.options->help);

  const auto v6 = ParseCommandLine({"--listen", "[::1]:0"});
  ASSERT_TRUE(v6.options) << v6.error;
  EXPECT_EQ(v6.options->host, "::1");
  EXPECT_EQ(v6.options->port, 0);
}

TEST(CommandLine, RefusesMalformedArguments) {
  const std::vector<std::vector<std::string>> bad = {
      {"--listen"}, {"--listen", "8787"}, {"--listen", "host:"}, {"--listen", ":80"}, {"--listen", "h:65536"},
      {"--listen", "h:-1"}, {"--listen", "h:8a"}, {"--db"}, {"--db", ""}, {"--port", "1"}, {"extra"}};
  for (const auto& args : bad) {
    const auto parsed = ParseCommandLine(args);
    EXPECT_FALSE(parsed.options) << args[0] << (args.size() > 1 ? " " + args[1] : "");
    EXPECT_FALSE(parsed.error.empty());
  }
}

}  // namespace
}  // namespace tess::scores
